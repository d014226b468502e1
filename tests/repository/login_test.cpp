#include "model/link/date_record.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "repository/db_library.h"
#include "repository/repository_pool.h"
#include "support/repository_fixture.h"
#include "support/stored_rows.h"

#include <filesystem>
#include <future>

namespace pwk {
namespace {

using namespace testing;

using Login = RepositoryFixture;
PWK_ON_BOTH_ENGINES(Login);

TEST_P(Login, AWrongPasswordOrUserIsRefusedAndTheRightOneConnects)
{
    const auto [server, user, password] = m_repository.GetWriter();
    m_host.logins = {{server, user, "wrong"}, {server, user, ""}, {server, "sa", ""}, {server, user, password}};

    CPwkDbConnect* db = GetProjectConnection(m_project);
    ASSERT_TRUE(db);
    EXPECT_THAT(m_host.boxes, AllOf(SizeIs(3), Each("Open connection to server failed")));
    EXPECT_EQ(db->GetRepositoryStatus(), CPwkDbConnect::Status::VersionRead);
    EXPECT_EQ(GetProjectConnection(m_project), db);
    EXPECT_EQ(m_host.loginPrompts, 1);
    EXPECT_EQ(Profile::Application().GetText("Preference Setting", "Server name"), server);
    EXPECT_EQ(Profile::Application().GetText("Preference Setting", "User Name"), user);
    EXPECT_EQ(DescribeDbLibrary().value().path, DefaultDbLibraryPath());
}

TEST_P(Login, OnlyTheAskingProjectGetsTheSlotAndOnlyOnSuccess)
{
    const CMMOMT* current = NewProject();
    m_host.logins = {{m_repository.GetWriter().server, "nobody", "wrong"}};
    EXPECT_FALSE(GetProjectConnection(m_project));
    EXPECT_EQ(m_project->GetConnectionIndex(), -1);
    EXPECT_EQ(m_project->GetRepositoryUser(), "");
    EXPECT_EQ(m_workspace->GetDbLink().CountOpen(), 0);

    const auto reader = m_repository.AddUser("bob", false);
    Connect(m_project, reader);
    EXPECT_EQ(m_project->GetConnectionIndex(), 0);
    EXPECT_EQ(m_project->GetRepositoryUser(), reader.user);
    EXPECT_EQ(m_project->GetRepositoryPassword(), reader.password);
    EXPECT_EQ(m_project->GetUserRights()->GetGrantType(), 0);
    EXPECT_EQ(current->GetConnectionIndex(), -1);
    EXPECT_EQ(current->GetRepositoryServer(), "");
}

TEST_P(Login, ARepositoryThatIsNotSetUpIsReportedAndNotCreated)
{
    const TestRepository missing(GetParam(), TestRepository::State::Missing);
    m_host.logins = {missing.GetWriter()};

    EXPECT_FALSE(GetProjectConnection(m_project));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::RepositoryNotInstalled, Msg::ServerError, Msg::RepositoryAccessError));
    EXPECT_EQ(m_project->GetConnectionIndex(), -1);
    EXPECT_FALSE(FileExists(missing.GetServer().file));
}

TEST_P(Login, SevenProjectsFillThePoolAndClosingFreesASlot)
{
    std::vector<CMMOMT*> projects;
    for (int slot = 0; slot < 7; ++slot)
        Connect(projects.emplace_back(NewProject()), m_repository.GetWriter());
    m_root.SetCurrentProject(m_project);
    EXPECT_FALSE(GetProjectConnection(m_project));
    EXPECT_EQ(m_host.loginPrompts, 7);

    CloseRepositoryConnection(projects[4]);
    const auto [server, user, password] = m_repository.GetWriter();
    EXPECT_THAT(TakeMessageTexts(),
                ElementsAre("Server Message: 'Host message: <<< Connection close (" + user + "@" + server + ")'"));
    m_root.RemoveProject(projects[2]);
    Connect();
    EXPECT_EQ(m_project->GetConnectionIndex(), 2);
}

