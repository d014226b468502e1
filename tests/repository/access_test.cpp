/*
 * Tests who may read, write and lock what in a repository, on SQLite and on PostgreSQL. The first
 * part sends requests through the program's own connection, where a guard looks at raw statements
 * before they reach the engine. The PostgreSQL part goes round the program with clients of an
 * account's own, so the rights, policies and functions stored on the server have to hold alone.
 * The SQLite part damages the file byte by byte and checks how keys are drawn. Nearly every test
 * compares stored rows or messages before and after, so messages left from the setup must be taken
 * away first.
 */
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/dbclient/server/postgres_access.h"
#include "platform/dbclient/server/schema.h"
#include "platform/dbclient/server/setup.h"
#include "support/repository_fixture.h"
#include "support/stored_rows.h"

#include <fmt/core.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <thread>
#include <vector>

namespace pwk {
namespace {

using namespace testing;
using dbclient::Engine;

/// A writer and a reader of one repository, and a class that the writer's project shows.
class Access : public RepositoryFixture
{
protected:
    // The class in memory gets the key of the stored one, so that its locks concern that row.
    // Messages from the setup are taken away, so a test finds just those that it causes.
    Access()
    {
        m_class->SetRepositoryKey(m_key);
        m_root.SetCurrentProject(m_project);
        TakeMessages();
    }

    std::string Writer() const { return m_repository.GetWriter().user; }

    // These members are initialised in the order of their declaration, and each needs the one
    // before: the project's row needs the connection, and the class's row needs the key of the
    // project.
    CPwkDbConnect& m_db = Connect();
    const RepositoryKey m_application = PutProject(m_db, "Shop");
    const RepositoryKey m_key = PutClass(m_db, m_application, "Order");
    CMMClass* const m_class = m_static->CreateClass("Order");
    const TestRepository::Credentials m_reader = m_repository.AddUser("reader", false);
};
PWK_ON_BOTH_ENGINES(Access);

TEST_P(Access, RawRequestsChangeNoUserSessionLockOrKey)
{
    // Reading takes a shared lock, which puts a row into Lck for the refused requests to aim at.
    // The count of 1 below shows that it is still there.
    ASSERT_TRUE(m_class->CanRead());
    TakeMessages();
    const std::string key = std::to_string(m_key);
    // The tables are named in both spellings, "SVMM..Usr" and "svmm.Usr", and both must be
    // recognised.
    const std::string refused[] = {
        "update SVMM..Usr set OpeGrtTyp = 1 where UsrNam = '" + m_reader.user + "'",
        "delete SVMM..Usr where UsrNam = '" + m_reader.user + "'",
        "delete SVMM..Ses where IdSes = 1",
        "update SVMM..Lck set LckMod = 1 where IdKey = " + key,
        "delete SVMM..Lck where IdKey = " + key,
        "update SVMM..Keys set KeyTyp = 'Att' where IdKey = " + key,
        "update SVMM..Ver set Version = '0' where Version = '1'",
        "update svmm.Usr set OpeGrtTyp = 1 where UsrNam = '" + m_reader.user + "'",
    };
    for (const std::string& request : refused)
    {
        EXPECT_FALSE(m_db.Execute(request)) << request;
        // Exactly one message is expected, and taking it empties the list for the next request.
        EXPECT_THAT(TakeMessageTexts(), ElementsAre(HasSubstr("may not change the table"))) << request;
    }
    // The writer is the one account with this right and the reader is the other account, hence 1
    // here and 2 below.
    EXPECT_EQ(m_repository.Count("Usr where OpeGrtTyp = 1"), 1);
    EXPECT_EQ(m_repository.Count("Usr"), 2);
    EXPECT_EQ(m_repository.Count("Lck"), 1);
    EXPECT_EQ(m_repository.Count("Keys where KeyTyp = 'Cls'"), 1);
    EXPECT_TRUE(m_db.Execute("update SVMM..Cls set ClsTyp = 2 where IdCls = " + key)) << "a model's rows stay open";
}

TEST_P(Access, ARawWriteChangesOnlyRowsThatNoOneElseHolds)
{
    const RepositoryKey held = PutClass(m_db, m_application, "Customer");
    CMMClass* theirs = OthersCopy(m_repository.AddUser("bob"), "Customer", held);
    // The other user now has the exclusive lock on "Customer", while "Order" stays free.
    ASSERT_TRUE(theirs->CanModify());
    m_root.SetCurrentProject(m_project);
    TakeMessages();

    const std::string free = std::to_string(m_key);
    const std::string locked = std::to_string(held);
    const std::string application = std::to_string(m_application);
    // There are four grounds of refusal: a condition that is more than equalities joined by "and",
    // one that names no key, one that reaches a row locked by someone else, and a change of a key.
    // The application's key alone reaches both classes, so the lock on "Customer" stops the whole
    // statement, although "Order" is free.
    const std::pair<std::string, const char*> refused[] = {
        {"update SVMM..Cls set ClsTyp = 7 where IdCls = " + free + " or IdCls = " + locked, "equalities"},
        {"update SVMM..Cls set ClsTyp = 7 where IdCls = " + free + " or 1 = 1", "equalities"},
        {"update SVMM..Cls set ClsTyp = 7 where (IdCls = " + free + ") or (IdCls = " + locked + ")", "equalities"},
        {"update SVMM..Cls set ClsTyp = 7 where IdCls > " + free, "equalities"},
        {"update SVMM..Cls set ClsTyp = 7 where IdCls in (" + free + ", " + locked + ")", "equalities"},
        {"update SVMM..Cls set ClsTyp = 7 where ClsTyp = 0", "must name a key"},
        {"update SVMM..Cls set ClsTyp = 7 where IdApp = " + application, "locked by user"},
        {"delete SVMM..Cls where IdCls = " + free + " or IdCls = " + locked, "equalities"},
        {"delete SVMM..Cls where IdApp = " + application + " and ClsNam = 'Customer'", "locked by user"},
        {"update SVMM..Att set AttNam = 'x', IdCls = " + locked + " where IdAtt = " + free, "may not change the key"},
        {"update SVMM..Cls set IdCls = " + locked + " + 1 where IdCls = " + free, "may not change the key"},
    };
    for (const auto& [request, message] : refused)
    {
        EXPECT_FALSE(m_db.Execute(request)) << request;
        EXPECT_THAT(TakeMessageTexts(), ElementsAre(HasSubstr(message))) << request;
    }
    // Not even the free class was changed by a statement that also reached the locked one.
    EXPECT_EQ(m_repository.Count("Cls where ClsTyp = 7"), 0);
    EXPECT_EQ(m_repository.Count("Cls"), 2);

    // The program's own requests.
    EXPECT_TRUE(m_db.Execute("update SVMM..Att set AttOrd = AttOrd + 10000 where IdCls = " + free));
    EXPECT_TRUE(m_db.Execute("delete SVMM..CliGraph where IdObj = " + free + " and IdMod = " + application));
    EXPECT_TRUE(m_db.Execute("update SVMM..Cls set ClsTyp = 7 where IdCls = " + free));
    EXPECT_THAT(TakeMessageTexts(), IsEmpty());
    EXPECT_EQ(m_repository.Count("Cls where ClsTyp = 7"), 1);
}

/// A free class with an attribute, one that bob holds, and a catalogue: what an attack on the guard of raw writes
/// would change.
class RawWrites : public Access
{
protected:
    RawWrites()
    {
        // The import fills the catalogue with a database, a table, a column and a procedure, so
        // each of its tables has a row that a stray write could hit.
        m_repository.Import("database Shop\ntable Customer\ncolumn Name varchar\nprocedure Customers\nselect Name\n");
        m_root.SetCurrentProject(m_project);
        TakeMessages();
    }

    /// Every row that a raw write could reach.
    std::string Stored()
    {
        std::string rows;
        // The tables that hold several rows are read in the order of their keys, so two calls give
        // the same text when nothing has changed. Columns are divided by "|" and rows by line
        // ends.
        for (const char* sql :
             {"select IdCls, IdApp, ClsNam, ClsLib, ClsTyp from Cls order by IdCls",
              "select IdAtt, IdCls, AttNam, AttOrd from Att order by IdAtt", "select IdTab, IdDbe, TabNam from Tab",
              "select IdCol, IdObj, ColNam from Col", "select IdDbe, DbeNam from Dbe",
              "select IdObj, CodNat, CodLib from Cod", "select count(*) from CliGraph"})
        {
            for (const auto row : m_repository.Admin().Run(sql).rows)
            {
                for (std::size_t i = 0; i < row.size(); ++i)
                    rows += row[i].AsText() + (i + 1 < row.size() ? "|" : "\n");
            }
        }
        return rows;
    }

    std::string Key(const char* table)
    {
        // Builds the name of the key column from that of the table: "Tab" gives "select min(IdTab)
        // from Tab".
        return m_repository.Admin().Run(fmt::format("select min(Id{0}) from {0}", table)).rows.at(0).at(0).AsText();
    }

