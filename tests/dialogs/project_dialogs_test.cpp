/*
 * Tests the project dialog, the list of systems and the system dialog. With no project open, the
 * project dialog edits the defaults kept in the application profile, from which a new project
 * takes its values; with one open, it edits that project. The system tests also look at the
 * diagram, since a system's settings decide what is drawn there.
 */
#include "dialogs/project/project_dlg.h"
#include "dialogs/project/project_options.h"
#include "dialogs/project/system_dlg.h"
#include "dialogs/project/system_list_dlg.h"
#include "platform/base/profile.h"
#include "platform/ui/window_input.h"
#include "support_ui/drawing_dialog_test.h"

namespace pwk {
namespace {

using namespace testing;

class ProjectDialogTest : public DialogTest
{
protected:
    using P = CProjectDlg;
    static constexpr ControlId kCheckOrphans = 1202;
    static constexpr ControlId kCheckSystems = 1210;

    // Opens the project dialog by its shortcut. Called before NewProject it shows the saved
    // defaults, afterwards the values of the project.
    CPwkDlg& Configure()
    {
        Press("Ctrl+R");
        return Newest(DialogKey::Project);
    }
};

TEST_F(ProjectDialogTest, SavedDefaultsReachANewProject)
{
    CPwkDlg& dialog = Configure();
    EXPECT_EQ(TitleOf(dialog), "Project Project Personnal values");
    EXPECT_EQ(TextOf(dialog, P::UpdateButton), "&Save");
    // The defaults belong to no particular project, so there is no header file to name.
    EXPECT_FALSE(IsEnabled(dialog, P::HeaderFile));
    // One above the upper limit of 1000, so the first Update is refused. The value 1000 itself is
    // accepted below.
    Fill(dialog, P::MessageListLength, "1001");
    Fill(dialog, P::Description, "Ours");
    Click(dialog, P::InlineGlobal);
    Choose(dialog, P::Generator, "ANSI C++");
    Choose(dialog, P::ErrorThreshold, "Warning ");
    ShowPage(dialog, "Attribute");
    Fill(dialog, P::AttributeType, "unsigned int");

    m_script.AnswerBox("between 0 and 1000");
    Update(dialog);
    // The refusal brings back the page with the wrong field, although the dialog was showing the
    // Attribute page.
    EXPECT_EQ(dialog.GetPage(), 0);
    EXPECT_FALSE(IsWindowInputEnabled(MainWindow())) << "the box must not end the dialog's own hold";
    Fill(dialog, P::MessageListLength, "1000");
    Update(dialog);
    // Saving writes only edited fields, and no check has been touched yet, so the profile has no
    // entry for them.
    EXPECT_FALSE(Profile::Application().Has(kProjectDefaultsSection, "AskedChecksUp"));

    ShowPage(dialog, "Verify");
    Click(dialog, kCheckOrphans);
    // Shift makes the button save and close, which ends the dialog's hold on the main window.
    Click(dialog, P::UpdateButton, Qt::ShiftModifier);
    EXPECT_TRUE(IsWindowInputEnabled(MainWindow()));

    EXPECT_EQ(Profile::Application().GetText(kProjectDefaultsSection, "Description"), "Ours");

    // The new project has to start from the values just saved, including those from the first
    // Update.
    const CMMOMT& project = NewProject();
    EXPECT_EQ(project.GetMessageListLength(), 1000);
    EXPECT_TRUE(project.GetGenInlineGlobal());
    EXPECT_EQ(project.GetGenerateType(), CMMOMT::CodeGenerationKind::AnsiCppNoTemplate);
    EXPECT_EQ(project.GetErrorThreshold(), 8u);
    EXPECT_EQ(project.GetTypeAttribute(), "unsigned int");
    // This was not touched in the dialog, so it comes from the defaults the program starts with.
    EXPECT_TRUE(project.GetNoGenerationWhenCheckFail());
    EXPECT_EQ(project.GetAskedChecks().ToWord(), 0xffd810fbu);
}

TEST_F(ProjectDialogTest, UpdateWritesOnlyWhatWasEdited)
{
    CMMOMT& project = NewProject();
    // The file path and the threshold are not edited in the dialog, so they have to come through
    // the Update below unchanged.
    project.SetFilePath("p.omf");
    project.SetErrorThreshold(64);
    CPwkDlg& dialog = Configure();
    // The answer has no extension; the dialog adds .h and a directory, so the stored path ends in
    // /model.h.
    m_script.AnswerFile("model");
    Click(dialog, P::PickHeaderFile);
    ShowPage(dialog, "Attribute");
    Click(dialog, P::GenerateInitialisation);
    ShowPage(dialog, "Verify");
    Click(dialog, P::CheckBeforeGenerate);
    // Stopping on a failed check makes no sense without a check, so this box follows the one just
    // cleared.
    EXPECT_FALSE(IsEnabled(dialog, P::StopWhenCheckFails));
    // The button clears the whole set and its caption turns to the opposite action, all. The one
    // box clicked next is then the only check stored.
    Click(dialog, P::AllOrNone);
    EXPECT_EQ(TextOf(dialog, P::AllOrNone), "all");
    Click(dialog, kCheckSystems);
    Update(dialog);

    EXPECT_THAT(project.GetHeaderFilePath(), EndsWith("/model.h"));
    EXPECT_FALSE(project.GetGenerateAttributeInit());
    // The neighbouring flag was not edited and must keep its value.
    EXPECT_TRUE(project.GetGenerateAttributeDump());
    EXPECT_EQ(project.GetAskedChecks(), checkSystems);
    EXPECT_EQ(project.GetErrorThreshold(), 64u);
    EXPECT_EQ(project.GetFilePath(), "p.omf");
}

TEST_F(ProjectDialogTest, WhatIsNotImplementedIsReplacedAndReportedOnce)
{
    NewProject().SetGenerateFile(CMMOMT::FileGenerationMode::AskUser);
    m_script.AnswerBox("Option not implemented");
    CPwkDlg& dialog = Configure();
    // Changes the model so that the dialog reloads. Only one answer was queued, so the message
    // must not come a second time.
    AddClass("Refreshes");
    EXPECT_EQ(TextOf(dialog, P::FileMode), "One file");
    // The replacement is the dialog's own doing and must not look like an edit by the user.
    EXPECT_FALSE(dialog.IsModified());

    Choose(dialog, P::Generator, "No generation");
    EXPECT_FALSE(IsEnabled(dialog, P::SourceFile));
    // Going back from No generation by way of a refused choice has to end on Visual C++ and enable
    // the file fields again.
    m_script.AnswerBox("Option not implemented");
    Choose(dialog, P::Generator, "Power Builder");
    EXPECT_EQ(TextOf(dialog, P::Generator), "Visual C++");
    EXPECT_TRUE(IsEnabled(dialog, P::SourceFile));
}

TEST_F(ProjectDialogTest, AGeneratorWithoutANameIsReplacedAndSavedAsVisualCpp)
{
    // The dialog has no name for generator 9, so it reports this and shows Visual C++ instead.
    Profile::Application().SetInt(kProjectDefaultsSection, "GenerateType", 9);
    m_script.AnswerBox("Option not implemented");
    CPwkDlg& defaults = Configure();
    EXPECT_EQ(TextOf(defaults, P::Generator), "Visual C++");
    Fill(defaults, P::Description, "Ours");
    Click(defaults, P::UpdateButton, Qt::ShiftModifier);
    // Only the description was edited, yet the replacement is saved with it: the 9 in the profile
    // becomes 4.
    EXPECT_EQ(Profile::Application().GetInt(kProjectDefaultsSection, "GenerateType", 0), 4);

    CMMOMT& project = NewProject();
    // The same replacement for a value held by a project, here 6. Showing it must not mark the
    // dialog as modified.
    project.SetGenerateType(CMMOMT::CodeGenerationKind(6));
    m_script.AnswerBox("Option not implemented");
    CPwkDlg& dialog = Configure();
    EXPECT_EQ(TextOf(dialog, P::Generator), "Visual C++");
    EXPECT_TRUE(IsEnabled(dialog, P::SourceFile));
    EXPECT_FALSE(dialog.IsModified());
}

using SystemDialogTest = DrawingDialogTest;

TEST_F(SystemDialogTest, ANewSystemOpensWithoutDefaultValuesAndTakesItsClassesAlong)
{
    using L = CSystemListDlg;
    NewProject();
    Run(Command::EditSystems);
    CPwkDlg& list = Newest(DialogKey::SystemList);
    // A static system is added relative to the picked row, so the button waits for a selection.
    EXPECT_FALSE(IsEnabled(list, L::AddStatic));
    ClickRow(list, L::Systems, "S (S)");
    Click(list, L::AddStatic);

    CPwkDlg& dialog = Newest(DialogKey::System);
    Fill(dialog, CSystemDlg::Name, "Plain");
    // Switches the default values of attributes off for this system; the value 4711 must therefore
    // not be drawn below.
    Click(dialog, CSystemDlg::AttributeDefault);
    Update(dialog);
    EXPECT_THAT(SelectionOf(list, L::Systems), ElementsAre("Plain (S)"));
    Click(list, L::ShowDiagram);
    Idle();
    // The diagram's system is dereferenced next, so the test stops here if the wrong one or none
    // is shown.
    ASSERT_EQ(Diagram().GetSystem(), dialog.GetObject());
    // The operation settings were left alone, so they must not turn up in the stored text.
    EXPECT_THAT(Diagram().GetSystem()->GetDiagramSettings(),
                AllOf(HasSubstr("{ShowAttribute 5}"), Not(HasSubstr("ShowOperation"))));

    AddClass("Car").CreateAttribute("wheels")->SetDefaultValue("4711");
    Idle();
    EXPECT_THAT(DrawnTexts(), AllOf(Contains(HasSubstr("wheels")), Not(Contains(HasSubstr("4711")))));

    ClickRow(list, L::Systems, "Plain");
    // The key must neither remove the system nor drop the selection that Remove works on.
    Press("Delete", &list);
    // The answer No leaves the list and its selection as they were, so the second click on Remove
    // asks again.
    m_script.AnswerBox("You are about to remove systems", BoxAnswer::No);
    Click(list, L::Remove);
    m_script.AnswerBox("You are about to remove systems", BoxAnswer::Yes);
    Click(list, L::Remove);
    // The dialog of the removed system stays open with the <D> mark, while the class created in
    // that system is gone from the model.
    EXPECT_EQ(TitleOf(dialog), "System Plain <D>");
    EXPECT_EQ(StaticModel().FindClassByName("Car"), nullptr);
}

TEST_F(SystemDialogTest, TheOwnerClassIsOnlyPicked)
{
    AddClass("Bus");
    const CMMClass& car = AddClass("Car");
    CMMSystem& system = NewDynamicSystem("Life");
    CPwkDlg& dialog = Open(DialogKey::System, system);
    // A dynamic system draws no attributes, so the option is hidden.
    EXPECT_FALSE(ControlOf(dialog, CSystemDlg::AttributeDefault).isVisible());
    ClickRow(dialog, CSystemDlg::OwnerClass, "Car");
    // Delete must not take the class out of the list or undo the pick, which Update stores
    // afterwards.
    Press("Delete", &dialog);
    Update(dialog);
    EXPECT_THAT(RowsOf(dialog, CSystemDlg::OwnerClass), ElementsAre("Bus", "Car"));
    EXPECT_EQ(system.GetLinkedClass(), &car);
}

} // namespace
} // namespace pwk
