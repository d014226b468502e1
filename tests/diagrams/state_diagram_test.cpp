/*
 * Checks state diagrams from both sides: states and events drawn with the tools must reach the
 * model, and changes made in the model must reach the boxes and lines. The fixture opens a dynamic
 * system in a new project, and Dynamic() gives the model behind it. Direct model changes are
 * followed by Idle() before the graphs are read.
 */
#include "support_ui/diagram_test.h"

namespace pwk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;

class StateDiagram : public DiagramTest
{
protected:
    StateDiagram()
    {
        NewProject();
        NewDynamicSystem("D");
    }

    CMMOMTDynamic& Dynamic() const { return *Project().GetDynamicModel(); }
};

TEST_F(StateDiagram, EventsRunFromThePressedStateToTheReleasedOne)
{
    EXPECT_THAT(WindowTitles(), Contains("P - D (dynamic model)"));
    CMMState& initial = DrawState(Command::InitialStateTool, "Start", {200, 560});
    CMMState& idle = DrawState(Command::StateTool, "Idle", {900, 500});
    CMMState& last = DrawState(Command::FinalStateTool, "End", {1900, 530});

    CMMEvent* start = DrawEvent(initial, idle);
    ASSERT_NE(start, nullptr);
    EXPECT_THAT(start->GetSourceStates(), ElementsAre(&initial));
    EXPECT_NE(DrawEvent(idle, idle), nullptr);
    EXPECT_NE(DrawEvent(idle, last), nullptr);
    // An event may not lead straight from the initial to the final state, enter an initial state
    // or leave a final one. The three accepted ones include a loop on Idle.
    EXPECT_EQ(DrawEvent(initial, last), nullptr);
    EXPECT_EQ(DrawEvent(idle, initial), nullptr);
    EXPECT_EQ(DrawEvent(last, idle), nullptr);
    EXPECT_EQ(Count(GraphType::Event), 3);

    start->SetGuard("g");
    start->SetAction("a");
    Idle();
    EXPECT_THAT(DrawnTexts(), Contains("Event_1 [g] / a"));

    Click(MiddleOf(idle));
    m_script.AcceptDialog();
    Press("Del");
    // Each of the three events touches Idle, so all go with it and only the initial and final
    // boxes remain.
    EXPECT_EQ(Dynamic().GetEventCount(), 0u);
    EXPECT_EQ(Graphs().GetGraphs().size(), 2u);
}

TEST_F(StateDiagram, ShapeFollowsTheKindAlsoWithoutALayout)
{
    // The states get no position, so the boxes step down from {100, 100}, with a size that depends
    // on the kind: 100 square for initial, 150 square for final, 300 by 200 for simple.
    CMMState& initial = *Dynamic().CreateState({}, CMMState::Kind::Initial);
    CMMState& last = *Dynamic().CreateState({}, CMMState::Kind::Final);
    CMMState& simple = *Dynamic().CreateState({}, CMMState::Kind::Simple);
    Idle();
    EXPECT_EQ(BoxOf(initial).GetRect(), (Rect{100, 100, 200, 200}));
    EXPECT_EQ(BoxOf(last).GetRect(), (Rect{200, 200, 350, 350}));
    EXPECT_EQ(BoxOf(simple).GetRect(), (Rect{300, 300, 600, 500}));

    simple.SetKind(CMMState::Kind::Super);
    initial.SetKind(CMMState::Kind::Simple);
    Idle();
    EXPECT_TRUE(BoxOf(simple).IsThisObjectSizeable());
    // Changing the kind reshapes the existing box, here from 100 by 100.
    EXPECT_EQ(BoxOf(initial).GetSize(), (Size{300, 220}));
}

TEST_F(StateDiagram, AdjustSizeMakesRoomForEveryAction)
{
    CMMState& state = DrawState(Command::StateTool, "Waiting_for_an_answer", {200, 200});
    state.SetDo("one\r\ntwo\r\nthree\r\nfour\r\nfive\r\nthe sixth line is the longest of them all by far");
    state.SetExit("stop");
    Idle();
    // The text is cut short with this mark because the six lines do not fit the box as drawn.
    EXPECT_THAT(DrawnTexts(), Contains(testing::EndsWith("  ../..")));

    Press("Ctrl+J");
    EXPECT_THAT(DrawnTexts(), IsSupersetOf({"Do: one", "five", "Exit: stop"}));
    // The longest line sets the width, so the box must grow sideways as well as down.
    EXPECT_GT(BoxOf(state).GetSize().width, 700);
}

TEST_F(StateDiagram, DeletingAGraphDropsUndo)
{
    CMMState& a = DrawState(Command::StateTool, "A", {200, 200});
    CMMEvent& event = *DrawEvent(a, DrawState(Command::StateTool, "B", {1200, 200}));
    Drag(MiddleOf(event), {850, 800});
    // The drag must have left an undo step, or the check after the deletion would prove nothing.
    ASSERT_TRUE(StateOf(Command::Undo).enabled);

    Dynamic().DeleteEvent(event.GetId());
    Idle();
    // The step refers to a graph that no longer exists, so it is dropped.
    EXPECT_FALSE(StateOf(Command::Undo).enabled);
    EXPECT_TRUE(Graphs().GetSelection().empty());
}

TEST_F(StateDiagram, AutoBindNeedsALinkedClassAndAnUnboundEvent)
{
    CMMState& a = DrawState(Command::StateTool, "A", {200, 200});
    CMMEvent& event = *DrawEvent(a, DrawState(Command::StateTool, "B", {1200, 200}));
    Click(MiddleOf(event));
    // The event is unbound, but the system has no linked class yet in which to find or make an
    // operation.
    EXPECT_FALSE(StateOf(Command::AutoBind).enabled);

    CMMClass* machine = Model().CreateClass("Machine");
    Diagram().GetSystem()->SetLinkedClass(machine);
    ChooseAt(MiddleOf(event), Command::AutoBind);
    ASSERT_NE(event.PeekLinkedOperation(), nullptr);
    EXPECT_EQ(event.PeekLinkedOperation()->GetClass(), machine);
    // The event now has its operation, which disables the command again.
    EXPECT_FALSE(StateOf(Command::AutoBind).enabled);
}

} // namespace
} // namespace pwk
