/*
 * Tests the modal dialogs that name a new object and confirm a deletion. Ask returns only when the
 * window has closed, so what happens inside the window is queued in m_script beforehand, and the
 * result is read from Ask's return value.
 */
#include "dialogs/delete_confirm_dlg.h"
#include "dialogs/new_object_dlg.h"
#include "platform/ui/window_input.h"
#include "support_ui/dialog_test.h"

#include <QTest>

namespace pwk {
namespace {

using namespace testing;
using ModalDialogsTest = DialogTest;

TEST_F(ModalDialogsTest, TheNamingDialogTakesBothTextsWhileTheOtherWindowsWait)
{
    m_script.OnWindow([this](QWidget& window) {
        EXPECT_EQ(TitleOf(window), "New project");
        // The main window takes no input while the dialog is up, and gets it back once Ask has
        // returned.
        EXPECT_FALSE(IsWindowInputEnabled(MainWindow()));
        Type("Fleet", &window);
        Press("Tab", &window);
        Type("Cars", &window);
        QTest::keyClick(&ControlOf(window, CNewObjectDlg::Name), Qt::Key_Return);
    });
    const auto texts = CNewObjectDlg::Ask(NewObjectKind::Project, "New project", {"Default", ""});
    ASSERT_TRUE(texts);
    EXPECT_EQ(texts->name, "Fleet");
    EXPECT_THAT(texts->description, StartsWith("Cars"));
    EXPECT_TRUE(IsWindowInputEnabled(MainWindow()));
}

TEST_F(ModalDialogsTest, OnlyASystemCannotBeCancelled)
{
    m_script.CancelDialog();
    EXPECT_FALSE(CNewObjectDlg::Ask(NewObjectKind::Class, "New class"));

    m_script.OnWindow([](QWidget& window) {
        // A system's naming dialog ignores both Escape and closing, so the window is still
        // visible. Return then accepts it; without that key Ask would not come back.
        QTest::keyClick(&window, Qt::Key_Escape);
        window.close();
        EXPECT_TRUE(window.isVisible());
        QTest::keyClick(&window, Qt::Key_Return);
    });
    EXPECT_TRUE(CNewObjectDlg::Ask(NewObjectKind::System, "New static model system"));
}

TEST_F(ModalDialogsTest, QuickCreateAnswersThePresetWithoutAWindow)
{
    App().m_bQuickCreate = true;
    EXPECT_EQ(CNewObjectDlg::Ask(NewObjectKind::Project, "New project", {"Default", ""})->name, "Default");
}

TEST_F(ModalDialogsTest, DeletionIsFromEverySystemUnlessTheBoxMayBeCleared)
{
    for (const bool offerChoice : {true, false})
    {
        m_script.OnWindow([](QWidget& window) {
            QTest::keyClick(&ControlOf(window, CDeleteConfirmDlg::RemoveEverywhere), Qt::Key_Space);
            QTest::keyClick(&window, Qt::Key_Return);
        });
        // With the choice offered, Space clears the box and the answer is false. Without it the
        // box stays set and the answer is true, so the result is the opposite of offerChoice.
        EXPECT_EQ(CDeleteConfirmDlg::Ask("Class: Car", offerChoice), !offerChoice);
    }
    m_script.CancelDialog();
    // Cancelling gives no value at all, which a caller must keep apart from false.
    EXPECT_EQ(CDeleteConfirmDlg::Ask("Class: Car", true), std::nullopt);
}

} // namespace
} // namespace pwk
