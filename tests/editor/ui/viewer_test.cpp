/*
 * Checks the read-only viewer windows for files: opening, reloading, searching, replacing,
 * printing and their tie to a project. The fixture starts with a new project; Show writes a file
 * into the sandbox, opens it through the same call the program uses and returns the view that has
 * become active. Failures are checked by the number of the last message, and answers to file and
 * print dialogs are queued in the script before the command that asks for them.
 */
#include "editor/ui/editor_doc.h"
#include "editor/ui/editor_view.h"
#include "editor/ui/find_dlg.h"
#include "harness/sandbox.h"
#include "model/project.h"
#include "model/static/class.h"
#include "platform/base/file.h"
#include "support_ui/dialog_test.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QProcess>
#include <QRadioButton>

namespace pwk {
namespace {

using namespace testing;

class ViewerTest : public DialogTest
{
protected:
    ViewerTest() { NewProject(); }

    CEditorView& Show(const std::string& text, const std::string& name = "a.h")
    {
        WriteFile(name, text);
        Dialogs().OpenFileInEditor(SandboxPath(name));
        // Lets pending events run first, because Viewer() takes whichever view is active at that
        // moment.
        Idle();
        return Viewer();
    }

    CEditorView& Viewer() const { return ActiveViewAs<CEditorView>(); }
    CDlgEditEngine& Engine() const { return Viewer().GetEngine(); }
};

TEST_F(ViewerTest, ShowsAGeneratedClassAndFollowsTheNextRun)
{
    // Its name begins with Order and it is added first, so a search that took the beginning of a
    // line for a match would stop at the wrong class.
    AddClass("OrderLine");
    CMMClass& order = AddClass("Order");
    order.SetDescription("What a customer asks for.");
    Project().SetGenerateFile(CMMOMT::FileGenerationMode::OneFile);
    // With the check and the question off, generation runs through and asks for nothing but the
    // two file names queued below.
    Project().SetCheckBeforeGenerate(false);
    Project().SetAskBeforeGenerate(false);
    ASSERT_TRUE(Project().SaveMetaData(SandboxPath("p.omf")));
    m_script.AnswerFile(SandboxPath("p.h"));
    m_script.AnswerFile(SandboxPath("p.cpp"));
    ASSERT_TRUE(Run(Command::GenerateCode));

    Dialogs().ShowClassInFile(&order, ClassFile::Header);
    Idle();
    const CEditorView& viewer = Viewer();
    const int line = Engine().GetCaret().line;
    EXPECT_EQ(Engine().GetLine(line).text, U"// ++class: Order");
    EXPECT_EQ(Engine().GetSelText(), "// ++class: Order");
    // One line is left in sight above the class.
    EXPECT_EQ(Engine().GetTopLine(), line - 1);

    AddClass("Invoice");
    ASSERT_TRUE(Run(Command::GenerateCode));
    // The view was fetched before the second run, so this shows that the open window itself was
    // refreshed.
    EXPECT_THAT(viewer.GetText(), HasSubstr("class Invoice"));

    Run(Command::EditGeneratedFiles);
    EXPECT_EQ(Dialogs().CountEditorDocuments(), 2);
}

TEST_F(ViewerTest, ChangesNothingButSelectsCopiesAndSwitchesColours)
{
    Show("int a;\nint b;\n");
    QApplication::clipboard()->setText("pasted");
    Type("x");
    Press("Del,Return,Tab,Shift+Ins");
    // F8 turns on block selection, so one row down and one column right copies the first letter of
    // each line, with a line end after each.
    Press("F8,Shift+Down,Shift+Right,Ctrl+C");
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "i\r\ni\r\n");
    Press("Ctrl+X");
    EXPECT_EQ(Viewer().GetText(), "int a;\r\nint b;\r\n");
    EXPECT_FALSE(Viewer().GetDocument().IsModified());
    for (const Command id : {Command::Replace, Command::Undo, Command::Redo, Command::SelectAll})
        EXPECT_FALSE(StateOf(id).enabled);

    EXPECT_TRUE(StateOf(Command::ColourCpp).checked);
    Run(Command::ColourNone);
    EXPECT_TRUE(StateOf(Command::ColourNone).checked);
    EXPECT_THAT(Engine().SplitColourRuns(0, U"int a;"), ElementsAre(ColourRun{0, Engine().GetColours().text}));
}

TEST_F(ViewerTest, ReadsUtf8AndWindows1252)
{
    EXPECT_EQ(Show("\xEF\xBB\xBFété", "marked.h").GetText(), "été\r\n");
    // These bytes are not valid UTF-8, so they are read as Windows-1252, where 0x80 is the euro
    // sign. The mark at the start of the other file is not part of its text.
    EXPECT_EQ(Show("\xE9t\xE9 \x80", "old.h").GetText(), "été €\r\n");
}

TEST_F(ViewerTest, FindsWithTheDialogAndAgainWithF3)
{
    CEditorView& viewer = Show("one two\nTWO\ntwo one");
    // Selects two on the first line, which the dialog then offers as the text to find.
    Press("End,Ctrl+Shift+Left,Ctrl+F");
    auto* dialog = viewer.findChild<QDialog*>();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->findChild<QLineEdit*>()->text().toStdString(), "two");
    Press("Return", dialog);
    EXPECT_EQ(viewer.GetEngine().GetSelText(), "TWO");
    const auto upAndDown = dialog->findChildren<QRadioButton*>();
    dialog->findChild<QCheckBox*>()->click();
    upAndDown.front()->click();
    Press("Return", dialog);
    EXPECT_EQ(viewer.GetEngine().GetCaret().line, 0);
    upAndDown.back()->click();
    Press("Return,Esc", dialog);
    EXPECT_EQ(viewer.GetEngine().GetCaret().line, 2);

