/*
 * Runs the long project commands, verify, generate and report, and checks the message numbers,
 * files and windows they leave behind, then the progress window from which the user can cancel
 * them. Some tests reach that window through a real command, others drive the workspace directly:
 * BeginProgress brings it up, ShowProgress and AdvanceProgress report steps and return whether to
 * go on, and EndProgress closes the run. In between, the main window takes no input and the idle
 * pass waits. The arithmetic of the bar is tested separately at the end.
 */
#include "harness/sandbox.h"
#include "model/workspace.h"
#include "platform/base/clock.h"
#include "platform/base/file.h"
#include "platform/ui/document.h"
#include "platform/ui/view.h"
#include "platform/ui/window_input.h"
#include "shell/shell_test.h"
#include "shell/windows/progress_bar.h"
#include "shell/windows/progress_dlg.h"

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <thread>

namespace pwk {
namespace {

using namespace testing;

class ProjectCommands : public ShellTest
{
protected:
    // Searches by type among the dialogs of the main window, afresh at each call, as the window
    // comes and goes. Null means that no progress is being shown.
    QWidget* ProgressDialog() const
    {
        const auto dialogs = MainWindow().findChildren<QDialog*>();
        const auto found = std::ranges::find_if(dialogs, [](auto* each) { return dynamic_cast<CProgressDlg*>(each); });
        return found == dialogs.end() ? nullptr : *found;
    }

