/*
 * Takes projects through their life on disk: creating, saving, opening by several routes, backing
 * up, closing and leaving the program. A test usually queues the answers to the coming dialogs and
 * boxes on m_script, runs a command, and then checks the files, the windows and the current
 * project. The order of the answers matters, since it states the order of the questions. Restart
 * begins a new run, with a path if one is given, and so shows what was really stored. Several
 * tests keep two projects open to see that a command meets the right one.
 */
#include "diagrams/diagram_doc.h"
#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "harness/sandbox.h"
#include "model/dynamic/dynamic_model.h"
#include "platform/base/file.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/view.h"
#include "shell/command_line.h"
#include "shell/messages/messages_doc.h"
#include "shell/shell_test.h"

#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace pwk {
namespace {

using namespace testing;
using ProjectFiles = ShellTest;

TEST_F(ProjectFiles, ANewProjectHasItsDiagramAndClosesWithoutAQuestion)
{
    m_script.CancelDialog();
    Press("Ctrl+N");
    EXPECT_EQ(CountProjects(), 0U);

    NewProject("my shop", "Sales");
    // The space in the name has become an underscore, here and in the titles of the diagrams.
    EXPECT_EQ(MainWindow().windowTitle(), "SV-Plenwick - my_shop");
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "my_shop - Sales (static model)"));
    // A new project counts as unmodified although it has no file, which is why the close below
    // asks nothing.
    EXPECT_FALSE(StateOf(Command::SaveProject).enabled);

    Press("Alt+F,C");
    EXPECT_EQ(CountProjects(), 0U);
    EXPECT_EQ(MainWindow().windowTitle(), "SV-Plenwick");
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages"));
}

TEST_F(ProjectFiles, AClosedDocumentIsNoLongerTheActiveOne)
{
    App().GetMessagesDocument()->OnCloseDocument();
    // Read without an idle pass in between: closing must itself drop the reference, or it would
    // point to a document that is gone.
    EXPECT_EQ(App().GetActiveDocument(), nullptr);
    NewProject();
    App().GetMessagesDocument()->OnCloseDocument();
    Idle();
    ASSERT_EQ(App().GetActiveDocument(), &ActiveView()->GetDocument());
    App().GetActiveDocument()->OnCloseDocument();
    EXPECT_EQ(App().GetActiveDocument(), nullptr);
}

TEST_F(ProjectFiles, OnlySaveAsAndOpenEnterTheRecentListAndALostFileLeavesIt)
{
    NewProject("Shop");
    AddClass("Order");
    // The first save has no file name yet and asks for one, but the name does not enter the recent
    // list.
    m_script.AnswerFile("first", "Save - Shop");
    Press("Ctrl+S");
    EXPECT_TRUE(FileExists("first.omf"));
    EXPECT_FALSE(StateOf(Command::RecentFile1).enabled);

    // The list takes the latest four project files and puts the newest first: f, e&, d, b. The
    // text file is left out, the extension in capitals is accepted, and a.omf has been pushed off
    // the end.
    for (const char* file : {"a.omf", "b.omf", "c.txt", "d.OMF", "e&.omf", "f.omf"})
        SaveAs(file);
    Restart();
    // The ampersand is doubled, or the menu would read it as the mark of a shortcut letter.
    EXPECT_EQ(StateOf(Command::RecentFile2).text, "&2 e&&.omf");
    EXPECT_EQ(StateOf(Command::RecentFile4).text, "&4 b.omf");

    RemoveFile("f.omf");
    m_script.AnswerBox("Cannot load Object Model");
    Press("Alt+F,1");
    EXPECT_EQ(CountProjects(), 0U);
    // The lost file has left the list and the others have moved up, so the fourth place is empty
    // and the first is now e&.omf.
    EXPECT_FALSE(StateOf(Command::RecentFile4).visible);
    Press("Alt+F,1");
    EXPECT_EQ(Project().GetFilePath(), SandboxPath("e&.omf"));
}

