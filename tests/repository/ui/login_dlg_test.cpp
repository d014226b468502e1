/*
 * Drives the login dialog through scripted answers, with the database engine as the test
 * parameter. Answers are queued first, because asking for the project's connection opens the
 * dialog and returns only once it is closed. The result of that call then tells whether a login
 * succeeded or was given up.
 */
#include "model/project.h"
#include "platform/ui/help.h"
#include "repository/repository_connection.h"
#include "support/repository_fixture.h"
#include "support_ui/app_test.h"
#include "support_ui/login.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace pwk {
namespace {

using namespace testing;

class LoginDialog : public AppTest, public WithParamInterface<DbEngine>
{
protected:
    static QPushButton& Button(QWidget& dialog, const QString& caption)
    {
        // The caption must equal a button's text exactly, ampersand included, because the search
        // result is dereferenced without a check for a miss.
        const auto buttons = dialog.findChildren<QPushButton*>();
        return **std::ranges::find(buttons, caption, &QPushButton::text);
    }

    TestRepository m_repository{GetParam()};
    const TestRepository::Credentials m_user = m_repository.GetWriter();
};
PWK_ON_BOTH_ENGINES(LoginDialog);

TEST_P(LoginDialog, StaysUntilTheLoginIsRightAndAboutThenShowsTheLibrary)
{
    NewProject();
    // Three attempts within one dialog: 121 lies just above the permitted 120, then the password
    // is wrong, then all is right. After each failure a message box must be answered before the
    // dialog takes the next attempt.
    AnswerLogin(m_script, m_user, "121");
    m_script.AnswerBox("Please enter an integer between 1 and 120.");
    AnswerLogin(m_script, {m_user.server, m_user.user, "wrong"});
    m_script.AnswerBox("Open connection to server failed");
    AnswerLogin(m_script, m_user);
    ASSERT_TRUE(GetProjectConnection(&Project()));

    m_script.OnWindow([](QWidget& about) {
        std::string text;
        for (const QLabel* label : about.findChildren<QLabel*>())
            text += label->text().toStdString();
        EXPECT_THAT(text, AllOf(HasSubstr("repository client"), HasSubstr("libredor32.so")));
        about.close();
    });
    EXPECT_TRUE(Run(Command::About));

    EXPECT_TRUE(Run(Command::CloseConnection));
    EXPECT_FALSE(Run(Command::CloseConnection));
    // With the connection closed, the next request asks again. Server and user are remembered from
    // the successful login, but the password is not.
    m_script.OnWindow([&](QWidget& dialog) {
        EXPECT_EQ(FieldOf<QComboBox>(dialog, "&Server").currentText().toStdString(), m_user.server);
        EXPECT_EQ(FieldOf(dialog, "&User").text().toStdString(), m_user.user);
        EXPECT_TRUE(FieldOf(dialog, "&Password").text().isEmpty());
        Button(dialog, "&Cancel").click();
    });
    EXPECT_FALSE(GetProjectConnection(&Project()));
}

TEST_P(LoginDialog, ProposesTheFirstServerAndNeedsAUser)
{
    // The remembered server "gone" is not one on offer, so the dialog falls back to "local".
    SetProfile("Preference Setting", "Server name", "gone");
    NewProject();
    m_script.OnWindow([](QWidget& dialog) {
        EXPECT_EQ(FieldOf<QComboBox>(dialog, "&Server").currentText().toStdString(), "local");
        EXPECT_EQ(FieldOf(dialog, "&Password").echoMode(), QLineEdit::Password);
        EXPECT_FALSE(Button(dialog, "&OK").isEnabled());
        QTest::keyClicks(&FieldOf(dialog, "&User"), "a");
        EXPECT_TRUE(Button(dialog, "&OK").isEnabled());
        Button(dialog, "&Help").click();
        EXPECT_TRUE(HasHelpTopic(GetShownHelpContext()));
        dialog.close();
    });
    EXPECT_FALSE(GetProjectConnection(&Project()));
}

} // namespace
} // namespace pwk
