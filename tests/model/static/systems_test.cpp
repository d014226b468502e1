/*
 * Checks which systems a class, its members, its associations and their roles are in after a
 * system is deleted or left. A test makes its objects in the current system, which is First unless
 * it switches back to the default, places some of them in a further system, takes one system away
 * and compares what GetSystems and the lists of the model still report.
 */
#include "static_fixture.h"

namespace pwk {
namespace {

class StaticSystemsTest : public StaticFixture
{
protected:
    CMMSystem* const m_default = m_static->GetDefaultSystem();
    CMMSystem* const m_second = m_static->NewSystem("Second");
    // Members are initialized in declaration order, so First is entered once the other two exist
    // and is the current system when a test begins.
    CMMSystem* const m_first = EnterNewSystem(m_static, "First");
};

TEST_F(StaticSystemsTest, AClassShownElsewhereKeepsItsMembersWhenASystemIsDeleted)
{
    CMMClass* kept = Class("Kept");
    const CMMClassAttribut* total = kept->CreateAttribute("total");
    kept->CreateOperation("Ship")->SetBodyCode("go();");
    // Second now holds Kept but not Lost, so deleting First destroys Lost and, for want of an end,
    // the association.
    kept->AddToSystem(m_second);
    Link(kept, Class("Lost"));

    m_static->DeleteSystem(m_first);
    EXPECT_THAT(ClassNames(), ElementsAre("Kept"));
    ASSERT_THAT(NamesOf(kept->GetAttributeList()), ElementsAre("total"));
    ASSERT_THAT(NamesOf(kept->GetOperationList()), ElementsAre("Ship"));
    EXPECT_EQ(kept->FindOperationByName("Ship")->GetBodyCode(), "go();");
    EXPECT_THAT(total->GetSystems(), ElementsAre(m_second));
    EXPECT_TRUE(m_static->GetAssociationList().empty());
}

TEST_F(StaticSystemsTest, ClassesOutsideADeletedSystemStillTakeBackWhatTheyHadThere)
{
    const auto outside = [&](std::string name) {
        CMMClass* made = Class(std::move(name));
        made->AddToSystem(m_second);
        made->RemoveFromSystemKeep(m_first);
        return made;
    };
    // First is still the current system, so the attribute lands there although its class is only
    // in Second.
    const CMMClassAttribut* note = outside("Noted")->CreateAttribute("note");
    CMMClass* left = outside("Left");
    Link(left, outside("Right"));
    ASSERT_THAT(note->GetSystems(), ElementsAre(m_first));

    // The member returns to its class's system, and the roles go, with their association.
    m_static->DeleteSystem(m_first);
    EXPECT_THAT(note->GetSystems(), ElementsAre(m_second));
    EXPECT_TRUE(m_static->GetAssociationList().empty());
    EXPECT_THAT(ClassNames(), ElementsAre("Noted", "Left", "Right"));
}

TEST_F(StaticSystemsTest, ARoleGoesWithItsLastSystemAndNothingKeepsTheDeletedOne)
{
    CMMClass* a = Class("A");
    CMMClass* b = Class("B");
    CMMClassAssociation* kept = Link(a, b);
    Link(b, a);
    const CMMObject* constraint = a->AddConstraint("x");
    const CMMObject* qualifier = kept->GetFirstRole()->CreateQualifier("key");
    // Both roles of the first association join Second, but the association itself does not. The
    // roles of the other association stay in First alone and go with it.
    for (CMMObject* shown : std::initializer_list<CMMObject*>{a, b, kept->GetFirstRole(), kept->GetRoleList().Last()})
        shown->AddToSystem(m_second);

    m_static->DeleteSystem(m_first);
    ASSERT_THAT(m_static->GetAssociationList().ToVector(), ElementsAre(kept));
    EXPECT_THAT(kept->GetFirstRole()->GetSystems(), ElementsAre(m_second));
    // These three do not follow the class or the roles to Second, but fall back to the default
    // system.
    for (const CMMObject* object : std::initializer_list<const CMMObject*>{kept, constraint, qualifier})
        EXPECT_THAT(object->GetSystems(), ElementsAre(m_default)) << object->GetTypeName();
}

TEST_F(StaticSystemsTest, DeletingASystemButNotItsObjectsSendsThemToTheDefaultSystem)
{
    CMMClass* a = Class("A");
    const CMMObject* attribute = a->CreateAttribute("x");
    const CMMClassAssociation* link = Link(a, Class("B"));

    m_static->DeleteSystemKeepObjects(m_first);
    for (const CMMObject* object : std::initializer_list<const CMMObject*>{a, attribute, link, link->GetFirstRole()})
        EXPECT_THAT(object->GetSystems(), ElementsAre(m_default)) << object->GetTypeName();
}

TEST_F(StaticSystemsTest, ARoleOnlyInTheDefaultSystemStaysThere)
{
    m_static->SetCurrentSystem(m_default);
    CMMClassAssociation* link = Link(Class("A"), Class("B"));
    // An object whose one system is the default stays in it, so neither removal changes anything.
    link->GetFirstRole()->RemoveFromSystemKeep(m_default);
    link->RemoveFromSystemKeep(m_default);
    EXPECT_TRUE(link->GetFirstRole()->IsOnlyInDefaultSystem());
    EXPECT_TRUE(link->IsOnlyInDefaultSystem());
}

TEST_F(StaticSystemsTest, AnAssociationLeavesWithItsLastEndButOneOrWithItsAncestor)
{
    CMMClass* base = Class("Base");
    std::vector<CMMClass*> heirs;
    for (const char* name : {"A", "B", "C"})
        heirs.push_back(base->CreateSubclass(name));
    const CMMClassAssociation* inheritance = m_static->GetAssociationList().First();
    const CMMClassAssociation* link = Link(heirs[0], heirs[1]);

    // Without A the link has one end left in First, too few, so it leaves and takes B's role
    // along. The inheritance, one association for all heirs, still has Base, B and C there.
    heirs[0]->RemoveFromSystemKeep(m_first);
    EXPECT_FALSE(link->IsInSystem(m_first));
    EXPECT_FALSE(link->GetRoleList().Last()->IsInSystem(m_first));
    EXPECT_TRUE(inheritance->IsInSystem(m_first));
    // B and C remain in First, but the inheritance does not outlast its ancestor there.
    base->RemoveFromSystemKeep(m_first);
    EXPECT_FALSE(inheritance->IsInSystem(m_first));
}

TEST_F(StaticSystemsTest, MembersFollowAMoveAndTheFirstStepOutOfTheDefaultSystem)
{
    m_static->SetCurrentSystem(m_default);
    CMMClass* order = Class("Order");
    const CMMObject* total = order->CreateAttribute("total");
    order->AddToSystem(m_first);
    // A copy adds Second to the class and keeps First, and the attribute stays where it was. The
    // move below takes First from both and brings the attribute to Second.
    m_static->MoveClass(order, m_second, m_first, TransferMode::Copy);
    EXPECT_THAT(order->GetSystems(), ElementsAre(m_default, m_first, m_second));
    EXPECT_THAT(total->GetSystems(), ElementsAre(m_default, m_first));

    m_static->MoveClass(order, m_second, m_first, TransferMode::Move);
    EXPECT_THAT(order->GetSystems(), ElementsAre(m_default, m_second));
    EXPECT_THAT(total->GetSystems(), ElementsAre(m_default, m_second));
}

} // namespace
} // namespace pwk