TEST_P(Login, ThePasswordIsInNoTraceAndNoFile)
{
    Profile::Application().SetInt("Debug", "Display Info", 1);
    Profile::Application().SetInt("Debug", "Display SQL", 1);
    m_workspace->SetMessageLogPath("messages.log");
    Connect();

    EXPECT_THAT(TakeMessageTexts(), IsSupersetOf({"dbcallrequest select db_name()", "dbendrequest",
                                                  "dbcallproc SVMM..GetMMVersion,@Version", "endproc"}));
    EXPECT_THAT(ReadFile("messages.log"), HasSubstr("GetUsrId"));
    for (const auto& entry : std::filesystem::recursive_directory_iterator("."))
    {
        const std::string content = entry.is_regular_file() ? ReadFile(entry.path()) : "";
        EXPECT_EQ(content.find("cret"), content.npos) << entry;
    }
}

TEST_P(Login, DisplaySqlTakesEffectAtTheNextRequestWhoeverChangesPwkIni)
{
    Profile::Application().SetInt("Debug", "Display Info", 1);
    CPwkDbConnect& db = Connect();
    TakeMessages();
    const std::string path = JoinPath(SettingsFolder(), "pwk.ini");
    const std::string before = ReadFile(path);
    const auto request = [&] {
        EXPECT_TRUE(db.SelectColumn<std::string>("select TabNam from SVMM..Tab"));
        return TakeMessageTexts();
    };

    // Another program rewrites the file, or the program itself changes the key.
    WriteFile(path, before + "[Debug]\nDisplay SQL=1\n");
    EXPECT_THAT(request(), ElementsAre("dbcallrequest select TabNam from SVMM..Tab", "dbendrequest"));
    WriteFile(path, before + "[Debug]\nDisplay SQL=0\n");
    EXPECT_THAT(request(), IsEmpty());
    Profile::Application().SetInt("Debug", "Display SQL", 1);
    EXPECT_THAT(request(), SizeIs(2));
    Profile::Application().SetInt("Debug", "Display SQL", 0);
    EXPECT_THAT(request(), IsEmpty());
}

TEST_P(Login, AServerOfSvIniIsListedAndReachedByItsUtf8Name)
{
    m_repository.ListAgainAs("Zürich");
    CPwkDbConnect& db =
        Connect(m_project, {"Zürich", m_repository.GetWriter().user, m_repository.GetWriter().password});
    EXPECT_THAT(db.ListServers(), ElementsAre("local", m_repository.GetWriter().server, "Zürich"));
    EXPECT_EQ(m_project->GetRepositoryServer(), "Zürich");
}

TEST_P(Login, TheServerTellsItsUsersDatabaseAndDate)
{
    CPwkDbConnect& db = Connect();
    EXPECT_THAT(db.ListServers(), ElementsAre("local", m_repository.GetWriter().server));
    EXPECT_THAT(db.ListUsers(), ElementsAre("dbo", m_repository.GetWriter().user));
    EXPECT_THAT(db.ListDatabases(), ElementsAre("SVMM"));
    EXPECT_EQ(db.GetServerKind(), 490);
    EXPECT_NEAR(db.GetServerDate().value(), std::time(nullptr), 120);
    EXPECT_TRUE(db.UseDatabase("SVMM"));
    EXPECT_FALSE(db.UseDatabase("Shop"));
    EXPECT_THAT(m_host.boxes, ElementsAre("ERROR:\nUnable to use database: 'Shop'"));

    CDBDATETIME date;
    date.Parse("%Y-%O-%D %H:%M:%S", "2104-03-01 17:05:09");
    EXPECT_EQ(date.Format("%Y-%O-%D %H:%M:%S Q%Q %A %W"), "2104-03-01 17:05:09 Q1 61 7");
}

TEST_P(Login, AStoppedServerGivesMessagesAndIsHandedOutUntilClosed)
{
    CPwkDbConnect& db = Connect();
    m_repository.StopServing();

    EXPECT_EQ(PutProject(db, "Shop"), 0);
    EXPECT_FALSE(db.Select<RepositoryKey>("select IdApp from SVMM..App"));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ServerError, Msg::ServerError));
    EXPECT_EQ(GetProjectConnection(m_project), &db);
}

TEST_P(Login, AServerThatDoesNotAnswerTimesOut)
{
    Profile::Shared().SetInt("Global", "time_out", 3);
    CPwkDbConnect& db = Connect();
    const dbclient::Transaction frozen(m_repository.Admin());

    EXPECT_EQ(PutProject(db, "Shop"), 0);
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ServerError));
}

