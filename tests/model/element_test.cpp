/*
 * Tests what all model elements share: names, revisions, membership in systems, checks, handles
 * and state guards, and then the systems themselves. A plain state stands for any object, and the
 * project is examined through its messages, flags and lists. Messages are taken before a step
 * whose messages are compared, because they add up from one call to the next.
 */
#include "model/handle.h"
#include "model/use_case_model.h"
#include "support/project_fixture.h"

namespace pwk {
namespace {

using namespace testing;

class ElementTest : public ProjectFixture
{
protected:
    /// A state is the plainest kind of object.
    CMMState* NewObject(std::string name) { return m_dynamic->CreateState(std::move(name), CMMState::Kind::Simple); }
};

TEST_F(ElementTest, NamesAreMadeIdentifiersWithAMessageOnlyWhenThatChangesThem)
{
    CMMState* object = NewObject("A");
    // A digit in front becomes an underscore, as does each character that an identifier can't
    // hold, while a leading tilde may stay. "100%s" also shows that the percent sign reaches the
    // message unharmed.
    const std::pair<std::string, std::string> cases[] = {
        {"1abc", "_abc"}, {"~Order", "~Order"}, {"Prêt", "Pr_t"}, {"100%s", "_00_s"}, {"", ""}};
    for (const auto& [requested, stored] : cases)
    {
        TakeMessages();
        const std::string before = object->GetName();
        // SetName returns the name that it replaces, here the one left by the previous case.
        EXPECT_EQ(object->SetName(requested), before);
        EXPECT_EQ(object->GetName(), stored);
        if (requested == stored)
            EXPECT_THAT(TakeMessages(), IsEmpty());
        else
            EXPECT_THAT(TakeMessageTexts(), ElementsAre("Name of state '" + requested +
                                                        "' was changed by syntax checker to '" + stored + "'"));
    }
}

TEST(NumberSuffix, IsStrippedFromNamesOfTwoCharactersOrMore)
{
    // Trailing digits and underscores go, so "__9" loses everything, while "7" is too short to be
    // touched and "A1b" ends in a letter.
    const std::pair<std::string, std::string> cases[] = {
        {"Class_12", "Class"}, {"A_", "A"}, {"7", "7"}, {"__9", ""}, {"A1b", "A1b"}};
    for (auto [name, stripped] : cases)
    {
        CMMObject::StripNumberSuffix(name);
        EXPECT_EQ(name, stripped);
    }
}

TEST_F(ElementTest, AChangeRaisesTheRevisionAndReachesTheProject)
{
    CMMState* object = NewObject("A");
    const std::uint32_t shown = object->GetRevision();
    // A time long before the creation, so that the later comparison can hold only if the change
    // has set a new one. It doesn't raise the revision itself.
    object->SetModifiedTime(1);
    m_project->ClearModified();
    m_project->ClearMarks();
    EXPECT_FALSE(object->HasChangedSince(shown));

    object->SetDescription("text");
    EXPECT_TRUE(object->HasChangedSince(shown));
    EXPECT_GE(object->GetModifiedTime(), object->GetCreatedTime());
    EXPECT_TRUE(m_project->IsModified());
    EXPECT_TRUE(m_dynamic->GetChangeFlags().Has(Modified::Refresh));
    // Only the model that owns the object is marked for a refresh.
    EXPECT_FALSE(m_static->GetChangeFlags().Has(Modified::Refresh));
}

TEST_F(ElementTest, AnObjectFallsBackIntoTheDefaultSystemWithItsLayoutAndStaysThere)
{
    CMMSystem* fallback = m_dynamic->GetDefaultSystem();
    CMMSystem* first = EnterNewSystem(m_dynamic, "First");
    CMMState* object = NewObject("A");
    CMMSystem* second = m_dynamic->NewSystem("Second");
    object->AddToSystem(second);
    // Neither the second call for the same system nor the one for a system of another model adds
    // anything.
    object->AddToSystem(second);
    object->AddToSystem(m_static->GetDefaultSystem());
    EXPECT_THAT(object->GetSystems(), ElementsAre(first, second));

    object->SetGraphicInfo(second, "10,20");
    object->SetGraphicInfo2(second, "route");
    // Ignored, because the object isn't in that system; otherwise this text would be found at the
    // end.
    object->SetGraphicInfo(fallback, "not shown there");
    EXPECT_TRUE(object->RemoveFromSystemKeep(first));
    EXPECT_FALSE(object->RemoveFromSystemKeep(first));
    // The last real system goes, so the object moves to the default system and brings "10,20"
    // along, but not the second text, "route".
    object->RemoveFromSystemKeep(second);
    // Has no effect, since the default system is the last resort of this kind of removal.
    object->RemoveFromSystemKeep(fallback);
    EXPECT_THAT(object->GetSystems(), ElementsAre(fallback));
    EXPECT_EQ(object->GetGraphicInfo(fallback), "10,20");
    EXPECT_EQ(object->GetGraphicInfo2(fallback), "");
    EXPECT_THAT(second->GetObjects(), IsEmpty());
}

TEST_F(ElementTest, TheCheckAsksForADescriptionAndARealSystem)
{
    CMMState* object = NewObject("A");
    const auto check = [&](CheckFlags flags) {
        TakeMessages();
        object->Check(flags | checkStates);
        return TakeMessages();
    };
    EXPECT_THAT(check({}), IsEmpty());
    EXPECT_FALSE(m_project->HasErrors());
    // The object has no description and was created in the default system, so it earns one message
    // for each flag.
    EXPECT_THAT(check(checkEmptyDescription | checkSystems),
                ElementsAre(Msg::EmptyDescription, Msg::OnlyInDefaultSystem));
    EXPECT_TRUE(m_project->HasErrors());

    // Unlike RemoveFromSystemKeep, this leaves the object in no system at all.
    object->RemoveFromSystem(m_dynamic->GetDefaultSystem());
    EXPECT_THAT(check(checkSystems), ElementsAre(Msg::InNoSystem));
    object->AddToSystem(m_dynamic->NewSystem("Life"));
    object->SetDescription("text");
    EXPECT_THAT(check(checkEmptyDescription | checkSystems), IsEmpty());
}

TEST_F(ElementTest, InfoIsReportedLineByLineAndRaisesTheWindow)
{
    // The percent sign has to come out as it is, not be read as a format.
    CMMSystem* system = m_static->NewSystem("50% off");
    CMMState* object = NewObject("A");
    TakeMessages();

    system->ShowInfo();
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("- System name: 50% off (id: " + std::to_string(system->GetId()) + ")",
                                                "Application name: Default"));
    // Two lines were reported, but the window was raised once.
    EXPECT_EQ(m_host.messageRaises, 1);
    object->ShowInfo();
    EXPECT_THAT(TakeMessageTexts(), ElementsAre(StartsWith("- State name: A"), _, StartsWith("Created date: "),
                                                StartsWith("Modified date: ")));
}

TEST_F(ElementTest, WhatIsNotInTheRepositoryMayBeReadAndModified)
{
    CMMState* object = NewObject("A");
    TakeMessages();
    EXPECT_TRUE(object->CanRead());
    EXPECT_THAT(TakeMessages(), IsEmpty());
    // Asking for leave to modify takes a lock and reports it, even for an object that the
    // repository doesn't hold; asking to read leaves no message.
    EXPECT_TRUE(object->CanModify());
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Locking state A"));
}

TEST_F(ElementTest, AHandleEmptiesWithItsElementAndIsNotFooledByASuccessor)
{
    CMMState* object = NewObject("A");
    const ObjectId id = object->GetId();
    const Handle<CMMState> handle(object);
    EXPECT_EQ(handle.Get(), object);
    EXPECT_EQ(m_project->FindElement<CMMObject>(id), object);
    // The id is right but the type is not, so the search answers null.
    EXPECT_EQ(m_project->FindElement<CMMEvent>(id), nullptr);

    m_dynamic->DeleteState(id);
    // The successor has the same name and may even get the same memory, so neither is enough for a
    // handle to go by.
    const CMMState* successor = NewObject("A");
    EXPECT_FALSE(handle);
    EXPECT_FALSE(handle == Handle<CMMState>(successor));
    EXPECT_EQ(handle.GetProject(), m_project);
    // The id is not given out again within the project.
    EXPECT_EQ(m_project->FindElement(id), nullptr);
}

TEST_F(ElementTest, HandlesEmptyWithTheirProjectThoughTheNextOneRepeatsItsIds)
{
    CMMOMT* project = NewProject();
    const Handle<> handles[] = {project, project->GetStaticModel(), project->GetStaticModel()->CreateClass("A")};
    EXPECT_THAT(handles, Each(Property(&Handle<>::Get, NotNull())));

    m_root.RemoveProject(project);
    // Makes sure of the premise: the new project gives its class the same id as the old one did,
    // so an id alone can't tell the two apart.
    ASSERT_EQ(NewProject()->GetStaticModel()->CreateClass("A")->GetId(), handles[2].GetId());
    EXPECT_THAT(handles, Each(Property(&Handle<>::Get, IsNull())));
    EXPECT_EQ(handles[2].GetProject(), nullptr);
}

TEST_F(ElementTest, AStateGuardClearsOnlyTheBitsThatItSet)
{
    {
        // The guards are given a model, the project and another model, but all of them act on the
        // flags of the one project.
        const StateGuard outer(m_static, ProjectState::Generating);
        {
            const StateGuard same(m_project, ProjectState::Generating);
            // Finds Generating already set but adds what else kGeneratingCode holds, so it counts
            // as entered. When it ends it clears just that addition, and the outer guard's bit
            // survives.
            const StateGuard wider(m_dynamic, kGeneratingCode);
            EXPECT_FALSE(same.Entered());
            EXPECT_TRUE(wider.Entered());
        }
        EXPECT_EQ(m_project->GetStateFlags(), ProjectState::Ready | ProjectState::Generating);
    }
    EXPECT_EQ(m_project->GetStateFlags(), ProjectState::Ready);
}

using SystemTest = ElementTest;

TEST_F(SystemTest, NamesAreRewrittenOnlyWhenEmptyOrTakenInTheSameModel)
{
    // Fixes the number that the next made-up name gets, whatever ran before.
    g_nSystemNameCounter = 100;
    EXPECT_EQ(m_static->NewSystem("Main view 2")->GetName(), "Main view 2");
    EXPECT_EQ(m_dynamic->NewSystem("Main view 2")->GetName(), "Main view 2");
    EXPECT_EQ(m_dynamic->NewSystem("")->GetName(), "System_100");
    m_static->NewSystem("Main_view_101");
    TakeMessages();

    // The clash strips the 2 and appends the counter. 100 went to "System_100" and "Main_view_101"
    // is taken, so 102 is the first that fits.
    CMMSystem* clashing = m_static->NewSystem("Main view 2");
    // Giving a system the name it already has is no clash and causes no message.
    clashing->SetName("Main_view_102");
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Name of system '' was changed by conflict solver to 'Main_view_102'",
                                                "Creating a new system 'Main_view_102'"));
    EXPECT_EQ(m_static->FindSystemByName("Main_view_102"), clashing);
}