    // Queues the answers in the order in which the command asks: the confirmation, the header, the
    // source. It is needed once per project, because later runs take the two names from the
    // project.
    void GenerateFirstTime()
    {
        Project().SetCheckBeforeGenerate(false);
        m_script.AnswerBox("Do you really want to generate", BoxAnswer::Yes);
        m_script.AnswerFile("shop.h");
        m_script.AnswerFile("shop.cpp");
        Press("Alt+P,G");
    }
};

TEST_F(ProjectCommands, VerifyRaisesTheFindingsAndKeepsOldOnesOnlyWhenAskedTo)
{
    NewSavedProject("Shop");
    Press("Alt+P,V");
    EXPECT_EQ(ActiveView()->GetDocument().GetTitle(), "Messages");
    EXPECT_EQ(MessageNumbers().front(), 151);
    EXPECT_THAT(MessageNumbers(), Contains(169));

    // Raises the limit of the list so that the findings of two runs fit in together.
    Project().SetMessageListLength(500);
    Run(Command::VerifyCode);
    EXPECT_THAT(MessageNumbers(), Contains(154).Times(1));
    // Up to here each verification replaced the old findings, so 154 stood there once. This
    // switches the erasing off, and the next run adds a second one.
    Run(Command::EraseMessagesOnVerify);
    Run(Command::VerifyCode);
    EXPECT_THAT(MessageNumbers(), Contains(154).Times(2));
}

TEST_F(ProjectCommands, GenerateAsksWritesLogsAndLetsTheFilesBeOpened)
{
    SetProfile("Debug", "Display Info", "1");
    SetProfile("Debug", "Message File", "log.txt");
    // The log settings take effect with a new start.
    Restart();
    NewSavedProject("Shop");
    m_script.AnswerBox("Do you really want to generate", BoxAnswer::No);
    Press("Alt+P,G");
    // A declined generation must not leave the project with files to edit.
    EXPECT_FALSE(StateOf(Command::EditGeneratedFiles).enabled);

    GenerateFirstTime();
    EXPECT_THAT(ReadFile("shop.h"), HasSubstr("class Order"));
    // Only the year of the time stamp is compared, so the test does not hang on the minute of the
    // run. The line ends in \n\r, in that order.
    EXPECT_THAT(ReadFile("log.txt"), AllOf(HasSubstr(FormatTime(Now(), "/%Y   ")),
                                           HasSubstr("Shop : 72 Code generation phase is complete.\n\r")));

    Press("Alt+F,D");
    Run(Command::EditGeneratedFiles);
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", _, "shop.h", "shop.cpp"));
    Press("Ctrl+E");
    EXPECT_EQ(WindowTitles().size(), 2U);

    // With this kind both commands go dark, although generated files exist by now.
    Project().SetGenerateType(CMMOMT::CodeGenerationKind::None);
    EXPECT_FALSE(StateOf(Command::GenerateCode).enabled);
    EXPECT_FALSE(StateOf(Command::EditGeneratedFiles).enabled);
}

TEST_F(ProjectCommands, TheReportAsksForItsFilesAndBeforeReplacingOne)
{
    NewSavedProject("Shop");
    WriteFile("taken.rtf", "precious");
    // Cancelling the first file dialog does not stop the report. The next one names the output,
    // and declining to replace taken.rtf brings it up once more. The extension is added before the
    // check, as the bare name taken already meets the existing file.
    m_script.CancelDialog();
    m_script.AnswerFile("taken", "Generated File - Shop");
    m_script.AnswerBox("already exists", BoxAnswer::No);
    m_script.AnswerFile("shop");
    m_script.AnswerBox("Generate Rich Text Format report ?", BoxAnswer::Yes);
    Press("Alt+P,R");
    EXPECT_EQ(ReadFile("taken.rtf"), "precious");
    EXPECT_THAT(ReadFile("shop.rtf"), AllOf(StartsWith("{\\rtf"), HasSubstr("Order")));
    EXPECT_EQ(Project().GetRtfFileName(), SandboxPath("shop.rtf"));
}

TEST_F(ProjectCommands, CancelInTheProgressDialogStopsThisRunOnly)
{
    NewSavedProject("Shop");
    GenerateFirstTime();
    Project().ClearMessages();
    Project().SetAskBeforeGenerate(false);
    // Slows the steps down so that the timer finds the progress window while the command is still
    // running.
    App().m_nSlowMs = 20;

    QTimer user;
    // Plays the user from inside the running command: it looks for the window on each turn of the
    // event loop and then presses Escape.
    user.callOnTimeout([&] {
        if (QWidget* dialog = ProgressDialog())
        {
            // Stopped before the key is sent, because the question it raises runs events too, and
            // the timer would press Escape again.
            user.stop();
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
    });
    user.start(0);
    m_script.AnswerBox("Do you really want to cancel\nthe current process ?", BoxAnswer::Yes);
    Run(Command::GenerateCode);
    // The cancelled run reports 74 and lacks 72, the message of a complete one.
    EXPECT_THAT(MessageNumbers(), AllOf(Contains(74), Not(Contains(72))));

    // The next run must reach its end, so the cancellation may not outlast the run it was meant
    // for.
    Press("Alt+P,G");
    EXPECT_EQ(MessageNumbers().back(), 72);
}

TEST_F(ProjectCommands, OnlyAnObjectsStepPausesAndShowsItMeanwhileAndEveryStepLetsTheUserCancel)
{
    App().m_nSlowMs = 1000;
    CMMWorkspace& workspace = App().GetWorkspace();
    ASSERT_TRUE(workspace.BeginProgress());
    workspace.ShowProgress("Model", 1, 1);
    workspace.ShowProgress("Object", kStepDeeper, 3);
    QElapsedTimer clock;
    clock.start();
    // Requests pass without the pause of 1000 ms; the object after them takes it in full.
    EXPECT_TRUE(workspace.AdvanceProgress("request", kStepDeeper));
    EXPECT_TRUE(workspace.AdvanceProgress("request"));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_TRUE(workspace.ShowProgress("Member"));
    EXPECT_GE(clock.elapsed(), 1000);
    // An object is shown during its pause, even right after the request before it.
    const auto fields = ProgressDialog()->findChildren<QLineEdit*>();
    ASSERT_EQ(fields.size(), 3);
    EXPECT_EQ(fields[2]->text(), "Member");

    // The window answers the keys that wait when it is next shown.
    m_script.AnswerBox("Do you really want to cancel\nthe current process ?", BoxAnswer::Yes);
    // Posted and not sent, so that the key waits in the queue until the progress code itself
    // handles events.
    QCoreApplication::postEvent(ProgressDialog(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    clock.restart();
    // False tells the caller to stop. The window is gone at once, but the run still has to be
    // ended with EndProgress.
    EXPECT_FALSE(workspace.AdvanceProgress("request"));
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(ProgressDialog(), nullptr);
    workspace.EndProgress();
}

TEST_F(ProjectCommands, ABoxUnderTheProgressDialogGivesNeitherTheWindowsNorTheIdlePassBack)
{
    // With a countdown of 1 the next change makes a backup due, so the missing file below shows
    // that the idle pass was held back.
    NewSavedProject("m").SetAutosaveCountdown(1);
    CMMWorkspace& workspace = App().GetWorkspace();
    ASSERT_TRUE(workspace.BeginProgress());
    m_script.AnswerBox("Do you really want to cancel", BoxAnswer::No);
    ProgressDialog()->close();
    EXPECT_TRUE(ProgressDialog()->isVisible());
    // The question has come and gone by now, and closing it must not have enabled the main window
    // again.
    EXPECT_FALSE(IsWindowInputEnabled(MainWindow()));
    AddClass("Counted");
    EXPECT_FALSE(FileExists("~_m.omf"));

    workspace.EndProgress();
    Idle();
    EXPECT_TRUE(IsWindowInputEnabled(MainWindow()));
    EXPECT_TRUE(FileExists("~_m.omf"));
}

TEST_F(ProjectCommands, DisabledWindowsTakeNoKeys)
{
    NewProject();
    App().EnableDialogs(false);
    Press("Ctrl+M");
    EXPECT_NE(ActiveView()->GetDocument().GetTitle(), "Messages");
    App().EnableDialogs(true);
    Press("Ctrl+M");
    EXPECT_EQ(ActiveView()->GetDocument().GetTitle(), "Messages");
}

TEST(ProgressBar, DividesItselfAmongThePassesAndNeverPassesAHundred)
{
    CProgressBar bar;
    // Each of the four passes is worth 25. Starting the second counts the first as done, although
    // it did not advance, and 5 steps of 10 add 12.5, shown as 37. The 500 further steps stop at
    // the end of this pass, 50.
    bar.SetPasses(4);
    bar.StartPass(3);
    bar.StartPass(10);
    bar.Advance(5);
    EXPECT_EQ(bar.GetPercent(), 37);
    bar.Advance(500);
    EXPECT_EQ(bar.GetPercent(), 50);

    // Neither a negative number of passes nor a pass of length 0 may lead to a division by zero;
    // one step fills the bar.
    bar.SetPasses(-1);
    bar.StartPass(0);
    bar.Advance(1);
    EXPECT_EQ(bar.GetPercent(), 100);
    bar.SetPasses(1);
    bar.StartPass(1);
    // One pass more than announced must leave the bar at 100, not take it to 200.
    bar.StartPass(1);
    bar.Advance(1);
    EXPECT_EQ(bar.GetPercent(), 100);
}

} // namespace
} // namespace pwk
