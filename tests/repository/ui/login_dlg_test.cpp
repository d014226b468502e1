#include "model/project.h"
#include "platform/ui/help.h"
#include "repository/repository_connection.h"
#include "support/repository_fixture.h"
#include "support_ui/app_test.h"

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
    template <class Widget = QLineEdit>
    static Widget& Field(QWidget& dialog, const QString& caption)
    {
        const auto labels = dialog.findChildren<QLabel*>();
        return dynamic_cast<Widget&>(*(*std::ranges::find(labels, caption, &QLabel::text))->buddy());
    }

    static QPushButton& Button(QWidget& dialog, const QString& caption)
    {
        const auto buttons = dialog.findChildren<QPushButton*>();
        return **std::ranges::find(buttons, caption, &QPushButton::text);
    }

    void LogIn(QWidget& dialog, const std::string& password, const char* timeout = "30") const
    {
        Field<QComboBox>(dialog, "&Server").setCurrentText(m_user.server.c_str());
        Field(dialog, "&User").setText(m_user.user.c_str());
        Field(dialog, "&Password").setText(password.c_str());
        Field(dialog, "&Login time-out").setText(timeout);
        QTest::keyClick(&Field(dialog, "&Password"), Qt::Key_Return);
    }

    TestRepository m_repository{GetParam()};
    const TestRepository::Credentials m_user = m_repository.GetWriter();
};
PWK_ON_BOTH_ENGINES(LoginDialog);

TEST_P(LoginDialog, StaysUntilTheLoginIsRightAndAboutThenShowsTheLibrary)
{
    NewProject();
    m_script.OnWindow([&](QWidget& dialog) { LogIn(dialog, m_user.password, "121"); });
    m_script.AnswerBox("Please enter an integer between 1 and 120.");
    m_script.OnWindow([&](QWidget& dialog) { LogIn(dialog, "wrong"); });
    m_script.AnswerBox("Open connection to server failed");
    m_script.OnWindow([&](QWidget& dialog) { LogIn(dialog, m_user.password); });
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
    m_script.OnWindow([&](QWidget& dialog) {
        EXPECT_EQ(Field<QComboBox>(dialog, "&Server").currentText().toStdString(), m_user.server);
        EXPECT_EQ(Field(dialog, "&User").text().toStdString(), m_user.user);
        EXPECT_TRUE(Field(dialog, "&Password").text().isEmpty());
        Button(dialog, "&Cancel").click();
    });
    EXPECT_FALSE(GetProjectConnection(&Project()));
}

TEST_P(LoginDialog, ProposesTheFirstServerAndNeedsAUser)
{
    SetProfile("Preference Setting", "Server name", "gone");
    NewProject();
    m_script.OnWindow([](QWidget& dialog) {
        EXPECT_EQ(Field<QComboBox>(dialog, "&Server").currentText().toStdString(), "local");
        EXPECT_EQ(Field(dialog, "&Password").echoMode(), QLineEdit::Password);
        EXPECT_FALSE(Button(dialog, "&OK").isEnabled());
        QTest::keyClicks(&Field(dialog, "&User"), "a");
        EXPECT_TRUE(Button(dialog, "&OK").isEnabled());
        Button(dialog, "&Help").click();
        EXPECT_TRUE(HasHelpTopic(GetShownHelpContext()));
        dialog.close();
    });
    EXPECT_FALSE(GetProjectConnection(&Project()));
}

} // namespace
} // namespace pwk