TEST_F(SystemTest, ObjectsLeaveASystemBeforeItIsDeleted)
{
    CMMSystem* fallback = m_dynamic->GetDefaultSystem();
    CMMSystem* kept = m_dynamic->NewSystem("Kept");
    CMMSystem* deleted = EnterNewSystem(m_dynamic, "Deleted");
    CMMState* alone = NewObject("Alone");
    CMMState* shared = NewObject("Shared");
    const CMMEvent* event = m_dynamic->CreateEvent("Go", CMMEvent::Kind::Single, alone, shared);
    shared->AddToSystem(kept);
    TakeMessages();

    m_project->DeleteSystem(deleted);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Deleting system:  'Deleted'"));
    EXPECT_EQ(m_dynamic->GetCurrentSystem(), fallback);
    // Alone and the event had no other system, so they fall back to the default one. Shared is
    // also in Kept and simply loses one entry.
    EXPECT_THAT(fallback->GetObjects(), ElementsAre(alone, event));
    EXPECT_EQ(shared->GetContextList().size(), 1u);
    EXPECT_TRUE(shared->IsInSystem(kept));

    m_dynamic->DeleteSystem(fallback);
    // Even the default system can go; its objects then move to one that is left. After the last
    // system there is nowhere to move, and the list stays empty.
    EXPECT_THAT(alone->GetSystems(), ElementsAre(kept));
    m_dynamic->DeleteSystem(kept);
    EXPECT_TRUE(alone->GetContextList().empty());
    EXPECT_EQ(m_dynamic->GetCurrentSystem(), nullptr);
}

