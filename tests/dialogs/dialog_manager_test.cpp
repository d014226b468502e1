/*
 * Checks how dialogs are handed out, reused, limited, closed and arranged. A free dialog is taken
 * over for the next object, while a pinned one or one with unsaved edits stays and a further
 * dialog opens. Most tests watch this through the list of dialog titles, where a star marks
 * unsaved edits. The last two cover opening a system's diagram and requests that have nothing to
 * show.
 */
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/dialog_test.h"

namespace pwk {
namespace {

using namespace testing;
using DialogManagerTest = DialogTest;

TEST_F(DialogManagerTest, AFreeDialogIsReusedAndAnEditedOneIsNot)
{
    Open(DialogKey::Class, AddClass("A"));
    CPwkDlg& b = Open(DialogKey::Class, AddClass("B"));
    EXPECT_THAT(DialogTitles(), ElementsAre("Class B"));

    Fill(b, CClass::Name, "B2");
    CPwkDlg& c = Open(DialogKey::Class, AddClass("C"));
    EXPECT_THAT(DialogTitles(), ElementsAre("Class B*", "Class C"));
    EXPECT_EQ(c.pos(), b.pos() + QPoint(30, 30));
    // An object that already has a dialog gets that one back, edits included.
    EXPECT_EQ(&Open(DialogKey::Class, *b.GetObject()), &b);

    // Cancel stops the whole command, so even the dialog of C, which has no edits, stays open.
    m_script.AnswerBox("Save modified values before close?", BoxAnswer::Cancel);
    Press("Ctrl+D");
    EXPECT_THAT(m_script.GetBoxTexts().back(), StartsWith("Class B\n"));
    EXPECT_THAT(DialogTitles(), ElementsAre("Class B*", "Class C"));

    m_script.AnswerBox("before close?", BoxAnswer::Yes);
    Press("Ctrl+D");
    EXPECT_THAT(DialogTitles(), IsEmpty());
    EXPECT_TRUE(StaticModel().FindClassByName("B2"));
}

TEST_F(DialogManagerTest, ASixteenthDialogIsRefusedUnlessOneIsFree)
{
    // Each dialog is pinned as soon as it opens; otherwise the next class would reuse it and the
    // limit would not be reached.
    for (int count = 0; count < CDialogManager::kMaxDialogs; ++count)
        Click(Open(DialogKey::Class, AddClass({})), CPwkDlg::PinButton);
    CMMClass& last = AddClass("Last");
    // Calls the manager directly because a refusal, seen as a null pointer and a message, is what
    // is expected here.
    EXPECT_EQ(Dialogs().OpenDialog(DialogKey::Class, &last), nullptr);
    EXPECT_EQ(MessageNumbers().back(), 198);

    Click(Newest(DialogKey::Class), CPwkDlg::UnpinButton);
    EXPECT_EQ(TitleOf(Open(DialogKey::Class, last)), "Class Last");
    EXPECT_EQ(Dialogs().CountDialogs(), CDialogManager::kMaxDialogs);
}

TEST_F(DialogManagerTest, UnpinningClosesASpareDialogButNeverOneWithEdits)
{
    CPwkDlg& a = Open(DialogKey::Class, AddClass("A"));
    Fill(a, CClass::Name, "A2");
    Open(DialogKey::Class, AddClass("B"));

    // B has a free dialog already, so the one of A would be closed as spare. Its edits prevent
    // that and it stays attached.
    Click(a, CPwkDlg::UnpinButton);
    ASSERT_THAT(DialogTitles(), ElementsAre("Class A*", "Class B"));
    EXPECT_TRUE(a.IsAttached());

    Update(a);
    // With the edits stored it does close, so the reference must not be used after this line.
    Click(a, CPwkDlg::UnpinButton);
    EXPECT_THAT(DialogTitles(), ElementsAre("Class B"));
}

TEST_F(DialogManagerTest, VerifyingOffersToSaveAndLeavesTheDialogsOpen)
{
    Fill(Open(DialogKey::Class, AddClass("A")), CClass::Name, "B");
    m_script.AnswerBox("Save modified values?", BoxAnswer::Yes);
    Run(Command::VerifyCode);
    EXPECT_THAT(DialogTitles(), ElementsAre("Class B"));
}

TEST_F(DialogManagerTest, ClosingAProjectClosesItsDialogsOnly)
{
    // Pinned, or the class of the second project would take this dialog over.
    Click(Open(DialogKey::Class, AddClass("Kept")), CPwkDlg::PinButton);
    NewProject("Second");
    Open(DialogKey::Class, AddClass("Gone"));
    m_script.AnswerBox("Save Second", BoxAnswer::No);
    Run(Command::CloseProject);
    EXPECT_THAT(DialogTitles(), ElementsAre("Class Kept"));
}

TEST_F(DialogManagerTest, CodeDialogsOpenWhereTheLastOneClosedAndAllCascade)
{
    CMMClass& car = AddClass("Car");
    CPwkDlg& first = Open(DialogKey::Code, *car.CreateOperation("Start"));
    first.move(200, 150);
    first.resize(700, 500);
    Click(first, CPwkDlg::CloseButton);

    const CPwkDlg& second = Open(DialogKey::Code, *car.CreateOperation("Stop"));
    EXPECT_EQ(QRect(second.pos(), second.size()), QRect(200, 150, 700, 500));
    const CPwkDlg& other = Open(DialogKey::Class, car);
    EXPECT_EQ(other.pos(), QPoint(70, 70));

    // Cascading places all dialogs in steps of 30, in the order they were opened, and overrides
    // the place that the code dialog had taken from the last one closed.
    Run(Command::CascadeDialogs);
    EXPECT_EQ(second.pos(), QPoint(30, 30));
    EXPECT_EQ(other.pos(), QPoint(60, 60));
}

TEST_F(DialogManagerTest, ASystemOpensWhateverItsSettingsHold)
{
    NewProject();
    for (const std::string settings : {"", "0;0000000042;000100", " {ShowAttribute 5}"})
    {
        CMMSystem& system = *StaticModel().NewSystem({});
        system.SetDiagramSettings(settings);
        Idle();
        // The first call opens the diagram but returns null; only a call after Idle() returns it.
        EXPECT_EQ(Dialogs().ShowSystemDiagram(&system), nullptr);
        // Opening sets the first item to 1 and keeps the rest. Without numbers, 1;0;0 goes in
        // front, so an empty text becomes 1;0;0 and braced items follow it unchanged.
        EXPECT_EQ(system.GetDiagramSettings(), settings.starts_with('0') ? "1;0000000042;000100" : "1;0;0" + settings);
        Idle();
        EXPECT_NE(Dialogs().ShowSystemDiagram(&system), nullptr) << settings;
    }
}

TEST_F(DialogManagerTest, CentringAndShowingAFileStopQuietlyWithNothingToShow)
{
    CMMClass& car = AddClass("Car");
    CMMSystem& other = NewStaticSystem("Other");
    const auto windows = WindowTitles();

    Dialogs().CentreDiagramOnObject(&car, StaticModel().GetDefaultSystem());
    // Car was made before Other and is not part of it, so there is nothing to centre on.
    Dialogs().CentreDiagramOnObject(&car, &other);
    Dialogs().ShowClassInFile(&car, ClassFile::Header);
    Idle();
    EXPECT_EQ(WindowTitles(), windows);
}

} // namespace
} // namespace pwk
