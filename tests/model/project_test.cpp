/*
 * Checks a project as a whole: its initial state, its settings, its modified and error state, its
 * backup countdown and its place among the open projects. Changes are mostly made through the
 * project or its static model, and the tests then look at what reached the project, its other
 * models and the host's notice counters. StateGuard puts the project into a state such as loading
 * for the length of a block, which alters what a change made there sets off.
 */
#include "model/use_case_model.h"
#include "support/project_fixture.h"

namespace pwk {
namespace {

using namespace testing;

using ProjectTest = ProjectFixture;

TEST_F(ProjectTest, StartsUnmodifiedWithThreeModelsAndTheirDefaultSystems)
{
    const CMMOMT* project = m_root.NewProject();
    EXPECT_FALSE(project->IsModified());
    EXPECT_THAT(MessageTexts(project), ElementsAre("Initializing MetaData: 'Default'... done."));
    EXPECT_THAT(NamesOf(project->GetModels()), ElementsAre("Default_Use_Case", "Default_Static", "Default_Dynamic"));
    EXPECT_THAT(project->GetTypeList(), SizeIs(12));

    // Numbers run on from the project's 100, with each model directly followed by its default
    // system: 101 and 102, 103 and 104, 105 and 106.
    ObjectId id = 100;
    EXPECT_EQ(project->GetId(), id);
    for (const CMMOMTModel* model : project->GetModels())
    {
        ASSERT_THAT(NamesOf(model->GetSystemList()), ElementsAre(model->GetName()));
        EXPECT_EQ(model->GetId(), ++id);
        EXPECT_EQ(model->GetCurrentSystem()->GetId(), ++id);
        EXPECT_EQ(model->GetCurrentSystem()->GetDescription(), "Default system of the " + model->GetTypeName());
    }
}

TEST_F(ProjectTest, ARenameMakesAnIdentifierAndForgetsTheFile)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "Project"}, {"my shop", "my_shop"}, {std::string(300, 'a'), std::string(255, 'a')}};
    for (const auto& [requested, stored] : cases)
    {
        // The path is set again for every case because the rename before it has cleared it.
        m_project->SetFilePath("/shop.omf");
        m_project->SetName(requested);
        EXPECT_EQ(m_project->GetName(), stored);
        EXPECT_EQ(m_project->GetFilePath(), "");
    }
}

TEST_F(ProjectTest, ADefaultTypeIsTrimmedAndRewrittenOnlyWhenItIsNotListed)
{
    // Blanks trim to nothing, and an empty type is ignored: void stays and the project isn't
    // marked as modified.
    EXPECT_EQ(m_project->SetDefaultReturnType(" \t"), "void");
    EXPECT_EQ(m_project->GetTypeOperation(), "void");
    EXPECT_FALSE(m_project->IsModified());

    // This type is listed, so the blank inside it survives and only the outer white space goes.
    // "my type" further down is not listed, so it is turned into an identifier and the change is
    // reported.
    m_project->SetDefaultAttributeType(" unsigned int\n");
    m_project->SetDefaultBaseClass(" CBase ");
    EXPECT_EQ(m_project->GetTypeAttribute(), "unsigned int");
    EXPECT_EQ(m_project->GetDefRootClass(), "CBase");
    EXPECT_THAT(TakeMessages(), IsEmpty());

    m_project->SetDefaultReturnType("my type");
    EXPECT_EQ(m_project->GetTypeOperation(), "my_type");
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::NameChangedBySyntax));
}

TEST_F(ProjectTest, ADefaultArgumentListNeedsBothParentheses)
{
    // The text must begin with "(" and end with ")", so a lone "(" and a trailing "const" both
    // fail. A refused text must not mark the project as modified.
    for (const char* refused : {"", "(", "int a)", "(int a", "(int a) const"})
        m_project->SetDefaultArgumentList(refused);
    EXPECT_FALSE(m_project->IsModified());
    EXPECT_EQ(m_project->SetDefaultArgumentList(" (int a) "), "( )");
    EXPECT_EQ(m_project->GetArgumentList(), "(int a)");
}

TEST(GenerationNames, MapBothWaysAndTolerateStrangers)
{
    using Kind = CMMOMT::CodeGenerationKind;
    // The way back isn't an exact inverse: the name of AnsiCpp reads as AnsiCppNoTemplate. Names
    // are compared with case, and a kind outside the known range yields a single blank, not an
    // empty string.
    EXPECT_EQ(ParseCodeGenerationName(GetCodeGenerationName(Kind::AnsiCpp)), Kind::AnsiCppNoTemplate);
    EXPECT_EQ(ParseCodeGenerationName("Visual C++"), Kind::VisualCpp);
    EXPECT_EQ(ParseCodeGenerationName("visual c++"), Kind::None);
    EXPECT_EQ(GetCodeGenerationName(Kind(6)), " ");
    EXPECT_EQ(GetCodeGenerationName(Kind(-1)), " ");
}

