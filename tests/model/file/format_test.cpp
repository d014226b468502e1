/*
 * Loads hand-built files of the format versions 3 to 21 and checks what each brings into the
 * project. For FileVersion, SetUp loads the file of one version and the tests look at the result,
 * with expectations that switch at the version where a value changes. FileFormat holds the round
 * trips, in which saving, loading and saving again must give the same bytes, and two tests on how
 * old files are repaired.
 */
#include "model/file/file_fixture.h"

#include "model/link/sql_reference.h"
#include "support/model_invariants.h"
#include "support/random_editor.h"

namespace pwk {
namespace {

using namespace testing;
using File = HandmadeFile;

class FileVersion : public FileFixture, public WithParamInterface<int>
{
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can rely on a file that
    // loaded without a box.
    void SetUp() override
    {
        ASSERT_TRUE(Load(File(m_version)));
        ASSERT_THAT(m_host.boxes, IsEmpty());
    }

    const int m_version = GetParam();
};

// Range leaves out its end, so the last version is 21.
INSTANTIATE_TEST_SUITE_P(All, FileVersion, Range(3, 22));

TEST_P(FileVersion, LoadsTheProjectAndItsSystems)
{
    EXPECT_EQ(m_project->GetName(), m_version == 20 ? "Default" : "Shop");
    EXPECT_EQ(m_project->GetDescription(), m_version == 20 ? "" : "Prêts");
    EXPECT_EQ(m_project->GetFilePath(), m_path);
    EXPECT_FALSE(m_project->IsModified());
    // Loading lifts any version to 21 in memory, yet the line above shows that this does not count
    // as a change to be saved.
    EXPECT_EQ(m_project->GetFormatVersion(), 21);
    EXPECT_EQ(m_project->GetGenerateAccessor(), m_version >= 11);
    EXPECT_EQ(m_project->GetGenerateAttributeSerialize(), m_version < 11);
    EXPECT_EQ(m_project->GetGenerateAttributeInit(), m_version < 17);
    EXPECT_EQ(m_project->GetHeaderPostText(), m_version >= 5 ? "header after" : "");
    EXPECT_EQ(m_project->GetGenerateType(), CMMOMT::CodeGenerationKind::VisualCpp);
    EXPECT_EQ(m_project->GetAskedChecks().ToWord(), 0x80800009);
    EXPECT_EQ(m_project->GetRepositoryServer(), m_version >= 4 ? "server" : "");
    EXPECT_EQ(m_project->GetRtfBaseFileName(), m_version >= 14 ? "base.rtf" : "");
    const TypeList& types = m_project->GetTypeList();
    EXPECT_THAT(std::vector(types.begin(), types.end()), ElementsAre("int", "Shape"));

    EXPECT_THAT(NamesOf(m_static->GetSystemList()), ElementsAre(m_version < 12 ? "Default_Static" : "Old", "Main"));
    EXPECT_EQ(m_dynamic->GetDefaultSystem()->GetName(), m_version < 12 ? "Default_Dynamic" : "States");
    EXPECT_EQ(Find<CMMSystem>(File::Main)->GetLinkedObject2(), Find<CMMClassAssociation>(File::Near));
    // The new id has to lie above those in the file, or it could clash with a loaded element. This
    // comes after the check of IsModified because it edits the project.
    EXPECT_GT(m_static->CreateClass("")->GetId(), File::LastId);

    const auto messages = TakeMessages();
    // Times(0) demands that the message is absent, so version 21 must load without any talk of an
    // upgrade.
    EXPECT_THAT(messages, Contains(Msg::UpgradingFormat).Times(m_version < 21 ? 1 : 0));
    EXPECT_THAT(messages, Contains(Msg::OldNameInProject).Times(m_version < 21 ? 1 : 0));
    EXPECT_THAT(messages, IsSupersetOf({Msg::Loading, Msg::LoadedClasses, Msg::LoadedMembers, Msg::LoadComplete}));
}

TEST_P(FileVersion, LoadsClassesMembersAndTheirLinks)
{
    const CMMClass* shape = m_static->FindClassByName("Shape");
    ASSERT_TRUE(shape);
    EXPECT_THAT(NamesOf(shape->GetConstraintList()), ElementsAre("{convex}"));
    EXPECT_EQ(shape->GetGraphicInfo2(Find<CMMSystem>(File::Main)), "label");
    EXPECT_EQ(shape->GetCreatedTime() == File::kCreated, m_version >= 4);
    EXPECT_EQ(shape->GetDefaultAttributeDump(), m_version < 12);
    EXPECT_EQ(shape->GetSourceFilePath(), "s.cpp");
    EXPECT_EQ(shape->GetCurrentOperation(), Find<CMMClassOperation>(File::Draw));
    if (m_version >= 6)
    {
        EXPECT_EQ(shape->FindSelfGeneratedKind(Find<CMMClassOperation>(File::Constructor)), SelfGenerated::Constructor);
    }

    const CMMClassAttribut* id = shape->FindAttributeByName("id");
    EXPECT_EQ(id->GetDefaultValue(), "7");
    EXPECT_EQ(id->GetAccess(), Access::Private);
    EXPECT_EQ(id->GetGenerateSerialize(), m_version < 12);
    const CMMClassOperation* draw = shape->FindOperationByName("Draw");
    EXPECT_TRUE(draw->IsVirtual() && draw->IsConst() && !draw->IsAbstract());
    EXPECT_EQ(draw->GetStoredBodyCode(), "body\r\n");

    // Fatal, and followed by a return, because the values below come from links that a version 3
    // file does not have.
    ASSERT_EQ(m_project->HasRepositoryLinks(), m_version >= 4);
    if (m_version < 4)
        return;
    EXPECT_EQ(std::tuple(id->GetColumnId(), id->GetTableId(), id->GetDatabaseId(), id->GetLinkOption()),
              std::tuple(31, 32, 33, 34));
    EXPECT_EQ(id->GetTableName() + "." + id->GetColumnName() + ":" + id->GetColumnType(), "Table.Linked:DBINT");
    EXPECT_EQ(id->GetColumnLink()->GetKeyDevDat(), m_version >= 15 ? CDBDATETIM4(3, 4) : CDBDATETIM4());
    EXPECT_EQ(draw->GetDatabaseName() + "." + draw->GetProcedureName(), "Sales.Linked");
    EXPECT_EQ(draw->GetProcedureLink()->GetParameterNames(), m_version >= 9 ? " @Id" : "");
}

TEST_P(FileVersion, LoadsAssociationsStatesAndEvents)
{
    EXPECT_THAT(NamesOf(Find<CMMClass>(File::Circle)->CollectAllAncestors()), ElementsAre("Shape"));
    EXPECT_THAT(NamesOf(Find<CMMClass>(File::Shape)->GetRoleList()), ElementsAre("role134", "role139"));
    const auto* near = m_static->FindAssociationByName("Near");
    EXPECT_THAT(NamesOf(near->GetOwnRoles()), ElementsAre("role137", "role139"));
    // Subset is attached to Near, so its role131 is in Near's full role list but is not one of
    // Near's own two roles.
    EXPECT_THAT(NamesOf(near->GetRoleList()), ElementsAre("role137", "role139", "role131"));
    EXPECT_THAT(NamesOf(m_static->FindAssociationByName("Subset")->GetOwnRoles()), ElementsAre("role131", "role132"));
    EXPECT_EQ(near->GetFirstRole()->FindQualifierByName("key")->GetType(), "long");

    ASSERT_EQ(m_dynamic->GetStateCount(), m_version >= 13 ? 2U : 0U);
    if (m_version < 13)
        return;
    EXPECT_THAT(m_dynamic->FindState(File::Busy)->GetIncomingEvents(), ElementsAre(Pair(File::Event, "incoming")));
    ASSERT_THAT(NamesOf(m_dynamic->GetEventsOfState(File::Busy)), ElementsAre("Draw"));
    EXPECT_EQ(m_dynamic->FindEvent(File::Event)->GetGuard(), "guard");
    EXPECT_EQ(m_dynamic->FindEvent(File::Event)->PeekLinkedOperation() != nullptr, m_version >= 18);
}

using FileFormat = FileFixture;

TEST_F(FileFormat, WritesEveryKindOfRecordAsOtherProgramsDo)
{
    const File file(21, m_path);
    // The extra bytes after the last record are neither an error nor part of what is saved.
    ASSERT_TRUE(Load(file.Bytes() + "trailing bytes"));
    EXPECT_EQ(SavedBytes(), file.Bytes());
}

TEST_F(FileFormat, ALargeProjectWithAnyCharactersComesBackTheSame)
{
    m_project->SetDescription("Prêts, 20 €, 図書館");
    EnterNewSystem(m_static, "Main");
    CMMClass* previous = m_static->CreateClass("");
    for (int i = 1; i < 2000; ++i)
    {
        CMMClass* next = m_static->CreateClass("");
        for (int member = 0; member < 4; ++member)
            next->NewAttribute();
        // The exchange hands over the old class and moves previous on to next, so the 2000 classes
        // form a chain of 1999 associations.
        m_static->CreateOrderedAssociation("", AssociationKind::NLink, std::exchange(previous, next), next);
    }
    // Its roles stand so late in the file that they are referred to by long numbers.
    const auto& associations = m_static->GetAssociationList();
    ASSERT_TRUE(
        m_static->CreateAssociation("", AssociationKind::ConstraintLink, associations.Last(), associations.At(1990)));
    // Edits count this down. It goes back to the full interval before saving, so that the bytes
    // taken as reference do not depend on how many edits went before.
    m_project->SetAutosaveCountdown(m_project->GetAutosaveInterval());

    const std::string saved = SavedBytes();
    ASSERT_TRUE(Load(saved));
    EXPECT_EQ(m_static->GetClassList().size(), 2000U);
    EXPECT_EQ(m_project->GetDescription(), "Prêts, 20 €, 図書館");
    // EXPECT_EQ would print the contents of both files on a failure.
    EXPECT_TRUE(SavedBytes() == saved);
}

TEST_F(FileFormat, RandomEditsSurviveSavingAndLoading)
{
    RandomEditor editor(7, {m_project, NewProject()});
    for (int round = 0; round < 100 && !HasFailure(); ++round)
    {
        SCOPED_TRACE(round);
        editor.Edit(60);
        m_project->SetAutosaveCountdown(m_project->GetAutosaveInterval());
        const std::string saved = SavedBytes();
        // The next round edits the project as loaded here, so a loss in one round is carried into
        // the later ones.
        ASSERT_TRUE(Load(saved));
        EXPECT_THAT(m_host.boxes, IsEmpty());
        EXPECT_EQ(FindInconsistency(m_project), "");
        EXPECT_TRUE(SavedBytes() == saved);
    }
}

TEST_F(FileFormat, OnlyImpossibleTimesOfOldFilesAreRepaired)
{
    // Circle claims to be created one unit after its last change and is set back to that change.
    // The modified time of id must end up no later than now. Shape has a possible time and keeps
    // it.
    ASSERT_TRUE(Load(File(13).Patch("Circle created", File::kModified + 1).Patch("id modified", 0xF0000000)));
    EXPECT_EQ(Find<CMMClass>(File::Shape)->GetCreatedTime(), File::kCreated);
    EXPECT_EQ(Find<CMMClass>(File::Circle)->GetCreatedTime(), File::kModified);
    EXPECT_LE(Find<CMMClassAttribut>(File::IdAttribute)->GetModifiedTime(), Now());
}

TEST_F(FileFormat, AnOldSystemNamedDefaultGoesOnlyFromAModelWithoutClasses)
{
    std::string bytes = File(19).Bytes();
    // A name is stored as a length byte and its characters, so the 5 bytes of Main give way to the
    // 8 of Default. The 7 is written in octal because a hex escape would take the D, e and f that
    // follow as further digits.
    ASSERT_TRUE(Load(bytes.replace(bytes.find("\x04Main"), 5, "\007Default")));
    // The static model has classes here, so the system stays in spite of its name.
    EXPECT_THAT(NamesOf(m_static->GetSystemList()), ElementsAre("Old", "Default"));
}

} // namespace
} // namespace pwk
