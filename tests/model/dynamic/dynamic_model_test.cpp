/*
 * Tests states, events and their checks directly on the model, without windows. Each test works in
 * a project of its own whose current dynamic system is "Life", so new states and events land
 * there. Most tests compare the whole list of messages or names, so an extra message fails them as
 * surely as a missing one. Messages pile up in the project, which is why they are taken out before
 * the step that is examined.
 */
#include "support/project_fixture.h"

namespace pwk {
namespace {

using namespace testing;
using enum CMMState::Kind;

class DynamicModelTest : public ProjectFixture
{
protected:
    CMMState* State(std::string name, CMMState::Kind kind = Simple)
    {
        return m_dynamic->CreateState(std::move(name), kind);
    }

    // Returns null when the model refuses the transition.
    CMMEvent* Event(std::string name, const CMMState* source, const CMMState* target)
    {
        return m_dynamic->CreateEvent(std::move(name), CMMEvent::Kind::Single, source, target);
    }

    // An event from a fresh state to itself, for tests that are about the event alone.
    CMMEvent* Loop(std::string name)
    {
        const CMMState* state = State("");
        return Event(std::move(name), state, state);
    }

    // Drops older messages first, so that the result holds this check's alone. The flag for the
    // dynamic model is added because the check reports nothing without it.
    std::vector<Msg> Check(CheckFlags flags)
    {
        TakeMessages();
        m_dynamic->Check(flags | checkDynamicModel);
        return TakeMessages();
    }