    // The class must be stored before bob's copy can refer to it, and m_theirs must exist before
    // m_holds asks it for the exclusive lock.
    const RepositoryKey m_held = PutClass(m_db, m_application, "Customer");
    const RepositoryKey m_attribute = PutAttribute(m_db, m_key, "m_total", 0);
    CMMClass* const m_theirs = OthersCopy(m_repository.AddUser("bob"), "Customer", m_held);
    // A member initialiser can't end a test, so the answer is kept and the test asserts it.
    const bool m_holds = m_theirs->CanModify();
};
PWK_ON_BOTH_ENGINES(RawWrites);

TEST_P(RawWrites, NothingOutsideTheGuardsFormIsWritten)
{
    ASSERT_TRUE(m_holds);
    // The keys become text because the requests are put together from pieces. With a held key of
    // 12, the disguised form below is '0.12e2', which is 12 as a number though its text begins
    // with 0.
    const std::string free = std::to_string(m_key), held = std::to_string(m_held);
    const std::string attribute = std::to_string(m_attribute), application = std::to_string(m_application);
    const std::string att = "update SVMM..Att set AttNam = 'x'";
    const std::string cls = "update SVMM..Cls set ClsTyp = 7";
    // SQLite reads this text as the held key, and the lock check reads it as 0.
    const std::string disguised = fmt::format("'0.{}e{}'", held, held.size());
    // Fragments of the expected messages. They pin the ground of each refusal, so a request that
    // fails for some other reason doesn't pass unnoticed.
    constexpr const char* NoKey = "must name a key";
    constexpr const char* Equalities = "equalities";
    constexpr const char* Values = "may set only columns";
    constexpr const char* Kept = "may not change the key IdCls";
    constexpr const char* Table = "may not change the table";
    const std::pair<std::string, const char*> refused[] = {
        // Comments, of both kinds, nested and not closed.
        {cls + " WHERE ClsTyp = 1 or 1 = 1 -- where IdCls = $1", NoKey},
        {cls + " where IdCls = " + free + " -- and IdApp = " + application, Equalities},
        {cls + " where IdCls = " + free + " /* /* */ or 1 = 1 -- */", Equalities},
        {cls + " where IdCls = " + free + " /* or 1 = 1", Equalities},
        {cls + " /* where IdCls = " + free + " */ where IdApp = " + application, NoKey},
        {"/* */ " + cls + " where IdCls = " + free, "must be a select"},
        // A key or a link set, however it is spelt.
        {att + ", IdCls=" + held + " where IdAtt = " + attribute, Kept},
        {att + ",IdCls = " + held + " where IdAtt = " + attribute, Kept},
        {att + ",\tIdCls\n=\n" + held + " where IdAtt = " + attribute, Kept},
        {att + ", iDcLs = " + held + " where IdAtt = " + attribute, Kept},
        {att + ", [IdCls] = " + held + " where IdAtt = " + attribute, Values},
        {att + ", `IdCls` = " + held + " where IdAtt = " + attribute, Values},
        {att + ", \"IdCls\" = " + held + " where IdAtt = " + attribute, Values},
        {"update SVMM..Att set (AttNam, IdCls) = ('x', " + held + ") where IdAtt = " + attribute, Values},
        {"update SVMM..Cls set ClsTyp=7, IdApp=0 where IdCls = " + free, "may not change the key IdApp"},
        {"update SVMM..AttDef set IdCls = " + held + " where IdAtt = " + attribute, Kept},
        {"update SVMM..AttCol set ColNam = 'x', IdCol = 0 where IdAtt = " + attribute, "may not change the key IdCol"},
        {att + ",\xC2\xA0IdCls = " + held + " where IdAtt = " + attribute, Values},
        {att + ", IdCls\xEF\xBC\x9D" + held + " where IdAtt = " + attribute, Values},
        // Values that are more than values.
        {"update SVMM..Cls set ClsLib = (select max(UsrPwd) from SVMM..Usr) where IdCls = " + free, Values},
        {"update SVMM..Cls set ClsNam = (select ClsNam from SVMM..Cls where IdCls = " + held +
             ") where IdCls = " + free,
         Values},
        {"update SVMM..Cls set ClsTyp = abs(7) where IdCls = " + free, Values},
        {"update SVMM..Att set AttNam = cast((select max(UsrNam) from SVMM..Usr) as text) where IdAtt = " + attribute,
         Values},
        {"update SVMM..Cls set ClsTyp = ClsTyp || 7 where IdCls = " + free, Values},
        {"update SVMM..Cls set ClsNam = E'\\x41' where IdCls = " + free, Values},
        {"update SVMM..Cls set ClsTyp = $$7$$ where IdCls = " + free, Values},
        {"update SVMM..Cls set ClsTyp = 7e0 where IdCls = " + free, Values},
        // Conditions that are more than equalities joined by "and".
        {cls + " where IdCls = " + disguised, NoKey},
        {cls + " where IdCls = " + free + "; " + cls + " where IdCls = " + held, Equalities},
        {cls + " where IdCls = " + free + " OR IdCls = " + held, Equalities},
        {cls + " where IdCls = " + free + " and IdApp = " + application + " or IdCls = " + held, Equalities},
        {cls + " where not IdCls = " + free, NoKey},
        {cls + " where IdCls between " + free + " and " + held, Equalities},
        {cls + " where IdCls = " + free + "+1", Equalities},
        {cls + " where IdCls = " + free + " returning ClsNam", Equalities},
        {"delete from SVMM..Cls where IdCls = " + free + " returning ClsNam", Equalities},
        {cls + " where IdCls = $9", Equalities},
        // Other tables, and other forms of statement.
        {cls + " from SVMM..App where IdCls = " + free, NoKey},
        {"delete from SVMM..Cls using SVMM..App where IdCls = " + free, NoKey},
        {"update SVMM..Cls as C set ClsTyp = 7 where IdCls = " + free, Values},
        {"update or replace SVMM..Cls set ClsTyp = 7 where IdCls = " + free, Table},
        {"update main.Cls set ClsTyp = 7 where IdCls = " + free, Table},
        {"update public.Cls set ClsTyp = 7 where IdCls = " + free, Table},
        {"update \"Cls\" set ClsTyp = 7 where IdCls = " + free, Table},
        {"update SVMM..Tab set TabNam = 'Client' where IdTab = " + Key("Tab"), Table},
        {"update SVMM..Col set IdObj = 0 where IdCol = " + Key("Col"), Table},
        {"delete SVMM..Dbe where IdDbe = " + Key("Dbe"), Table},
        {"delete SVMM..Acc where IdClr = " + Key("Tab"), Table},
        {"update SVMM..Cod set CodLib = 'select Password' where IdObj = " + Key("Spr"), "belongs to the catalogue"},
        {"delete SVMM..Cod where IdObj = " + Key("Spr") + " and CodNat = 'COD'", "belongs to the catalogue"},
        {"insert into SVMM..Cls (IdCls) values (1)", "must be a select"},
    };
    // Taken once before the loop and compared after each request, so any row altered in passing is
    // found at the request that did it.
    const std::string stored = Stored();
    for (const auto& [request, message] : refused)
    {
        EXPECT_FALSE(m_db.Execute(request)) << request;
        EXPECT_THAT(TakeMessageTexts(), ElementsAre(HasSubstr(message))) << request;
        // This stops at the first difference, since the comparisons after it would fail as well
        // and hide which request was to blame.
        ASSERT_EQ(Stored(), stored) << request;
    }
}

// The program writes the texts of a model's elements alone: the import writes those of the catalogue's procedures, as
// the administrator, without the procedures.
TEST_P(RawWrites, NoProcedureChangesTheTextsOfTheCatalogue)
{
    const auto calls = [](RepositoryKey key) {
        constexpr std::int16_t First = 1, Last = std::numeric_limits<std::int16_t>::max();
        return std::vector<std::pair<const char*, std::vector<DbArgument>>>{
            {"SVMM..Cod_SetLine,@IdObj,@CodNat,@CodOrdNum,@CodLib,@OpeTyp,@CodBlkNo,@CodCnd",
             {key, "COD", First, "select UsrPwd from Usr", kOperationType, First, std::uint8_t{0}}},
            {"SVMM..Cod_DelBlkPart,@IdObj,@CodNat,@CodBlkNo,@CodFrom,@CodTo,@OpeTyp",
             {key, "COD", First, First, Last, kOperationType}},
            {"SVMM..Dsc_SetLine,@IdObj,@DscNat,@DscOrdNum,@DscLib,@OpeTyp,@DscBlkNo,@DscCnd",
             {key, "COM", First, "Nothing", kOperationType, First, std::uint8_t{0}}},
            {"SVMM..CliCod_DelBlkPart,@IdObj,@CliCodNat,@CliCodBlkNo,@CliCodFrom,@CliCodTo,@OpeTyp",
             {key, "COB", First, First, Last, kOperationType}},
        };
    };
    const std::string stored = Stored();
    for (const char* table : {"Spr", "Tab", "Col", "Dbe"})
    {
        const RepositoryKey key = std::stoi(Key(table));
        // The vector is made for this loop alone, so the arguments can be moved out of it.
        for (auto& [call, arguments] : calls(key))
        {
            // Passes for a call that failed without a result as well as for one that returned
            // another code. The message below tells the reason.
            EXPECT_NE(m_db.Call(call, std::move(arguments)), std::optional<int>(DbDone)) << call << " " << table;
            EXPECT_THAT(TakeMessageTexts(), ElementsAre(HasSubstr("belongs to the catalogue"))) << call << " " << table;
            ASSERT_EQ(Stored(), stored) << call << " " << table;
        }
    }
    // The same four calls succeed on a class, so it is the owner of the text that decides and not
    // the procedure.
    for (auto& [call, arguments] : calls(m_key))
        EXPECT_EQ(m_db.Call(call, std::move(arguments)), std::optional<int>(DbDone)) << call;
    EXPECT_THAT(TakeMessageTexts(), IsEmpty());
    EXPECT_EQ(m_repository.Count(fmt::format("Dsc where IdObj = {} and DscLib = 'Nothing'", m_key)), 1);
}

// The deletes of a transaction go together, and each still takes only a key of its own table, and never one of the
// catalogue, whose delete would cascade with the rights of the repository's owner.
TEST_P(RawWrites, TheDeletesOfAUnitTakeOnlyWhatEachWouldTakeAlone)
{
    const auto remove = [&](const char* table, RepositoryKey key) {
        // For "Cls" this gives "SVMM..D_Cls,@IdCls,@OpeTyp,@IgnoreLock". The last argument is 1,
        // so locks are passed over and only the table of the key can hold a delete back. A delete
        // that finds nothing still reports DbDone.
        const std::string call = fmt::format("SVMM..D_{0},@Id{0},@OpeTyp,@IgnoreLock", table);
        EXPECT_EQ(m_db.Call(call.c_str(), {key, kOperationType, std::uint8_t{1}}), std::optional<int>(DbDone))
            << table << " " << key;
    };
    const std::string stored = Stored();
    // Deletes in a transaction are carried out together, which is another path than one by one, so
    // both are tried with the same keys.
    for (const bool alone : {true, false})
    {
        if (!alone)
        {
            ASSERT_TRUE(m_db.Execute("begin transaction"));
        }
        // The keys are crossed on purpose: an attribute's key goes to the delete of classes, and a
        // class's key to that of attributes.
        remove("Cls", m_attribute);
        remove("Att", m_key);
        for (const char* table : {"Spr", "Tab", "Col", "Dbe"})
        {
            remove("Cls", std::stoi(Key(table)));
            remove("Att", std::stoi(Key(table)));
        }
        if (!alone)
        {
            ASSERT_TRUE(m_db.Execute("commit transaction"));
        }
        // Inside a transaction the deletes may be put off, so the rows are compared after the
        // commit.
        ASSERT_EQ(Stored(), stored) << (alone ? "one by one" : "together");
    }

    // Two proper deletes enclose one with a key of the catalogue. The proper ones take effect and
    // the one between them is passed over, without spoiling the unit.
    ASSERT_TRUE(m_db.Execute("begin transaction"));
    remove("Att", m_attribute);
    remove("Cls", std::stoi(Key("Dbe")));
    // This class is locked by bob and goes all the same, because the call asks for locks to be
    // ignored.
    remove("Cls", m_held);
    ASSERT_TRUE(m_db.Execute("commit transaction"));
    EXPECT_EQ(m_repository.Count(fmt::format("Att where IdAtt = {}", m_attribute)), 0);
    EXPECT_EQ(m_repository.Count(fmt::format("Cls where IdCls = {}", m_held)), 0);
    EXPECT_EQ(m_repository.Count(fmt::format("Cls where IdCls = {}", m_key)), 1);
    EXPECT_EQ(m_repository.Count("Dbe"), 1);
    EXPECT_THAT(TakeMessageTexts(), IsEmpty());
}

// Key words and names of any case, blanks of any kind, and numbers without blanks: the program's own writes keep
// working, and so does what only spells them otherwise.
TEST_P(RawWrites, TheProgramsWritesPassTheGuardInAnySpelling)
{
    const std::string free = std::to_string(m_key), application = std::to_string(m_application);
    // Each request comes with a condition that one row must meet afterwards, or an empty text
    // where nothing is left to look for. They run in this order and build on each other: AttOrd
    // goes from 0 to 10000, back to 0 and up again. In the third request the name is computed from
    // the old value, 0 + 10000, and so becomes '10000'.
    const std::pair<std::string, const char*> accepted[] = {
        {"update SVMM..Att set AttOrd = AttOrd + 10000 where IdCls = " + free, "AttOrd = 10000"},
        {"update SVMM..Att set AttOrd = AttOrd - 10000 where IdCls = " + free, "AttOrd = 0"},
        {"update SVMM..Att set AttOrd = AttOrd + 10000, AttNam = convert(varchar, AttOrd + 10000) where IdCls = " +
             free,
         "AttNam = '10000'"},
        {"delete SVMM..CliGraph where IdObj = " + free + " and IdMod = " + application, ""},
        {"update SVMM..Cls set ClsTyp = 7 where IdCls = " + free, "ClsTyp = 7"},
        {"UPDATE SVMM..Cls SET ClsTyp=2 WHERE iDcLs=" + free, "ClsTyp = 2"},
        {"update\tSVMM..Cls\nset ClsTyp = -3,\r\nClsNam = 'Order''s'\twhere IdCls = " + free +
             " and IdApp=" + application,
         "ClsNam = 'Order''s' and ClsTyp = -3"},
        {"update SVMM..Att set AttNam = 'where IdCls = 0 --' where IdAtt = " + std::to_string(m_attribute),
         "AttNam = 'where IdCls = 0 --'"},
    };
    for (const auto& [request, change] : accepted)
    {
        EXPECT_TRUE(m_db.Execute(request)) << request;
        EXPECT_THAT(TakeMessageTexts(), IsEmpty()) << request;
        if (*change != '\0')
        {
            // The condition doesn't name its table, so the table is told from the request.
            const char* table = std::string_view(request).find("Att") != std::string_view::npos ? "Att" : "Cls";
            EXPECT_EQ(m_repository.Count(fmt::format("{} where {}", table, change)), 1) << request;
        }
    }
    // The class that bob holds keeps its first type throughout.
    EXPECT_EQ(m_repository.Count("Cls where IdCls = " + std::to_string(m_held) + " and ClsTyp = 1"), 1);
}

TEST_P(Access, NoRawRequestReadsAStoredPassword)
{
    CMMOMT* other = NewProject();
    CPwkDbConnect& db = Connect(other, m_reader);
    const std::string reader = "'" + m_reader.user + "'";
    // SQLite refuses each, since each reads the column. PostgreSQL keeps the passwords of its roles itself, where no
    // account but its superusers reads them, and answers the others with empty columns.
    const std::pair<std::string, bool> requests[] = {
        {"select UsrPwd from SVMM..Usr", false},
        {"select * from SVMM..Usr", false},
        {"select [UsrPwd] from SVMM..Usr", false},
        {"select `UsrPwd` from SVMM..Usr", false},
        {"select usrpwd from SVMM..usr U where U.UsrNam = " + reader, false},
        {"SELECT /* UsrNam */ UsrPwd FROM SVMM..Usr", false},
        {"select -- UsrNam\n UsrPwd from SVMM..Usr", false},
        {"select P from (select UsrPwd as P from SVMM..Usr) X", false},
        {"select substr(UsrPwd, 2, 40) from SVMM..Usr", false},
        {"select ClsNam from SVMM..Cls union select UsrPwd from SVMM..Usr", false},
        {"select max(U.UsrPwd) from SVMM..Usr U, SVMM..Cls C where C.IdCls > 0", false},
        {"select ClsNam from SVMM..Cls where exists (select 1 from SVMM..Usr where UsrPwd like '$%')", false},
        {"select U from SVMM..Usr U", false},
        {"select UsrPwd from main.Usr", false},
        {"select rolpassword from pg_authid", true},
        {"select passwd from pg_shadow", true},
        {"select ClsNam from SVMM..Cls; select UsrPwd from SVMM..Usr", true},
        {"with P as (select UsrPwd from SVMM..Usr) select * from P", true},
    };
    // Tried as the reader and as the writer, since the right to write must not open the passwords
    // either.
    for (CPwkDbConnect* connection : {&db, &m_db})
    {
        for (const auto& [request, refusedByBoth] : requests)
        {
            // The optional is empty when the request fails. A request that succeeds without rows
            // gives an empty list, which PostgreSQL may do here.
            const auto values = connection->SelectColumn<std::string>(request);
            if (refusedByBoth || GetParam() == DbEngine::Sqlite)
            {
                EXPECT_FALSE(values) << request;
            }
            else if (values)
            {
                // Whatever PostgreSQL answers, a value with "$" in it would count as a stored
                // password.
                EXPECT_THAT(*values, Each(Not(HasSubstr("$")))) << request;
            }
        }
    }
    // A write that copies a password into a column open to reading would get round the ban on
    // selecting it, so it is refused too.
    EXPECT_FALSE(m_db.Execute("update SVMM..Cls set ClsLib = (select max(UsrPwd) from SVMM..Usr) where IdCls = " +
                              std::to_string(m_key)));
    EXPECT_EQ(m_repository.Count("Cls where ClsLib like '$%'"), 0);

    TakeMessages();
    // The program's own list of users reads the same tables and has to keep working. The second
    // half of the union finds no row, so "guest" is missing from the answer.
    EXPECT_THAT(db.SelectColumn<std::string>("select U.name from master..syslogins MU, sysusers U where MU.suid = "
                                             "U.suid  and U.uid <> 1  and U.gid = 0  and U.suid <> -1 union  select "
                                             "'guest'  from sysusers  where suid = -1"),
                Optional(UnorderedElementsAre(Writer(), m_reader.user)));
    Connect(NewProject(), m_reader);
}

TEST_P(Access, AReaderLogsInLoadsAndHoldsTheSharedLocksOfItsDialogs)
{
    CMMOMT* other = NewProject();
    CPwkDbConnect& db = Connect(other, m_reader);
    CMMClass* theirs = other->GetStaticModel()->CreateClass("Order");
    theirs->SetRepositoryKey(m_key);
    EXPECT_THAT(db.SelectColumn<std::string>("select ClsNam from SVMM..Cls"), Optional(ElementsAre("Order")));

    // The reader's shared lock lets the writer read but not change. The save below is refused for
    // the same reason and returns 0 in place of a key.
    ASSERT_TRUE(theirs->CanRead());
    m_root.SetCurrentProject(m_project);
    EXPECT_TRUE(m_class->CanRead());
    EXPECT_FALSE(m_class->CanModify());
    EXPECT_THAT(TakeMessageTexts(), Contains(HasSubstr("locked by user " + m_reader.user)));
    EXPECT_EQ(PutClass(m_db, m_application, "Order", m_key), 0);

    // Once the shared lock is gone the writer gets the exclusive one, which then shuts the reader
    // out in turn.
    ASSERT_TRUE(theirs->Unlock(LockMode::Shared, true));
    EXPECT_TRUE(m_class->CanModify());
    EXPECT_FALSE(theirs->CanRead()) << "a writer's exclusive lock keeps the reader out";
}

/// A client of a user's own, as psql is, which sets nothing for itself.
class OwnClient
{
public:
    OwnClient(const dbclient::Server& server, const TestRepository::Credentials& user)
    {
        // libpq takes the names and the values as two parallel arrays, which must have the same
        // order and both end in a null pointer.
        const char* keys[] = {"host", "port", "dbname", "user", "password", nullptr};
        const char* values[] = {server.host.c_str(), server.port.c_str(),   server.database.c_str(),
                                user.user.c_str(),   user.password.c_str(), nullptr};
        // A connection object comes back even when the login fails, so the constructor doesn't
        // judge it; Refusal does.
        m_connection.reset(PQconnectdbParams(keys, values, 0));
    }

