/*
 * Pins down which classes, members and associations get a new revision when a model changes. In
 * the digest tests, Record is called at fixed steps: Marks writes the model's state as text,
 * Digest shortens it to a number, and m_digests collects the numbers for a comparison with stored
 * values at the end. An extra or reordered edit before a Record can change the values that follow
 * it. The leaf test compares revisions directly, and the seeded test digests two randomly edited
 * projects.
 */
#include "harness/sandbox.h"
#include "static_fixture.h"
#include "support/model_invariants.h"
#include "support/random_editor.h"

#include <fmt/format.h>

namespace pwk {
namespace {

using enum AssociationKind;

/// Everything that a mark leaves behind, and the inheritance that decides where marks go, as one text: each class with
/// its revision, its members' and its neighbours in the inheritance, each association with its roles' revisions, and
/// the project's autosave countdown and change words.
std::string Marks(const CMMOMT* project)
{
    const CMMOMTStatic* model = project->GetStaticModel();
    std::string text;
    // fmt::join only views the vector that NamesOf returns, so it has to be formatted in the same
    // full expression. The order of the names goes into the text too, so "A,B" and "B,A" give
    // different digests.
    const auto names = [](const std::vector<CMMClass*>& classes) {
        return fmt::format("{}", fmt::join(NamesOf(classes), ","));
    };
    for (const CMMClass* cls : model->GetClassList())
    {
        text += fmt::format("{} {} up:{} down:{} all:{} below:{} |", cls->GetName(), cls->GetRevision(),
                            names(cls->CollectDirectAncestors()), names(cls->CollectDirectDescendants()),
                            names(cls->CollectAllAncestors()), names(cls->CollectAllDescendants()));
        cls->ForEachMember([&](const CMMObject* member) { text += fmt::format(" {}", member->GetRevision()); });
        text += "\n";
    }
    for (const CMMClassAssociation* association : model->GetAssociationList())
    {
        text += fmt::format("{} {} {} |", association->GetName(), association->GetRevision(),
                            association->GetKind().ToWord());
        for (const CMMClassRole* role : association->GetOwnRoles())
            text += fmt::format(" {}", role->GetRevision());
        text += "\n";
    }
    return text + fmt::format("countdown {} words {} {}\n", project->GetAutosaveCountdown(),
                              project->GetChangeFlags().ToWord(), model->GetChangeFlags().ToWord());
}

/// A short, stable name for a long text.
std::uint64_t Digest(std::string_view text)
{
    // This is 64-bit FNV-1a: XOR in one byte, then multiply, with unsigned overflow wrapping
    // round. The cast to an unsigned byte keeps characters above 127 from being sign-extended
    // where char is signed, which would give other digests there.
    std::uint64_t hash = 14695981039346656037u;
    for (const char c : text)
        hash = (hash ^ std::uint8_t(c)) * 1099511628211u;
    return hash;
}

class MarksTest : public StaticFixture
{
protected:
    MarksTest()
    {
        // StaticFixture has just switched the generator off. It goes on again here, so that
        // generated operations such as Serialize and Dump are among the members whose marks are
        // recorded.
        EnableGenerator();
        m_project->SetAutosaveCountdown(1'000'000);
    }

    /// One more digest of the marks so far, and the model audited unless it holds a cycle, which no class can follow.
    void Record(std::string_view step, bool audit = true)
    {
        if (audit)
        {
            // A failed ASSERT leaves just this function: no digest is stored and the test runs on,
            // so its final ElementsAre fails as well, one element short.
            ASSERT_EQ(FindInconsistency(m_project), "") << step;
        }
        m_digests.push_back(Digest(Marks(m_project)));
    }

