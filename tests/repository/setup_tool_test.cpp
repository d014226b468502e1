/*
 * Runs the programs as a user would, through the shell, and checks their exit status, what they
 * print and the rows that they leave behind. RunTool and RunApart start a program with its streams
 * tied to files and fold the result into one string. SetupTool adds the server and the
 * administrator's login to the command and works on both engines; its PostgreSQL tests look at
 * rights between users, some on a server started for the test. The last tests need no fixture and
 * cover the local file, the command line and the parser of catalogues.
 */
#include "harness/sandbox.h"
#include "model/link/sql_reference.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"
#include "platform/dbclient/server/catalogue.h"
#include "support/repository_fixture.h"

#include <fmt/core.h>

#include <unistd.h>

#include <filesystem>

namespace pwk {
namespace {

using namespace testing;

/// The exit status, a colon, and all that the tool printed.
std::string RunTool(const std::string& arguments, const std::string& input = {})
{
    // The input goes through a file, so passwords and names in it need no quoting. The arguments
    // do pass through the shell, and callers quote what needs it.
    WriteFile("input", input);
    const int status = std::system(
        fmt::format("'{}' {} <input >output 2>&1", JoinPath(ProgramFolder(), "pwk-repo"), arguments).c_str());
    return fmt::format("{}: {}", WEXITSTATUS(status), ReadFile("output"));
}

// Runs commands against a repository of the test, on either engine. A command may be tried on the
// fixture's m_repository, which is already set up, or on a fresh one whose repository is still
// missing.
class SetupTool : public RepositoryFixture
{
protected:
    static std::string RunOn(const TestRepository& repository, const std::string& command,
                             const std::string& input = {})
    {
        return RunOn(repository, repository.GetServer().name, command, input);
    }

    /// The same with the server named as the user chose.
    static std::string RunOn(const TestRepository& repository, const std::string& server, const std::string& command,
                             const std::string& input)
    {
        const dbclient::Login& admin = repository.GetAdministrator();
        const std::string arguments = "--server '" + server + "' " + command;
        // Without an administrator's name no login option is passed and the input goes in as it
        // is. Otherwise the password becomes the first line of the input, ahead of what the
        // command itself asks for.
        return admin.user.empty() ? RunTool(arguments, input)
                                  : RunTool("--admin " + admin.user + " " + arguments, admin.password + "\n" + input);
    }

    /// The column's id, its type and the date of its table.
    std::tuple<RepositoryKey, std::string, CDBDATETIM4> Column(const char* table, const char* column)
    {
        // Reads Dtp twice: dt is the column's own type and ds the system type behind it, whose
        // name is returned. The date comes from the key row of the table, not of the column. A
        // failed select or a missing column throws here.
        return Connect()
            .Select<RepositoryKey, std::string, CDBDATETIM4>(fmt::format(
                "select C.IdCol, ds.DtpNam, TK.KeyDevVldDat from SVMM..Col C, SVMM..Tab T, SVMM..Dtp ds, SVMM..Dtp dt, "
                "SVMM..Keys TK where TabNam = '{}' and ColNam = '{}' and C.IdObj = IdTab and  C.IdDtp = dt.IdDtp and "
                "dt.DtpSysId = ds.IdDtp and  C.IdObj = TK.IdKey",
                table, column))
            .value()
            .at(0);
    }