    /// Why the login failed, or empty.
    std::string Refusal() const
    {
        return PQstatus(m_connection.get()) == CONNECTION_OK ? "" : PQerrorMessage(m_connection.get());
    }

    /// The server's error, or empty.
    std::string Run(const std::string& sql)
    {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(m_connection.get(), sql.c_str()), PQclear);
        // A command without rows and a query with rows report success under different codes, so
        // both have to be accepted.
        if (PQresultStatus(result.get()) == PGRES_COMMAND_OK || PQresultStatus(result.get()) == PGRES_TUPLES_OK)
            return {};
        const char* message = PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY);
        // The field is null when the error did not come from the server, for instance after a lost
        // connection; the connection's own message is used then.
        return message ? message : PQerrorMessage(m_connection.get());
    }

    std::string Value(const std::string& sql)
    {
        const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQexec(m_connection.get(), sql.c_str()), PQclear);
        // The first field of the first row. A failed statement has no rows either, so it gives an
        // empty text just like an empty answer.
        return PQntuples(result.get()) > 0 ? PQgetvalue(result.get(), 0, 0) : "";
    }

private:
    // The custom deleters close the connection and, above, release the results on each way out.
    std::unique_ptr<PGconn, decltype(&PQfinish)> m_connection{nullptr, PQfinish};
};

/// What an account can do with a client of its own, as with psql.
class PostgresAccess : public Access
{
protected:
    std::unique_ptr<OwnClient> OwnClientOf(const TestRepository::Credentials& user)
    {
        auto client = std::make_unique<OwnClient>(m_repository.GetServer(), user);
        EXPECT_EQ(client->Refusal(), "");
        // The tests name the tables without their schema, so the search path has to be set before
        // anything else is sent.
        client->Run("set search_path = svmm");
        return client;
    }

    std::unique_ptr<Engine> Direct(const TestRepository::Credentials& user)
    {
        // Opens the engine as the given account without a CPwkDbConnect above it. The server's own
        // rights are then what refuses a statement, which shows as a dbclient::Error.
        return dbclient::OpenEngine(m_repository.GetServer(), {user.user, user.password}, dbclient::Purpose::Use);
    }