    std::vector<std::uint64_t> m_digests;
};

// The digests were taken before the inheritance lists were kept apart for each end; a change of where marks go, or
// how many times, changes them.

TEST_F(MarksTest, ADiamondAndACycleFromAFileMarkAsBefore)
{
    const auto [top, left, right, bottom] = MakeDiamond("m_in");
    Record("diamond");
    top->SetDescription("The top");
    left->CreateOperation("Turn");
    Record("marked");

    // A file can bring a cycle.
    const std::string path = SandboxPath("cycle.omf");
    // The first role is the ancestor's, as in Inherit, so this puts Bottom above Top and closes
    // the ring Top, Left, Bottom, Top.
    CMMClassAssociation* back = m_static->CreateEmptyAssociation("Back", Inheritance);
    back->AppendRole(bottom->CreateRole(back));
    back->AppendRole(top->CreateRole(back));
    ASSERT_TRUE(m_project->SaveMetaData(path));
    ASSERT_TRUE(m_project->LoadMetaData(path));
    // The countdown is part of the recorded text, so it is set to a known value again instead of
    // whatever the load left.
    m_project->SetAutosaveCountdown(1'000'000);
    Record("loaded", false);
    // Classes are looked up by name from here on, because top, left and bottom were taken from the
    // model before the load.
    CMMClass* loadedTop = m_static->FindClassByName("Top");
    loadedTop->CreateAttribute("m_again");
    m_static->FindClassByName("Bottom")->SetDescription("Below");
    Record("marked after the load", false);
    // Without Left the ring still closes through Right: Top, Right, Bottom, Top. The audit
    // therefore stays off until Back is deleted too.
    m_static->DeleteClass(m_static->FindClassByName("Left"));
    Record("left deleted", false);
    m_static->DeleteAssociation(m_static->FindAssociationByName("Back"));
    loadedTop->SetModified();
    Record("cycle broken");

    EXPECT_THAT(m_digests, ElementsAre(8652235584517624679u, 6743304963030199015u, 15098187708794222606u,
                                       11266831775299545840u, 16545483720666122385u, 2825838414641856342u));
}

TEST_F(MarksTest, ManySubclassesWithASharedHubMarkAsBefore)
{
    CMMClass* base = Class("Base");
    CMMClass* hub = Class("Hub");
    base->CreateAttribute("m_id");
    std::vector<CMMClass*> subclasses;
    for (int i = 0; i < 40; ++i)
    {
        CMMClass* sub = Class(fmt::format("Sub{}", i));
        Inherit(base, sub);
        // Hub is the first class of these 40 links and the second class of the 20 below, so it is
        // tried at both ends of an association.
        Link(hub, sub);
        if (i % 3 == 0)
            sub->CreateAttribute("m_own");
        if (i % 5 == 0)
            base->CreateSubclass(fmt::format("Joined{}", i));
        subclasses.push_back(sub);
    }
    // Each class with an inheritance of its own, linked to the hub.
    for (int i = 0; i < 20; ++i)
    {
        CMMClass* own = Class(fmt::format("Own{}", i));
        Inherit(Class(fmt::format("Parent{}", i)), own);
        Link(own, hub);
    }
    Record("built");

    base->SetDescription("The base");
    hub->CreateAttribute("m_count");
    subclasses[7]->CreateSubclass("Grandchild");
    Record("marked");

    // The even positions go, 20 of 40, so Sub7 stays and Grandchild keeps its ancestor.
    for (std::size_t i = 0; i < subclasses.size(); i += 2)
        m_static->DeleteClass(subclasses[i]);
    Record("half deleted");
    // Parent3 is the sole ancestor of Own3, whereas Hub stands in no inheritance and is just
    // linked to other classes.
    m_static->DeleteClass(m_static->FindClassByName("Parent3"));
    m_static->DeleteClass(hub);
    Record("hub deleted");
    m_static->DeleteClass(base);
    Record("base deleted");

    EXPECT_THAT(m_digests, ElementsAre(8578052067858680930u, 12770597179819404305u, 12587239948229444218u,
                                       17112095697069410063u, 3617940727832136611u));
}

TEST_F(MarksTest, SystemsDeletedAndClassesMovedMarkAsBefore)
{
    CMMSystem* first = EnterNewSystem(m_static, "First");
    CMMClass* base = Class("Base");
    base->CreateAttribute("m_id");
    std::vector<CMMClass*> classes;
    for (int i = 0; i < 12; ++i)
    {
        CMMClass* sub = base->CreateSubclass(fmt::format("Sub{}", i));
        sub->CreateAttribute("m_value");
        classes.push_back(sub);
    }
    CMMSystem* second = EnterNewSystem(m_static, "Second");
    // Positions 0, 3, 6 and 9 are copied and 1, 4, 7 and 10 moved, while 2, 5, 8 and 11 are left
    // alone, so the three situations are all present when First is deleted.
    for (std::size_t i = 0; i < classes.size(); i += 3)
        m_static->MoveClass(classes[i], second, first, TransferMode::Copy);
    for (std::size_t i = 1; i < classes.size(); i += 3)
        m_static->MoveClass(classes[i], second, first, TransferMode::Move);
    Record("moved");
    m_static->DeleteSystem(first);
    Record("first deleted");
    m_static->DeleteSystemKeepObjects(second);
    Record("second deleted, its objects kept");

    EXPECT_THAT(m_digests, ElementsAre(8568201156470648128u, 464706615455231833u, 10744482946778338848u));
}

TEST_F(MarksTest, ChangesOfKindAndMovedRolesMarkAsBefore)
{
    CMMClass* a = Class("A");
    CMMClass* b = Class("B");
    CMMClass* c = Class("C");
    CMMClass* d = Class("D");
    for (CMMClass* each : {a, b, c, d})
        each->CreateAttribute("m_in" + each->GetName());
    CMMClassAssociation* ab = Link(a, b);
    CMMClassAssociation* bc = Link(b, c, Aggregation);
    a->SetDescription("Before");
    Record("plain");

    // With both associations turned into inheritances, A stands above B and B above C, so a mark
    // of A has two levels to go down. Turning bc into an NLink below cuts C off again.
    ab->SetKind(Inheritance);
    bc->SetKind(Inheritance);
    a->SetDescription("Above all");
    Record("inheriting");
    bc->SetKind(NLink);
    a->CreateOperation("Run");
    Record("one less");

    // The descendant's role moves to another class, then the ancestor's.
    ab->GetOwnRoles().Last()->SetClass(d);
    a->SetDescription("Above D");
    Record("descendant moved");
    // Now C stands above D and A has no descendant left, so this digest covers one mark that has
    // somewhere to go and one that has not.
    ab->GetFirstRole()->SetClass(c);
    c->SetDescription("Above D now");
    a->SetDescription("Alone");
    Record("ancestor moved");
    ab->AddClass(b);
    ab->DiscardRole(ab->GetOwnRoles().Last());
    c->SetModified();
    Record("joined and discarded");

    EXPECT_THAT(m_digests, ElementsAre(6989746699627240871u, 4742766629586445745u, 14190534639527269237u,
                                       14028486090789581226u, 2470121312150723171u, 17757852727906470458u));
}

// A descendant that passes marks on to nobody may take its ancestor's marks later than the ancestor gets them; whatever
// then changes its place, each mark of an ancestor still reaches it, its Serialize and its Dump once.
TEST_F(MarksTest, EachMarkOfAnAncestorReachesALeafOnceWhateverItsPlaceBecomes)
{
    struct Case
    {
        const char* change;
        std::function<void(CMMClass* leaf, CMMClassAssociation* inheritance, CMMClass* other)> make;
        // Whether a mark of Base, or of Other in the next field, is expected to reach Leaf once
        // make has run.
        bool baseReaches;
        bool otherReaches;
    };
    const std::vector<Case> cases = {
        {"nothing", [](CMMClass*, CMMClassAssociation*, CMMClass*) {}, true, false},
        {"gets a subclass", [](CMMClass* leaf, CMMClassAssociation*, CMMClass*) { leaf->CreateSubclass("Below"); },
         true, false},
        {"gets a second ancestor",
         [this](CMMClass* leaf, CMMClassAssociation*, CMMClass* other) { Inherit(other, leaf); }, true, true},
        {"moves under another ancestor",
         [](CMMClass*, CMMClassAssociation* inheritance, CMMClass* other) {
             inheritance->GetFirstRole()->SetClass(other);
         },
         false, true},
        {"loses its Serialize",
         [](CMMClass* leaf, CMMClassAssociation*, CMMClass*) {
             leaf->DeleteOperation(leaf->FindOperationByName("Serialize"));
         },
         true, false},
    };
    for (const Case& each : cases)
    {
        CMMClass* base = Class("Base");
        CMMClass* other = Class("Other");
        CMMClass* leaf = Class("Leaf");
        CMMClassAssociation* inheritance = Inherit(base, leaf);
        leaf->CreateAttribute("m_value");
        CMMClassOperation* dump = leaf->FindOperationByName("Dump");
        ASSERT_TRUE(dump);
        const auto marks = [&] { return std::pair(leaf->GetRevision(), dump->GetRevision()); };
        // Two marks without a read between them reveal a late catch-up that merges them: it would
        // add 1 to the leaf's revision instead of 2.
        const auto markedTwice = [](CMMClass* cls) {
            cls->SetModified();
            cls->SetModified();
        };

        auto before = marks();
        markedTwice(base);
        EXPECT_EQ(marks(), std::pair(before.first + 2, before.second + 2)) << each.change;

        each.make(leaf, inheritance, other);
        // The change may mark the leaf itself, so the start values are read again after it. The
        // expected 2 or 0 then comes from the ancestor alone.
        before = marks();
        markedTwice(base);
        const std::uint32_t fromBase = each.baseReaches ? 2 : 0;
        EXPECT_EQ(marks(), std::pair(before.first + fromBase, before.second + fromBase)) << each.change;
        // Below exists in the "gets a subclass" case alone. It stands two levels under Base, so
        // its marks have to pass through Leaf.
        if (CMMClass* below = m_static->FindClassByName("Below"))
        {
            const std::uint32_t belowBefore = below->GetRevision();
            markedTwice(base);
            EXPECT_EQ(below->GetRevision(), belowBefore + 2) << each.change;
        }
        before = marks();
        markedTwice(other);
        const std::uint32_t fromOther = each.otherReaches ? 2 : 0;
        EXPECT_EQ(marks(), std::pair(before.first + fromOther, before.second + fromOther)) << each.change;
        before = marks();
        leaf->SetModified();
        EXPECT_EQ(leaf->GetRevision(), before.first + 1) << each.change;

        // ToVector gives a separate list to iterate over while DeleteClass changes the model's
        // own. The next case needs the names free again, and its lookup would find a leftover
        // Below.
        for (CMMClass* cls : m_static->GetClassList().ToVector())
            m_static->DeleteClass(cls);
    }
}

class RandomMarksTest : public MarksTest, public testing::WithParamInterface<std::uint32_t>
{
};

TEST_P(RandomMarksTest, MarkAsBefore)
{
    const std::vector projects = {m_project, NewProject()};
    RandomEditor editor(GetParam(), projects);
    std::string marks;
    // 30 rounds of 40 edits make 1,200 edits per seed. Both projects are written after each round,
    // so the digest covers 60 texts.
    for (int round = 0; round < 30; ++round)
    {
        // The lists that classes keep are audited after each edit, since marks in between read them.
        for (int edit = 0; edit < 40; ++edit)
        {
            editor.Edit();
            for (const CMMOMT* project : projects)
                ASSERT_EQ(FindInconsistency(project), "") << "in round " << round << ", edit " << edit;
        }
        for (const CMMOMT* project : projects)
            marks += Marks(project);
    }
    // The key is the seed. Range(1u, 7u) leaves out its end and so gives 1 to 6; a seed without an
    // entry here makes at() throw std::out_of_range.
    const std::map<std::uint32_t, std::uint64_t> expected = {
        {1, 14155103176437284620u}, {2, 1493834775601310872u},  {3, 466010576017853066u},
        {4, 9706952560312598985u},  {5, 12770016259533236031u}, {6, 10246749758502870946u},
    };
    EXPECT_EQ(Digest(marks), expected.at(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomMarksTest, testing::Range(1u, 7u));

} // namespace
} // namespace pwk
