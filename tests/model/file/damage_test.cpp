/*
 * Hands the loader project files that are wrong in a known way: a byte changed, the end cut off,
 * or a labelled number replaced. Either the load is refused and leaves a project without classes,
 * or it succeeds, with lost parts mended, and the project can be checked, saved and loaded again.
 * Boxes and messages belong to the latest load, so expectations on them have to follow it
 * directly.
 */
#include "model/file/file_fixture.h"
#include "model/static/role.h"

#include <functional>
#include <vector>

namespace pwk {
namespace {

using namespace testing;
using File = HandmadeFile;

class DamagedFile : public FileFixture
{
protected:
    // Call straight after a failed Load, which has cleared the boxes of earlier steps. A refusal
    // shows exactly one box, reports LoadFailed and leaves no class and a single system in each
    // model.
    void ExpectRefusal(const std::string& prompt)
    {
        EXPECT_THAT(m_host.boxes, ElementsAre(HasSubstr(prompt)));
        EXPECT_THAT(TakeMessages(), Contains(Msg::LoadFailed));
        EXPECT_TRUE(m_static->GetClassList().empty());
        for (const CMMOMTModel* model : m_project->GetModels())
            EXPECT_EQ(model->GetSystemList().size(), 1U);
    }

    /// What has loaded can be checked and saved, and is then a sound file.
    void ExpectSoundOrRefused(const std::string& bytes)
    {
        // An empty prompt is part of any text, so here the number of boxes counts, not their
        // wording.
        if (!Load(bytes))
            return ExpectRefusal("");
        m_project->Check(checkEverything.Without(checkRepository));
        ASSERT_TRUE(m_project->SaveMetaData(m_path));
        ASSERT_TRUE(Load(ReadFile(m_path)));
        // The first load may show boxes for what it mended. Load clears them, so this looks at the
        // second load alone: a file once saved needs no more mending.
        EXPECT_THAT(m_host.boxes, IsEmpty());
    }
};

class DamagedEverywhere : public DamagedFile, public WithParamInterface<std::tuple<int, int>>
{
};

// Two versions times three masks make six runs. The masks flip the lowest bit, the next one, or
// the whole byte: 0x15 becomes 0x14, 0x17 or 0xEA.
INSTANTIATE_TEST_SUITE_P(VersionAndBits, DamagedEverywhere, Combine(Values(6, 21), Values(0x01, 0x02, 0xFF)));

TEST_P(DamagedEverywhere, LoadsSoundlyOrIsRefused)
{
    const auto [version, bits] = GetParam();
    const std::string whole = File(version).Bytes();
    for (std::size_t offset = 0; offset < whole.size() && !HasFailure(); ++offset)
    {
        SCOPED_TRACE(offset);
        std::string bytes = whole;
        bytes[offset] = static_cast<char>(bytes[offset] ^ bits);
        ExpectSoundOrRefused(bytes);
    }
}

TEST_F(DamagedFile, CutAnywhereIsRefused)
{
    const std::string whole = File(21).Bytes();
    // Runs from the empty file to one byte short of the whole, so even a missing last byte must be
    // noticed.
    for (std::size_t size = 0; size < whole.size() && !HasFailure(); ++size)
    {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Load(whole.substr(0, size)));
        ExpectRefusal(m_path);
    }
}

TEST_F(DamagedFile, ImpossibleStructuresAreAnInvalidFormat)
{
    constexpr std::uint32_t systemClassTag = 0x8001;
    constexpr std::uint32_t firstSystem = 2;
    const std::pair<const char*, std::uint32_t> cases[] = {
        {"version", 2},
        {"CMMClass schema", 4},
        {"Circle context tag", 0},
        {"Circle context tag", systemClassTag},
        {"Busy tag", systemClassTag},
        {"earlier role", firstSystem},
        {"sub-state", File::Idle},
    };
    for (const auto& [label, value] : cases)
    {
        SCOPED_TRACE(label);
        EXPECT_FALSE(Load(File(21).Patch(label, value)));
        ExpectRefusal("is damaged, or is not");
    }

    // The role that ends at the inheritance, listed by Near as well.
    File ownedTwice(21);
    // Get reads the value before Patch writes it, so two places now name the same role.
    EXPECT_FALSE(Load(ownedTwice.Patch("last earlier role", ownedTwice.Get("earlier role"))));
    ExpectRefusal("is damaged, or is not");
}

TEST_F(DamagedFile, ALaterVersionIsRefusedAsSuch)
{
    // 22 is one above the version that a loaded project reports. It gets a text of its own, while
    // version 2 above counts as damage.
    EXPECT_FALSE(Load(File(21).Patch("version", 22)));
    ExpectRefusal("Plenwick too old.");
}

TEST_F(DamagedFile, LostReferencesAreToldAndMended)
{
    // The numbers 901 to 903 are expected to match no element. Other patches name an existing
    // element in the wrong place: an attribute as constructor, a class as association, and Main, a
    // system of the static model, for a state. Load still returns true.
    ASSERT_TRUE(Load(File(21)
                         .Patch("Circle system", 0)
                         .Patch("Shape constructor", File::IdAttribute)
                         .Patch("id class", 901)
                         .Patch("role137 association", File::Shape)
                         .Patch("key role", 902)
                         .Patch("Idle system", File::Main)
                         .Patch("target", 903)));

    // Seven values are patched but six boxes expected, so not every patch raises its own. The
    // space after 902 keeps a longer number such as 9020 from matching.
    EXPECT_THAT(m_host.boxes, AllOf(SizeIs(6), Each(EndsWith(" is lost.")), Contains(HasSubstr("Object #: 902 "))));
    EXPECT_TRUE(Find<CMMClass>(File::Circle)->GetContextList().empty());
    EXPECT_TRUE(Find<CMMClass>(File::Shape)->GetSelfGeneratedState(SelfGenerated::Constructor).IsNone());
    EXPECT_EQ(Find<CMMClassAttribut>(File::IdAttribute)->GetClass()->GetName(), "Shape");
    // This one chain covers two repairs, the qualifier's way back to its role and role137's way
    // back to Near.
    EXPECT_EQ(Find<CMMClassQualifier>(File::Qualifier)->GetRole()->GetAssociation()->GetName(), "Near");
    EXPECT_THAT(m_dynamic->FindEvent(File::Event)->GetTargetStates(), IsEmpty());
}

TEST_F(DamagedFile, AnInheritanceDoesNotOutliveItsLostAncestor)
{
    // Losing one end takes the whole inheritance away. Subset, which an undamaged file also holds,
    // is gone from the list too.
    ASSERT_TRUE(Load(File(21).Patch("role134 class", 901)));
    EXPECT_THAT(NamesOf(m_static->GetAssociationList()), ElementsAre("Near"));
}

TEST_F(DamagedFile, TheFirstElementKeepsAnIdThatTwoClaim)
{
    // Busy claims the id of Idle and cannot keep it. The last id is at the 32-bit maximum, where
    // adding one would wrap around to 0, so simply counting on gives no usable id.
    ASSERT_TRUE(Load(File(21).Patch("Busy id", File::Idle).Patch("sub-state", 0).Patch("last id", 0xFFFFFFFF)));
    EXPECT_THAT(m_host.boxes, ElementsAre(HasSubstr("the same object twice, (key value #: 150 )")));
    EXPECT_EQ(m_dynamic->FindState(File::Idle)->GetName(), "Idle");
    EXPECT_THAT(NamesOf(m_dynamic->GetStates()), UnorderedElementsAre("Idle", "Busy"));
}

TEST_F(DamagedFile, ASwitchKeepsItsNumberAndIsOnAsItsRuleSays)
{
    // Looked up on each call, because the loop below loads a new file for every case and a pointer
    // taken earlier would refer to the previous content.
    const auto shape = [this] { return Find<CMMClass>(File::Shape); };
    const auto id = [this] { return Find<CMMClassAttribut>(File::IdAttribute); };
    const auto op = [this](ObjectId which) { return Find<CMMClassOperation>(which); };
    const auto role = [this] { return Find<CMMClassRole>(File::PartRole); };
    struct Case
    {
        std::vector<const char*> labels;
        std::function<bool()> isOn;
        bool on;
    };
    const Case cases[] = {
        // The generation switches and the defaults count only 1 as on.
        {{"accessor default"}, [&] { return m_project->GetGenerateAccessor(); }, false},
        {{"initialisation default"}, [&] { return m_project->GetGenerateAttributeInit(); }, false},
        {{"ask before generating"}, [&] { return m_project->GetAskBeforeGenerate(); }, false},
        {{"Shape accessors"}, [&] { return shape()->GetDefaultGenerateAccessors(); }, false},
        {{"Shape initialisation"}, [&] { return shape()->GetDefaultAttributeInit(); }, false},
        {{"id dump"}, [&] { return id()->GetGenerateDump(); }, false},
        {{"id initialisation"}, [&] { return id()->GetGenerateInitialisation(); }, false},
        // The marks and flags count anything but 0.
        {{"shadowing"}, [&] { return m_project->GetAllowInheritShadowing(); }, true},
        {{"inline global"}, [&] { return m_project->GetGenInlineGlobal(); }, true},
        {{"inline operations"}, [&] { return m_project->GetGenInlineOperation(); }, true},
        {{"back pointer default"}, [&] { return m_project->GetGenerateBackPointer(); }, true},
        {{"error flag"}, [&] { return m_project->HasErrors(); }, true},
        {{"Shape derived"}, [&] { return shape()->GetDerived(); }, true},
        {{"Shape aggregation"}, [&] { return shape()->GetAggregation(); }, true},
        {{"Shape back pointer"}, [&] { return shape()->GetGenerateBackPointer(); }, true},
        {{"Shape default inline"}, [&] { return shape()->GetDefaultInline(); }, true},
        {{"id derived"}, [&] { return id()->IsDerived(); }, true},
        {{"id static"}, [&] { return id()->IsStatic(); }, true},
        {{"Shape static", "Shape static again"}, [&] { return op(File::Constructor)->IsStatic(); }, true},
        {{"Draw generated"}, [&] { return op(File::Draw)->GetReservedWord(); }, true},
        {{"Draw inline"}, [&] { return op(File::Draw)->IsInline(); }, true},
        {{"Draw macro"}, [&] { return op(File::Draw)->IsMacro(); }, true},
        {{"Draw const"}, [&] { return op(File::Draw)->IsConst(); }, true},
        {{"role139 class mark"}, [&] { return role()->IsAssociationClassRole(); }, true},
    };
    for (const auto& [labels, isOn, on] : cases)
    {
        SCOPED_TRACE(labels.front());
        File file(21, m_path);
        for (const char* label : labels)
            file.Patch(label, 2);
        ASSERT_TRUE(Load(file));
        EXPECT_EQ(isOn(), on);
        // The getter has reduced 2 to on or off, but the number itself must come back: writing 0
        // or 1 instead would make the bytes differ.
        EXPECT_EQ(SavedBytes(), file.Bytes());
    }
}

TEST_F(DamagedFile, AnInitialisationSwitchOfTwoReportsNeitherMissingNorUnusedDefault)
{
    ASSERT_TRUE(Load(File(21, m_path).Patch("id initialisation", 2)));
    const CheckFlags checks = checkEverything.Without(checkRepository);
    // The attribute has a default value, which only 0 leaves unused.
    m_project->Check(checks);
    EXPECT_THAT(TakeMessages(), AllOf(Not(Contains(Msg::NoDefaultValue)), Not(Contains(Msg::DefaultValueUnused))));
    // Switching it off while the default value stays must bring the message, which shows that the
    // silence above came from the 2 and not from a check that never reports.
    Find<CMMClassAttribut>(File::IdAttribute)->SetGenerateInitialisation(false);
    m_project->Check(checks);
    EXPECT_THAT(TakeMessages(), Contains(Msg::DefaultValueUnused));
}

// The project's default reaches a new class, and a class's default a new attribute, as the number it is.
TEST_F(DamagedFile, ANewMemberTakesADefaultOfTwoAsTwo)
{
    ASSERT_TRUE(Load(File(21, m_path).Patch("initialisation default", 2).Patch("Shape initialisation", 2)));
    // Shape takes its class default from the file, Fresh takes the project's, so both ways of
    // passing on the 2 are covered.
    for (CMMClass* cls : {Find<CMMClass>(File::Shape), m_static->CreateClass("Fresh")})
    {
        SCOPED_TRACE(cls->GetName());
        EXPECT_FALSE(cls->GetDefaultAttributeInit());
        CMMClassAttribut* attribute = cls->CreateAttribute("size");
        EXPECT_FALSE(attribute->GetGenerateInitialisation());
        TakeMessages();
        // 1 would miss the default value, 0 would not use it.
        attribute->Check(checkAttributes | checkCodeRules);
        attribute->SetDefaultValue("5");
        attribute->Check(checkAttributes | checkCodeRules);
        EXPECT_THAT(TakeMessages(), AllOf(Not(Contains(Msg::NoDefaultValue)), Not(Contains(Msg::DefaultValueUnused))));
    }
}

TEST_F(DamagedFile, ANegativeMessageListLengthKeepsNoMessages)
{
    for (const int version : {20, 21})
    {
        // 0xFFFFFFFF read as a signed 32-bit number is -1; it must end up as 0.
        ASSERT_TRUE(Load(File(version).Patch("message list length", 0xFFFFFFFF))) << version;
        EXPECT_EQ(m_project->GetMessageListLength(), 0);
        m_project->ReportMessage(Msg::CheckStart, m_project, nullptr);
        EXPECT_THAT(m_project->GetMessageList(), IsEmpty());
    }
}

TEST_F(DamagedFile, AnInheritanceCycleLoadsAndNoWalkLoopsOnIt)
{
    // Circle already descends from Shape. With kind 4, Near makes Circle an ancestor of Shape as
    // well, which closes the cycle.
    ExpectSoundOrRefused(File(21).Patch("Near kind", 4).Bytes());
    CMMClass* shape = Find<CMMClass>(File::Shape);
    EXPECT_THAT(NamesOf(shape->CollectAllAncestors()), Contains("Circle"));
    // Adding a member and deleting the class have no expectation of their own: what counts is that
    // both return.
    shape->CreateAttribute("more");
    m_static->DeleteClass(shape);
}

} // namespace
} // namespace pwk