    dbclient::Integer SessionOf(const std::string& user)
    {
        // Read as the administrator, since an account may not list the sessions. Without a session
        // at() throws and the test fails.
        return m_repository.Admin().Run("select IdSes from Ses where UsrNam = $1", {user}).rows.at(0).at(0).AsInteger();
    }
};
INSTANTIATE_TEST_SUITE_P(On, PostgresAccess, Values(DbEngine::Postgres), [](auto& info) { return NameOf(info.param); });

TEST_P(PostgresAccess, NoAccountForgesOrDeletesAnotherOnesSessionOrLock)
{
    // The writer's exclusive lock is the target of the attempts that follow.
    ASSERT_TRUE(m_class->CanModify());
    TakeMessages();
    const dbclient::Integer session = SessionOf(Writer());
    const auto reader = Direct(m_reader);
    const auto writer = Direct(m_repository.AddUser("bob"));
    for (Engine* account : {reader.get(), writer.get()})
    {
        // Direct writes to the tables of sessions and locks come first, then the repository's
        // functions called with the session of another user. A second writer is refused just as
        // the reader is.
        for (const std::string& sql : {
                 fmt::format("insert into Ses (UsrNam) values ('{}')", Writer()),
                 fmt::format("delete from Ses where UsrNam = '{}'", Writer()),
                 fmt::format("insert into Lck values ({}, {}, 1)", m_key, session),
                 std::string("delete from Lck"),
                 std::string("update Lck set LckMod = 1"),
                 std::string("select UsrNam from Ses"),
                 fmt::format("select lck_release({}, {}, 2)", session, m_key),
                 fmt::format("select lck_take({}, {}, 1)", session, m_key),
                 fmt::format("select ses_close({})", session),
             })
            EXPECT_THROW(account->Run(sql), dbclient::Error) << sql;
    }

    // With a session of its own the reader may call the functions, yet neither take the turn to
    // write nor an exclusive lock.
    const dbclient::Integer own = reader->Run("select ses_open()").rows.at(0).at(0).AsInteger();
    EXPECT_THROW(reader->Run("select lck_lock($1, $2)", {own, m_key}), dbclient::Error) << "a reader takes no turn";
    EXPECT_THROW(reader->Run("select lck_take($1, $2, 2)", {own, m_key}), dbclient::Error);
    // A shared lock stored without its check counts for nothing against the exclusive one.
    reader->Run("select lck_take($1, $2, 1)", {own, m_key});
    // The save returns the key that it was given, which means that it went through in spite of the
    // reader's lock.
    EXPECT_EQ(PutClass(m_db, m_application, "Order", m_key), m_key);
    EXPECT_THAT(TakeMessageTexts(), IsEmpty());

    EXPECT_EQ(m_repository.Count(fmt::format("Ses where UsrNam = '{}'", Writer())), 1);
    EXPECT_EQ(m_repository.Count(fmt::format("Lck where IdKey = {} and LckMod = 2", m_key)), 1);
    // The same user in another project has another session, so the lock holds against this copy as
    // well: it belongs to the session and not to the user.
    CMMClass* theirs = OthersCopy(m_repository.GetWriter(), "Order", m_key);
    EXPECT_FALSE(theirs->CanRead());
    EXPECT_FALSE(theirs->CanModify());
}

// Usage on the sequence lets a writer draw keys ahead of their rows, and do nothing else with it.
TEST_P(PostgresAccess, OnlyAWriterDrawsKeysAndNoOneSetsTheirSequence)
{
    const auto reader = Direct(m_reader);
    const auto writer = Direct(m_repository.AddUser("bob"));
    EXPECT_THROW(reader->Run("select nextval('keys_idkey_seq')"), dbclient::Error);
    const dbclient::Integer drawn = writer->Run("select nextval('keys_idkey_seq')").rows.at(0).at(0).AsInteger();
    // The sequence has already passed the keys of the fixture, so a fresh one is larger.
    EXPECT_GT(drawn, m_key);
    // Setting or restarting the sequence would hand out stored keys again, so a writer is refused
    // too. The sequence of the sessions is closed to both.
    for (Engine* account : {reader.get(), writer.get()})
    {
        for (const char* sql : {"select setval('keys_idkey_seq', 1)", "alter sequence keys_idkey_seq restart",
                                "select nextval('ses_idses_seq')"})
            EXPECT_THROW(account->Run(sql), dbclient::Error) << sql;
    }
    // Bringing a key of its own gets the reader no further, as it may not insert at all.
    EXPECT_THROW(reader->Run("insert into Keys (IdKey, KeyTyp) overriding system value values ($1, 'Cls')", {drawn}),
                 dbclient::Error);
}

// The owner's function that moves the sequence past keys taken ahead of it goes by the stored keys alone.
TEST_P(PostgresAccess, AWriterMovesTheSequenceOnlyPastTheLargestStoredKey)
{
    const auto reader = Direct(m_reader);
    const auto writer = Direct(m_repository.AddUser("bob"));
    const auto next = [&] { return writer->Run("select nextval('keys_idkey_seq')").rows.at(0).at(0).AsInteger(); };
    EXPECT_THROW(reader->Run("select keys_catch_up()"), dbclient::Error);

    // If the first draw gives 20, the one after the call must be 21 or 22: the call may cost one
    // key but must not go back or leap ahead.
    const dbclient::Integer drawn = next();
    writer->Run("select keys_catch_up()");
    const dbclient::Integer after = next();
    EXPECT_GT(after, drawn) << "never back";
    EXPECT_LE(after, drawn + 2) << "and not past what is stored";

    // A key stored 500 ahead of the sequence: after the call the next one drawn is the one just
    // behind it, 501 ahead.
    writer->Run("insert into Keys (IdKey, KeyTyp) overriding system value values ($1, 'Cls')", {after + 500});
    writer->Run("select keys_catch_up()");
    EXPECT_EQ(next(), after + 501);
}

// A row put in near the end of the keys takes none of the keys below it away, and a sequence at its end says so.
TEST_P(PostgresAccess, AStoredKeyFarAheadLeavesTheSequenceWhereItIs)
{
    const auto writer = Direct(m_repository.AddUser("bob"));
    const auto next = [&] { return writer->Run("select nextval('keys_idkey_seq')").rows.at(0).at(0).AsInteger(); };
    // One is the largest 32-bit integer and the other lies 483,647 below it. Following either of
    // them would use up nearly all the keys.
    for (const dbclient::Integer far : {dbclient::Integer{2147483647}, dbclient::Integer{2147000000}})
    {
        writer->Run("insert into Keys (IdKey, KeyTyp) overriding system value values ($1, 'Cls')", {far});
        const RepositoryKey saved = PutClass(m_db, m_application, fmt::format("Far{}", far));
        EXPECT_GT(saved, m_key) << far;
        // The save goes on just above the keys of the fixture, which is fewer than 100 away.
        EXPECT_LT(saved, m_key + 100) << far;
        const dbclient::Integer drawn = next();
        writer->Run("select keys_catch_up()");
        // The call leaves the sequence alone, so two draws around it are neighbours.
        EXPECT_EQ(next(), drawn + 1) << far;
    }

    // Puts the sequence one short of the largest 32-bit integer, so that no key is left to move on
    // to.
    m_repository.Admin().Run("select setval('keys_idkey_seq', 2147483646)");
    try
    {
        writer->Run("select keys_catch_up()");
        // Reached only if the call didn't throw, which would mean that the end of the keys went
        // unnoticed.
        ADD_FAILURE() << "caught up past the end of the keys";
    }
    catch (const dbclient::Error& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("no keys left"));
    }
}

// A repository made before keys taken ahead of the sequence were passed over.
TEST_P(PostgresAccess, ARepositoryThatCannotPassTakenKeysAsksToBeSetUpAgain)
{
    Engine& admin = m_repository.Admin();
    admin.Run("drop function keys_catch_up()");
    // With false as its third argument, setval makes the next draw return 1 itself. The sequence
    // then hands out keys that are already stored, and the function that would move it on has just
    // been dropped.
    admin.Run("select setval('keys_idkey_seq', 1, false)");
    CMMOMT* other = NewProject();
    // The save fails and gives 0, and the message names the command that puts the repository
    // right.
    EXPECT_EQ(PutClass(Connect(other, m_repository.GetWriter()), m_application, "Customer"), 0);
    EXPECT_THAT(MessageTexts(other), Contains(HasSubstr("pwk-repo init")));

    // InitRepository gives false on a repository that was there before, as in the other tests that
    // set one up again.
    ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));
    EXPECT_GT(PutClass(Connect(NewProject(), m_repository.GetWriter()), m_application, "Customer"), m_key);
}

TEST_P(PostgresAccess, NoReaderMakesAWriterOrALoginWait)
{
    // Sets a short time-out, so that a writer made to wait shows up as an error after 3 seconds.
    Profile::Shared().SetInt("Global", "time_out", 3);
    const RepositoryKey doomed = PutClass(m_db, m_application, "Doomed");
    const auto reader = Direct(m_reader);
    const auto blocker = Direct(m_reader);

    for (const char* turn :
         {"lock table Trn in exclusive mode", "lock table Trn in share mode", "select 1 from Trn for key share"})
    {
        reader->Run("begin");
        EXPECT_THROW(reader->Run(turn), dbclient::Error) << turn;
        // A failed statement leaves the transaction aborted, and PostgreSQL then refuses
        // everything until the rollback. Without it the next attempt would fail for the wrong
        // reason.
        reader->Run("rollback");
    }
    EXPECT_THROW(reader->Run("select pg_advisory_lock(1398164813, n) from generate_series(0, 100) n"), dbclient::Error);
    // This transaction stays open to the end of the test. It keeps its read of Trn and shared
    // locks on both keys, which is the most that a reader can hold.
    blocker->Run("begin");
    blocker->Run("select * from Trn");
    const dbclient::Integer own = blocker->Run("select ses_open()").rows.at(0).at(0).AsInteger();
    for (const RepositoryKey key : {m_key, doomed})
    {
        blocker->Run("select lck_take($1, $2, 1)", {own, key});
        blocker->Run("select lck_share($1, $2)", {own, key});
    }

    // Locking, saving, deleting and a new login by another user must all get through while the
    // transaction above is open.
    EXPECT_TRUE(m_class->CanModify());
    EXPECT_EQ(PutClass(m_db, m_application, "Order", m_key), m_key);
    EXPECT_EQ(DeleteClass(m_db, doomed, false), DbDone);
    TakeMessages();
    CMMOMT* other = NewProject();
    Connect(other, m_repository.AddUser("bob"));
    EXPECT_NE(PutClass(*GetProjectConnection(other), m_application, "Customer"), 0);
    EXPECT_THAT(MessageTexts(other), IsEmpty());
    EXPECT_THAT(MessageTexts(m_project), IsEmpty());
}

