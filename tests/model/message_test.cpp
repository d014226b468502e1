/*
 * Checks how message texts are built from the catalogue and how a project records messages, limits
 * their list and brings them to the user's notice. Messages enter through ReportMessage on a model
 * or a project and are read back from the project's list, while the fixture's host counts the
 * notices, raises and boxes that result. The last test uses two projects, because a message in one
 * may refer to an object of the other.
 */
#include "support/project_fixture.h"

namespace pwk {
namespace {

using namespace testing;

using MessageTest = ProjectFixture;

TEST(Catalogue, FormatsTextsAndNumbersAndCutsBetweenCharacters)
{
    EXPECT_EQ(GetCatalogue().size(), 204u);
    EXPECT_EQ(FormatMessage(Msg::LoadedMembers, std::size_t(3), -4), "...   create 3 attributes and -4 operations...");
    EXPECT_EQ(FormatMessage(Msg::Info, "100%s %n"), "100%s %n");
    // The catalogue has 204 entries, numbered 0 to 203, so 204 is the first number without a text.
    EXPECT_EQ(FormatMessage(Msg(204)), "");
    EXPECT_EQ(FormatMessage(Msg::CreatingClass), "Creating a new class '%s'");

    // In UTF-8 the euro sign takes three bytes, so this text has 1022 + 3 = 1025. A second sign
    // would make 1028; it has to vanish whole, as a cut inside it would leave a broken character.
    const std::string fits = std::string(1022, 'a') + "€";
    EXPECT_EQ(FormatMessage(Msg::Info, fits + "€"), fits);
}

TEST_F(MessageTest, AnUnknownNumberGivesABoxAndNoRecord)
{
    m_static->ReportMessage(Msg::Last, nullptr, nullptr);
    m_static->ReportMessage(Msg(204), nullptr, nullptr);
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("The last one - do not remove -"));
    EXPECT_THAT(m_host.boxes, ElementsAre("Cannot find message #"));
}

TEST_F(MessageTest, TheListKeepsTheNewest)
{
    CMMOMT* project = m_root.NewProject();
    project->ClearMessages();
    for (int number = 1; number <= 31; ++number)
    {
        // Looked at before each report, so the flag must still be clear after 30 messages. The
        // 31st pushes out "1". Contains compares whole texts, so "10" or "21" doesn't match.
        EXPECT_FALSE(project->GetMessageFlags().Has(MessageFlag::Dropped));
        project->ReportMessage(Msg::Info, nullptr, nullptr, std::to_string(number));
    }
    EXPECT_TRUE(project->GetMessageFlags().Has(MessageFlag::Added | MessageFlag::Dropped));
    EXPECT_THAT(MessageTexts(project), AllOf(SizeIs(30), Not(Contains("1"))));

    // The setter returns the old length and trims at once, keeping the newest two. A negative
    // length acts as zero: the next report leaves nothing in the list.
    EXPECT_EQ(project->SetMessageListLength(2), 30);
    EXPECT_THAT(MessageTexts(project), ElementsAre("30", "31"));
    project->SetMessageListLength(-5);
    project->ReportMessage(Msg::Last, nullptr, nullptr);
    EXPECT_THAT(MessageTexts(project), IsEmpty());
}

TEST_F(MessageTest, TheWindowIsRaisedForQuestionsAndForWhatPassesFilterAndThreshold)
{
    const struct
    {
        Msg number;
        std::uint32_t threshold, filter;
        bool raises;
    } cases[] = {
        {Msg::EmptyMetaData, 16, 0xff, false}, {Msg::NameRequired, 16, 0xff, true}, {Msg::EmptyMetaData, 8, 0xff, true},
        {Msg::NameRequired, 16, 0xef, false},  {Msg::AskRtfFile, 256, 0, true},
    };
    // EmptyMetaData raises the window at threshold 8 but not at 16. Filter 0xef lacks bit 0x10,
    // which is enough to hold NameRequired back, while the question AskRtfFile gets through even
    // with filter 0.
    for (const auto& [number, threshold, filter, raises] : cases)
    {
        m_project->SetErrorThreshold(threshold);
        m_project->SetMessageFilter(filter);
        m_host.messageNotices = m_host.messageRaises = 0;
        m_project->ReportMessage(number, nullptr, nullptr);
        m_workspace->ShowNewMessages();
        // Nothing new has arrived since the first call, so this one must add neither a notice nor
        // a raise.
        m_workspace->ShowNewMessages(true);
        EXPECT_EQ(m_host.messageNotices, 1);
        EXPECT_EQ(m_host.messageRaises, raises ? 1 : 0) << PrintToString(number);
    }
}

TEST_F(MessageTest, NothingIsRecordedDuringALoad)
{
    const StateGuard loading(m_project, ProjectState::Loading);
    m_project->ReportMessage(Msg::NameRequired, nullptr, nullptr);
    EXPECT_THAT(TakeMessages(), IsEmpty());
    EXPECT_TRUE(m_project->GetMessageFlags().IsEmpty());
}

TEST_F(MessageTest, AnElementThatDiesIsForgottenInEveryProject)
{
    CMMClass* own = m_static->CreateClass("Own");
    CMMOMT* other = NewProject();
    CMMClass* foreign = other->GetStaticModel()->CreateClass("Foreign");
    m_project->ReportMessage(Msg::Info, own, foreign, "both");
    m_project->ReportMessage(Msg::Info, other, nullptr, "project");
    const CMMMessage& both = m_project->GetMessageList().end()[-2];
    const CMMMessage& aboutProject = m_project->GetMessageList().back();
    EXPECT_EQ(both.GetObject2(), foreign);

    other->GetStaticModel()->DeleteClass(foreign);
    EXPECT_EQ(both.GetObject1(), own);
    EXPECT_FALSE(both.IsObject1Gone());
    EXPECT_EQ(both.GetObject2(), nullptr);
    // "Gone" tells an object that has died from one that was not given. Both read as null, but the
    // project message below was reported without a second object, so that one isn't gone.
    EXPECT_TRUE(both.IsObject2Gone());

    m_root.RemoveProject(other);
    EXPECT_TRUE(aboutProject.IsObject1Gone());
    EXPECT_FALSE(aboutProject.IsObject2Gone());
}

} // namespace
} // namespace pwk
