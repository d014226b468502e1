/*
 * Works the general browser the way a user does, by typing names, clicking rows and buttons and
 * dragging, and compares its lists with the model. The fixture opens the browser on a new project;
 * its helpers add objects by name and link classes, and the tests build on the selection that
 * these leave behind. Boxes and dialogs are answered from a script filled before the click that
 * raises them. One test mixes random edits and clicks to find rows whose class the model no longer
 * has.
 */
#include "dialogs/browser/browser_dlg.h"
#include "dialogs/lists/list_box_drag.h"
#include "harness/sandbox.h"
#include "platform/base/file.h"
#include "platform/ui/view.h"
#include "support/model_invariants.h"
#include "support/project_fixture.h"
#include "support/random_editor.h"
#include "support_ui/dialog_test.h"

#include <QAbstractButton>

#include <random>

namespace pwk {
namespace {

using namespace testing;
using B = CMMGBrowserDlg;

class Browser : public DialogTest
{
protected:
    Browser()
    {
        NewProject();
        // A typed name is then added without further questions; with the flag off, the dialog of
        // the new member opens.
        App().m_bQuickCreate = true;
        Run(Command::GeneralBrowser);
    }

    // Dereferences without a check, so the browser must be open. Where it may have closed, ask
    // Dialogs().GetBrowser() for null instead.
    B& Window() const { return *Dialogs().GetBrowser(); }
    std::vector<std::string> Rows(ControlId list) const { return RowsOf(Window(), list); }
    std::string Text(ControlId field) const { return Window().GetControls().GetText(field); }

    // Return creates the object and leaves it selected, so attributes added next go to the class
    // added last, and classes to the system added last.
    void Add(ControlId field, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
        {
            Fill(Window(), field, name);
            Press("Return", &Window());
        }
    }