    // Becomes the current system before the body of a test runs, so that whatever the test creates
    // belongs to it.
    CMMSystem* const m_life = EnterNewSystem(m_dynamic, "Life");
};

TEST_F(DynamicModelTest, OnlySomeKindsGetDefaultNamesAndNoNameIsMadeUnique)
{
    for (const CMMState::Kind kind : {Initial, Simple, Super, Final})
        State("", kind);
    const CMMState* twin = State("State_2");
    m_dynamic->CreateEvent("", CMMEvent::Kind::Multiple, twin, twin);
    Event("", twin, twin);
    // The super state stays unnamed and uses up no number, so the final state gets 3. "State_2"
    // was given by hand and stands beside the default of the same name.
    EXPECT_THAT(NamesOf(m_dynamic->GetStates()), ElementsAre("Initial_1", "State_2", "", "Final_3", "State_2"));
    EXPECT_THAT(NamesOf(m_dynamic->GetEvents()), ElementsAre("", "Event_1"));
}

TEST_F(DynamicModelTest, AnInvalidTransitionIsRefusedWithoutATrace)
{
    const CMMState* states[] = {State("I", Initial), State("S"), State("U", Super), State("F", Final)};
    // A state of another project, which must not serve as a target.
    const CMMState* foreign = NewProject()->GetDynamicModel()->CreateState("X", Simple);
    TakeMessages();
    EXPECT_EQ(Event("", states[1], foreign), nullptr);

    std::vector<std::string> made;
    for (const CMMState* source : states)
    {
        for (const CMMState* target : states)
        {
            if (Event("", source, target))
                made.push_back(source->GetName() + target->GetName());
        }
    }
    // Of sixteen pairs seven are made: nothing enters an initial state, nothing leaves a final
    // one, an initial state can't go straight to a final one, and a super state can't go to a
    // super state.
    EXPECT_THAT(made, ElementsAre("IS", "IU", "SS", "SU", "SF", "US", "UF"));
    EXPECT_THAT(TakeMessages(), AllOf(SizeIs(made.size()), Each(Msg::CreatingEvent)));
    // The refused attempts used no number, so the seventh event made is also number 7.
    EXPECT_EQ(m_dynamic->GetEvents().back()->GetName(), "Event_7");
}

TEST_F(DynamicModelTest, AStateTakesItsEventsAndThenItsSubStatesAlong)
{
    CMMState* outer = State("Outer");
    CMMState* first = State("First");
    const CMMState* second = State("Second");
    CMMState* other = State("Other");
    outer->AddSubState(first->GetId());
    outer->AddSubState(second->GetId());
    // Closes a ring: Outer holds First, which holds Outer. The deletion has to end all the same.
    first->AddSubState(outer->GetId());
    Event("Again", outer, outer);
    Event("Enter", other, outer);
    other->SetIncomingEvent(Event("Leave", first, other)->GetId(), "text");
    Event("Stay", other, other);
    TakeMessages();

    std::vector<std::string> visited;
    // Deletes while it iterates. Outer takes First and Second with it, so the walk must skip them
    // and go on with Other.
    m_dynamic->ForEachState([&](const CMMState* state) {
        visited.push_back(state->GetName());
        if (state != other)
            m_dynamic->DeleteState(state->GetId());
    });
    EXPECT_THAT(visited, ElementsAre("Outer", "Other"));
    // The events of a state go right after it, whichever end it was, and before its next
    // sub-state.
    EXPECT_THAT(TakeMessageTexts(),
                ElementsAre("Deleting state 'Outer'", "Deleting event 'Again'", "Deleting event 'Enter'",
                            "Deleting state 'First'", "Deleting event 'Leave'", "Deleting state 'Second'"));
    EXPECT_THAT(NamesOf(m_life->GetObjects()), ElementsAre("Other", "Stay"));
    EXPECT_THAT(other->GetIncomingEvents(), IsEmpty());
}

TEST_F(DynamicModelTest, NoDepthOfSubStatesExhaustsTheStack)
{
    CMMState* outermost = State("");
    CMMState* innermost = outermost;
    for (int depth = 0; depth < 60000; ++depth)
    {
        CMMState* inner = State("");
        // std::exchange returns the state that was innermost so far, which receives the new one,
        // and moves innermost on to it.
        std::exchange(innermost, inner)->AddSubState(inner->GetId());
    }
    // A deletion that called itself for each level would be 60000 calls deep here.
    m_dynamic->DeleteState(outermost->GetId());
    EXPECT_EQ(m_dynamic->GetStateCount(), 0u);
}

TEST_F(DynamicModelTest, ASaveDeletesOnlyStatesThatNoOtherSystemShows)
{
    CMMState* shown = State("Shown");
    shown->AddToSystem(m_dynamic->GetDefaultSystem());
    const CMMEvent* unbound = Event("Stay", shown, shown);
    const std::uint32_t revision = unbound->GetRevision();
    // From here on new objects land in the default system, so Stray and Go are in no other.
    m_dynamic->SetCurrentSystem(m_dynamic->GetDefaultSystem());
    Event("Go", shown, State("Stray"));

    ASSERT_TRUE(m_project->SaveMetaData("life.omf"));
    // Stray goes and takes Go along. Shown is also in Life, so it merely leaves the default
    // system.
    EXPECT_THAT(m_dynamic->GetStates(), ElementsAre(shown));
    EXPECT_THAT(m_dynamic->GetEvents(), ElementsAre(unbound));
    EXPECT_THAT(shown->GetSystems(), ElementsAre(m_life));
    EXPECT_FALSE(unbound->HasChangedSince(revision));
}

TEST_F(DynamicModelTest, BindingByNameLooksAmongAncestorsBeforeItCreatesAnOperation)
{
    CMMClass* base = m_static->CreateClass("Base");
    CMMClass* order = base->CreateSubclass("Order");
    const CMMClassOperation* inherited = base->CreateOperation("Pay");
    CMMEvent* pay = Loop("Pay");
    CMMEvent* ship = Loop("Ship");

    // The id of a system names no class, so nothing is bound or created.
    EXPECT_EQ(pay->BindOperationByName(m_life->GetId()), nullptr);
    EXPECT_EQ(pay->BindOperationByName(order->GetId()), inherited);
    // The event is linked to the class that owns the operation, not to the one where the search
    // began.
    EXPECT_EQ(pay->FindLinkedClass(), base);
    const CMMClassOperation* created = ship->BindOperationByName(order->GetId());
    ASSERT_NE(created, nullptr);
    EXPECT_EQ(order->FindOperationByName("Ship"), created);
    EXPECT_EQ(ship->FindLinkedOperation(), created);
}

TEST_F(DynamicModelTest, AnEventFollowsTheNameOfItsOperationUntilThatGoes)
{
    CMMClass* order = m_static->CreateClass("Order");
    CMMClassOperation* pay = order->CreateOperation("Pay");
    const CMMClassOperation* namesake = m_static->CreateClass("Bill")->CreateOperation("Pay");
    CMMEvent* bound = Loop("A");
    CMMEvent* rebound = Loop("B");
    CMMEvent* deleted = Loop("C");
    for (CMMEvent* event : {bound, rebound, deleted})
        event->SetLinkedOperation(pay);
    rebound->SetLinkedOperation(namesake);
    m_dynamic->DeleteEvent(deleted->GetId());

    pay->SetName("Settle");
    // The rebound event keeps "Pay", although the old operation was renamed, and the deleted one
    // is no longer reached by the rename.
    EXPECT_THAT(NamesOf(m_dynamic->GetEvents()), ElementsAre("Settle", "Pay"));

    order->DeleteOperation(pay);
    EXPECT_EQ(bound->PeekLinkedOperation(), nullptr);
    // The link finds nothing any more, but its stored ids stay until the save is prepared, which
    // sets them to 0.
    EXPECT_FALSE(bound->IsBoundTo(0, 0));
    m_dynamic->PrepareSave();
    EXPECT_TRUE(bound->IsBoundTo(0, 0));
    EXPECT_EQ(rebound->FindLinkedOperation(), namesake);
}

TEST_F(DynamicModelTest, ADiagramNeedsAClassAnInitialAndAFinalState)
{
    TakeMessages();
    m_dynamic->Check(checkEverything.Without(checkDynamicModel));
    EXPECT_THAT(TakeMessages(), IsEmpty());

    const CheckFlags flags = checkClasses | checkStates | checkSystems;
    EXPECT_THAT(Check(flags), ElementsAre(Msg::SystemNotLinked, Msg::NoInitialState, Msg::NoFinalState));
    EXPECT_THAT(Check(checkStates), IsEmpty());
    // The error flag outlives a check that finds nothing.
    EXPECT_TRUE(m_dynamic->GetErrorFlag());
    State("", Initial);
    m_life->SetLinkedClass(m_static->CreateClass("Order"));
    EXPECT_THAT(Check(flags), ElementsAre(Msg::NoFinalState));
}

TEST_F(DynamicModelTest, OnlySimpleStatesNeedTextsAndEventsBothWays)
{
    CMMState* state = State("Open");
    const CMMState* start = State("", Initial);
    const CMMState* group = State("Group", Super);
    const CheckFlags flags = checkStates | checkEvents | checkEmptyObject;
    // All three messages are about Open; the initial and the super state are unconnected and empty
    // too, but cause none.
    EXPECT_THAT(Check(flags), ElementsAre(Msg::EmptyObject, Msg::StateNeverEntered, Msg::StateNeverLeft));

    state->SetDo("wait");
    Event("", start, state);
    EXPECT_THAT(Check(flags), ElementsAre(Msg::StateNeverLeft));
    Event("", state, group);
    EXPECT_THAT(Check(flags), IsEmpty());
}

TEST_F(DynamicModelTest, AnEventIsCheckedAgainstWhatItsStatesHaveBecome)
{
    CMMState* source = State("From");
    CMMState* target = State("To");
    Event("Go", source, target);
    // Turns the ends round after the event was made, since creating it between such states would
    // have been refused.
    source->SetKind(Final);
    target->SetKind(Initial);
    TakeMessages();
    m_project->ClearModified();

    // Calls the model directly instead of the helper, because the messages have to stay in the
    // project for the look at their second objects.
    m_dynamic->Check(checkDynamicModel | checkEvents | checkOperations);
    ASSERT_THAT(MessageNumbers(m_project),
                ElementsAre(Msg::EventToInitialState, Msg::EventFromFinalState, Msg::EventNotBound));
    EXPECT_EQ(m_project->GetMessageList()[0].GetObject2(), target);
    EXPECT_EQ(m_project->GetMessageList()[1].GetObject2(), source);
    // The mark was cleared just before, so it was the check that set it.
    EXPECT_TRUE(m_project->IsModified());
}

} // namespace
} // namespace pwk