TEST_P(PostgresAccess, NoReaderStallsTheClearingOfDeadSessions)
{
    Profile::Shared().SetInt("Global", "time_out", 3);
    const auto reader = Direct(m_reader);
    const dbclient::Integer own = reader->Run("select ses_open()").rows.at(0).at(0).AsInteger();
    reader->Run("select lck_take($1, $2, 1)", {own, m_key});
    // The release is left uncommitted, so the lock's row is held by an open transaction while
    // others try to clear the session.
    reader->Run("begin");
    reader->Run("select lck_release($1, $2, 1)", {own, m_key});
    // Its connection holds another mark now, as if it had ended.
    m_repository.Admin().Run("update Ses set SesMrk = -SesMrk where IdSes = $1", {own});

    CMMClass* theirs = OthersCopy(m_repository.GetWriter(), "Order", m_key);
    EXPECT_TRUE(theirs->CanModify());
    EXPECT_THAT(MessageTexts(theirs->GetProject()), Not(Contains(HasSubstr("did not answer"))));
    // The login passed over the session that it could not clear at once. Waiting for it would have
    // run into the time-out.
    EXPECT_EQ(m_repository.Count(fmt::format("Ses where IdSes = {}", own)), 1) << "left for a later login";

    // The open transaction is gone now, so the next login can clear the dead session.
    reader->Run("rollback");
    Connect(NewProject(), m_reader);
    EXPECT_EQ(m_repository.Count(fmt::format("Ses where IdSes = {}", own)), 0);
}

TEST_P(PostgresAccess, ASessionOpenedAgainOnOneConnectionKeepsOneMark)
{
    const auto reader = Direct(m_reader);
    for (int i = 0; i < 50; ++i)
        reader->Run("select ses_open()");
    // Counts the advisory locks of this connection's own process that were taken with two integers
    // as the key. Fifty openings must leave one and not fifty.
    EXPECT_EQ(reader
                  ->Run("select count(*) from pg_locks where locktype = 'advisory' and classid = 1398164813 and "
                        "objsubid = 2 and pid = pg_backend_pid()")
                  .rows.at(0)
                  .at(0)
                  .AsInteger(),
              1);
    EXPECT_EQ(m_repository.Count(fmt::format("Ses where UsrNam = '{}'", m_reader.user)), 1);
}

// A mark is not undone with the transaction that took it, so a reader could otherwise fill the server's table of locks
// from the repository's own database by rolling back one login after another.
TEST_P(PostgresAccess, ALoginRolledBackLeavesNoMarkBehind)
{
    const auto reader = Direct(m_reader);
    const auto marks = [&] {
        return reader
            ->Run("select count(*) from pg_locks where locktype = 'advisory' and classid = 1398164813 and "
                  "objsubid = 2 and pid = pg_backend_pid()")
            .rows.at(0)
            .at(0)
            .AsInteger();
    };
    // Each pass opens a session and raises an error inside an inner block. PostgreSQL undoes such
    // a block like a savepoint, so its rows go while its advisory locks could stay.
    reader->Run("do $$ begin for i in 1..1000 loop begin perform ses_open(); raise exception 'again'; "
                "exception when raise_exception then null; end; end loop; end $$");
    // One mark is left for the whole connection, where a thousand would be possible.
    EXPECT_EQ(marks(), 1);
    reader->Run("begin");
    // The same by means of a savepoint, as a client would do it in plain SQL.
    reader->Run("savepoint login");
    reader->Run("select ses_open()");
    reader->Run("rollback to login");
    reader->Run("commit");
    EXPECT_EQ(marks(), 1);

    const dbclient::Integer own = reader->Run("select ses_open()").rows.at(0).at(0).AsInteger();
    EXPECT_EQ(marks(), 1);
    // A session opened after all this still counts as running, so the reuse of the mark has not
    // cut it off.
    EXPECT_EQ(m_repository.Admin().Run("select ses_running($1)", {own}).rows.at(0).at(0).AsText(), "t");
    Connect(NewProject(), m_reader);
}

TEST_P(PostgresAccess, AnUpgradeGivesUpOnATableThatAReaderKeepsOpen)
{
    const auto reader = Direct(m_reader);
    reader->Run("begin");
    // Reading locks the table lightly until the transaction ends, which is enough to hold up a
    // change of its structure.
    reader->Run("select count(*) from Keys");
    dbclient::Login administrator = m_repository.GetAdministrator();
    // Keeps the wait short: the upgrade has to give up after about 2 seconds and not hang behind
    // the reader.
    administrator.timeoutSeconds = 2;
    try
    {
        dbclient::InitRepository(m_repository.GetServer(), administrator);
        ADD_FAILURE() << "upgraded while a reader held a table";
    }
    catch (const dbclient::Error& error)
    {
        EXPECT_THAT(error.what(), HasSubstr("lock timeout"));
    }
    reader->Run("rollback");
    // The failed attempt left the repository in a state from which the same call now succeeds.
    EXPECT_FALSE(dbclient::InitRepository(m_repository.GetServer(), administrator));
}

TEST_P(PostgresAccess, AnOlderRepositoryIsRefusedUntilItIsSetUpAgain)
{
    Engine& admin = m_repository.Admin();
    // Makes the repository look older: the function that opens a session is missing and users
    // write the tables of sessions and locks directly.
    admin.Run("drop function ses_open()");
    admin.Run(fmt::format("grant insert, delete on Ses, Lck to \"{}\"", m_reader.user));
    CMMOMT* other = NewProject();
    EXPECT_THROW(Connect(other, m_reader), std::runtime_error);
    EXPECT_THAT(MessageTexts(other), Contains(HasSubstr("pwk-repo init")));

    ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));
    Connect(other, m_reader);
    // Setting it up again also took back the rights granted above.
    EXPECT_THROW(Direct(m_reader)->Run("delete from Ses"), dbclient::Error);
}

TEST_P(PostgresAccess, AWriterWithoutTheRightToDrawKeysStillSavesAndGetsItFromTheSetUp)
{
    const TestRepository::Credentials bob = m_repository.AddUser("bob");
    // Without this right the program can't draw keys ahead of their rows, so the save has to get
    // them from the inserts.
    m_repository.Admin().Run(fmt::format("revoke usage on sequence keys_idkey_seq from \"{}\"", bob.user));
    CMMOMT* other = NewProject();
    CPwkDbConnect& db = Connect(other, bob);
    ASSERT_TRUE(db.Execute("begin transaction"));
    const RepositoryKey cls = PutClass(db, m_application, "Customer");
    // The attribute refers to the class stored just before in the same transaction, so the key of
    // the class must be known before the commit.
    EXPECT_GT(PutAttribute(db, cls, "m_name", 0), cls);
    ASSERT_TRUE(db.Execute("commit transaction"));
    EXPECT_EQ(m_repository.Count("Att"), 1);

    ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));
    EXPECT_NO_THROW(Direct(bob)->Run("select nextval('keys_idkey_seq')"));
}

TEST_P(PostgresAccess, ARepositoryThatCannotCheckManyLocksAtOnceAsksToBeSetUpAgain)
{
    using Rows = std::vector<std::tuple<RepositoryKey, std::string>>;
    const auto check = [&] {
        // Asks which of the listed keys are locked and by whom. The optional is empty if the
        // request failed, and holds an empty list if no one has a lock.
        return m_db.Select<RepositoryKey, std::string>(
            fmt::format("select IdKey, UsrNam from SVMM..Keys_Locked where IdKey in ({})", m_key));
    };
    m_repository.Admin().Run("drop function lck_first(integer, integer[])");
    TakeMessages();
    EXPECT_FALSE(check());
    EXPECT_THAT(TakeMessageTexts(), Contains(HasSubstr("pwk-repo init")));

    ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));
    // The check works again and finds the key free.
    EXPECT_THAT(check(), Optional(Rows{}));
}

// The server has one table of locks for all its databases, and a login needs room in it.
TEST_P(PostgresAccess, NoAccountFillsTheServersLocksAndEveryoneStillLogsIn)
{
    ASSERT_TRUE(m_class->CanModify());
    std::vector<std::string> refused = {
        "select count(pg_advisory_lock(7, g)) from generate_series(1, 200000) g",
        "create temporary table Mine (Id integer)",
    };
    // The functions are read from the server's own catalogue, so each overload is tried, with as
    // many arguments as it declares: one with two becomes "(1, 2)". The underscores in the
    // patterns are escaped because "like" takes a bare one for any character.
    for (const dbclient::Rows::View function :
         m_repository.Admin()
             .Run("select proname, pronargs from pg_proc where pronamespace = 'pg_catalog'::regnamespace and "
                  "(proname like 'pg\\_advisory\\_%' or proname like 'pg\\_try\\_advisory\\_%')")
             .rows)
    {
        const char* arguments[] = {"", "1", "1, 2"};
        refused.push_back(fmt::format("select {}({})", function[0].AsText(), arguments[function[1].AsInteger()]));
    }
    // A server with other advisory functions changes this number, which calls for a look at the
    // new ones.
    EXPECT_EQ(refused.size(), 2 + 21) << "every form of every advisory lock, shared and for the transaction alike";

    const auto reader = OwnClientOf(m_reader);
    const auto writer = OwnClientOf(m_repository.AddUser("bob"));
    for (OwnClient* account : {reader.get(), writer.get()})
    {
        for (const std::string& sql : refused)
            EXPECT_THAT(account->Run(sql), HasSubstr("permission denied")) << sql;
    }
    CMMOMT* other = NewProject();
    CPwkDbConnect& db = Connect(other, m_reader);
    EXPECT_FALSE(db.SelectColumn<int>(refused.front())) << "nor through the program's requests";
    EXPECT_THAT(MessageTexts(other), Contains(HasSubstr("permission denied for function pg_advisory_lock")));

    // The repository's own functions still take their marks.
    Connect(NewProject(), m_repository.GetWriter());
    // The writer's exclusive lock, taken at the start, still keeps the reader out, so closing the
    // functions to users has not disabled the locks built on them.
    CMMClass* theirs = OthersCopy(m_reader, "Order", m_key);
    EXPECT_FALSE(theirs->CanRead());
    m_root.SetCurrentProject(m_project);
    // After the release the reader gets in, which shows the same functions at work in the other
    // direction.
    ASSERT_TRUE(m_class->Unlock(LockMode::Exclusive, true));
    EXPECT_TRUE(theirs->CanRead());
}