    const std::string m_sample = ReadFile(SourcePath("examples/shop.catalogue"));
};
PWK_ON_BOTH_ENGINES(SetupTool);

TEST_P(SetupTool, MakesARepositoryThatItsUserCanLogInTo)
{
    TestRepository fresh(GetParam(), TestRepository::State::Missing);
    const std::string user = fresh.UserName("O'Neil \"x\"");
    // Ends the shell's quotation at each apostrophe, adds an escaped one and opens it again, so
    // O'Neil is passed as 'O'\''Neil'. The double quotes and the space need nothing more.
    const std::string addUser = "add-user '" + CStringTool::ReplaceAll(user, "'", "'\\''") + "'";
    EXPECT_THAT(RunOn(fresh, addUser, "one\n"), AllOf(StartsWith("1:"), HasSubstr("pwk-repo init")));
    EXPECT_THAT(RunOn(fresh, "init"), StartsWith("0:"));
    EXPECT_EQ(RunOn(fresh, addUser, "\n"), "1: pwk-repo: A new user needs a password\n");
    // The refusal must come before anything is stored, so that the same name can be added
    // afterwards.
    EXPECT_EQ(fresh.Count("Usr"), 0);
    EXPECT_THAT(RunOn(fresh, addUser, "it's one\n"), StartsWith("0:"));
    EXPECT_THAT(RunOn(fresh, "import '" + SourcePath("examples/shop.catalogue") + "'"), HasSubstr("3 tables"));
    EXPECT_THAT(RunOn(fresh, "init"), AllOf(StartsWith("0:"), HasSubstr("already")));
    // The user exists by now and the password line is blank. The login below still uses the first
    // password, so a blank line leaves that password as it was.
    EXPECT_THAT(RunOn(fresh, addUser + " --read-only", "\n"), StartsWith("0:"));

    CPwkDbConnect& db = Connect(m_project, {fresh.GetServer().name, user, "it's one"});
    EXPECT_EQ(db.GetGrantType(), 0);
    EXPECT_THAT(db.SelectColumn<std::string>("select TabNam from SVMM..Tab"),
                Optional(ElementsAre("Customer", "Product", "Purchase")));
}

TEST_P(SetupTool, FindsAServerByItsUtf8Name)
{
    // The repository is already set up, so init has nothing to make. Its answer shows that the
    // name on the command line was matched with the listed one and printed back intact.
    m_repository.ListAgainAs("Zürich");
    EXPECT_THAT(RunOn(m_repository, "Zürich", "init", {}),
                AllOf(StartsWith("0:"), HasSubstr("Server 'Zürich' already has a repository.")));
}

TEST_P(SetupTool, ASecondImportKeepsTheIdsAndStampsOnlyWhatChanged)
{
    m_repository.Import(m_sample);
    const auto [id, type, date] = Column("Customer", "Name");
    const auto untouched = Column("Product", "Price");
    EXPECT_TRUE(date.IsSet());
    EXPECT_FALSE(std::get<CDBDATETIM4>(Column("Purchase", "Id")).IsSet()) << "it is in progress";

    // Replaces what stands between "column Name " and the next table by "int", which gives Name
    // another type and drops the columns after it, Since among them. The table Product is left as
    // it was.
    m_repository.Import(CStringTool::ReplaceBetween(m_sample, "column Name ", "table Product", "int\n"));
    // The same id, so that references to the column stay good, with the new type and a later date.
    // Product keeps its id, its type and its date.
    EXPECT_THAT(Column("Customer", "Name"), FieldsAre(id, "int", Gt(date)));
    EXPECT_EQ(Column("Product", "Price"), untouched);
    EXPECT_EQ(m_repository.Count("Col where ColNam = 'Since'"), 0);
    EXPECT_EQ(m_repository.Count("Acc"), 3);
}

TEST_P(SetupTool, ABadLineChangesNothing)
{
    m_repository.Import(m_sample);
    const std::pair<std::string, std::string> cases[] = {
        {"database Shop\ntable Other\n\ncolumn Id integer\n", "line 4: unknown type 'integer'"},
        {"database Shop\ntable Caf\xC3\xA9\ncolumn Id int\ncolumn Cr\xE8me int\n",
         "line 4: the line is not valid UTF-8"},
        {"database Shop\n" + std::string(100'000'000, 'x'),
         "line 2: unknown keyword '" + std::string(200, 'x') + "...'"},
    };
    for (const auto& [text, error] : cases)
    {
        WriteFile("bad.catalogue", text);
        EXPECT_EQ(RunOn(m_repository, "import bad.catalogue"), "1: pwk-repo: bad.catalogue, " + error + "\n");
        EXPECT_EQ(m_repository.Count("Tab"), 3);
    }
}

TEST_P(SetupTool, ResultSetsReachAProceduresLink)
{
    // One word of 300 characters with no place to break it. It must come back whole on a line of
    // its own, with the second comment line after it.
    const std::string comment(300, 'c');
    m_repository.Import("database D\nprocedure P\nselect 1\nselect a,b FROM T\ncomment " + comment + "\ncomment d");
    CMMSqlRefSP link;
    link.SetOwner(m_project);
    // The import described one procedure, so the first key is its key. The link is given the key
    // by hand before its texts are read.
    link.SetIdKey(Connect().SelectColumn<RepositoryKey>("select IdSpr from SVMM..Spr").value().at(0));
    for (const TextKind kind : {TextKind::ResultSetComment, TextKind::ResultSetRequest})
    {
        // Kept in a variable because value() refers into it. Looping straight over the value of
        // the returned temporary could leave the loop reading something already destroyed.
        const auto blocks = link.ReadTextBlocks(kind);
        for (const auto& block : blocks.value())
            link.TakeTextBlock(kind, block);
    }

    // Both kinds of text must have been taken before this. The first result set has no comment and
    // shows its request alone; the second shows both, its request broken after the comma and
    // before FROM.
    std::string text;
    link.AppendResultSetComments(text);
    EXPECT_EQ(text, "\n// Result set #1\n// Request:\n// Select 1\n\n// \n\n"
                    "\n// Result set #2\n// Associated comment:\n// " +
                        comment + "\n// d\n\n// Request:\n// Select a,\n// b\n\n// FROM T\n\n");
    EXPECT_EQ(link.GetProfiles().value().specifier, "None");
}

/// A SQLite file's only reader is its owner, who is its administrator; a PostgreSQL repository's is the owner of its
/// tables.
class PostgresSetupTool : public SetupTool
{
};
// Adds these tests for PostgreSQL alone. Tests written for SetupTool stay with that suite and are
// not run again for the derived class.
INSTANTIATE_TEST_SUITE_P(On, PostgresSetupTool, Values(DbEngine::Postgres),
                         [](auto& info) { return NameOf(info.param); });

TEST_P(PostgresSetupTool, OnlyTheAdministratorDescribesTheDatabases)
{
    m_repository.Import(m_sample);
    WriteFile("other.catalogue", "database Shop\ntable Client\ncolumn Id int\n");
    const TestRepository::Credentials& writer = m_repository.GetWriter();
    // The writer logs in as if he were the administrator, with a password that is right. The
    // refusal is thus about his rights and not about the login.
    EXPECT_EQ(RunTool(fmt::format("--admin {} --server {} import other.catalogue", writer.user, writer.server),
                      writer.password + "\n"),
              "1: pwk-repo: Only the repository's administrator may describe its databases\n");
    EXPECT_EQ(m_repository.Count("Tab where TabNam = 'Client'"), 0);
    EXPECT_EQ(m_repository.Count("Tab"), 3);
    EXPECT_THAT(RunOn(m_repository, "import other.catalogue"), StartsWith("0:"));
    // An import replaces the whole description of the database: Client takes the place of the
    // three tables. The refused attempt before it had changed none of them.
    EXPECT_EQ(m_repository.Count("Tab"), 1);
}

TEST_P(PostgresSetupTool, AnAdministratorWhoIsNoSuperuserIsToldWhatASuperuserMustRun)
{
    const std::string boss = m_repository.UserName("boss");
    // The role may create databases and roles but is no superuser. The doubled apostrophe is SQL's
    // way of writing the password boss's, which the tool is then given on its input.
    m_repository.Admin().Run(fmt::format("create role \"{}\" login createdb createrole password 'boss''s'", boss));
    TestRepository fresh(DbEngine::Postgres, TestRepository::State::Missing);
    const std::string init = fmt::format("--server {} --admin {} init", fresh.GetServer().name, boss);
    const std::string heading = "A superuser must run, in the database " + fresh.GetServer().database + ":\n";
    const std::string told = RunTool(init, "boss's\n");
    // The tool succeeds although something is left to be run by hand. This is an ASSERT because
    // the cutting below relies on the heading being there.
    ASSERT_THAT(told, AllOf(StartsWith("0: Server"), HasSubstr(boss + " may not keep the users"), HasSubstr(heading)));

    // A view into told, which has to stay alive and unchanged while the view is used. The
    // statements are copied out as strings.
    std::string_view script = told;
    script.remove_prefix(script.find(heading) + heading.size());
    script = script.substr(0, script.find("pwk-repo:"));
    std::vector<std::string> statements;
    for (const std::string_view line : Split(script, '\n'))
    {
        if (!line.empty())
            statements.emplace_back(line);
    }
    // Two statements and no more, and the grant stands before the revoke, so that the
    // administrator's own right is in place when the general one is withdrawn. They are run in
    // that order below.
    EXPECT_THAT(statements, ElementsAre(StartsWith("grant execute on function pg_advisory_lock(bigint), "),
                                        StartsWith("revoke execute on function pg_advisory_lock(bigint), ")));
    // Closing the server's own databases keeps them open to the owner, who makes a repository's database from there.
    EXPECT_THAT(told, ContainsRegex(fmt::format("\ngrant connect on database [^\n]*postgres[^\n]* to \"{0}\";\n"
                                                "revoke connect on database [^\n]*postgres[^\n]* from public;\n",
                                                boss)));
    for (const std::string& statement : statements)
        fresh.Admin().Run(statement);

    // With the statements run, a second init finds nothing left to ask for. This is how the test
    // knows that they were sufficient.
    EXPECT_THAT(RunTool(init, "boss's\n"), AllOf(StartsWith("0: Server"), Not(HasSubstr(heading))));
    EXPECT_THAT(RunTool(fmt::format("--server {} --admin {} add-user {} --read-only", fresh.GetServer().name, boss,
                                    fresh.UserName("reader")),
                        "boss's\nread\n"),
                StartsWith("0:"));
    const TestRepository::Credentials reader{fresh.GetServer().name, fresh.UserName("reader"), "read"};
    Connect(m_project, reader);
    // Opens the engine directly, as any database client could, and shows that the reader is
    // refused the lock function there. The line before it has shown that the same login still
    // connects normally.
    const auto own = dbclient::OpenEngine(fresh.GetServer(), {reader.user, reader.password}, dbclient::Purpose::Use);
    EXPECT_THAT([&] { own->Run("select pg_advisory_lock(1)"); },
                ThrowsMessage<dbclient::Error>(HasSubstr("permission denied")));
}

/// A PostgreSQL server of the test's own, the server "own" of sv.ini, which has no database but its own until the test
/// makes one.
class DedicatedServer
{
public:
    // The script writes one line to m_file, the port and then the administrator's password, which
    // become the server "own" and the login. m_script and m_file have their values before this
    // body runs, as they are initialized where they are declared.
    DedicatedServer()
    {
        if (std::system(fmt::format("'{}' start '{}' {}", m_script, m_file, getpid()).c_str()) != 0)
            throw std::runtime_error("The test's own server did not start");
        // A named string because the words are views into it. The password is copied out of it
        // before it goes.
        const std::string line = ReadFile(m_file);
        const auto words = Split(line, ' ');
        Profile profile = Profile::Shared();
        profile.SetText("Server own", "Host", "127.0.0.1");
        profile.SetText("Server own", "Port", words.at(0));
        profile.SetText("Server own", "Database", "svmm");
        m_administrator = {"admin", std::string(words.at(1))};
    }
    // The server also ends with this process, should the stop fail.
    ~DedicatedServer()
    {
        [[maybe_unused]] const int stopped = std::system(fmt::format("'{}' stop '{}'", m_script, m_file).c_str());
    }
    // A copy would stop the same server a second time, or while the first object still needs it.
    DedicatedServer(const DedicatedServer&) = delete;
    DedicatedServer& operator=(const DedicatedServer&) = delete;