TEST_F(ProjectFiles, EveryRouteOpensTheDiagramsUnmodifiedAndWithAutoSaveSet)
{
    NewSavedProject("Shop");
    NewDynamicSystem("Life");
    SaveAs("my shop.omf");
    WriteFile("LOUD.OMF", ReadFile("my shop.omf"));
    SetProfile("Preference Setting", "Auto Save", "7");

    // Five ways to the same project: a path without extension and with a space, an extension in
    // capitals, the open dialog, the recent list and a file dropped on the main window.
    const std::function<void()> routes[] = {
        [this] { Restart("my shop"); },
        [this] { Restart("LOUD.OMF"); },
        [this] { Open("my shop.omf"); },
        [this] { Run(Command::RecentFile1); },
        [this] {
            QMimeData files;
            files.setUrls({QUrl::fromLocalFile(SandboxPath("my shop.omf").c_str())});
            QDragEnterEvent enter({}, Qt::CopyAction, &files, Qt::LeftButton, {});
            QDropEvent drop({}, Qt::CopyAction, &files, Qt::LeftButton, {});
            // The enter event comes before the drop, as in a real drag.
            QCoreApplication::sendEvent(&MainWindow(), &enter);
            QCoreApplication::sendEvent(&MainWindow(), &drop);
            Idle();
        },
    };
    for (const auto& open : routes)
    {
        // The distance from the start of the array is the number of the route, which names it in a
        // failure.
        SCOPED_TRACE(&open - routes);
        Restart();
        open();
        EXPECT_THAT(WindowTitles(),
                    UnorderedElementsAre("Messages", "Shop - S (static model)", "Shop - Life (dynamic model)"));
        // Opening the diagrams must not count as a change, or each project would ask to be saved
        // when it is closed.
        EXPECT_FALSE(StateOf(Command::SaveProject).enabled);
        EXPECT_EQ(Project().GetAutosaveInterval(), 7);
        EXPECT_EQ(Project().GetAutosaveCountdown(), 7);
    }
}

// The words go through what the program's start reads, and their path to the start.
TEST_F(ProjectFiles, TheCommandLineOpensTheProjectAfterTheOptionsWithItsExtensionAdded)
{
    NewSavedProject("Shop");
    SaveAs("-draft.omf");
    SaveAs("shop.omf");
    Run(Command::CloseProject);
    // After -- a word is a path even if it begins with a dash. The extension is added only where
    // it is missing, so shop and shop.omf lead to the same file.
    const std::pair<std::vector<const char*>, const char*> cases[] = {
        {{"--", "-draft"}, "-draft.omf"},
        {{"shop"}, "shop.omf"},
        {{"--", "shop.omf"}, "shop.omf"},
    };
    for (const auto& [words, file] : cases)
    {
        const CommandLine line = CommandLine::Parse(words);
        ASSERT_EQ(line.action, CommandLine::Action::Start) << file;
        Restart(line.path);
        EXPECT_EQ(CountProjects(), 1U) << file;
        EXPECT_EQ(Project().GetFilePath(), SandboxPath(file));
    }
}

TEST_F(ProjectFiles, ACancelledOrFailedOpenLeavesSaveWithTheActiveProject)
{
    NewSavedProject("A");
    const CMMOMT& b = NewSavedProject("B");
    const std::string fileA = ReadFile("A.omf");
    const std::string fileB = ReadFile("B.omf");
    WriteFile("cut.omf", fileA.substr(0, fileA.size() / 2));
    // This change makes the next save of B differ from fileB; otherwise the end of the test could
    // not tell where Ctrl+S went.
    AddClass("Added");

    m_script.CancelDialog();
    Press("Ctrl+O");
    m_script.AnswerFile("cut.omf");
    m_script.AnswerBox("cut.omf");
    Press("Ctrl+O");
    EXPECT_EQ(CountProjects(), 2U);
    EXPECT_EQ(&Project(), &b);

    // An open that came to nothing must not have moved the save to A, whose file has to stay the
    // same byte for byte.
    Press("Ctrl+S");
    EXPECT_EQ(ReadFile("A.omf"), fileA);
    EXPECT_NE(ReadFile("B.omf"), fileB);
}