using PostgresLogin = RepositoryFixture;
INSTANTIATE_TEST_SUITE_P(On, PostgresLogin, Values(DbEngine::Postgres), [](auto& info) { return NameOf(info.param); });

TEST_P(PostgresLogin, ARoleWithoutAUserRowIsUnknown)
{
    const auto& administrator = m_repository.GetAdministrator();
    TestRepository other(DbEngine::Postgres);
    for (const auto& [server, user, password] : {other.GetWriter(), {"", administrator.user, administrator.password}})
    {
        m_host.logins = {{m_repository.GetWriter().server, user, password}};
        EXPECT_FALSE(GetProjectConnection(m_project));
        EXPECT_THAT(std::exchange(m_host.boxes, {}), ElementsAre("Unknown SVMM user"));
        EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ServerError, Msg::RepositoryAccessError));
    }
}

TEST_P(PostgresLogin, AServerStoppedInMidCallGivesAMessage)
{
    CPwkDbConnect& db = Connect();
    auto blocker = OpenEngine(m_repository.GetServer(), m_repository.GetAdministrator(), dbclient::Purpose::Administer);
    blocker->BeginWrite();
    auto stopper = std::async(std::launch::async, [&] {
        while (m_repository.Admin()
                   .Run("select pg_terminate_backend(pid) from pg_stat_activity "
                        "where datname = current_database() and wait_event_type = 'Lock'")
                   .rows.empty())
            std::this_thread::yield();
    });

    EXPECT_EQ(PutProject(db, "Shop"), 0);
    stopper.get();
    EXPECT_THAT(TakeMessageTexts(), ElementsAre(AllOf(HasSubstr("SQL error: "), Not(HasSubstr("did not answer")))));
}

TEST_P(PostgresLogin, AReaderCannotWriteWithAnotherClientEither)
{
    const auto [server, user, password] = m_repository.AddUser("bob", false);
    const auto direct = OpenEngine(m_repository.GetServer(), {user, password}, dbclient::Purpose::Use);
    EXPECT_THAT(direct->Run("select IdCls from Cls").rows, IsEmpty());
    EXPECT_THROW(direct->Run("delete from Keys"), dbclient::Error);
    EXPECT_THROW(direct->Run("update Usr set OpeGrtTyp = 1"), dbclient::Error);
}

using LibraryBinding = ProjectFixture;

TEST_F(LibraryBinding, WithoutTheLibraryEditingWorksOn)
{
    m_workspace->GetDbLink().SetLibraryPath("./missing.so");

    EXPECT_FALSE(GetProjectConnection(m_project));
    EXPECT_THAT(TakeMessageTexts(), ElementsAre("Open file 'REDOR32.DLL': The file could not be found"));
    EXPECT_EQ(m_host.loginPrompts, 0);
    EXPECT_FALSE(DescribeDbLibrary());
    EXPECT_TRUE(m_static->CreateClass("Order")->CanModify());
}

TEST_F(LibraryBinding, AnotherLibraryIsRefused)
{
    EXPECT_EQ(BindDbcDll("libm.so.6"), -1);
    EXPECT_FALSE(DescribeDbLibrary());
    EXPECT_EQ(BindDbcDll(), 1000000);
}

using ServerTexts = ProjectFixture;

TEST_F(ServerTexts, GoToTheCurrentProjectButAnEmptyMessageAndThoseWithoutAProjectGoIntoABox)
{
    ReportDbMessage(*m_workspace, "SQL message: done");
    ReportDbError(*m_workspace, "SQL error: refused");
    ReportDbMessage(*m_workspace, "");
    EXPECT_THAT(TakeMessageTexts(),
                ElementsAre("Server Message: 'SQL message: done'", "Server Message: 'SQL error: refused'"));
    EXPECT_THAT(std::exchange(m_host.boxes, {}), ElementsAre(""));

    m_root.RemoveProject(m_project);
    ReportDbMessage(*m_workspace, "SQL message: done");
    ReportDbError(*m_workspace, "SQL error: refused");
    EXPECT_THAT(m_host.boxes, ElementsAre("SQL message: done", "SQL error: refused"));
}

} // namespace
} // namespace pwk