    Press("Ctrl+Home,F3,F3");
    EXPECT_EQ(Engine().GetSel().start, (TextPosition{2, 0}));
    // The search does not wrap round, and finding nothing more removes the selection.
    Press("F3");
    EXPECT_FALSE(Engine().HasSelection());

    Press("Ctrl+F");
    // The pointer becomes null when the dialog is destroyed, which shows that a dialog left open
    // goes with its view.
    const QPointer<QDialog> left = viewer.findChild<QDialog*>();
    Run(Command::CloseEditors);
    EXPECT_FALSE(left);
}

TEST_F(ViewerTest, ReplacesOnlyInAWritableView)
{
    CEditorView& viewer = Show("a a a");
    const FindRequest request{.text = "a", .replacement = "b"};
    // A viewer opens read-only, and the handlers must refuse by themselves even when called
    // directly, without the menu.
    viewer.OnReplaceSel(request);
    viewer.OnReplaceAll(request);
    EXPECT_EQ(viewer.GetText(), "a a a\r\n");

    viewer.SetReadOnly(false);
    viewer.OnReplaceSel(request);
    EXPECT_EQ(viewer.GetText(), "b a a\r\n");
    viewer.OnReplaceAll(request);
    Idle();
    EXPECT_EQ(viewer.GetText(), "b b b\r\n");
    EXPECT_TRUE(viewer.GetDocument().IsModified());
}

TEST_F(ViewerTest, AReloadKeepsTheSelectionAndAFailedOneTheText)
{
    CEditorView& viewer = Show("first\nsecond");
    viewer.GetEngine().SetSelOffsets({2, 9});
    WriteFile("a.h", "shorter");
    Dialogs().ReloadEditorDocuments();
    // The old selection from 2 to 9 is cut to the seven characters of the new text, leaving 2 to
    // 7.
    EXPECT_EQ(viewer.GetEngine().GetSelText(), "orter");

    RemoveFile("a.h");
    Dialogs().ReloadEditorDocuments();
    EXPECT_EQ(viewer.GetText(), "shorter\r\n");
    EXPECT_EQ(MessageNumbers().back(), 175);
}

TEST_F(ViewerTest, AFileThatCannotBeReadOpensNoWindow)
{
    MakeFolders("folder");
    for (const auto& [path, number] : {std::pair{"no/such.h", 175}, {"folder", 178}, {"C:\\old\\a.h", 175}})
    {
        EXPECT_FALSE(Dialogs().OpenFileInEditor(path)) << path;
        EXPECT_EQ(MessageNumbers().back(), number) << path;
    }
    EXPECT_EQ(Dialogs().CountEditorDocuments(), 0);
}

TEST_F(ViewerTest, AFileBelongsToTheProjectThatOpenedIt)
{
    CMMOMT& first = Project();
    const CEditorView& viewer = Show("a");
    CMMOMT& second = NewProject("Q");
    Show("b", "b.h");

    // Opening a file that is already open returns the same view and makes the project it belongs
    // to the current one again.
    EXPECT_EQ(&Show("a"), &viewer);
    EXPECT_EQ(&Project(), &first);
    Dialogs().CloseEditorDocuments(&second);
    EXPECT_THAT(WindowTitles(), AllOf(Contains("a.h"), Not(Contains("b.h"))));
}

TEST_F(ViewerTest, PrintsEveryCharacterOfLongLinesAcrossPages)
{
    std::string text;
    // Gives 30 lines of 500 characters, with numbers from 1000 to 3999 that do not repeat, so a
    // piece lost, doubled or moved at a row or page break changes the result.
    for (int i = 0; i < 30 * 100; ++i)
        text += "é" + std::to_string(1000 + i) + (i % 100 == 99 ? "\n" : "");
    Show(text);
    m_script.PrintTo(SandboxPath("a.pdf"));
    Press("Ctrl+P");

    ASSERT_EQ(QProcess::execute("pdftotext", {"-raw", "a.pdf"}), 0);
    std::string printed = ReadFile("a.txt");
    EXPECT_GT(std::ranges::count(printed, '\f'), 1);
    // Printing breaks long lines, and pdftotext ends each page with a form feed, so both texts are
    // compared without them.
    for (std::string* each : {&text, &printed})
        std::erase_if(*each, [](char c) { return c == '\n' || c == '\f'; });
    EXPECT_EQ(printed, text);
}

} // namespace
} // namespace pwk