TEST_F(ProjectFiles, AMissingCutOrTooNewFileGivesItsPromptAndLeavesNoProject)
{
    constexpr std::size_t kVersionOffset = 6;
    NewSavedProject("A");
    std::string bytes = ReadFile("A.omf");
    // A single missing byte is enough to refuse the file. The copy is made before the version is
    // raised, so it fails for its length alone.
    WriteFile("cut.omf", bytes.substr(0, bytes.size() - 1));
    // Raises the version stored at this offset by one, which makes the file look newer than the
    // program.
    ++bytes[kVersionOffset];
    WriteFile("later.omf", bytes);

    const std::pair<const char*, const char*> cases[] = {
        {"missing", "Cannot load Object Model"}, {"cut", "cut.omf"}, {"later", "Plenwick too old."}};
    for (const auto& [file, prompt] : cases)
    {
        m_script.AnswerBox(prompt);
        Restart(file);
        EXPECT_EQ(CountProjects(), 0U) << file;
        EXPECT_EQ(MainWindow().windowTitle(), "SV-Plenwick");
    }
}

TEST_F(ProjectFiles, AfterACloseTheProjectOfTheActiveDiagramIsCurrent)
{
    NewSavedProject("A");
    const CMMOMT& b = NewSavedProject("B");
    NewSavedProject("C");
    // Closing C must lead to the project whose diagram becomes active, B, and not simply to the
    // first in the list.
    Run(Command::CloseProject);
    EXPECT_EQ(ActiveView()->GetDocument().GetTitle(), "B - S (static model)");
    EXPECT_EQ(&Project(), &b);
}

TEST_F(ProjectFiles, ABackupBlocksTheLoadAndAClickInADiagramTakesItsProjectBack)
{
    const CMMOMT& a = NewSavedProject("A");
    View& diagram = *ActiveView();
    WriteFile("m.omf", ReadFile("A.omf"));
    // The mere presence of this file beside m.omf stops the load; it is empty.
    WriteFile("~_m.omf", "");
    Open("m.omf");
    EXPECT_THAT(MessageNumbers(), Contains(51));
    EXPECT_EQ(ActiveView()->GetDocument().GetTitle(), "Messages");

    diagram.Activate();
    // Sets the current project apart from the active diagram. As the diagram is active already,
    // the click alone has to make its project current again.
    App().GetRoot().SetCurrentProject(App().GetRoot().GetProjectList().Last());
    QTest::mouseClick(&diagram.GetWidget(), Qt::LeftButton);
    EXPECT_EQ(&Project(), &a);
}

TEST_F(ProjectFiles, CancelOrAFailedSaveStopsTheExit)
{
    NewSavedProject("A");
    AddClass("Kept");
    NewProject("B");
    AddClass("Dropped");

    // The exit asks about B first and A second; Cancel at the first question ends it before A
    // comes up.
    m_script.AnswerBox("Save B OMT project ?", BoxAnswer::Cancel);
    Press("Alt+F,X");
    m_script.AnswerBox("Save B OMT project ?", BoxAnswer::Yes);
    // No file can be created under /proc, so the save fails although the user agreed to it. The
    // exit must then stop with both projects still open.
    m_script.AnswerFile("/proc/B.omf");
    m_script.AnswerBox("Cannot create the file");
    Run(Command::Exit);
    EXPECT_EQ(CountProjects(), 2U);
    EXPECT_TRUE(MainWindow().isVisible());

    m_script.AnswerBox("Save B OMT project ?", BoxAnswer::No);
    m_script.AnswerBox("Save A OMT project ?", BoxAnswer::Yes);
    Run(Command::Exit);
    EXPECT_FALSE(MainWindow().isVisible());
    Restart("A");
    // The class that a saved project starts with, and Kept.
    EXPECT_EQ(Project().GetStaticModel()->GetClassList().size(), 2U);
}

TEST_F(ProjectFiles, CloseLetsADialogAskAboutItsEditsThoughTheProjectIsUnmodified)
{
    CMMClass* order = NewSavedProject("A").GetStaticModel()->GetClassList().First();
    CPwkDlg* dialog = App().GetDialogManager().OpenDialog(DialogKey::Class, order);
    ASSERT_TRUE(dialog);
    for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
    {
        // Types into whichever fields show the name, without relying on their position. The edit
        // lives in the dialog only, so the project itself still counts as unmodified.
        if (field->text() == "Order")
            QTest::keyClicks(field, "s");
    }

    m_script.AnswerBox("Save modified values", BoxAnswer::Cancel);
    Run(Command::CloseProject);
    EXPECT_EQ(App().GetDialogManager().CountDialogs(), 1);

    // Yes takes the edit over into the project, and only that change gives rise to the second
    // question.
    m_script.AnswerBox("Save modified values", BoxAnswer::Yes);
    m_script.AnswerBox("Save A OMT project ?", BoxAnswer::Yes);
    Run(Command::CloseProject);
    Open("A.omf");
    EXPECT_NE(Project().GetStaticModel()->GetClassList().First()->GetName(), "Order");
}

