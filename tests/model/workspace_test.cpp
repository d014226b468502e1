/*
 * Drives a workspace against a fake host that records progress, message boxes and file prompts,
 * and checks what reaches the user and the disk. The progress tests walk up and down the levels of
 * an operation and cancel it, the log tests disturb the message log between two messages, and the
 * last ones cover file names and the prompts for report files. Answers and cancels are set on the
 * host before the call that meets them.
 */
#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "support/project_fixture.h"

#include <filesystem>

namespace pwk {
namespace {

using namespace testing;

class WorkspaceTest : public ProjectFixture
{
protected:
    /// Starts an operation and goes down to the level of its objects.
    void BeginObjects()
    {
        m_workspace->BeginProgress();
        m_workspace->ShowProgress("Title", 1, 2);
        m_workspace->ShowProgress("a.h", kStepDeeper, 3);
        // Goes down without showing anything, so that the next ShowProgress with just a name is
        // recorded as a step.
        m_workspace->SetProgressStep(kStepDeeper);
    }
};

TEST_F(WorkspaceTest, TheLevelDecidesWhatProgressShows)
{
    BeginObjects();
    // An operation is already open, so a second one does not begin.
    EXPECT_FALSE(m_workspace->BeginProgress());
    m_workspace->ShowProgress("Order");
    // The fourth level is too deep to show, yet the call reports success and the level still
    // counts. One step back leads to the objects, and the step back with b.h to the files, which
    // makes it a pass.
    EXPECT_TRUE(m_workspace->ShowProgress("too deep", kStepDeeper));
    m_workspace->SetProgressStep(kStepBack);
    m_workspace->ShowProgress("b.h", kStepBack, 5);
    EXPECT_THAT(m_host.progress, ElementsAre("phase Title 2", "pass a.h 3", "step Order", "pass b.h 5"));

    m_workspace->SetProgressStep(0);
    // There is no level above 0 to go back to.
    EXPECT_FALSE(m_workspace->SetProgressStep(kStepBack));
    EXPECT_TRUE(m_workspace->EndProgress());
    EXPECT_EQ(m_host.openProgressWindows, 0);
}

TEST_F(WorkspaceTest, ACancelClosesTheWindowAndHoldsUntilTheOperationEnds)
{
    m_host.cancelAtStep = 2;
    BeginObjects();
    EXPECT_TRUE(m_workspace->ShowProgress("first"));
    EXPECT_FALSE(m_workspace->ShowProgress("second"));
    EXPECT_EQ(m_host.openProgressWindows, 0);
    // The cancel answers for every later call of the operation, whatever its level, though the
    // window is already closed.
    EXPECT_FALSE(m_workspace->ShowProgress("b.h", kStepBack));
    m_workspace->EndProgress();
    EXPECT_TRUE(m_workspace->ShowProgress("outside any operation"));

    m_host.cancelAtStep = 1;
    BeginObjects();
    EXPECT_FALSE(m_workspace->ShowProgress("never ended"));
    // The cancelled operation was never ended, and beginning anew must still clear its cancel.
    BeginObjects();
    EXPECT_TRUE(m_workspace->ShowProgress("next run"));
}

TEST_F(WorkspaceTest, AnOperationGoesOnWithoutAProgressWindow)
{
    m_host.canShowProgress = false;
    BeginObjects();
    EXPECT_TRUE(m_workspace->ShowProgress("Order"));

    m_host.canShowProgress = true;
    // The second way to have no window: the host could show one, but progress is switched off. In
    // both cases steps must report success, since false would read as a cancel.
    m_workspace->EnableProgress(false);
    BeginObjects();
    EXPECT_TRUE(m_workspace->ShowProgress("Order"));
    EXPECT_EQ(m_host.openProgressWindows, 0);
    EXPECT_TRUE(m_workspace->EndProgress());
    EXPECT_THAT(m_host.progress, IsEmpty());
}

TEST_F(WorkspaceTest, TheLogStartsAfreshWithTheFullYearAndTakesEveryMessage)
{
    const std::string path = SandboxPath("messages.log");
    WriteFile(path, "the last run");
    m_workspace->SetMessageLogPath(path);
    // A message list of length 0 must not keep messages out of the log.
    m_project->SetMessageListLength(0);
    m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
    m_static->ReportMessage(Msg::Info, nullptr, nullptr, "Prêt");
    // The pattern has to match the whole file, so no text of the last run may remain before the
    // date line.
    EXPECT_THAT(ReadFile(path), MatchesRegex("Date  : [01][0-9]/[0-3][0-9]/2[0-9]{3}   [0-2][0-9]:[0-5][0-9]\n\r"
                                             "Default : 154 \\.\\.\\.check phase is complete\\.\n\r"
                                             "Default : 200 Prêt\n\r"));
}

TEST_F(WorkspaceTest, TheLogHoldsTheLastMessageOfAProgramThatDies)
{
    const std::string path = SandboxPath("messages.log");
    m_workspace->SetMessageLogPath(path);
    m_project->ReportMessage(Msg::CheckStart, nullptr, nullptr);
    // The statement runs in a child process, and _Exit ends it without destructors or exit
    // handlers. The line is in the file only if it was written out as the message came.
    EXPECT_EXIT(
        {
            m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
            std::_Exit(3);
        },
        ExitedWithCode(3), "");
    EXPECT_THAT(ReadFile(path), EndsWith("Default : 154 ...check phase is complete.\n\r"));
}

TEST_F(WorkspaceTest, ALogRemovedOrReplacedWhileMessagesComeIsWrittenAgainAtTheNextOne)
{
    const std::string path = SandboxPath("messages.log");
    m_workspace->SetMessageLogPath(path);
    m_project->ReportMessage(Msg::CheckStart, nullptr, nullptr);
    std::filesystem::remove(path);
    m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
    // The new file starts with the message itself; the date line is not written a second time.
    EXPECT_EQ(ReadFile(path), "Default : 154 ...check phase is complete.\n\r");

    WriteFile(path + ".new", "kept\n");
    // The rename puts a different file under the path, so a log that went on writing to the file
    // it had open would miss this one.
    std::filesystem::rename(path + ".new", path);
    m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
    EXPECT_EQ(ReadFile(path), "kept\nDefault : 154 ...check phase is complete.\n\r");
    EXPECT_THAT(m_host.boxes, IsEmpty());
}

/// A log that another program empties or writes to, as a second run of the program with the same log does, takes
/// each later line at its end, never over what is there or after a gap.
TEST_F(WorkspaceTest, ALogThatAnotherProgramEmptiesOrExtendsTakesTheNextLineAtItsEnd)
{
    const std::string path = SandboxPath("messages.log");
    m_workspace->SetMessageLogPath(path);
    m_project->ReportMessage(Msg::CheckStart, nullptr, nullptr);
    // A writer that kept its old position would now write past the end, and the gap would read as
    // zero bytes.
    std::filesystem::resize_file(path, 0);
    m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
    EXPECT_EQ(ReadFile(path), "Default : 154 ...check phase is complete.\n\r");

    File(path, File::Mode::Append).Write("another run\n");
    m_project->ReportMessage(Msg::CheckComplete, nullptr, nullptr);
    EXPECT_EQ(ReadFile(path), "Default : 154 ...check phase is complete.\n\ranother run\n"
                              "Default : 154 ...check phase is complete.\n\r");
}

TEST_F(WorkspaceTest, ALogThatCannotBeWrittenIsToldAndLosesNoMessage)
{
    const std::string path = SandboxPath("missing/messages.log");
    m_workspace->SetMessageLogPath(path);
    m_project->ReportMessage(Msg::CheckStart, nullptr, nullptr);
    // One path and one message bring the same box twice, and the message still reaches the list.
    EXPECT_THAT(m_host.boxes, ElementsAre("Cannot create the file " + path, "Cannot create the file " + path));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::CheckStart));
}