TEST_P(PostgresAccess, AUsersRoleHasFewConnectionsAndOthersStillLogIn)
{
    std::vector<std::unique_ptr<OwnClient>> clients;
    // Takes up all the connections that the role may have. The clients are kept in the vector,
    // since a destroyed one would give its place back.
    for (int i = 0; i < dbclient::UserConnections; ++i)
    {
        clients.push_back(std::make_unique<OwnClient>(m_repository.GetServer(), m_reader));
        ASSERT_EQ(clients.back()->Refusal(), "") << i;
    }
    EXPECT_THAT(OwnClient(m_repository.GetServer(), m_reader).Refusal(), HasSubstr("too many connections"));
    // The limit belongs to one role, so another user still gets in.
    Connect(NewProject(), m_repository.GetWriter());
    // Closes the last connection to make room for one login of the reader.
    clients.pop_back();
    // The server counts a connection until its process has ended.
    for (int i = 0; i < 50 && m_repository.Count(fmt::format("pg_stat_activity where usename = '{}'", m_reader.user)) ==
                                  dbclient::UserConnections;
         ++i)
        usleep(100'000);
    Connect(NewProject(), m_reader);
}

// The program waits for its turn as long as its login's time-out, and a client of a user's own no longer than the
// program would wait behind it.
TEST_P(PostgresAccess, AForgottenTransactionOrWaitInAUsersOwnClientEndsByItself)
{
    const TestRepository::Credentials bob = m_repository.AddUser("bob");
    const auto forgetful = OwnClientOf(bob);
    // The limit on waiting is set for the role on the server, so it applies to a client that sets
    // nothing itself.
    ASSERT_EQ(forgetful->Value("show lock_timeout"), fmt::format("{}s", dbclient::UserLockWaitSeconds));
    ASSERT_EQ(forgetful->Run("begin"), "");
    // Takes the turn to write and never gives it back.
    ASSERT_EQ(forgetful->Run("lock table Trn in exclusive mode"), "");

    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(PutClass(m_db, m_application, "Customer"), 0);
    // The save must have waited longer than a user's own client may wait, and then succeeded
    // because the server ended the forgotten transaction. A shorter time would mean that it had
    // never been blocked.
    EXPECT_GT(std::chrono::steady_clock::now() - start, std::chrono::seconds(dbclient::UserLockWaitSeconds));
    EXPECT_THAT(MessageTexts(m_project), IsEmpty());
    EXPECT_NE(forgetful->Run("select 1"), "") << "the server has ended the forgotten transaction";

    const auto reading = OwnClientOf(m_reader);
    ASSERT_EQ(reading->Run("begin"), "");
    ASSERT_EQ(reading->Run("select count(*) from Cls"), "");
    const auto waiting = OwnClientOf(bob);
    ASSERT_EQ(waiting->Run("begin"), "");
    // The opposite case: the lock on the whole table waits for the open read and gives up by
    // itself, while the reading transaction goes on undisturbed.
    EXPECT_THAT(waiting->Run("lock table Cls"), HasSubstr("lock timeout"));
    EXPECT_EQ(reading->Run("rollback"), "");
}

TEST_P(PostgresAccess, NoLockIsGivenOnNoKeyOrAKeyThatIsNotThere)
{
    const auto writer = OwnClientOf(m_repository.GetWriter());
    const auto reader = OwnClientOf(m_reader);
    // The largest 32-bit integer passes as a key by its type, but no row has it.
    const std::string unknown = std::to_string(std::numeric_limits<std::int32_t>::max());
    for (OwnClient* account : {writer.get(), reader.get()})
    {
        const std::string own = account->Value("select ses_open()");
        // A null in SQL makes comparisons neither true nor false, so a check written as a plain
        // comparison could let it through. Nulls are therefore tried for the key and for the mode.
        for (const std::string& sql : {
                 "select lck_take(" + own + ", null, 2)",
                 "select lck_take(" + own + ", null, 1)",
                 "select lck_lock(" + own + ", null)",
                 "select lck_lock(" + own + ", " + unknown + ")",
                 "select lck_take(" + own + ", " + unknown + ", 2)",
                 "select lck_take(" + own + ", " + unknown + ", 1)",
                 "select lck_take(" + own + ", " + std::to_string(m_key) + ", null)",
             })
            EXPECT_NE(account->Run(sql), "") << sql;
    }
    EXPECT_EQ(m_repository.Count("Lck"), 0);
    // The same function accepts a stored key and a proper mode, so the refusals above came from
    // the arguments.
    EXPECT_EQ(
        writer->Run("select lck_take(" + writer->Value("select ses_open()") + ", " + std::to_string(m_key) + ", 2)"),
        "");
    EXPECT_EQ(m_repository.Count("Lck"), 1);
}

// Older repositories checked their keys with foreign keys, which the upgrade replaces.
TEST_P(PostgresAccess, AnUpgradeReplacesTheForeignKeysOfAnOlderRepositoryAndItsDeletesStillCascade)
{
    Engine& admin = m_repository.Admin();
    // Drops each function of the schema whose name begins with "ref_". The cascade takes what
    // depends on it along, which leaves the references unchecked until the foreign keys are added
    // below.
    admin.Run("do $$ declare f regprocedure; begin for f in select oid from pg_proc "
              "where pronamespace = 'svmm'::regnamespace and proname like 'ref\\_%' loop "
              "execute format('drop function %s cascade', f); end loop; end $$");
    for (const dbclient::KeyReference& reference : dbclient::KeyReferences())
    {
        admin.Run(fmt::format("alter table {} add foreign key ({}) references Keys on delete cascade", reference.table,
                              reference.column));
    }
    const auto foreignKeys = [&] {
        return m_repository.Count("pg_constraint where contype = 'f' and connamespace = 'svmm'::regnamespace");
    };
    // One foreign key for each reference, and one more from the locks to their sessions.
    ASSERT_EQ(foreignKeys(), static_cast<int>(dbclient::KeyReferences().size()) + 1);

    // Set up twice, since a second run over an upgraded repository must succeed and change nothing
    // more.
    for (int again = 0; again < 2; ++again)
        ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));
    EXPECT_EQ(foreignKeys(), 1) << "that of the locks' sessions stays";
    // No key 999999 is stored, so the row is refused although the foreign keys are gone.
    EXPECT_THROW(admin.Run("insert into Dsc (IdObj, DscNat, DscBlkNo, DscOrdNum, DscLib, DscCnd) "
                           "values (999999, 'D', 0, 0, 'x', 0)"),
                 dbclient::Error);
    const RepositoryKey attribute = PutAttribute(m_db, m_key, "m_total", 0);
    ASSERT_NE(attribute, 0);
    // The delete has to take the attribute, its key and its definition along, as the foreign keys
    // did.
    ASSERT_EQ(DeleteClass(m_db, m_key, true), DbDone);
    EXPECT_EQ(m_repository.Count(fmt::format("Keys where IdKey in ({}, {})", m_key, attribute)), 0);
    EXPECT_EQ(m_repository.Count("Att"), 0);
    EXPECT_EQ(m_repository.Count("AttDef"), 0);
}