    const dbclient::Login& GetAdministrator() const { return m_administrator; }

    /// A connection to one of its databases; throws when the login is refused.
    std::unique_ptr<dbclient::Engine> Open(const std::string& database, const dbclient::Login& login) const
    {
        // The server as listed names the database svmm. The change is made to this local value and
        // leaves the list as it is.
        dbclient::Server server = dbclient::FindServer("own");
        server.database = database;
        return dbclient::OpenEngine(server, login, dbclient::Purpose::Use);
    }

    std::string RunTool(const std::string& command, const std::string& input = {}) const
    {
        // The namespace is needed: without it the name would find this member function, which
        // would then call itself without end.
        return pwk::RunTool("--server own --admin admin " + command, m_administrator.password + "\n" + input);
    }

private:
    const std::string m_script = SourcePath("scripts/test-server");
    const std::string m_file = SandboxPath("own-server");
    dbclient::Login m_administrator;
};

/// Far more locks than a server has room for.
constexpr const char* FillTheLocks = "select count(pg_advisory_lock(7, g)) from generate_series(1, 200000) g";

TEST_P(PostgresSetupTool, OnAServerOfItsOwnInitClosesTheServersDatabasesWhereAReaderCouldFillTheLocks)
{
    const DedicatedServer server;
    const dbclient::Login reader{"reader", "read"};
    server.Open("postgres", server.GetAdministrator())->Run("create role reader login password 'read'");
    {
        // Unguarded, the server's own database lets any role take locks until no one logs in, the administrator
        // included, for as long as it stays connected.
        const auto taker = server.Open("postgres", reader);
        // Fails for want of room, yet the connection stays open until the end of this block, and
        // so the administrator is turned away next.
        EXPECT_THAT([&] { taker->Run(FillTheLocks); }, ThrowsMessage<dbclient::Error>(HasSubstr("shared memory")));
        EXPECT_THAT([&] { server.Open("postgres", server.GetAdministrator()); },
                    ThrowsMessage<dbclient::Error>(HasSubstr("out of shared memory")));
    }
    // The server lets go of the locks once the process of that connection has ended.
    for (int i = 0; i < 100; ++i)
    {
        // Tries up to 100 times with a tenth of a second between, about ten seconds in all, and
        // goes on at the first login that succeeds.
        try
        {
            server.Open("postgres", server.GetAdministrator());
            break;
        }
        catch (const dbclient::Error&)
        {
            usleep(100'000);
        }
    }

    EXPECT_EQ(server.RunTool("init"), "0: Server 'own' now has a repository.\nThe databases postgres, template1 are "
                                      "now closed to every role without a right of its own on them.\n");
    // The second run finds the databases closed already and says nothing of them.
    EXPECT_EQ(server.RunTool("init"), "0: Server 'own' already has a repository.\n");
    EXPECT_THAT(server.RunTool("add-user reader --read-only", "read\n"), StartsWith("0:"));
    EXPECT_THAT(server.RunTool("add-user colleague", "theirs\n"), StartsWith("0:"));

    // Two barriers are checked: in svmm the reader can connect but may not call the lock function,
    // while in the server's own databases the connection itself is refused.
    const auto own = server.Open("svmm", reader);
    EXPECT_THAT([&] { own->Run(FillTheLocks); }, ThrowsMessage<dbclient::Error>(HasSubstr("permission denied")));
    for (const char* database : {"postgres", "template1"})
        EXPECT_THAT([&] { server.Open(database, reader)->Run(FillTheLocks); },
                    ThrowsMessage<dbclient::Error>(HasSubstr("permission denied for database")))
            << database;
    Connect(m_project, {"own", "colleague", "theirs"});
    // Closing the databases must not shut out the administrator, who needs them to run init again.
    EXPECT_NO_THROW(server.Open("postgres", server.GetAdministrator()));

    // A right of its own keeps a user's way in, and init names it.
    server.Open("postgres", server.GetAdministrator())->Run("grant connect on database postgres to reader");
    EXPECT_EQ(server.RunTool("init"), "0: Server 'own' already has a repository.\npwk-repo: these users may still "
                                      "connect to other databases of the server, by a right of their own or of a "
                                      "role of theirs, where nothing bounds the locks that they take:\n"
                                      "reader: postgres\n");
}

// One database besides the server's own is enough to change what init does. It prints the revoke
// for someone to run and leaves the rights as they were.
TEST_P(PostgresSetupTool, OnAServerWithOtherDatabasesInitOnlySaysHowToCloseTheServersOwn)
{
    const DedicatedServer server;
    const auto admin = server.Open("postgres", server.GetAdministrator());
    admin->Run("create database other");
    // One string with the name and rights of each database but svmm, which init creates in
    // between. A missing list of rights is written as a dash, and the order is fixed by name, so
    // that two readings can be compared.
    const auto rights = [&] {
        return admin
            ->Run("select string_agg(datname || ' ' || coalesce(datacl::text, '-'), ', ' order by datname) "
                  "from pg_database where datname <> 'svmm'")
            .rows.at(0)
            .at(0)
            .AsText();
    };
    const std::string before = rights();

    EXPECT_THAT(server.RunTool("init"),
                AllOf(StartsWith("0: Server 'own' now has a repository.\n"),
                      HasSubstr("connect to the databases other, postgres, template1, where nothing bounds"),
                      EndsWith(":\nrevoke connect on database other, postgres, template1 from public;\n"),
                      Not(HasSubstr("now closed"))));
    EXPECT_EQ(rights(), before);
}

TEST(LocalRepository, IsAFileThatOnlyItsOwnerCanRead)
{
    namespace fs = std::filesystem;
    EXPECT_THAT(RunTool("init"), StartsWith("0:"));
    // Compared as a whole, so any further permission, for the group or for others, fails the test
    // too.
    EXPECT_EQ(fs::status(JoinPath(DataFolder(), "repository.db")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_THAT(RunTool("init --server team"), AllOf(StartsWith("1:"), HasSubstr("no server 'team'")));
    // Status 2 marks a misuse of the command line, in contrast to 1 for a command that was
    // understood but failed.
    EXPECT_THAT(RunTool("add-user"), StartsWith("2:"));
}

/// The exit status, and what the program printed on its output and on its errors.
std::string RunApart(const std::string& program, const std::string& arguments)
{
    // Without a display the graphical program must still be able to print its version. The empty
    // input means that a question would meet the end of the file instead of waiting for an answer.
    const int status = std::system(fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY '{}' {} </dev/null >output 2>errors",
                                               JoinPath(ProgramFolder(), program), arguments)
                                       .c_str());
    // The marker separates the two streams, so a result that ends with it had nothing on the error
    // stream, and one that has it right after the status printed nothing on the output.
    return fmt::format("{}\n{}---\n{}", WEXITSTATUS(status), ReadFile("output"), ReadFile("errors"));
}

TEST(SetupToolCommandLine, HelpAndVersionPrintAndStopAndAWrongOptionIsAMisuse)
{
    const std::string usage = "Sets up a Plenwick repository.\n";
    const auto printsUsage =
        AllOf(StartsWith("0\n" + usage), HasSubstr("--help"), HasSubstr("--version"), EndsWith("---\n"));
    EXPECT_THAT(RunApart("pwk-repo", "--help"), printsUsage);
    // Whatever else the line holds, nothing is looked for or asked.
    EXPECT_THAT(RunApart("pwk-repo", "--server nowhere --admin boss add-user bob --help"), printsUsage);
    EXPECT_THAT(RunApart("pwk-repo", "frobnicate --version"), StartsWith("0\npwk-repo (Plenwick) "));

    const std::string version = RunApart("pwk-repo", "--version");
    EXPECT_THAT(version, MatchesRegex("0\npwk-repo \\(Plenwick\\) [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright [^\n]*\n---\n"));
    EXPECT_EQ(version, CStringTool::ReplaceAll(RunApart("pwk", "--version"), "pwk (", "pwk-repo ("));

    for (const char* misuse : {"--frobnicate init", "init --helps", "", "init extra"})
        EXPECT_THAT(RunApart("pwk-repo", misuse), StartsWith("2\n---\n" + usage)) << misuse;
}

TEST(CatalogueText, EachBadLineIsNamed)
{
    // Comment lines and Windows line ends count as lines, and a byte order mark at the start is no
    // part of the first keyword: both cases with a view pass their first line. That mark is a
    // literal of its own because the d of database is a hexadecimal digit and would be read into
    // the last escape.
    const std::pair<const char*, const char*> cases[] = {
        {"table T", "line 1: this line must follow a 'database' line"},
        {"database D\r\n# note\r\nview V", "line 3: unknown keyword 'view'"},
        {"database D\ntable T\ntable T", "line 3: 'T' is described twice"},
        {"database D\ntable T done", "line 2: unknown status 'done'"},
        {"database D\ntable T\ncolumn C", "line 3: a type is expected"},
        {"database D\ntable T\ncolumn C int output", "line 3: unexpected 'output'"},
        {"database D\ntable T\nprocedure P\ncolumn C int", "line 4: this line must follow a 'table' line"},
        {"database D\nprocedure P\nuses T", "line 3: no table 'T' is described above in this database"},
        {"database D\nprocedure P\ncomment Hello", "line 3: this line must follow a 'select' line"},
        {"database \"My shop", "line 1: a quotation mark is not closed"},
        {"database Caf\xC3\xA9\ntable T\ntable Caf\xE9", "line 3: the line is not valid UTF-8"},
        {"\xEF\xBB\xBF"
         "database D\nview V",
         "line 2: unknown keyword 'view'"},
    };
    for (const auto& [text, error] : cases)
        EXPECT_THAT([text = text] { dbclient::ParseCatalogue(text); }, ThrowsMessage<dbclient::Error>(StrEq(error)));

    // 300 letters of two bytes each. The quotation stops after 200 characters, here 400 bytes, so
    // it is counted in characters and never cuts one in half.
    std::string accents;
    for (int i = 0; i < 300; ++i)
        accents += "\xC3\xA9";
    EXPECT_THAT([&] { dbclient::ParseCatalogue("database D\ntable T\ncolumn C int " + accents); },
                ThrowsMessage<dbclient::Error>(StrEq("line 3: unexpected '" + accents.substr(0, 400) + "...'")));
}

} // namespace
} // namespace pwk
