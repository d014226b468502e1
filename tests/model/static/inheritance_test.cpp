/*
 * Checks inheritance links and the walks along them. An inheritance may arise by creation, by a
 * class joining or by a change of kind, and the tests expect the same refusals and the same
 * ordering of ancestors before descendants on each of these ways. The walks collect ancestors,
 * descendants and inherited members, and must list a class once and come to an end even in
 * diamonds and cycles. The longest test compares changes passed on to descendants at once with
 * changes held back for a while.
 */
#include "static_fixture.h"

namespace pwk {
namespace {

using InheritanceTest = StaticFixture;
using enum AssociationKind;

TEST_F(InheritanceTest, AncestorsMoveInFrontTogetherAndNoCycleCloses)
{
    CMMClass* c = Class("C");
    CMMClass* a = Class("A");
    CMMClass* b = Class("B");
    Inherit(a, b);
    // The classes were created as C, A, B. To stand before C, B has to move, and its own ancestor
    // A must move with it, or A would end up behind B.
    Inherit(b, c);
    EXPECT_THAT(ClassNames(), ElementsAre("A", "B", "C"));

    // Refused are a link that closes the cycle A, B, C, a class inheriting from itself, and a
    // second direct link from A to B. C may still inherit directly from A, although it already
    // does so through B.
    EXPECT_EQ(Inherit(c, a), nullptr);
    EXPECT_EQ(Inherit(a, a), nullptr);
    EXPECT_EQ(Inherit(a, b), nullptr);
    EXPECT_NE(Inherit(a, c), nullptr);
}

TEST_F(InheritanceTest, AClassThatJoinsPassesTheSameTestsAndIsOrdered)
{
    CMMClass* early = Class("Early");
    CMMClass* root = Class("Root");
    CMMClass* a = Class("A");
    CMMClass* b = Class("B");
    Inherit(root, a);
    CMMClassAssociation* link = Inherit(a, b);

    // A is the ancestor of this link, B is already a descendant, and Root is above A, so it would
    // close a cycle.
    for (CMMClass* refused : {a, b, root})
        EXPECT_EQ(m_static->AddClassToAssociation(Inheritance, link, refused), nullptr) << refused->GetName();
    EXPECT_EQ(link->CountRoles(), 2u);

    EXPECT_EQ(m_static->AddClassToAssociation(Inheritance, link, early), link);
    // Early was created first but now follows its new ancestor A, and Root stays ahead of both.
    EXPECT_THAT(ClassNames(), ElementsAre("Root", "A", "Early", "B"));
    EXPECT_THAT(NamesOf(a->CollectDirectDescendants()), ElementsAre("B", "Early"));
}

TEST_F(InheritanceTest, AChangeOfKindPassesTheSameTestsAndIsOrdered)
{
    CMMClass* c = Class("C");
    CMMClass* a = Class("A");
    CMMClass* b = Class("B");
    Inherit(a, b);
    // As inheritances these would be a class above itself, a cycle, and a repetition of the
    // existing link from A to B. SetKind leaves their kind alone.
    for (CMMClassAssociation* refused : {Link(a, a), Link(b, a), Link(a, b, Aggregation)})
    {
        refused->SetKind(Inheritance);
        EXPECT_FALSE(refused->IsInheritance());
    }

    // The first end becomes the ancestor, so C now descends from B and moves behind A and B.
    Link(b, c)->SetKind(Inheritance);
    EXPECT_THAT(NamesOf(c->CollectAllAncestors()), ElementsAre("B", "A"));
    EXPECT_THAT(ClassNames(), ElementsAre("A", "B", "C"));
}

TEST_F(InheritanceTest, BecomesVirtualAndBackWithAnyNumberOfRoles)
{
    CMMClassAssociation* link = Inherit(Class("A"), Class("B"));
    // A third class rules out a conversion to another kind, but switching the virtual flag is
    // still allowed.
    link->AddClass(Class("C"));
    Settle();

    link->SetKind(Inheritance | VirtualInheritanceFlag);
    EXPECT_TRUE(link->IsVirtualInheritance());
    EXPECT_TRUE(m_project->IsModified());
    link->SetKind(Inheritance);
    EXPECT_EQ(link->GetKind(), KindWord(Inheritance));
}

TEST_F(InheritanceTest, ASubclassJoinsOnlyTheFirstInheritanceOfAnAncestor)
{
    CMMClass* vehicle = Class("Vehicle");
    CMMClass* car = vehicle->CreateSubclass("Car");
    vehicle->CreateSubclass("Bus");
    // Bus joins the inheritance that was made for Car. Car itself is a descendant in that link,
    // and its two subclasses get a link each, so the count below is 1 + 2 = 3.
    EXPECT_EQ(m_static->GetAssociationList().size(), 1u);

    car->CreateSubclass("Taxi");
    car->CreateSubclass("Van");
    EXPECT_EQ(m_static->GetAssociationList().size(), 3u);
    // The list goes level by level: both children of Vehicle first, then those of Car.
    EXPECT_THAT(NamesOf(vehicle->CollectAllDescendants()), ElementsAre("Car", "Bus", "Taxi", "Van"));
}

TEST_F(InheritanceTest, ADiamondListsEachAncestorOnceAndTheFarthestMembersFirst)
{
    const auto [top, left, right, bottom] = MakeDiamond("in");
    const CMMClassOperation* run = top->CreateOperation("Run");

    EXPECT_THAT(NamesOf(bottom->CollectAllAncestors()), ElementsAre("Left", "Right", "Top"));
    // Members come in the reverse order of the ancestors above, so those of the nearest class are
    // last. Top can be reached by two paths but contributes once.
    EXPECT_THAT(NamesOf(bottom->CollectInheritedAttributes()), ElementsAre("inTop", "inRight", "inLeft"));
    EXPECT_THAT(bottom->CollectInheritedOperations(), ElementsAre(run));
    EXPECT_TRUE(bottom->IsInheritedOperation(run));
    // The last argument decides whether ancestors are searched too. Bottom has no Run of its own,
    // so without them there is no result.
    EXPECT_EQ(bottom->FindOperation("Run", "void", "( )", true), run);
    EXPECT_EQ(bottom->FindOperation("Run", "void", "( )", false), nullptr);
}

TEST_F(InheritanceTest, NoWalkLoopsOnACycleFromAFile)
{
    CMMClass* a = Class("A");
    CMMClass* b = a->CreateSubclass("B");
    // Inherit refuses a cycle, so this one is put together role by role. The role appended first
    // makes its class the ancestor, which places B above A.
    CMMClassAssociation* back = m_static->CreateEmptyAssociation({}, Inheritance);
    back->AppendRole(b->CreateRole(back));
    back->AppendRole(a->CreateRole(back));

    // A is its own ancestor here and is listed once, after B, where the walk stops.
    EXPECT_THAT(NamesOf(a->CollectAllAncestors()), ElementsAre("B", "A"));
    EXPECT_THAT(NamesOf(a->CollectAllDescendants()), ElementsAre("B", "A"));
    EXPECT_THAT(a->CollectMemberNames(""), ElementsAre("B", "A"));
}

/// The revisions of the classes and of all their members, in order.
std::vector<std::uint32_t> Revisions(const std::vector<CMMClass*>& classes)
{
    std::vector<std::uint32_t> revisions;
    // The result has a fixed order, each class followed by its members, so trees of the same shape
    // can be compared position by position.
    for (const CMMClass* cls : classes)
    {
        revisions.push_back(cls->GetRevision());
        cls->ForEachMember([&](const CMMObject* member) { revisions.push_back(member->GetRevision()); });
    }
    return revisions;
}

TEST_F(InheritanceTest, ChangesHeldBackFromTheDescendantsReachThemAsIfEachHadGoneOnAtOnce)
{
    EnableGenerator();
    // Diamonds and a cycle give a class more than one way to be reached, and each change reaches it once.
    const auto makeTree = [&](const std::string& prefix, bool cycle) {
        CMMClass* top = Class(prefix + "Top");
        CMMClass* left = top->CreateSubclass(prefix + "Left");
        CMMClass* right = top->CreateSubclass(prefix + "Right");
        CMMClass* bottom = left->CreateSubclass(prefix + "Bottom");
        // The second way to Bottom: a change in Top now arrives both through Left and through
        // Right.
        Inherit(right, bottom);
        if (cycle)
        {
            CMMClassAssociation* back = m_static->CreateEmptyAssociation({}, Inheritance);
            // Bottom becomes an ancestor of Top, so a change that is passed down comes back to
            // where it started.
            back->AppendRole(bottom->CreateRole(back));
            back->AppendRole(top->CreateRole(back));
        }
        std::vector<CMMClass*> classes = {top, left, right, bottom};
        for (CMMClass* cls : classes)
            cls->CreateAttribute("m_size");
        return classes;
    };
    // A mix of changes to members and to the class itself. One attribute is created and deleted
    // again, so something that was changed no longer exists when held-back changes are passed on.
    const auto change = [](CMMClass* cls) {
        cls->CreateAttribute("m_colour");
        cls->SetDescription("Painted");
        cls->CreateOperation("Paint")->SetSignature("(int colour)");
        cls->SetModified(kRefreshOnly);
        cls->DeleteAttribute(cls->FindAttributeByName("m_colour"));
    };
    struct Outcome
    {
        std::vector<std::uint32_t> revisionsBefore;
        std::vector<std::uint32_t> revisionsAfter;
        std::int32_t countdownSteps;
        std::uint32_t bottomSteps;
    };
    const auto outcome = [&](const std::vector<CMMClass*>& classes, bool deferred) {
        // High enough not to run out during the changes, so the difference from 1000 is the number
        // of steps taken.
        m_project->SetAutosaveCountdown(1000);
        // The last value is the starting revision of the bottom class for now; the subtraction
        // further down turns it into the number of steps.
        Outcome result{Revisions(classes), {}, 0, classes.back()->GetRevision()};
        {
            // The optional object lets the same code run with and without holding back. The inner
            // block ends its life before the revisions are read, since until then the descendants
            // may lack their changes.
            std::optional<CMMClass::DescendantChangesDeferral> deferral;
            if (deferred)
                deferral.emplace(classes[0]);
            change(classes[0]);
        }
        result.revisionsAfter = Revisions(classes);
        result.countdownSteps = 1000 - m_project->GetAutosaveCountdown();
        result.bottomSteps = classes.back()->GetRevision() - result.bottomSteps;
        return result;
    };

    for (const bool cycle : {false, true})
    {
        const Outcome atOnce = outcome(makeTree(cycle ? "CycleAtOnce" : "AtOnce", cycle), false);
        Settle();
        const Outcome deferred = outcome(makeTree(cycle ? "CycleDeferred" : "Deferred", cycle), true);
        // The revisions are compared as absolute numbers afterwards, which means something only if
        // both trees started out equal.
        ASSERT_EQ(deferred.revisionsBefore, atOnce.revisionsBefore) << cycle;
        EXPECT_EQ(deferred.revisionsAfter, atOnce.revisionsAfter) << cycle;
        EXPECT_EQ(deferred.countdownSteps, atOnce.countdownSteps) << cycle;
        // The bottom, reached from both sides, moves once for each change.
        EXPECT_GE(atOnce.bottomSteps, 5u) << cycle;
        EXPECT_TRUE(m_project->IsModified());
        EXPECT_TRUE(m_static->GetChangeFlags().Has(kChanged)) << cycle;
    }
}

TEST_F(InheritanceTest, CompletionHidesOnlyThePrivateMembersOfAncestors)
{
    CMMClass* shape = Class("Shape");
    shape->CreateAttribute("Size");
    shape->CreateAttribute("Secret")->SetAccess(Access::Private);
    shape->CreateOperation("Scale");
    CMMClass* square = shape->CreateSubclass("Square");
    square->CreateAttribute("Side")->SetAccess(Access::Private);
    square->CreateAttribute("small");
    square->CreateOperation("Scale")->SetSignature("(int by)");
    square->CreateOperation("Scale");

    // The prefix is compared with case, so "small" is missing. "Secret" is private in an ancestor
    // and hidden, while Square's own private "Side" is shown. Both classes have "Scale( )", which
    // is listed once, at the ancestor's place; the overload with a parameter is a separate entry.
    EXPECT_THAT(square->CollectMemberNames("S"),
                ElementsAre("Shape", "Size", "Scale( )", "Square", "Side", "Scale(int by)"));
}

} // namespace
} // namespace pwk
