/*
 * Drives the event, state and binding dialogs of the dynamic model with simulated clicks and keys,
 * then checks the model, the dialogs and the drawn texts. The first test builds its diagram with
 * the drawing tools, the other two take a ready event from AddEvent. An edit in a dialog reaches
 * the model through Update, while a change made straight in the model shows in an open dialog
 * after Idle.
 */
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/operation_dlg.h"
#include "dialogs/dynamic/event_binding_dlg.h"
#include "dialogs/dynamic/event_dlg.h"
#include "dialogs/dynamic/state_dlg.h"
#include "support_ui/drawing_dialog_test.h"

namespace pwk {
namespace {

using namespace testing;
using B = CEventBindingDlg;

class DynamicDialogTest : public DrawingDialogTest
{
protected:
    CMMOMTDynamic& Dynamic() const { return *Project().GetDynamicModel(); }

    // Builds an event Go from Parked to Moving after creating a dynamic system linked to the
    // owner. With a null owner the system has no class, so the event has no operations it could be
    // bound to.
    CMMEvent& AddEvent(const CMMClass* owner)
    {
        NewDynamicSystem("Life").SetLinkedClass(owner);
        const CMMState* parked = Dynamic().CreateState("Parked", CMMState::Kind::Simple);
        const CMMState* moving = Dynamic().CreateState("Moving", CMMState::Kind::Simple);
        return *Dynamic().CreateEvent("Go", CMMEvent::Kind::Single, parked, moving);
    }

    CMMClass& m_car = AddClass("Car");
};

TEST_F(DynamicDialogTest, AnArrowBoundToAnOperationFollowsItsName)
{
    CMMClassOperation& start = *m_car.CreateOperation("Start");
    CPwkDlg& car = Open(DialogKey::Class, m_car);
    ShowPage(car, "System");
    Click(car, CClass::AddDynamicSystem);
    Dialogs().ShowSystemDiagram(dynamic_cast<CMMSystem*>(Newest(DialogKey::System).GetObject()));
    Run(Command::CloseDialogs);

    const CMMState& parked = DrawState(Command::StateTool, "Parked", {200, 200});
    const CMMState& moving = DrawState(Command::StateTool, "Moving", {900, 200});
    CPwkDlg& event = Open(DialogKey::Event, *DrawEvent(parked, moving));
    Click(event, CEventDlg::BindOperation);
    CPwkDlg& binding = Newest(DialogKey::EventBinding);
    ClickRow(binding, B::Operations, "Start");
    // Delete on the list must not clear the picked row: the Update below still has to bind Start.
    Press("Delete", &binding);
    Update(binding);
    EXPECT_THAT(DrawnTexts(), Contains(StartsWith("Start")));
    // A bound event takes its name from the operation, so its own name field stays locked until
    // Unselect has been stored.
    EXPECT_FALSE(IsEnabled(event, CEventDlg::Name));

    CPwkDlg& operation = Open(DialogKey::Operation, start);
    // The rename goes through the operation's own dialog, yet the arrow and the title of the open
    // binding dialog have to follow.
    Fill(operation, COperationDlg::Name, "Ignite");
    Update(operation);
    EXPECT_THAT(DrawnTexts(), Contains(StartsWith("Ignite")));
    EXPECT_EQ(TitleOf(binding), "Operation [Event Ignite]");

    Click(binding, B::Unselect);
    Update(binding);
    EXPECT_TRUE(IsEnabled(event, CEventDlg::Name));
}

TEST_F(DynamicDialogTest, TheListWidensToTheBoundOperationAndNoFurther)
{
    CMMClass& thing = AddClass("Thing");
    CMMClass* vehicle = thing.CreateSubclass("Vehicle");
    // Thing::Vanish is now two inheritance steps away from Car, by way of Vehicle, so the list has
    // to look beyond the direct base.
    StaticModel().CreateOrderedAssociation("", AssociationKind::Inheritance, vehicle, &m_car);
    m_car.CreateOperation("Honk");
    const CMMClassOperation* foreign = AddClass("Dog").CreateOperation("Bark");
    CMMEvent& event = AddEvent(&m_car);
    event.SetLinkedOperation(thing.CreateOperation("Vanish"));

    CPwkDlg& binding = Open(DialogKey::EventBinding, event);
    EXPECT_THAT(SelectionOf(binding, B::Operations), ElementsAre(HasSubstr("Thing::Vanish")));
    ClickRow(binding, B::Operations, "Honk");
    // The model changes while Honk is picked but not yet stored; the pick has to survive until
    // Update.
    AddClass("Refreshes");
    Update(binding);
    EXPECT_EQ(event.GetName(), "Honk");
    EXPECT_THAT(SelectionOf(binding, B::Operations), ElementsAre(HasSubstr("Honk")));

    // Dog has no inheritance tie to Car, so no row stands for Bark. The selection is empty, but
    // Unselect stays enabled because the event is still bound.
    event.SetLinkedOperation(foreign);
    Idle();
    EXPECT_THAT(SelectionOf(binding, B::Operations), IsEmpty());
    EXPECT_TRUE(IsEnabled(binding, B::Unselect));
}

TEST_F(DynamicDialogTest, AnEventStoresItsTextsAndLeadsToItsStates)
{
    CMMEvent& event = AddEvent(nullptr);
    CPwkDlg& dialog = Open(DialogKey::Event, event);
    EXPECT_FALSE(IsEnabled(dialog, CEventDlg::BindOperation));
    Fill(dialog, CEventDlg::Guard, "fuel");
    Fill(dialog, CEventDlg::Action, "roll");
    Fill(dialog, CEventDlg::Attribute, "gear");
    Update(dialog);
    // Joining the three texts checks them at once: a lost or swapped field would change the order
    // fuel, roll, gear.
    EXPECT_EQ(event.GetGuard() + event.GetAction() + event.GetAttribut(), "fuelrollgear");

    ClickRow(dialog, CEventDlg::TargetState, "Moving");
    // The target state is only picked in this list, so Delete must leave both the event and the
    // row for Moving in place.
    Press("Delete", &dialog);
    ASSERT_TRUE(dialog.GetObject());
    DoubleClickRow(dialog, CEventDlg::TargetState, "Moving");
    CPwkDlg& state = Newest(DialogKey::State);
    CMMState& moving = *event.GetTargetStates().at(0);
    Fill(state, CStateDlg::Entry, "lock");
    Choose(state, CStateDlg::Type, "Final");
    Update(state);
    EXPECT_EQ(moving.GetEntry(), "lock");
    EXPECT_EQ(moving.GetKind(), CMMState::Kind::Final);
    // A final state has its entry field locked, although the text stored in the same Update stays
    // in the model.
    EXPECT_FALSE(IsEnabled(state, CStateDlg::Entry));

    // The type box has no text for Super and shows nothing. Storing the new name must then leave
    // the kind alone instead of writing the empty choice back.
    moving.SetKind(CMMState::Kind::Super);
    Idle();
    EXPECT_EQ(TextOf(state, CStateDlg::Type), "");
    Fill(state, CStateDlg::Name, "Driving");
    Update(state);
    EXPECT_EQ(moving.GetKind(), CMMState::Kind::Super);
    EXPECT_THAT(RowsOf(dialog, CEventDlg::TargetState), ElementsAre("Driving"));
}

} // namespace
} // namespace pwk