TEST_F(WorkspaceTest, FileNamesAreCutAndCleanedToTheFormat)
{
    // Format 0 keeps eight characters of the stem and three of the extension, with an underscore
    // for each one it does not allow. Characters are counted, not bytes: ê takes one place. Format
    // 1 cuts the whole name at 255, so 253 letters leave room for ".c" and 300 leave no extension.
    // Format 5 leaves this name alone.
    const struct
    {
        int format;
        std::string name, normalized;
    } cases[] = {
        {0, "shop.h", "shop.h"},
        {0, "my long name.c++x", "my_long_.c__"},
        {0, "a.b.cpp", "a_b.cpp"},
        {0, "Prêtprêté", "Pr_tpr_t"},
        {5, "my long name.c++x", "my long name.c++x"},
        {1, std::string(253, 'a') + ".cpp", std::string(253, 'a') + ".c"},
        {1, std::string(300, 'a') + ".cpp", std::string(255, 'a')},
    };
    for (auto [format, name, normalized] : cases)
    {
        // Worked out before the call, which changes the name in place and returns true only if it
        // had nothing to change.
        const bool fits = name == normalized;
        m_workspace->SetFileNameFormat(format);
        EXPECT_EQ(m_workspace->NormalizeFileName(name), fits);
        EXPECT_EQ(name, normalized);
    }
}

TEST_F(WorkspaceTest, AReportFileIsAskedForOnlyWhenNoneIsStored)
{
    std::string name = "kept.rtf";
    EXPECT_TRUE(m_workspace->AskRtfFileName(m_project, name, false));
    EXPECT_THAT(m_host.filePrompts, IsEmpty());

    name.clear();
    m_project->SetName("abc");
    // No answer is waiting, so the prompt fails and the name stays empty, which is why the next
    // call asks again.
    EXPECT_FALSE(m_workspace->AskRtfFileName(m_project, name, true));
    m_project->SetName("Sales");
    m_host.fileAnswers = {"/chosen.rtf"};
    EXPECT_TRUE(m_workspace->AskRtfFileName(m_project, name, false));

    EXPECT_EQ(name, "/chosen.rtf");
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::AskRtfBaseFile, Msg::AskRtfFile));
    const auto prompt = [](FilePrompt::Purpose purpose, const char* title, const char* proposal) {
        return AllOf(Field(&FilePrompt::purpose, purpose), Field(&FilePrompt::title, title),
                     Field(&FilePrompt::initialName, proposal));
    };
    EXPECT_THAT(m_host.filePrompts,
                ElementsAre(prompt(FilePrompt::Purpose::Open, "Base File - abc", "abc"),
                            prompt(FilePrompt::Purpose::Save, "Generated File - Sales", "Sales.rtf")));
}

} // namespace
} // namespace pwk