    /// Links the class with the others, in the available mode.
    void Link(const char* name, ControlId kind, std::initializer_list<const char*> others)
    {
        ClickRow(Window(), B::Classes, name);
        Click(Window(), B::Available);
        Click(Window(), kind);
        // The first click replaces the selection and the later ones extend it with Ctrl. The
        // comparison is of pointers, which picks out the first entry without reading its text.
        for (const char* other : others)
            ClickRow(Window(), B::Associations, other, other == *others.begin() ? Qt::NoModifier : Qt::ControlModifier);
        Click(Window(), B::AddAssociation);
    }
};

TEST_F(Browser, BuildsAnInheritanceAndRefusesACycleWithoutLeavingAnything)
{
    Add(B::ClassName, {"Vehicle", "Car", "Bus", "Truck"});
    EXPECT_THAT(Rows(B::Classes), ElementsAre("Bus", "Car", "Truck", "Vehicle"));
    Link("Vehicle", B::Generalization, {"Car", "Bus"});
    // A star marks the classes that already have a link of the chosen kind with the selected
    // class.
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Bus*", "Car*", "Truck"));

    m_script.AnswerBox("Unable to create such association between\nclasses Vehicle and Car");
    // Vehicle is the base of Car by now, so letting it inherit from Car would close a cycle.
    Link("Vehicle", B::Inheritance, {"Car"});
    m_script.AnswerBox("classes Car and Vehicle");
    // Truck alone would be possible, but Vehicle in the same selection is not, and the whole
    // request is dropped. The count stays at 1 because Car and Bus share one association.
    Link("Car", B::Generalization, {"Truck", "Vehicle"});
    EXPECT_EQ(StaticModel().GetAssociationList().size(), 1U);

    Click(Window(), B::Existing);
    EXPECT_THAT(Rows(B::Associations), ElementsAre(EndsWith(" -> Vehicle")));
    // Seen from Car, the lower end, the same association shows as an inheritance, so the kind
    // button has changed with it.
    EXPECT_TRUE(Window().GetControls().IsChecked(B::Inheritance));
    ClickRow(Window(), B::Classes, "Vehicle");
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Bus, Car"));
}

TEST_F(Browser, FiltersAndDeletesExistingAssociations)
{
    Add(B::ClassName, {"Car", "Wheel"});
    Link("Car", B::Aggregation, {"Wheel"});
    Link("Car", B::NLinkage, {"Car"});
    // Wheel has no star although it is linked, because its link is an aggregation and the chosen
    // kind is another one.
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Car*", "Wheel"));
    Click(Window(), B::Existing);
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Car", "Wheel"));

    // Display all was on, so this click turns it off and lets the chosen kind filter the list; the
    // click after the deletion turns it on again.
    Click(Window(), B::DisplayAll);
    Click(Window(), B::NLinkage);
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Car"));
    m_script.AcceptDialog();
    Click(Window(), B::DeleteAssociation);
    Click(Window(), B::DisplayAll);
    EXPECT_THAT(Rows(B::Associations), ElementsAre("Wheel"));
}

TEST_F(Browser, ShowsTheNamesThatTheModelGaveAndTheMembersOfAncestors)
{
    Add(B::ClassName, {"my base"});
    Add(B::AttributeName, {"top speed", "weight"});
    EXPECT_THAT(Rows(B::Classes), ElementsAre("my_base"));
    EXPECT_THAT(Rows(B::Attributes), ElementsAre("top_speed :\tint", "weight :\tint"));
    // Deletes weight, selected since it was added. The selection passes to the remaining row while
    // the deleted name stays in the entry field.
    Click(Window(), B::DeleteAttribute);
    EXPECT_THAT(SelectionOf(Window(), B::Attributes), ElementsAre("top_speed :\tint"));
    EXPECT_EQ(Text(B::AttributeName), "weight");

    StaticModel().FindClassByName("my_base")->CreateSubclass("Sub")->SetDescription("Below.");
    Idle();
    // The start of a name selects the class, whatever the case of its letters. Sub has no
    // attributes of its own, so the list holds just the inherited one.
    Fill(Window(), B::ClassName, "su");
    Click(Window(), B::InheritedAttributes);
    EXPECT_THAT(Rows(B::Attributes), ElementsAre("my_base::top_speed :\tint"));
    EXPECT_FALSE(IsEnabled(Window(), B::DeleteAttribute));
    Click(Window(), B::DocButton);
    EXPECT_EQ(Text(B::DescriptionGroup), "Description of class : Sub");
    EXPECT_THAT(Text(B::Description), StartsWith("Below."));

    App().m_bQuickCreate = false;
    Add(B::OperationName, {"Run"});
    EXPECT_THAT(DialogTitles(), ElementsAre(HasSubstr("Run")));
}

TEST_F(Browser, CreatesInTheSelectedSystemFromWhichAClassIsDraggedOntoADiagram)
{
    const CMMSystem* shown = StaticModel().GetCurrentSystem();
    Add(B::SystemName, {"Other"});
    Add(B::ClassName, {"Car", "Bus"});
    const CMMClass* bus = StaticModel().FindClassByName("Bus");
    EXPECT_THAT(NamesOf(bus->GetSystems()), ElementsAre("Other"));
    EXPECT_EQ(StaticModel().GetCurrentSystem(), shown);

    // Bus is still selected from being added last, so it is the row that is dragged.
    ASSERT_TRUE(Drag(Window(), B::Classes, *ActiveViewAs<QAbstractScrollArea>().viewport(), Qt::ControlModifier));
    EXPECT_TRUE(bus->IsInSystem(shown));

    ClickRow(Window(), B::Systems, "Other");
    m_script.AnswerBox("You are about to remove the system :\nOther", BoxAnswer::Yes);
    Click(Window(), B::DeleteSystem);
    EXPECT_THAT(Rows(B::Systems), Not(Contains("Other")));
    // Car was in Other alone and goes with it; Bus lives on through the system it was dragged
    // into.
    EXPECT_THAT(NamesOf(StaticModel().GetClassList()), ElementsAre("Bus"));
}

TEST_F(Browser, ListsNothingDeletedWhateverIsClickedAndChanged)
{
    m_script.CancelWhateverComes();
    // Editor and clicks have fixed seeds, so a failing round can be repeated.
    RandomEditor editor(3, {&Project()});
    std::mt19937 random(3);
    const auto any = [&random](const auto& list) { return list[long(random() % list.size())]; };

    for (int round = 0; round < 400; ++round)
    {
        if (round % 4 == 0)
            editor.Edit(4);
        Idle();
        auto* list = any(Window().findChildren<CListBoxDrag*>());
        // One row past the end is allowed and means no current row: with 3 rows the index runs
        // from 0 to 3, and an empty list gives 0.
        list->setCurrentIndex(list->model()->index(int(random() % (list->GetRows().size() + 1)), 0));
        auto* button = any(Window().findChildren<QAbstractButton*>());
        // Close would take away the window that the loop goes on using.
        if (button != &ControlOf(Window(), B::HelpButton) && button != &ControlOf(Window(), B::CloseButton))
            button->click();
        Idle();
        ASSERT_EQ(FindInconsistency(&Project()), "");
        for (const std::string& name : Rows(B::Classes))
            ASSERT_TRUE(StaticModel().FindClassByName(name)) << name << " in round " << round;
    }
}

TEST_F(Browser, FollowsTheCurrentProjectUnlessPinnedAndClosesWithTheLast)
{
    App().m_bQuickCreate = false;
    NewProject("Q");
    EXPECT_EQ(TitleOf(Window()), "General Browser - Project Q");
    Click(Window(), B::PinButton);
    NewProject("R");
    EXPECT_EQ(TitleOf(Window()), "General Browser - Project Q");

    while (CMMOMT* project = App().GetCurrentProject())
    {
        ASSERT_TRUE(Dialogs().GetBrowser());
        // Keeps the close command from asking about unsaved changes, for which no answer is
        // queued.
        project->ClearModified();
        ASSERT_TRUE(Run(Command::CloseProject));
    }
    EXPECT_FALSE(Dialogs().GetBrowser());
}

TEST_F(Browser, FollowsAProjectThatIsOpenedWithoutADiagram)
{
    // Works on a copy, so the example itself is not opened.
    WriteFile("shop.omf", ReadFile(SourcePath("examples/shop.omf")));
    App().OpenModelFile("shop.omf");
    EXPECT_EQ(TitleOf(Window()), "General Browser - Project Shop");
    EXPECT_THAT(RowsOf(Window(), B::Systems), Contains("Sales"));
}

} // namespace
} // namespace pwk