TEST_F(SystemTest, ALinkedClassIsAnsweredOnlyWhileItLivesAndOnlyByADynamicSystem)
{
    CMMClass* order = m_static->CreateClass("Order");
    CMMSystem* diagram = m_static->NewSystem("Classes");
    diagram->SetLinkedClass(order);
    // The system belongs to the static model, so the class that was set is not answered.
    EXPECT_EQ(diagram->FindLinkedClass(), nullptr);

    m_dynamic->SetCurrentSystem(m_dynamic->LinkSystemToObject(order, "Life"));
    EXPECT_EQ(TakeMessageTexts().back(), "Linking the 'Life' dynamic system to the 'Order' object.");
    const CMMState* state = NewObject("Open");
    EXPECT_EQ(state->FindSystemLinkedClass(), order);
    m_static->DeleteClass(order);
    // A new class of the same name must not be taken for the deleted one.
    m_static->CreateClass("Order");
    EXPECT_EQ(state->FindSystemLinkedClass(), nullptr);
}

TEST_F(SystemTest, TheCheckWantsTheDefaultSystemEmptyAndTheOthersUsed)
{
    m_static->CreateClass("Stray");
    m_static->NewSystem("Unused");
    EnterNewSystem(m_static, "Used");
    m_static->CreateClass("Placed");
    m_project->GetUseCaseModel()->NewSystem("Cases");
    TakeMessages();

    m_project->Check(checkEmptyObject | checkStaticModel);
    // The first and the last message frame the check. "Used" holds a class and gets none, and
    // "Cases" is silent until the use case model is checked.
    EXPECT_THAT(TakeMessageTexts(),
                ElementsAre(_, "The default system of the system' model is not empty", "Empty system: 'Unused'", _));
    m_project->Check(checkEmptyObject | checkUseCaseModel);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre(_, "Empty system: 'Cases'", _));
}

} // namespace
} // namespace pwk