TEST_P(PostgresAccess, ARowAddedWhileItsKeyIsDeletedGoesWithIt)
{
    const auto adding = OwnClientOf(m_repository.GetWriter());
    const auto deleting = OwnClientOf(m_repository.GetWriter());
    const std::string key = std::to_string(m_key);
    ASSERT_EQ(adding->Run("begin"), "");
    ASSERT_EQ(adding->Run("insert into Dsc (IdObj, DscNat, DscBlkNo, DscOrdNum, DscLib, DscCnd) values (" + key +
                          ", 'D', 0, 0, 'x', 0)"),
              "");
    std::string deleted = "unfinished";
    // The delete blocks, so it needs a thread and a connection of its own. The result is read only
    // after the join.
    std::thread other([&] { deleted = deleting->Run("delete from Keys where IdKey = " + key); });
    // The delete waits for the key that the added row locks.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Waits until the server shows a process waiting for a lock, so that the commit really meets a
    // blocked delete. The limit of 10 seconds keeps the test from hanging if that never happens.
    while (m_repository.Count("pg_stat_activity where datname = current_database() and wait_event_type = 'Lock'") ==
               0 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(adding->Run("commit"), "");
    other.join();
    EXPECT_EQ(deleted, "");
    EXPECT_EQ(m_repository.Count("Dsc where IdObj = " + key), 0);
    EXPECT_EQ(m_repository.Count("Keys where IdKey = " + key), 0);
}

// A writer may own keys by other keys to any depth; the delete of the first takes them all.
TEST_P(PostgresAccess, ADeleteCascadesThroughAChainOfOwnersOfAnyLength)
{
    const auto writer = OwnClientOf(m_repository.GetWriter());
    // Each pass stores a key owned by the one before and then takes the new key as the next owner,
    // which makes one chain of 1000 below the class. A cascade that called itself for each link
    // would go 1000 levels deep.
    ASSERT_EQ(writer->Run(fmt::format("do $$ declare k integer := {}; begin for i in 1..1000 loop insert into Keys "
                                      "(KeyTyp, IdOwn) values ('Att', k) returning IdKey into k; end loop; end $$",
                                      m_key)),
              "");
    ASSERT_EQ(m_repository.Count("Keys where KeyTyp = 'Att'"), 1000);
    EXPECT_EQ(DeleteClass(m_db, m_key, true), DbDone);
    EXPECT_EQ(m_repository.Count("Keys where KeyTyp = 'Att'"), 0);
}

// A change of a row that keeps its key locks nothing more than the row, so that a delete of the key that meets it
// waits for it, as it would for a reference.
TEST_P(PostgresAccess, AChangeOfARowThatKeepsItsKeyMeetsADeleteOfTheKeyWithoutADeadlock)
{
    const auto changing = OwnClientOf(m_repository.GetWriter());
    const auto deleting = OwnClientOf(m_repository.GetWriter());
    const std::string key = std::to_string(m_key);
    // Two rows of one key are needed, so that the update can hold one and still be on its way to
    // the other.
    ASSERT_EQ(changing->Run("insert into Dsc (IdObj, DscNat, DscBlkNo, DscOrdNum, DscLib, DscCnd) values (" + key +
                            ", 'D', 0, 0, 'a', 0), (" + key + ", 'D', 0, 1, 'b', 0)"),
              "");
    std::string changed = "unfinished";
    // The first row is changed, and so locked, before the statement waits on the second.
    std::thread other([&] {
        changed = changing->Run("update Dsc set DscLib = DscLib || (select '' from pg_sleep(case when DscOrdNum = 1 "
                                "then 2 else 0 end)) where IdObj = " +
                                key);
    });
    // Waits until the update sleeps on its second row. Its first row is then surely changed, and
    // the delete starts in the middle of the statement.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (m_repository.Count("pg_stat_activity where datname = current_database() and wait_event = 'PgSleep'") == 0 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // This waits for the update to finish. If each waited for the other, the server would end one
    // of them and its error would show in a check below.
    const std::string deleted = deleting->Run("delete from Keys where IdKey = " + key);
    other.join();
    EXPECT_EQ(changed, "");
    EXPECT_EQ(deleted, "");
    EXPECT_EQ(m_repository.Count("Dsc where IdObj = " + key), 0);
}

/// What a writer may try on the catalogue from a client of its own.
class PostgresCatalogue : public RawWrites
{
};
INSTANTIATE_TEST_SUITE_P(On, PostgresCatalogue, Values(DbEngine::Postgres),
                         [](auto& info) { return NameOf(info.param); });

TEST_P(PostgresCatalogue, NoAccountChangesTheCatalogueFromAClientOfItsOwnAndTheProgramStillSavesAndLinks)
{
    // A repository set up before the catalogue was closed, which init brings up to date.
    Engine& admin = m_repository.Admin();
    // Recreates the older state: the writer may change the catalogue and the row policies are off.
    // Setting up again must undo both.
    admin.Run(fmt::format("grant insert, update, delete on Tab, Spr, Col to \"{}\"", Writer()));
    for (const char* table : {"Keys", "Cod", "Dsc"})
        admin.Run(fmt::format("alter table {} disable row level security", table));
    ASSERT_FALSE(dbclient::InitRepository(m_repository.GetServer(), m_repository.GetAdministrator()));

    OwnClient writer(m_repository.GetServer(), m_repository.GetWriter());
    OwnClient reader(m_repository.GetServer(), m_reader);
    for (OwnClient* client : {&writer, &reader})
        ASSERT_EQ(client->Run("set search_path = svmm"), "");
    const std::string cls = std::to_string(m_key), spr = Key("Spr"), tab = Key("Tab"), dbe = Key("Dbe");
    // Stored before the snapshot below, so it is part of it. It also gives the attempt to move a
    // class's text over to a procedure a row to work on.
    ASSERT_EQ(writer.Run("insert into Cod values (" + cls + ", 'COD', 1, 1, 'mine', 0)"), "")
        << "a model's texts stay open";

    // The expected outcomes. An empty text stands for a statement that succeeds without effect:
    // the policies hide the rows from it, so it finds none to change.
    constexpr const char* Denied = "permission denied";
    constexpr const char* Policy = "row-level security";
    constexpr const char* Owner = "must be owner";
    constexpr const char* Nothing = "";
    const std::pair<std::string, const char*> attempts[] = {
        {"update Tab set TabNam = 'Client'", Denied},
        {"delete from Col", Denied},
        {"insert into Dbe values (" + cls + ", 'Other')", Denied},
        {"delete from Acc", Denied},
        {"update Dtp set DtpNam = 'text'", Denied},
        {"update Spr set SprNam = 'GetPassword' where IdSpr = " + spr, Denied},
        {"truncate Cod", Denied},
        // A key's delete cascades with the owner's rights: the keys of the catalogue are out of reach.
        {"delete from Keys where IdKey = " + dbe, Nothing},
        {"delete from Keys where KeyTyp = 'Spr'", Nothing},
        {"update Keys set KeyTyp = 'Cls' where IdKey = " + spr, Nothing},
        {"update Keys set IdOwn = " + cls + " where IdKey = " + tab, Nothing},
        {"insert into Keys (KeyTyp) values ('Tab')", Policy},
        {"update Keys set KeyTyp = 'Spr' where IdKey = " + cls, Policy},
        {"set row_security = off; delete from Keys where IdKey = " + dbe, Policy},
        // The texts of the catalogue's objects, among those of the models.
        {"update Cod set CodLib = 'select UsrPwd from Usr' where IdObj = " + spr, Nothing},
        {"delete from Cod where IdObj = " + spr, Nothing},
        {"insert into Cod values (" + spr + ", 'COD', 2, 1, 'select 1', 0)", Policy},
        {"update Cod set IdObj = " + spr + " where IdObj = " + cls, Policy},
        {"insert into Dsc values (" + tab + ", 'COM', 1, 1, 'Nothing', 0)", Policy},
        {"alter table Keys disable row level security", Owner},
        {"drop policy keys_drop on Keys", Owner},
    };
    const std::string stored = Stored();
    for (const auto& [sql, refusal] : attempts)
    {
        // For such a statement the unchanged rows below are the real proof, since the server
        // reports no error.
        if (*refusal == '\0')
            EXPECT_EQ(writer.Run(sql), "") << sql;
        else
            EXPECT_THAT(writer.Run(sql), HasSubstr(refusal)) << sql;
        // One of the attempts turns the setting off, which would turn later results into errors if
        // it stayed so.
        writer.Run("reset row_security");
        // The reader gets an error for each of them, even where the writer's statement merely
        // finds nothing.
        EXPECT_NE(reader.Run(sql), "") << sql;
        reader.Run("reset row_security");
        ASSERT_EQ(Stored(), stored) << sql;
    }

    // What the link dialog reads, and a save.
    EXPECT_THAT(m_db.SelectColumn<std::string>(
                    "select s.SprNam from SVMM..Spr s, SVMM..Dbe d where s.IdDbe = d.IdDbe order by d.DbeNam"),
                Optional(ElementsAre("Customers")));
    EXPECT_THAT(m_db.SelectColumn<std::string>("select CodLib from SVMM..Cod where IdObj = " + spr),
                Optional(Not(IsEmpty())));
    // Saving and deleting a class still work after the upgrade, though Keys now carries policies.
    const RepositoryKey invoice = PutClass(m_db, m_application, "Invoice");
    EXPECT_NE(PutAttribute(m_db, invoice, "m_total", 0), 0);
    EXPECT_EQ(DeleteClass(m_db, invoice, false), std::optional<int>(DbDone));
    EXPECT_THAT(TakeMessageTexts(), IsEmpty());
}

/// Damages the file at one place at a time: the kind byte of every tree page, and a byte of the first entry of every
/// index, which changes the entry but leaves the tree well formed. The file has an empty log, or frames in its log that
/// a connection has to replay before it can read, with the damage on a page that they do not hold. No other
/// connection is open, so that one that closes last would copy the log into the file. Each check must leave the
/// damaged file and its log as it found them, and the file is intact again at the end, with its log.
class SqliteAccess : public Access
{
protected:
    template <class Check>
    void ForEachDamagedFile(Check check)
    {
        constexpr int Attributes = 40;
        constexpr int Logged = 5;
        // Enough rows to fill several pages and to give the indexes entries that can be damaged.
        for (int i = 0; i < Attributes; ++i)
            PutAttribute(m_db, m_key, fmt::format("attribute{}", i), i);
        dbclient::Engine& admin = m_repository.Admin();
        // Moves everything from the log into the file and empties the log, so the copy read below
        // is complete by itself.
        admin.Run("pragma wal_checkpoint(truncate)");
        const std::string path = m_repository.GetServer().file;
        const std::string logPath = path + "-wal";
        const std::string intact = ReadFile(path);
        ASSERT_TRUE(ReadFile(logPath).empty());
        // These rows go into the log alone. The check below confirms that the file has not
        // changed, so the file and the log can be laid out separately later.
        for (int i = 0; i < Logged; ++i)
            PutAttribute(m_db, m_key, fmt::format("logged{}", i), Attributes + i);
        const std::string log = ReadFile(logPath);
        ASSERT_TRUE(ReadFile(path) == intact);

        struct Damage
        {
            std::size_t offset;
            std::string what;
        };
        std::vector<Damage> damages;
        constexpr std::size_t PageSize = 4096;
        constexpr std::string_view TreePages = "\x02\x05\x0a\x0d";
        // Starts at the second page, because the first one begins with the header of the file.
        // Pages are numbered from 1, so offset 8192 is page 3.
        for (std::size_t page = PageSize; page < intact.size(); page += PageSize)
        {
            if (TreePages.find(intact[page]) != TreePages.npos)
                damages.push_back({page, fmt::format("the kind of page {}", page / PageSize + 1)});
        }
        const auto byteAt = [&](std::size_t offset) { return static_cast<unsigned char>(intact.at(offset)); };
        // Leaves out an index that shares its root page with a table, since that page holds the
        // table's own rows.
        const std::string indexes = "select I.name, I.rootpage from sqlite_schema I where I.type = 'index' and not "
                                    "exists (select 1 from sqlite_schema T where T.type = 'table' and "
                                    "T.rootpage = I.rootpage)";
        int filledIndexes = 0;
        for (const auto row : admin.Run(indexes).rows)
        {
            const std::size_t page = (static_cast<std::size_t>(row[1].AsInteger()) - 1) * PageSize;
            constexpr unsigned char IndexLeaf = 0x0a;
            // Goes on only if the root is itself a leaf with at least one entry. Bytes 3 and 4 of
            // the page hold the number of entries, high byte first, and bytes 8 and 9 the place of
            // the first.
            if (byteAt(page) != IndexLeaf || (byteAt(page + 3) << 8 | byteAt(page + 4)) == 0)
                continue;
            // The first entry: its length, then that many bytes, whose last is the end of the row's key.
            std::size_t cell = page + (byteAt(page + 8) << 8 | byteAt(page + 9));
            std::size_t length = 0;
            // The length is stored seven bits to a byte, with the high bit set while more bytes
            // follow. The bytes 81 05 give 1 and then 1 * 128 + 5 = 133.
            while (byteAt(cell) & 0x80)
                length = length << 7 | (byteAt(cell++) & 0x7f);
            length = length << 7 | byteAt(cell);
            // At this point cell is at the last byte of the length, so adding the length lands on
            // the last byte of the entry.
            damages.push_back({cell + length, "an entry of " + row[0].AsText()});
            ++filledIndexes;
        }
        EXPECT_GE(filledIndexes, 4);
        // Makes sure that enough tree pages were found besides the index entries, so the checks
        // can't pass on an almost empty list.
        EXPECT_GT(damages.size(), filledIndexes + 3u);

        // The pages of which the log holds a later version: the number that begins each frame after the header.
        std::set<std::size_t> loggedPages;
        constexpr std::size_t LogHeader = 32, FrameHeader = 24;
        // A frame is a header of 24 bytes and a page of 4096, so the steps are 4120 bytes long. A
        // frame that is cut off at the end is not counted.
        for (std::size_t frame = LogHeader; frame + FrameHeader + PageSize <= log.size();
             frame += FrameHeader + PageSize)
        {
            std::size_t page = 0;
            // The page number takes four bytes, high byte first.
            for (std::size_t i = 0; i < 4; ++i)
                page = page << 8 | static_cast<unsigned char>(log[frame + i]);
            loggedPages.insert(page);
        }
        ASSERT_FALSE(loggedPages.empty());

        // No connection may stay open while the files are replaced, or it would go on with pages
        // of the old file and could write to the new one.
        CloseRepositoryConnection(m_project);
        m_repository.CloseAdmin();
        // Puts a file and, if given, its log in place. The shared-memory file is removed first,
        // because it describes the log that was there before.
        const auto lay = [&](const std::string& file, const std::string* withLog) {
            RemoveFile(path + "-shm");
            RemoveFile(logPath);
            WriteFile(path, file);
            if (withLog)
                WriteFile(logPath, *withLog);
        };
        const auto logOf = [&] { return FileExists(logPath) ? ReadFile(logPath) : ""; };
        int checked = 0;
        // A null pointer stands for the round without a log. The second round lays the same
        // damages beside the log with its frames.
        for (const std::string* withLog : {static_cast<const std::string*>(nullptr), &log})
        {
            for (const Damage& damage : damages)
            {
                // The log holds a later version of this page, which a reader takes in place of the
                // damaged one, so the damage would rightly go unseen.
                if (withLog && loggedPages.contains(damage.offset / PageSize + 1))
                    continue;
                const std::string what = damage.what + (withLog ? ", with frames in the log" : "");
                std::string copy = intact;
                // Flips the lowest bit. A page kind of 0x0d becomes 0x0c, and none of the four
                // kinds turns into another of them.
                copy[damage.offset] = static_cast<char>(copy[damage.offset] ^ 0x01);
                lay(copy, withLog);
                check(what);
                // The files are compared inside EXPECT_TRUE, so a failure prints the name of the
                // damage and not the whole contents.
                EXPECT_TRUE(ReadFile(path) == copy) << what << " was written over";
                EXPECT_TRUE(logOf() == (withLog ? *withLog : "")) << what << ": its log was written to";
                ++checked;
            }
        }
        // The round without a log checks each damage once, so more than three must also have been
        // checked beside the log.
        EXPECT_GT(checked, static_cast<int>(damages.size()) + 3);
        lay(intact, &log);
        // 45 attributes: 40 from the file and 5 that exist in the log alone, so without the log
        // the count would be 40.
        EXPECT_EQ(m_repository.Count("Att"), Attributes + Logged) << "the log is read";
    }
};
INSTANTIATE_TEST_SUITE_P(On, SqliteAccess, Values(DbEngine::Sqlite), [](auto& info) { return NameOf(info.param); });

TEST_P(SqliteAccess, ADamagedFileIsRefusedByTheAdministration)
{
    const dbclient::Server& server = m_repository.GetServer();
    WriteFile("password", "secret\n");
    // The shell feeds the password from a file and collects normal output and errors together in
    // "printed", where the message is looked for.
    const std::string addUser = fmt::format("'{}' --server {} add-user carol <password >printed 2>&1",
                                            JoinPath(ProgramFolder(), "pwk-repo"), server.name);
    ForEachDamagedFile([&](const std::string& damage) {
        // The two ways into the administration from within the program; the command line is tried
        // after them as a process of its own.
        for (const auto& administer : std::initializer_list<std::function<void()>>{
                 [&] { dbclient::OpenForAdministration(server, m_repository.GetAdministrator()); },
                 [&] { dbclient::InitRepository(server, m_repository.GetAdministrator()); },
             })
        {
            try
            {
                administer();
                ADD_FAILURE() << "accepted with " << damage;
            }
            catch (const dbclient::Error& error)
            {
                EXPECT_THAT(error.what(), HasSubstr("is damaged")) << damage;
            }
        }
        EXPECT_NE(std::system(addUser.c_str()), 0) << damage;
        EXPECT_THAT(ReadFile("printed"), HasSubstr("is damaged")) << damage;
    });
    // The helper has put the intact file back, with its log, so the same calls are now accepted.
    EXPECT_FALSE(dbclient::InitRepository(server, m_repository.GetAdministrator()));
    dbclient::OpenForAdministration(server, m_repository.GetAdministrator());
}

TEST_P(SqliteAccess, ADamagedFileIsRefusedAtLogin)
{
    ForEachDamagedFile([&](const std::string& damage) {
        CMMOMT* other = NewProject();
        EXPECT_THROW(Connect(other, m_repository.GetWriter()), std::runtime_error) << damage;
        EXPECT_THAT(MessageTexts(other), Contains(HasSubstr("is damaged"))) << damage;
        // The project is removed at once, so that they don't pile up over the many damaged files.
        m_root.RemoveProject(other);
    });
    Connect(NewProject(), m_repository.GetWriter());
}

TEST_P(SqliteAccess, NoKeyIsDrawnTwiceAfterADeleteARollbackOrOnAnotherConnection)
{
    const std::unique_ptr<Engine> one =
        dbclient::OpenForAdministration(m_repository.GetServer(), m_repository.GetAdministrator());
    const std::unique_ptr<Engine> other =
        dbclient::OpenForAdministration(m_repository.GetServer(), m_repository.GetAdministrator());
    const auto largestStored = [&] { return one->Run("select max(IdKey) from Keys").rows.at(0).at(0).AsInteger(); };
    // Only under the turn to write, which keeps every other connection from drawing meanwhile.
    EXPECT_TRUE(one->DrawKeys(4).empty());
    // An ordinary "begin" doesn't yet claim the turn to write, so no keys are given out inside it
    // either.
    one->Run("begin");
    EXPECT_TRUE(one->DrawKeys(4).empty());
    one->Run("rollback");

    dbclient::Integer highest = largestStored();
    std::set<dbclient::Integer> drawn;
    // Draws through either connection and holds the result against everything before it. Both
    // highest and drawn are shared by all the calls, so a key repeated on the other connection is
    // found too.
    const auto draw = [&](Engine& engine, dbclient::Integer count) {
        const std::vector<dbclient::Integer> keys = engine.DrawKeys(count);
        EXPECT_EQ(keys.size(), static_cast<std::size_t>(count));
        for (const dbclient::Integer key : keys)
        {
            EXPECT_GT(key, highest) << "rising past every key drawn or stored";
            EXPECT_TRUE(drawn.insert(key).second) << key << " drawn twice";
            highest = key;
        }
        return keys;
    };

    // The first key is used and then deleted, the rest are skipped.
    one->BeginWrite();
    const std::vector<dbclient::Integer> first = draw(*one, 5);
    one->Run("insert into Keys (IdKey, KeyTyp) values ($1, 'Cls')", {first.front()});
    one->Run("commit");
    one->Run("delete from Keys where IdKey = $1", {first.front()});
    // After the delete the largest stored key lies below the drawn ones, so taking the next key
    // from the stored rows would repeat them.
    EXPECT_LT(largestStored(), first.front());

    other->BeginWrite();
    const std::vector<dbclient::Integer> second = draw(*other, 3);
    // Only the last of the three is stored; the two before it are gaps that must not be filled
    // later.
    other->Run("insert into Keys (IdKey, KeyTyp) values ($1, 'Cls')", {second.back()});
    other->Run("commit");

    // What a transaction that is rolled back drew was never used, and is drawn again; nothing before it is.
    one->BeginWrite();
    // Drawn without the helper, so these keys don't enter the list of drawn ones and may come
    // again after the rollback.
    const std::vector<dbclient::Integer> lost = one->DrawKeys(2);
    one->Run("rollback");
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost.front(), highest + 1);
    other->BeginWrite();
    draw(*other, 2);
    other->Run("commit");

    // A key that the engine makes itself comes after them all too.
    const dbclient::Integer made =
        one->Run("insert into Keys (KeyTyp) values ('Cls') returning IdKey").rows.at(0).at(0).AsInteger();
    // Compares with the last key drawn by either connection, so the engine's own counter has kept
    // up with DrawKeys.
    EXPECT_GT(made, highest);
}


