/*
 * Exercises the repository's storage layer, with the database engine as the test parameter. Tests
 * start from a project "Shop" holding one class "Order" and work by two routes: m_db sends SQL in
 * the program's dialect, while m_link reads and writes texts for the key last set on it. The Admin
 * engine bypasses both, to damage rows or to probe the constraints of the database itself.
 */
#include "platform/base/text.h"
#include "support/repository_fixture.h"
#include "support/stored_rows.h"

#include <fmt/core.h>

namespace pwk {
namespace {

using namespace testing;

class Storage : public RepositoryFixture
{
protected:
    Storage() { m_link.SetIdKey(m_class); }

    // The preset "unread" exposes a read that reports success without filling the text, even where
    // an empty text is expected.
    std::string Read(TextKind kind)
    {
        std::string text = "unread";
        EXPECT_TRUE(m_link.ReadText(kind, text));
        return text;
    }

    // Callers rely on key order although the query names none, so back() is the class with the
    // highest key. Only classes of "Shop" are listed.
    std::vector<std::string> ClassNames()
    {
        return m_db
            .SelectColumn<std::string>(fmt::format("select ClsNam from SVMM..Cls where IdApp = {}", m_application))
            .value();
    }

    // Declaration order matters: members are initialised top to bottom, and each key needs the
    // connection and the owner above it. The constructor body runs last, when m_class is known.
    CPwkDbConnect& m_db = Connect();
    const RepositoryKey m_application = PutProject(m_db, "Shop");
    const RepositoryKey m_class = PutClass(m_db, m_application, "Order");
    CMMSVMM m_link{m_project};
};
PWK_ON_BOTH_ENGINES(Storage);

std::string Repeated(std::string_view text, int count)
{
    std::string result;
    while (count-- > 0)
        result += text;
    return result;
}

TEST_P(Storage, TextsReturnIntactAndEmptyOnceCleared)
{
    // One round is 20 characters, with é and 図 counting as one each, so 29 rounds plus 20 blanks
    // give 580 + 20 = 600.
    const std::string mixed = Repeated("'a' \"b\" 100%s\\ é図\r\n ", 29) + std::string(20, ' ');
    ASSERT_EQ(CountCharacters(mixed), 600u);
    ASSERT_TRUE(m_link.WriteText(TextKind::InlineCode, "other"));
    for (const TextKind kind : {TextKind::Description, TextKind::BodyCode, TextKind::PseudoCode})
    {
        // Each text is shorter than the one before, so blocks left over from a longer text would
        // show. The empty text comes last to clear the kind.
        for (const std::string& text : {mixed, Repeated("😀", 510), Repeated(" ", 255), std::string()})
        {
            EXPECT_TRUE(m_link.WriteText(kind, text));
            EXPECT_EQ(Read(kind), text);
        }
    }
    EXPECT_EQ(Read(TextKind::InlineCode), "other");
    EXPECT_THAT(TakeMessages(), IsEmpty());
}

TEST_P(Storage, ATextEndsAtAGapAndAFailedReadKeepsTheOldOne)
{
    ASSERT_TRUE(m_link.WriteText(TextKind::Description, Repeated("x", 1000)));
    // The 1000 characters are stored in blocks of 255, 255, 255 and 235, numbered from 1. Without
    // block 3, reading stops at 2 * 255 = 510 instead of appending block 4, which would give 745.
    m_repository.Admin().Run("delete from Dsc where DscOrdNum = 3");
    EXPECT_EQ(Read(TextKind::Description).size(), 510u);

    std::string text = "precious";
    m_repository.StopServing();
    EXPECT_FALSE(m_link.ReadText(TextKind::Description, text));
    CloseRepositoryConnection(m_project);
    EXPECT_FALSE(m_link.ReadText(TextKind::Description, text));
    EXPECT_FALSE(m_link.WriteText(TextKind::Description, ""));
    EXPECT_EQ(text, "precious");
}

TEST_P(Storage, NamesAreOnlyNames)
{
    // Outside a literal, SQL or the dialect translation would act on these pieces. The last name
    // checks that trailing blanks survive.
    for (const std::string name : {"x'; drop table Cls; --", "SVMM..Cls \"a\" *= $1 = 5 order by \\", "end  "})
    {
        const RepositoryKey key = PutClass(m_db, m_application, name);
        EXPECT_EQ(ClassNames().back(), name);
        EXPECT_THAT(m_db.SelectColumn<RepositoryKey>("select IdCls from SVMM..Cls where ClsNam = " + SqlLiteral(name)),
                    Optional(ElementsAre(key)));
    }
    for (const char* request : {"select 1; delete from Cls", "drop table Cls", "select 'open", "delete SVMM..Cls", ""})
        EXPECT_FALSE(m_db.Execute(request)) << request;
    EXPECT_EQ(ClassNames().size(), 4u);
}

TEST_P(Storage, OverlongTextsAreCutBetweenCharactersAndNeverOverflow)
{
    PutClass(m_db, m_application, Repeated("図", 300));
    EXPECT_EQ(ClassNames().back(), Repeated("図", 255));
    EXPECT_THAT(TakeMessages(), ElementsAre(Msg::ServerMessage));

    // Set through the admin engine, the name skips the cut to 255 characters and has 1 + 2000 * 3
    // = 6001 bytes. Reading returns 1 + 339 * 3 = 1018 bytes; one more 図 would make 1021.
    m_repository.Admin().Run("update Cls set ClsNam = $1", {"a" + Repeated("図", 2000)});
    EXPECT_EQ(ClassNames().back(), "a" + Repeated("図", 339));
    EXPECT_FALSE(m_db.Call(Repeated("x", 5000).c_str(), {}));
    EXPECT_THAT(TakeMessageTexts(), ElementsAre(SizeIs(Lt(1100))));
}

TEST_P(Storage, KeysAreNeverReusedAndOnlyAProjectIsMatchedByName)
{
    EXPECT_EQ(PutProject(m_db, "Shop"), m_application);
    // The name decides, even against a key that belongs to nothing. The key of another existing
    // project contradicts the name and yields 0.
    EXPECT_EQ(PutProject(m_db, "Shop", 9999), m_application);
    const RepositoryKey second = PutProject(m_db, "Second");
    EXPECT_EQ(PutProject(m_db, "Shop", second), 0);

    const RepositoryKey twin = PutClass(m_db, m_application, "Order");
    EXPECT_EQ(PutClass(m_db, m_application, "Renamed", m_class), m_class);
    EXPECT_THAT(ClassNames(), ElementsAre("Renamed", "Order")) << "in key order, also after an update";
    ASSERT_EQ(DeleteClass(m_db, twin, true), DbDone);
    EXPECT_GT(PutClass(m_db, m_application, "Back", twin), twin);

    // m_class belongs to "Shop", so under another project its key is not taken over and a new
    // class is made.
    EXPECT_THAT(PutClass(m_db, second, "Stranger", m_class), AllOf(Ne(0), Ne(m_class)));
    EXPECT_EQ(PutClass(m_db, 9999, "Orphan"), 0);
    EXPECT_THAT(ClassNames(), ElementsAre("Renamed", "Back"));
    EXPECT_EQ(m_link.GetProfiles().value().developer, m_repository.GetWriter().user);
}

TEST_P(Storage, ADeleteTakesEverythingThatTheElementOwns)
{
    const RepositoryKey association =
        PutRow(m_db, "Ass", 0, "Has", "@IdApp,@AssTyp,@AssOrd", {m_application, "REL", 0});
    // Counted before the role and the attribute exist. Keys added for them must go again with the
    // class, so the net loss is the class's own key: a count of 3 here must end as 2.
    const int keysBefore = m_repository.Count("Keys");
    ASSERT_NE(PutRow(m_db, "Rol", 0, " ", "@IdAss,@IdObj,@RolMod,@RolOrd", {association, m_class, 1, 0}), 0);
    m_link.SetIdKey(PutAttribute(m_db, m_class, "total", 1));
    ASSERT_TRUE(m_link.WriteText(TextKind::Description, "Sum"));

    EXPECT_EQ(DeleteClass(m_db, association, true), DbDone) << "not a class, so nothing goes";
    EXPECT_EQ(DeleteClass(m_db, m_class, true), DbDone);
    for (const char* table : {"Cls", "Att", "AttDef", "Dsc", "Rol"})
        EXPECT_EQ(m_repository.Count(table), 0) << table;
    EXPECT_EQ(m_repository.Count("Keys"), keysBefore - 1);
    EXPECT_FALSE(m_link.WriteText(TextKind::Description, "Sum"));
}

TEST_P(Storage, ADeleteTakesWhatTheElementsThatItOwnsOwnInTurn)
{
    const int keysBefore = m_repository.Count("Keys");
    const RepositoryKey operation =
        PutRow(m_db, "Opr", 0, "Pay", "@IdCls,@OprTyp,@OprMod,@OprOrd", {m_class, "void", 0, 0});
    // The parameter belongs to the operation, not directly to the class, so the delete has to
    // reach two levels down.
    const RepositoryKey parameter =
        PutRow(m_db, "Par", 0, "amount", "@IdObj,@ParTyp,@ParMod,@ParDef,@ParOrd", {operation, "int", 0, "", 0});
    ASSERT_NE(parameter, 0);
    for (const RepositoryKey key : {operation, parameter})
    {
        m_link.SetIdKey(key);
        ASSERT_TRUE(m_link.WriteText(TextKind::Description, "Said"));
    }

    ASSERT_EQ(DeleteClass(m_db, m_class, true), DbDone);
    for (const char* table : {"Cls", "Opr", "Par", "Dsc"})
        EXPECT_EQ(m_repository.Count(table), 0) << table;
    EXPECT_EQ(m_repository.Count("Keys"), keysBefore - 1);
}

TEST_P(Storage, ARowThatRefersToAKeyThatIsNotThereIsRefused)
{
    dbclient::Engine& admin = m_repository.Admin();
    const std::string cls = std::to_string(m_class);
    // These statements go through the admin engine, so the refusal must come from the database and
    // not from checks in the client.
    const std::string refused[] = {
        "insert into Dsc (IdObj, DscNat, DscBlkNo, DscOrdNum, DscLib, DscCnd) values (999999, 'D', 0, 0, 'x', 0)",
        "insert into CliGraph (IdObj, IdMod, ObjNum) values (" + cls + ", 999999, 1)",
        "update Cls set IdCls = 999999 where IdCls = " + cls,
        "insert into Keys (KeyTyp, IdOwn) values ('Att', 999999)",
        "update Keys set IdOwn = 999999 where IdKey = " + cls,
        // A key that rows still refer to stays.
        fmt::format("update Keys set IdKey = {} where IdKey = {}",
                    GetParam() == DbEngine::Postgres ? "default" : "999999", cls),
    };
    for (const std::string& sql : refused)
        EXPECT_THROW(admin.Run(sql), dbclient::Error) << sql;
    EXPECT_EQ(m_repository.Count("Dsc"), 0);
    EXPECT_EQ(m_repository.Count("CliGraph"), 0);
    EXPECT_EQ(m_repository.Count("Keys where IdOwn = 999999"), 0);
    EXPECT_EQ(m_repository.Count("Cls, Keys where IdCls = IdKey and IdKey = " + cls), 1);
    {
        // Also a key that the same transaction named before it deleted the key.
        const dbclient::Transaction transaction(admin);
        const std::string made =
            admin.Run("insert into Keys (KeyTyp) values ('Cls') returning IdKey").rows[0][0].AsText();
        const std::string description =
            "insert into Dsc (IdObj, DscNat, DscBlkNo, DscOrdNum, DscLib, DscCnd) values (" + made +
            ", 'D', 0, 0, 'x', 0)";
        // This insert must succeed, which proves the key was accepted once; the same statement
        // must fail after the delete. The failure comes last because Postgres runs nothing further
        // in a transaction after an error.
        admin.Run(description);
        admin.Run("delete from Keys where IdKey = " + made);
        EXPECT_THROW(admin.Run(description), dbclient::Error);
    }
    EXPECT_EQ(m_repository.Count("Dsc"), 0);

    EXPECT_NO_THROW(admin.Run("insert into Keys (KeyTyp, IdOwn) values ('Att', null)")) << "no key refers to nothing";
}

TEST_P(Storage, TheProgramsDialectIsUnderstood)
{
    const RepositoryKey withoutDefault = PutAttribute(m_db, m_class, "b", 2);
    PutAttribute(m_db, m_class, "a", 1);
    // The *= join keeps a left row that has no match, so b must still appear, with empty text for
    // its default.
    m_repository.Admin().Run("delete from AttDef where IdAtt = $1", {withoutDefault});
    const auto attributes = [&] {
        return m_db.Select<std::string, std::uint8_t, std::string, std::string>(
            fmt::format("select A.AttNam, A.AttMod, AD.Def from SVMM..Att A, SVMM..Cls C, SVMM..AttDef AD where "
                        "C.IdApp = {} and C.IdCls = A.IdCls and A.IdAtt *= AD.IdAtt and A.IdCls *= AD.IdCls "
                        "order by A.AttOrd ASC",
                        m_application));
    };
    EXPECT_THAT(attributes(), Optional(ElementsAre(FieldsAre("a", 4, "42 ", ""), FieldsAre("b", 4, "", ""))));

    // Both right sides read the order from before the update, so b with order 2 becomes 10002, not
    // 20002.
    EXPECT_TRUE(m_db.Execute(fmt::format("update SVMM..Att set AttOrd = AttOrd + 10000, AttNam = convert(varchar, "
                                         "AttOrd + 10000) where IdCls = {}",
                                         m_class)));
    EXPECT_EQ(std::get<0>(attributes().value().at(1)), "10002");
    EXPECT_TRUE(m_db.Execute(fmt::format("delete SVMM..CliGraph where IdObj = {} and IdMod = 1", m_class)));
    EXPECT_TRUE(m_db.Execute("select IdMod from SVMM..Mod where IdDbe = 1 and ModTyp = \"STA\""));
    EXPECT_TRUE(m_db.Execute("select FilPth from SVMM..Fil where IdObj = 1 and FilTyp = '2'"));
}

TEST_P(Storage, AReadOnlyUserChangesNothing)
{
    PutAttribute(m_db, m_class, "total", 1);
    ASSERT_TRUE(m_link.WriteText(TextKind::Description, "Kept"));
    CloseRepositoryConnection(m_project);
    // m_link is bound to the project, so after this reconnect it acts as the read-only user too.
    CPwkDbConnect& reader = Connect(m_project, m_repository.AddUser("bob", false));

    EXPECT_EQ(PutProject(reader, "New"), 0);
    EXPECT_EQ(PutClass(reader, m_application, "Renamed", m_class), 0);
    EXPECT_EQ(DeleteClass(reader, m_class, true), DbReadOnly);
    EXPECT_FALSE(reader.Execute(fmt::format("delete SVMM..Att where IdCls = {}", m_class)));
    EXPECT_FALSE(m_link.WriteText(TextKind::Description, ""));
    EXPECT_FALSE(m_link.Lock(LockMode::Exclusive));
    // One message for each of the six refused calls above, the exclusive lock included.
    EXPECT_THAT(TakeMessageTexts(), Contains(HasSubstr("may only read")).Times(6));

    EXPECT_TRUE(m_link.Lock(LockMode::Shared));
    EXPECT_EQ(Read(TextKind::Description), "Kept");
    // Nothing joins these tables, so the count is a product: 1 project * 1 class named Order * 1
    // attribute. An added project would make it 2; a rename or a lost attribute, 0.
    EXPECT_EQ(m_repository.Count("App, Cls, Att where ClsNam = 'Order'"), 1);
}

} // namespace
} // namespace pwk
