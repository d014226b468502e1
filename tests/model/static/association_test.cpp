/*
 * Checks the rules for links between classes: which kinds may be created, extended or converted,
 * what a role may carry, and when a link disappears. A link joins its ends through roles, and a
 * role is listed both by the link and by the class at its end, so many tests make a change on one
 * side and look at the other. Refused operations return null and leave things as they were; some
 * of them also report a message. Settle is called before a check of messages or of the modified
 * state, so that the preparation doesn't count.
 */
#include "static_fixture.h"

namespace pwk {
namespace {

using enum AssociationKind;

// The three classes are created during construction, after the base fixture, so they stand in the
// model in the order A, B, C before a test body starts.
class AssociationTest : public StaticFixture
{
protected:
    std::size_t CountAssociations() const { return m_static->GetAssociationList().size(); }

    CMMClass* const m_a = Class("A");
    CMMClass* const m_b = Class("B");
    CMMClass* const m_c = Class("C");
};

TEST_F(AssociationTest, NamesShareOneCounterAndClashSilently)
{
    Link(m_a, m_b);
    Link(m_a, m_b);
    Settle();
    // The name is taken, so the counter that numbered the unnamed links supplies 3. The clash
    // itself isn't reported, unlike that of a class being renamed.
    m_static->CreateOrderedAssociation("Association_1", NLink, m_a, m_b);
    EXPECT_THAT(NamesOf(m_static->GetAssociationList()),
                ElementsAre("Association_1", "Association_2", "Association_3"));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::CreatingAssociation));
}

TEST_F(AssociationTest, TheLinkRulesRewriteOrRefuseTheKind)
{
    // New turns into NLink. The reflexive flag follows from the ends, not from the caller: it is
    // added when both are the same class and dropped when they differ.
    EXPECT_EQ(Link(m_a, m_b, New)->GetKind(), KindWord(NLink));
    EXPECT_EQ(Link(m_a, m_a, New)->GetKind(), NLink | ReflexiveFlag);
    EXPECT_EQ(Link(m_a, m_b, NLink | ReflexiveFlag)->GetKind(), KindWord(NLink));
    EXPECT_EQ(Link(m_a, m_b, KindWord::FromWord(3)), nullptr);
    EXPECT_EQ(m_static->CreateAssociation({}, Inheritance, m_a, m_b), nullptr);
    EXPECT_EQ(m_static->CreateAssociation({}, Aggregation, m_a, m_b), nullptr);
    // A constraint link takes no third class, and a link can be extended only under its own kind.
    EXPECT_FALSE(CMMOMTStatic::CanExtendAssociation(ConstraintLink, Link(m_a, m_b, ConstraintLink), m_c));
    EXPECT_FALSE(CMMOMTStatic::CanExtendAssociation(Aggregation, Link(m_a, m_b), m_c));
}

TEST_F(AssociationTest, OnlyBinaryLinksInheritancesAndAggregationsChangeKind)
{
    const struct
    {
        AssociationKind from, to;
        bool accepted;
    } cases[] = {{NLink, Inheritance, true}, {NLink, Aggregation, true},
                 {Inheritance, NLink, true}, {Inheritance, Aggregation, true},
                 {Aggregation, NLink, true}, {Aggregation, Inheritance, true},
                 {NLink, NLink, false},      {NLink, ConstraintLink, false},
                 {Derived, NLink, false}};
    for (const auto& [from, to, accepted] : cases)
    {
        // Fresh classes with made-up names keep the links of earlier cases from influencing this
        // one.
        CMMClassAssociation* link = Link(Class(""), Class(""), from);
        EXPECT_EQ(link->CanChangeKind(to), accepted) << int(from) << " to " << int(to);
        // With a third class the link is no longer binary, so even the conversions accepted above
        // are refused.
        link->AddClass(m_c);
        EXPECT_FALSE(link->CanChangeKind(to));
    }
}

TEST_F(AssociationTest, AClassOfAnotherKindIsRefusedWhereTheUserSeesIt)
{
    CMMClassAssociation* link = Link(m_a, m_b);
    Settle();
    // The first call names a kind that the link doesn't have, and the second asks for a binary
    // role in a link that already has both ends. Each reports its own message, and neither may
    // leave a stray role in the class.
    EXPECT_EQ(m_static->AddClassToAssociation(Aggregation, link, m_c), nullptr);
    EXPECT_EQ(link->AddBinaryRole(m_c), nullptr);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::IncompatibleAssociationType, Msg::AssociationFailed));
    EXPECT_TRUE(m_c->GetRoleList().empty());
}

TEST_F(AssociationTest, GoesWithItsLastEndButOneOrWithItsAncestor)
{
    CMMClassAssociation* link = Link(m_a, m_b);
    link->SetAssociationClass(m_c);
    // One real end remains. The association class doesn't count as an end, so the link goes and
    // takes that class's role with it.
    link->DeleteRole(link->GetFirstRole());
    EXPECT_EQ(CountAssociations(), 0u);
    EXPECT_TRUE(m_c->GetRoleList().empty());

    link = Inherit(m_a, m_b);
    link->AddClass(m_c);
    link->DeleteRole(link->AddClass(Class("D")));
    EXPECT_EQ(link->CountRoles(), 3u);
    // The first role of an inheritance belongs to the ancestor. Without it the link goes, even
    // though two descendants are left; losing the descendant D just before did no harm.
    link->DeleteRole(link->GetFirstRole());
    EXPECT_EQ(CountAssociations(), 0u);
}