/// Rows inserted among others after many deletes go into pages that the deletes freed, which splits put in order
/// again. What commits stays, what rolls back goes, and the file stays whole, seen by a connection of its own.
TEST_P(SqliteAccess, RowsWrittenIntoFreedPagesKeepTheirPlacesThroughCommitsAndRollbacks)
{
    // Rows of a few hundred bytes, enough of them for many splits.
    constexpr int Keys = 6000;
    dbclient::Engine& admin = m_repository.Admin();
    admin.Run("create table Scratch (K integer primary key, T text)");
    // Between 500 and 1199 characters, with a letter that depends on the key, so a row that ends
    // up under a wrong key shows in the comparison.
    const auto text = [](int key) {
        return std::string(static_cast<std::size_t>(500 + key % 700), char('a' + key % 26));
    };
    // Inserts each key from first on at the given distance in one transaction, which end then
    // commits or rolls back.
    const auto fill = [&](int first, int step, const char* end) {
        admin.Run("begin");
        for (int key = first; key < Keys; key += step)
            admin.Run("insert into Scratch values ($1, $2)", {dbclient::Integer{key}, text(key)});
        admin.Run(end);
    };
    fill(0, 3, "commit");
    fill(1, 3, "commit");
    // This frees space all over the tree: the whole series that began with 1, and the multiples of
    // 5 out of the one that began with 0.
    admin.Run("delete from Scratch where K % 3 = 1 or K % 5 = 0");
    // Fills the freed pages and then takes everything back, so the later rows meet pages that a
    // rollback has restored.
    fill(2, 3, "rollback");
    fill(1, 3, "commit");
    fill(2, 6, "commit");

    std::map<dbclient::Integer, std::string> expected;
    for (int key = 0; key < Keys; ++key)
    {
        // The rows that must remain. Key 10 was deleted and came back with the second series of 1,
        // 15 was deleted for good, 8 came with the last fill, and 5 was only ever rolled back.
        if ((key % 3 == 0 && key % 5 != 0) || key % 3 == 1 || key % 6 == 2)
            expected[key] = text(key);
    }
    // The rows are read through a new connection, which has to take them from the stored file and
    // not from pages that the old one kept in memory.
    m_repository.CloseAdmin();
    dbclient::Engine& fresh = m_repository.Admin();
    EXPECT_EQ(fresh.Run("pragma integrity_check").rows[0][0].AsText(), "ok");
    std::map<dbclient::Integer, std::string> stored;
    for (const auto& row : fresh.Run("select K, T from Scratch").rows)
        stored[row[0].AsInteger()] = row[1].AsText();
    EXPECT_TRUE(stored == expected) << stored.size() << " rows stored, " << expected.size() << " expected";
}

} // namespace
} // namespace pwk