TEST_F(ProjectTest, OnlyTheUsersAcceptedChangesBringTheBackupNearer)
{
    m_project->SetAutosaveCountdown(2);
    m_static->SetModified(kRefreshOnly);
    EXPECT_FALSE(m_project->IsModified());
    m_static->SetModified(kLayoutChanged);
    EXPECT_TRUE(m_project->IsModified());
    // Changes made in any of these states are the program's own work and must leave the countdown
    // at 2. The layout change above didn't lower it either, though it did mark the project as
    // modified.
    for (const StateFlags state : {kGeneratingCode, StateFlags(ProjectState::Loading), StateFlags(ProjectState::Saving),
                                   StateFlags(ProjectState::Exchanging), StateFlags(ProjectState::ReadingLink)})
    {
        const StateGuard guard(m_project, state);
        m_static->SetModified();
    }
    EXPECT_EQ(m_project->GetAutosaveCountdown(), 2);

    // From a countdown of 2, the backup isn't due after this setting but is due after the next
    // change.
    m_project->SetRepositoryUser("ann");
    EXPECT_FALSE(m_project->IsBackupDue());
    m_static->SetModified();
    EXPECT_TRUE(m_project->IsBackupDue());
}

TEST_F(ProjectTest, ChangesDuringAGenerationAskForNoRefresh)
{
    // Starts without marks, so that whatever is found below comes from the change made during the
    // generation.
    m_project->ClearMarks();
    {
        const StateGuard generating(m_project, kGeneratingCode);
        m_static->SetModified();
    }
    EXPECT_TRUE(m_project->IsModified());
    // The call tests first and sets afterwards. It finds no mark, then leaves marks behind even on
    // the dynamic model, which nothing here has changed, so the second call returns true.
    EXPECT_FALSE(m_project->TestAndSetMarks());
    EXPECT_TRUE(m_dynamic->GetChangeFlags().Has(Modified::Refresh));
    EXPECT_TRUE(m_project->TestAndSetMarks());
}

TEST_F(ProjectTest, EachCheckStartsWithoutTheErrorsOfTheLast)
{
    m_project->Check(checkEmptyDescription);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::CheckStart, Msg::EmptyDescription, Msg::CheckComplete));
    EXPECT_TRUE(m_project->HasErrors());

    // An error left on a model must go too. The second check has no flags and so finds nothing,
    // and HasErrors would still be true if the old flag were kept.
    m_dynamic->SetErrorFlag(true);
    m_project->Check({});
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::CheckStart, Msg::CheckComplete));
    EXPECT_FALSE(m_project->HasErrors());
}

TEST_F(ProjectTest, ReInitializeEmptiesModelsAndTextsButKeepsPathOptionsAndIdCounter)
{
    m_static->CreateClass("Order");
    const ObjectId lastId = m_dynamic->CreateState("Open", CMMState::Kind::Simple)->GetId();
    m_project->SetFilePath("/shop.omf");
    m_project->SetGenerateAccessor(true);
    m_project->SetRepositoryPassword("secret");

    m_project->ReInitialize();
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ReInitializing));
    // The three model objects stay, so pointers to them remain usable, but their default systems
    // are gone.
    EXPECT_THAT(m_project->GetModels(), Each(Property(&CMMOMTModel::GetDefaultSystem, IsNull())));
    EXPECT_TRUE(m_static->GetClassList().empty());
    EXPECT_EQ(m_dynamic->GetStateCount(), 0u);
    EXPECT_THAT(m_project->GetTypeList(), SizeIs(12));
    // Joining the three texts tests in one step that each of them is empty.
    EXPECT_EQ(m_project->GetName() + m_project->GetArgumentList() + m_project->GetRepositoryPassword(), "");
    EXPECT_EQ(m_project->GetFilePath(), "/shop.omf");
    EXPECT_TRUE(m_project->GetGenerateAccessor());
    // The counter goes on from where it was, so a new object can't get a number that was given out
    // before the project was emptied.
    EXPECT_GT(m_project->NewObjectId(), lastId);
}

TEST_F(ProjectTest, RemovingAnyProjectMakesTheFirstOneCurrent)
{
    CMMOMT* second = NewProject();
    CMMOMT* third = NewProject();
    third->SetRepositoryKey(7);
    EXPECT_EQ(m_root.GetCurrentProject(), third);
    EXPECT_EQ(m_root.FindProjectByRepositoryKey(7), third);

    // Creating projects may already have raised notices, so the count starts afresh. Removing the
    // second, which isn't current, still makes the first one current and gives one notice; the
    // null pointer adds none.
    m_host.projectNotices = 0;
    m_root.RemoveProject(second);
    m_root.RemoveProject(nullptr);
    EXPECT_EQ(m_root.GetCurrentProject(), m_project);
    EXPECT_EQ(m_host.projectNotices, 1);

    m_root.CloseAllProjects();
    EXPECT_EQ(m_root.GetCurrentProject(), nullptr);
    EXPECT_TRUE(m_root.GetProjectList().empty());
}

TEST_F(ProjectTest, TheWindowsHearOfSystemsOnlyWhileTheProjectIsWhole)
{
    // Systems come and go here while a project is built, emptied and removed, and none of that may
    // reach the windows. The system entered in the complete project is the one notice counted.
    CMMOMT* project = NewProject();
    project->ReInitialize();
    m_root.RemoveProject(project);
    EXPECT_EQ(m_host.systemNotices, 0);
    EnterNewSystem(m_static, "Sales");
    EXPECT_EQ(m_host.systemNotices, 1);
}

} // namespace
} // namespace pwk