TEST_F(AssociationTest, AConstraintLinkBetweenAssociationsGoesWithEither)
{
    CMMClassAssociation* first = Link(m_a, m_b);
    CMMClassAssociation* second = Link(m_b, m_c);
    const CMMClassAssociation* constraint = m_static->CreateAssociation({}, ConstraintLink, first, second);
    // The ends of this link are associations, so it has no classes to collect. Its role is in the
    // list of the second link, which makes three there, but CountRoles leaves it out and gives
    // two.
    EXPECT_THAT(constraint->CollectClasses(), IsEmpty());
    EXPECT_EQ(second->GetRoleList().size(), 3u);
    EXPECT_EQ(second->CountRoles(), 2u);

    // The deletion spreads: class A takes the first link, that takes the constraint link, and that
    // takes its role out of the second link, which survives with its own two.
    m_static->DeleteClass(m_a);
    EXPECT_THAT(m_static->GetAssociationList().ToVector(), ElementsAre(second));
    EXPECT_EQ(second->GetRoleList().size(), 2u);
}

TEST_F(AssociationTest, HasOneAssociationClassAndOnlyAsALinkOrAggregation)
{
    CMMClassAssociation* link = Link(m_a, m_b);
    CMMClassAssociation* inheritance = Inherit(m_a, m_b);
    link->AddClass(m_c, CMMClassAssociation::JoinMode::AsAssociationClass);
    EXPECT_EQ(link->GetAssociationClass(), m_c);
    Settle();

    // The three refusals come in the order of the messages expected below: a second association
    // class, an association class on an inheritance, and a multiplicity on an inheritance.
    EXPECT_EQ(link->SetAssociationClass(m_a), nullptr);
    EXPECT_EQ(inheritance->SetAssociationClass(m_c), nullptr);
    inheritance->GetFirstRole()->SetMultiplicity(Multiplicity::Many);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::AssociationClassExists, Msg::AssociationClassNotAllowed,
                                            Msg::MultiplicityOnInheritance));
    EXPECT_EQ(inheritance->GetFirstRole()->GetMultiplicity(), Multiplicity::Unset);
    EXPECT_FALSE(m_project->IsModified());
}

TEST_F(AssociationTest, QualifiersAreUniqueOverAllRolesOfAClass)
{
    CMMClassRole* first = Link(m_a, m_b)->GetFirstRole();
    CMMClassRole* second = Link(m_a, m_c)->GetFirstRole();
    const CMMClassQualifier* key = first->CreateQualifier("key");

    // Asking the same role again returns the existing qualifier. Another role of the same class
    // gets a new one, renamed to "key_1" because names must differ across the class's roles.
    EXPECT_EQ(first->CreateQualifier("key"), key);
    EXPECT_EQ(second->CreateQualifier("key")->GetName(), "key_1");
    EXPECT_EQ(second->CreateQualifier(""), nullptr);
    EXPECT_EQ(Inherit(m_a, m_b)->GetFirstRole()->CreateQualifier("other"), nullptr);
}

TEST_F(AssociationTest, ARoleMovedToAnotherClassIsListedThereAndMarksIt)
{
    CMMClassAssociation* link = Link(m_a, m_b);
    CMMClassRole* role = link->GetFirstRole();
    role->SetClass(m_c);
    EXPECT_TRUE(m_a->IsIsolated());
    EXPECT_THAT(m_c->CollectRolesOfAssociation(link), ElementsAre(role));

    // Read after the move, so that the rename alone accounts for the difference. It has to count
    // as a change of the link and also of the class the role now belongs to.
    const std::uint32_t linkRevision = link->GetRevision();
    const std::uint32_t classRevision = m_c->GetRevision();
    role->SetName("owner");
    EXPECT_TRUE(link->HasChangedSince(linkRevision));
    EXPECT_TRUE(m_c->HasChangedSince(classRevision));
}

TEST_F(AssociationTest, AreCollectedByKindInModelOrder)
{
    CMMClassAssociation* early = Link(m_b, m_c);
    CMMClassAssociation* reflexive = Link(m_a, m_a);
    CMMClassAssociation* whole = Link(m_a, m_b, Aggregation);
    early->AddClass(m_a);

    // A joined the first link last, yet that link comes first, because the order is that of
    // creation. The reflexive link appears once although A is at both of its ends.
    EXPECT_THAT(m_static->CollectAssociationsOfClass(m_a, NLink), ElementsAre(early, reflexive));
    // Kinds can be combined into a mask. The reflexive link is left out because B has no part in
    // it.
    EXPECT_THAT(m_static->CollectAssociationsBetween(m_a, m_b, NLink | Aggregation), ElementsAre(early, whole));
}

} // namespace
} // namespace pwk