TEST_F(ProjectFiles, SaveAllStoresTheLayoutOfEveryProject)
{
    NewSavedProject("A");
    Run(Command::GridCoarse);
    // B becomes the active project, so the layout of A has to be saved while A is in the
    // background.
    NewSavedProject("B");
    ASSERT_TRUE(Run(Command::SaveAllProjects));
    EXPECT_FALSE(StateOf(Command::SaveAllProjects).enabled);

    Restart("A");
    EXPECT_TRUE(StateOf(Command::GridCoarse).checked);
}

TEST_F(ProjectFiles, TheLastDiagramClosesItsOwnProjectNotTheCurrentOne)
{
    NewSavedProject("A");
    DocumentFrame* onlyOfA = ActiveView()->GetFrame();
    AddClass("Unsaved");
    const CMMOMT& b = NewSavedProject("B");
    NewStaticSystem("T");

    // A has this one diagram, so closing it means closing A, although B is current. No must leave
    // the window open, as it is closed a second time below.
    m_script.AnswerBox("This operation will close the current project.", BoxAnswer::No);
    onlyOfA->close();
    EXPECT_EQ(CountProjects(), 2U);
    m_script.AnswerBox("This operation will close the current project.", BoxAnswer::Yes);
    // The question names A: its unsaved class is at stake, not the state of B.
    m_script.AnswerBox("Save A OMT project ?", BoxAnswer::No);
    onlyOfA->close();
    Idle();
    EXPECT_THAT(App().GetRoot().GetProjectList().ToVector(), ElementsAre(&b));

    Press("Ctrl+W");
    // Messages and the two diagrams of B: Ctrl+W closes no window. Ctrl+F4 then closes T without a
    // question, because S remains.
    EXPECT_EQ(WindowTitles().size(), 3U);
    Press("Ctrl+F4");
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "B - S (static model)"));
}

TEST_F(ProjectFiles, TheSaveDialogAsksBeforeReplacingAndRefusesANameOutsideTheFormat)
{
    // This setting limits file names to eight characters and an extension of three.
    SetProfile("Preference Setting", "File Format", "0");
    Restart();
    NewProject("Shop");
    WriteFile("taken.omf", "precious");

    // ninechars has nine characters and is refused before anything is written. The name taken is
    // short enough but meets an existing file, and each refusal brings the dialog back until it is
    // cancelled.
    m_script.AnswerFile("ninechars.omf");
    m_script.AnswerBox("This file name is not a 8.3 format");
    m_script.AnswerFile("taken");
    m_script.AnswerBox("already exists", BoxAnswer::No);
    m_script.CancelDialog();
    Run(Command::SaveProjectAs);
    EXPECT_FALSE(FileExists("ninechars.omf"));
    EXPECT_EQ(ReadFile("taken.omf"), "precious");

    // Only looks at the name proposed, which comes from the project; the answer queued after it
    // completes the dialog.
    m_script.OnWindow([](QWidget& dialog) {
        EXPECT_EQ(dynamic_cast<QFileDialog&>(dialog).selectedFiles().value(0).toStdString(), SandboxPath("Shop.omf"));
    });
    m_script.AnswerFile("taken.omf");
    m_script.AnswerBox("already exists", BoxAnswer::Yes);
    Run(Command::SaveProjectAs);
    EXPECT_NE(ReadFile("taken.omf"), "precious");
}

TEST_F(ProjectFiles, TheIdlePassWritesADueBackupAndSaveRemovesIt)
{
    SetProfile("Preference Setting", "Auto Save", "1");
    Restart();
    NewSavedProject("m");
    EXPECT_FALSE(FileExists("~_m.omf"));
    // With an interval of 1 a single change makes the backup due. It lies beside the project under
    // the same name with ~_ in front. Saving has to remove it, since a backup left there would
    // block the next load of m.omf.
    AddClass("Counted");
    EXPECT_TRUE(FileExists("~_m.omf"));
    Press("Ctrl+S");
    EXPECT_FALSE(FileExists("~_m.omf"));
}

} // namespace
} // namespace pwk
