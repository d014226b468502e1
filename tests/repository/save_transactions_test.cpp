/*
 * Checks that writes to the repository arrive whole or not at all, on both database engines. The
 * first tests send calls over one connection and count rows through m_repository, which sees
 * nothing of an open unit. Later ones fork a process that saves a project, kill it part-way and
 * compare the stored rows by the version mark that FillProject put into their texts. The rest put
 * rows in the way of new keys before a save, or ask for locks while one runs. Describe turns a
 * project into sorted lines, so that a loaded one can be compared with the one built.
 */
#include "platform/base/profile.h"
#include "support/lock_prober.h"
#include "support/repository_fixture.h"
#include "support/stored_rows.h"

#include <fmt/core.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <random>
#include <thread>

namespace pwk {
namespace {

using namespace testing;
using Clock = std::chrono::steady_clock;
using dbclient::Integer;

// Tests that loop over Commit and Rollback compare these pointers, not their text. That holds
// because the loops take their values from these same constants.
constexpr const char* Begin = "begin transaction";
constexpr const char* Commit = "commit transaction";
constexpr const char* Rollback = "rollback transaction";

// A unit here is what stands between a begin and its commit or rollback on m_db. The counts go
// through m_repository instead, so they show what has been committed and not what m_db has
// pending.
class Units : public RepositoryFixture
{
protected:
    int Classes() { return m_repository.Count("Cls"); }
    int Attributes() { return m_repository.Count("Att"); }

    // Must stay declared before m_application, whose initializer already writes a project through
    // this connection. Members are initialized in the order of their declaration.
    CPwkDbConnect& m_db = Connect();
    const RepositoryKey m_application = PutProject(m_db, "Shop");
};
PWK_ON_BOTH_ENGINES(Units);

TEST_P(Units, KeepAllTheirWritesOrNone)
{
    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey kept = PutClass(m_db, m_application, "Kept");
    ASSERT_NE(PutAttribute(m_db, kept, "m_kept", 1), 0);
    ASSERT_TRUE(m_db.Execute(Commit));
    EXPECT_EQ(Classes(), 1);
    EXPECT_EQ(Attributes(), 1);

    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey dropped = PutClass(m_db, m_application, "Dropped");
    ASSERT_NE(PutAttribute(m_db, dropped, "m_dropped", 1), 0);
    // Given an existing key, PutClass rewrites that row and returns the same key. The rollback
    // therefore has an overwritten row to restore besides the two new ones to remove.
    ASSERT_EQ(PutClass(m_db, m_application, "Renamed", kept), kept);
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Kept'"), 1) << "others see nothing of an open unit";
    ASSERT_TRUE(m_db.Execute(Rollback));
    EXPECT_EQ(Classes(), 1);
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Kept'"), 1);
    EXPECT_EQ(Attributes(), 1);
}

TEST_P(Units, TheFirstFailureLosesTheWholeUnitAndRefusesTheRestOfIt)
{
    // The same failure is ended once by a commit and once by a rollback. Both must leave nothing,
    // and they differ in what Execute answers.
    for (const char* end : {Commit, Rollback})
    {
        ASSERT_TRUE(m_db.Execute(Begin));
        const RepositoryKey cls = PutClass(m_db, m_application, "Half");
        ASSERT_NE(cls, 0);
        EXPECT_EQ(PutAttribute(m_db, cls + 1000, "m_orphan", 1), 0) << "its class is not in the repository";
        // This attribute would be accepted in a healthy unit, since its class was just written. It
        // gets 0 because the write before it has failed.
        EXPECT_EQ(PutAttribute(m_db, cls, "m_late", 1), 0);
        // The select itself still succeeds, as the Optional has a value, but it finds no row: the
        // class written before the failure is already gone while the unit is still open.
        EXPECT_THAT(m_db.Select<std::string>("select ClsNam from SVMM..Cls"), Optional(IsEmpty()));
        EXPECT_EQ(m_db.Execute(end), end == Rollback) << "a commit of a failed unit is a failure";
        EXPECT_EQ(Classes(), 0);
        EXPECT_EQ(Attributes(), 0);

        const RepositoryKey whole = PutClass(m_db, m_application, "Whole");
        ASSERT_NE(whole, 0) << "the connection goes on";
        // Removes the class again, so that the second round also starts from no classes and its
        // counts of 0 hold.
        ASSERT_EQ(DeleteClass(m_db, whole, true), DbDone);
    }
}

TEST_P(Units, ReadTheirOwnRowsAndKeepTheLastOfARowWrittenTwice)
{
    // The values stand in the order of the parameter names: the key serves as both @IdMod and
    // @IdObj, then come the number, and zeros up to @Infos, which takes the text. The zeros are
    // typed constants because a plain 0 would be an int, neither the 16-bit number nor the key
    // that the call is given elsewhere.
    const auto putLayout = [&](RepositoryKey key, std::int16_t number, const char* text) {
        constexpr std::int16_t zero = 0;
        constexpr RepositoryKey none = 0;
        return m_db.Call("SVMM..I_CliGraph,@IdMod,@IdObj,@ObjNum,@ObjType,@X,@Y,@Width,@Height,@IdFirst,@FirstNum,"
                         "@IdSecond,@SecondNum,@Infos,@Infos2,@Infos3",
                         {key, key, number, zero, zero, zero, zero, zero, none, zero, none, zero, text, "", ""});
    };
    const auto layouts = [&](RepositoryKey key) {
        return m_db.Select<std::string>(fmt::format("select Infos from SVMM..CliGraph where IdObj = {}", key));
    };
    // A unit that made a key, so that the next draws one with its beginning.
    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey older = PutClass(m_db, m_application, "Truck");
    ASSERT_TRUE(m_db.Execute(Commit));
    ASSERT_TRUE(m_db.Execute(Begin));
    ASSERT_EQ(putLayout(older, 0, "older"), DbDone) << "a row that may replace one comes before the new ones";
    const RepositoryKey cls = PutClass(m_db, m_application, "Car");
    ASSERT_EQ(putLayout(cls, 0, "first"), DbDone);
    // Quotes, a backslash, braces and the word NULL could be taken for syntax on the way to the
    // server, so the text must come back unchanged.
    ASSERT_EQ(putLayout(cls, 1, "\"quoted\" \\ {NULL}"), DbDone);
    ASSERT_EQ(putLayout(cls, 0, "again"), DbDone);
    // Three writes give two rows, since the key and the number together decide which row is meant:
    // "again" took the place of "first" under number 0. The read comes before the commit, so the
    // unit sees its own rows.
    EXPECT_THAT(layouts(cls), Optional(ElementsAre("again", "\"quoted\" \\ {NULL}")));
    ASSERT_EQ(putLayout(cls, 1, "last"), DbDone);
    ASSERT_EQ(PutClass(m_db, m_application, "Van", cls), cls) << "the new class's own row, written again";
    ASSERT_TRUE(m_db.Execute(Commit));
    EXPECT_THAT(layouts(cls), Optional(ElementsAre("again", "last")));
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Van'"), 1);
    EXPECT_EQ(Classes(), 2);
    // One row of the older class and numbers 0 and 1 of the new one. A rewrite that added a row
    // instead of replacing it would raise this count.
    EXPECT_EQ(m_repository.Count("CliGraph"), 3);
}

// A request may renumber the lines of a text that the unit wrote under a key that it made; a later write of a line
// that now stands there replaces it.
TEST_P(Units, ReplaceALineThatARequestMovedUnderTheirNewKey)
{
    const auto putLine = [&](RepositoryKey key, std::int16_t number, const char* text) {
        constexpr std::int16_t block = 1;
        return m_db.Call("SVMM..Dsc_SetLine,@IdObj,@DscNat,@DscOrdNum,@DscLib,@OpeTyp,@DscBlkNo,@DscCnd",
                         {key, "COM", number, text, kOperationType, block, std::uint8_t{0}});
    };
    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey cls = PutClass(m_db, m_application, "Car");
    ASSERT_EQ(putLine(cls, 1, "first"), DbDone);
    // Moves the line from number 1 to number 2 behind the back of whatever the unit remembers of
    // its own writes. Number 1 is then free and number 2 is taken.
    ASSERT_TRUE(m_db.Execute(fmt::format("update SVMM..Dsc set DscOrdNum = DscOrdNum + 1 where IdObj = {}", cls)));
    // A unit that went by the numbers it had written itself would take 2 for a new line and
    // collide with the moved one. The row "first" has to be replaced, which leaves a single line.
    EXPECT_EQ(putLine(cls, 2, "second"), DbDone);
    EXPECT_TRUE(m_db.Execute(Commit));
    EXPECT_THAT(m_db.Select<std::string>(fmt::format("select DscLib from SVMM..Dsc where IdObj = {}", cls)),
                Optional(ElementsAre("second")));
}

// A unit goes on writing under the keys that a delete leaves, and is refused a row under one that it took, whether
// the element itself, one that it owned or a role that ended at it.
TEST_P(Units, AfterADeleteWriteOnlyUnderTheKeysThatItLeft)
{
    // Writes a row of layout under the given key. Its return value tells whether the unit still
    // accepts rows under that key.
    const auto putLayout = [&](RepositoryKey key) {
        constexpr std::int16_t zero = 0;
        constexpr RepositoryKey none = 0;
        return m_db.Call("SVMM..I_CliGraph,@IdMod,@IdObj,@ObjNum,@ObjType,@X,@Y,@Width,@Height,@IdFirst,@FirstNum,"
                         "@IdSecond,@SecondNum,@Infos,@Infos2,@Infos3",
                         {key, key, zero, zero, zero, zero, zero, zero, none, zero, none, zero, "", "", ""});
    };
    const RepositoryKey cls = PutClass(m_db, m_application, "Car");
    const RepositoryKey gone = PutAttribute(m_db, cls, "m_gone", 1);
    const RepositoryKey kept = PutAttribute(m_db, cls, "m_kept", 2);
    const RepositoryKey association =
        PutRow(m_db, "Ass", 0, "Has", "@IdApp,@AssTyp,@AssOrd", {m_application, "REL", 0});
    // Key 0 asks for a new role, so each call makes another one that ends at the class. The first
    // is made before the units, the second after the class has been deleted.
    const auto putRole = [&] {
        return PutRow(m_db, "Rol", 0, " ", "@IdAss,@IdObj,@RolMod,@RolOrd", {association, cls, 1, 0});
    };
    const RepositoryKey role = putRole();
    ASSERT_NE(role, 0);
    const auto deleteAttribute = [&] {
        return m_db.Call("SVMM..D_Att,@IdAtt,@OpeTyp,@IgnoreLock", {gone, kOperationType, std::uint8_t{1}}) ==
               DbDone;
    };
    const auto deleteClass = [&] { return DeleteClass(m_db, cls, true) == DbDone; };
    const auto putAttribute = [&] { return PutAttribute(m_db, cls, "m_new", 3) != 0; };
    // Writes the attribute under the key that it already has. An accepted write answers that same
    // key, a refused one does not.
    const auto putKept = [&] {
        return PutRow(m_db, "Att", kept, "m_kept", "@IdCls,@AttTyp,@ClsTyp,@AttMod,@Prt,@AttOrd,@AttDef",
                      {cls, "int", 0, 4, 0, 2, "42 "}) == kept;
    };
    // In the lambdas of the table, kept means the attribute's key declared above and not the
    // member of this struct. The member says whether the write after the delete must be accepted.
    // The lambdas capture by reference, so the table must not outlive the variables of this test.
    const struct
    {
        const char* what;
        std::function<bool()> remove, write;
        bool kept;
    } cases[] = {
        {"a sibling of the attribute deleted", deleteAttribute, [&] { return putLayout(kept) == DbDone; }, true},
        {"a new attribute of its class", deleteAttribute, putAttribute, true},
        {"a sibling written again", deleteAttribute, putKept, true},
        {"an attribute of a class it deleted, written again", deleteClass, putKept, false},
        {"a role that ends at a class it deleted", deleteClass, [&] { return putLayout(role) == DbDone; }, false},
        {"an attribute of a class it deleted", deleteClass, [&] { return putLayout(kept) == DbDone; }, false},
        {"a new attribute of a class it deleted", deleteClass, putAttribute, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Taken before each unit, so that the comparison at the end of the round covers the keys
        // that the unit made as well as those that its delete took.
        const int keys = m_repository.Count("Keys");
        ASSERT_TRUE(m_db.Execute(Begin));
        // Rows written again, so that the unit knows each key.
        ASSERT_EQ(PutClass(m_db, m_application, "Car", cls), cls);
        // With the class before it and the role after it, this gives the unit a write of its own
        // under the three keys that the deletes and the later writes touch.
        ASSERT_TRUE(putKept());
        ASSERT_EQ(PutRow(m_db, "Rol", role, " ", "@IdAss,@IdObj,@RolMod,@RolOrd", {association, cls, 1, 0}), role);
        ASSERT_TRUE(c.remove());
        EXPECT_EQ(c.write(), c.kept);
        // Where the write was accepted, the unit is rolled back and Execute answers true. Where it
        // was refused, the commit is tried and must answer false. Either way the delete is undone,
        // which is why one class, one attribute and one role serve the whole table.
        EXPECT_EQ(m_db.Execute(c.kept ? Rollback : Commit), c.kept) << "a refused write fails the whole unit";
        EXPECT_EQ(m_repository.Count("Keys"), keys) << "nothing of the unit stays";
        EXPECT_EQ(m_repository.Count("CliGraph"), 0);
    }
    // The accepted writes of the table once more, together in one unit, and this time committed to
    // show that the rows really arrive.
    ASSERT_TRUE(m_db.Execute(Begin));
    ASSERT_EQ(PutClass(m_db, m_application, "Car", cls), cls);
    ASSERT_TRUE(deleteAttribute());
    ASSERT_TRUE(putAttribute());
    ASSERT_TRUE(putKept());
    ASSERT_EQ(putLayout(kept), DbDone);
    ASSERT_TRUE(m_db.Execute(Commit));
    // m_gone was deleted, m_new was made after that delete and m_kept was written again, so these
    // two names are left in this order.
    EXPECT_THAT(m_db.Select<std::string>(fmt::format("select AttNam from SVMM..Att where IdCls = {} order by AttNam", cls)),
                Optional(ElementsAre(std::make_tuple("m_kept"), std::make_tuple("m_new"))));
    EXPECT_EQ(m_repository.Count(fmt::format("CliGraph where IdObj = {}", kept)), 1);

    // Nothing checks the element that a role ends at, and a role written after the delete of its element stays.
    ASSERT_TRUE(m_db.Execute(Begin));
    // Writes the association again inside this unit, so that its key is one the unit knows when
    // the late role is put under it.
    ASSERT_EQ(PutRow(m_db, "Ass", association, "Has", "@IdApp,@AssTyp,@AssOrd", {m_application, "REL", 0}),
              association);
    ASSERT_TRUE(deleteClass());
    const RepositoryKey late = putRole();
    ASSERT_NE(late, 0);
    ASSERT_TRUE(m_db.Execute(Commit));
    EXPECT_EQ(m_repository.Count(fmt::format("Rol where IdRol = {}", late)), 1);
    // The first role ended at the class when the class was deleted and went with it. The late one
    // refers to the same class but came after the delete.
    EXPECT_EQ(m_repository.Count(fmt::format("Rol where IdRol = {}", role)), 0);
}

TEST_P(Units, AColleaguesLockStopsTheUnitAndFreesItsLocks)
{
    const RepositoryKey held = PutClass(m_db, m_application, "Held");
    CMMClass* theirs = OthersCopy(m_repository.AddUser("bob"), "Held", held);
    // Leaves the colleague with a shared lock on the class, the one released at the end of the
    // test. It makes the write of "Taken" fail.
    ASSERT_TRUE(theirs->CanRead());

    ASSERT_TRUE(m_db.Execute(Begin));
    // The last argument keeps the lock on the new class. The unit thus holds a lock of its own at
    // the moment it is stopped, and the rollback has something to free.
    const RepositoryKey mine = PutClass(m_db, m_application, "Mine", 0, true);
    EXPECT_EQ(PutClass(m_db, m_application, "Taken", held), 0);
    EXPECT_TRUE(m_db.Execute(Rollback));
    EXPECT_EQ(m_repository.Count(fmt::format("Keys where IdKey = {}", mine)), 0);
    // Joined with the sessions to count the writer's locks alone. The colleague's shared lock is
    // still there, so a plain count of Lck would not be 0.
    EXPECT_EQ(m_repository.Count("Lck L, Ses S where L.IdSes = S.IdSes and S.UsrNam = '" +
                                 m_repository.GetWriter().user + "'"),
              0);
    EXPECT_TRUE(theirs->Unlock(LockMode::Shared, true));
    EXPECT_TRUE(theirs->CanModify()) << "the unit left no lock behind";
}

TEST_P(Units, ALockThatAUnitKeepsOnANewElementOutlastsIt)
{
    CMMClass* mine = m_static->CreateClass("Locked");
    CMMClass* theirs = OthersCopy(m_repository.AddUser("bob"), "Locked");

    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey key = PutClass(m_db, m_application, "Locked", 0, true);
    // The object in memory was made without a key. It has to get the key of the stored row before
    // it can be locked in the repository.
    mine->SetRepositoryKey(key);
    ASSERT_TRUE(mine->Lock(LockMode::Exclusive, false));
    EXPECT_EQ(mine->GetRepositoryLink()->HaveLock(), LockMode::Exclusive);
    ASSERT_TRUE(m_db.Execute(Commit));

    // The second copy gets the key after the commit, when the row exists for other users too. From
    // here both objects mean the same element, and the exclusive lock must keep the other from
    // even reading it.
    theirs->SetRepositoryKey(key);
    EXPECT_EQ(mine->GetRepositoryLink()->HaveLock(), LockMode::Exclusive);
    EXPECT_FALSE(theirs->CanRead());
    ASSERT_TRUE(mine->Unlock(LockMode::Exclusive, true));
    EXPECT_TRUE(theirs->CanModify());
}

TEST_P(Units, AConnectionThatEndsInsideOneLeavesNothingOfIt)
{
    ASSERT_TRUE(m_db.Execute(Begin));
    ASSERT_NE(PutClass(m_db, m_application, "Lost", 0, true), 0);
    // Ends the connection with the unit still open. m_db refers to that connection and is not used
    // after this; the counts go through m_repository.
    CloseRepositoryConnection(m_project);
    EXPECT_EQ(Classes(), 0);
    EXPECT_EQ(m_repository.Count("Lck"), 0);
}

TEST_P(Units, AreNeitherNestedNorEndedWithoutABeginning)
{
    EXPECT_FALSE(m_db.Execute(Commit));
    EXPECT_FALSE(m_db.Execute(Rollback));
    ASSERT_TRUE(m_db.Execute(Begin));
    // The refused begin leaves the first unit open. The rollback that follows shows it, because a
    // rollback without a unit has just been refused.
    EXPECT_FALSE(m_db.Execute(Begin));
    EXPECT_TRUE(m_db.Execute(Rollback));
}

TEST_P(Units, BeginWithTheirFirstWriteSoThatOneWithoutWritesHoldsNoOneUp)
{
    Profile::Shared().SetInt("Global", "time_out", 3);
    CPwkDbConnect& theirs = Connect(NewProject(), m_repository.AddUser("bob"));
    for (const char* end : {Commit, Rollback})
    {
        ASSERT_TRUE(m_db.Execute(Begin));
        EXPECT_THAT(m_db.Select<std::string>("select AppNam from SVMM..App"),
                    Optional(ElementsAre(std::make_tuple("Shop"))));
        // The count of classes is 0 in the first round and 1 in the second, so the names are
        // Theirs0 and Theirs1.
        const RepositoryKey other = PutClass(theirs, m_application, fmt::format("Theirs{}", Classes()));
        EXPECT_NE(other, 0) << "a unit that has written nothing holds back no other writer";
        // The row was committed by the other connection after this unit's begin. Finding it shows
        // that the begin alone has not fixed the moment that the unit reads from.
        EXPECT_EQ(m_db.Select<RepositoryKey>(fmt::format("select IdCls from SVMM..Cls where IdCls = {}", other)),
                  std::optional(std::vector{std::make_tuple(other)}))
            << "its reads see what the others have written";
        EXPECT_TRUE(m_db.Execute(end));
    }
    EXPECT_EQ(Classes(), 2);

    // The counterpart to the loop: now the unit writes first and reads afterwards, and its
    // rollback must take away the row that it could see itself.
    ASSERT_TRUE(m_db.Execute(Begin));
    const RepositoryKey mine = PutClass(m_db, m_application, "Mine");
    ASSERT_NE(mine, 0);
    EXPECT_THAT(m_db.Select<std::string>(fmt::format("select ClsNam from SVMM..Cls where IdCls = {}", mine)),
                Optional(ElementsAre(std::make_tuple("Mine"))))
        << "after its first write its reads see its writes";
    ASSERT_TRUE(m_db.Execute(Rollback));
    EXPECT_EQ(Classes(), 2);
}

// Loads read an owner's rows in key order, so a key made later must be higher, whichever connection makes it.
TEST_P(Units, NewKeysRiseInTheOrderOfTheirElementsAcrossConnections)
{
    CMMOMT* other = NewProject();
    CPwkDbConnect& theirs = Connect(other, m_repository.AddUser("bob"));
    std::vector<RepositoryKey> made;
    // The two connections take turns, so keys that one of them had drawn ahead and kept for its
    // next unit would come out lower than those the other made in between.
    for (CPwkDbConnect* db : {&m_db, &theirs, &m_db, &theirs})
    {
        ASSERT_TRUE(db->Execute(Begin));
        const RepositoryKey cls = PutClass(*db, m_application, fmt::format("Class{}", made.size()));
        ASSERT_NE(cls, 0);
        made.push_back(cls);
        // More than one unit's first draw of keys holds.
        for (int order = 0; order < 40; ++order)
        {
            made.push_back(PutAttribute(*db, cls, fmt::format("m_{}", order), order));
            ASSERT_NE(made.back(), 0);
        }
        ASSERT_TRUE(db->Execute(Commit));
    }
    // A sorted list may still hold equal neighbours, so the next check is needed as well. Together
    // they say that the keys rise strictly.
    EXPECT_TRUE(std::is_sorted(made.begin(), made.end()));
    EXPECT_EQ(std::adjacent_find(made.begin(), made.end()), made.end());
    // Four units of one class and 40 attributes make 164 keys. The one more is the key of the
    // project that the fixture put in.
    EXPECT_EQ(m_repository.Count("Keys"), static_cast<int>(made.size()) + 1);
}

/// A project whose every class, member, association and role carries the same version in its texts. The members and
/// associations of an odd version have other names, which a save from a project without keys can only store anew
/// and delete the old ones; a version of one more than a multiple of three lacks every tenth class.
void FillProject(CMMOMT* project, int classes, int version)
{
    const std::string mark = fmt::format("v{}", version);
    const std::string renamed = version % 2 == 1 ? "Renamed" : "";
    CMMOMTStatic* model = project->GetStaticModel();
    CMMClass* previous = nullptr;
    for (int i = 0; i < classes; ++i)
    {
        // With 200 classes, version 1 leaves out Class5, Class15 and so on up to Class195 and has
        // 180. Versions 0, 2, 3 and 99 have the full number.
        if (version % 3 == 1 && i % 10 == 5)
            continue;
        CMMClass* cls = model->CreateClass(fmt::format("Class{}", i));
        cls->SetDescription(mark);
        for (int member = 0; member < 3; ++member)
            cls->CreateAttribute(fmt::format("m_value{}{}", member, renamed), mark);
        cls->CreateOperation("Run" + renamed, mark);
        // Links to the last class made, not to the one numbered one lower: where Class5 is left
        // out, Uses6 runs from Class6 to Class4. There is thus one association fewer than there
        // are classes, whatever the version.
        if (previous)
        {
            CMMClassAssociation* association = model->CreateOrderedAssociation(fmt::format("Uses{}{}", i, renamed),
                                                                               AssociationKind::NLink, cls, previous);
            association->SetDescription(mark);
            for (CMMClassRole* role : association->GetOwnRoles())
                role->SetDescription(mark);
        }
        previous = cls;
    }
}

/// What the repository holds of such a project, line by line.
std::vector<std::string> Describe(const CMMOMT* project)
{
    std::vector<std::string> lines;
    const CMMOMTStatic* model = project->GetStaticModel();
    for (const CMMClass* cls : model->GetClassList())
    {
        lines.push_back(fmt::format("{} {}", cls->GetName(), cls->GetDescription()));
        for (const CMMClassAttribut* attribute : cls->GetAttributeList())
            lines.push_back(fmt::format("{}::{} {}", cls->GetName(), attribute->GetName(), attribute->GetType()));
        for (const CMMClassOperation* operation : cls->GetOperationList())
            lines.push_back(fmt::format("{}::{} {}", cls->GetName(), operation->GetName(), operation->GetReturnType()));
    }
    for (const CMMClassAssociation* association : model->GetAssociationList())
    {
        std::string line = fmt::format("{} {}", association->GetName(), association->GetDescription());
        for (const CMMClassRole* role : association->GetOwnRoles())
            line += " / " + role->GetDescription();
        lines.push_back(std::move(line));
    }
    // The order in which a project lists its parts is no concern of the comparison, so two
    // projects with the same parts give equal lines.
    std::ranges::sort(lines);
    return lines;
}

/// Saves that version of the project in a process of its own, which answers whether the save succeeded.
pid_t SaveElsewhere(const TestRepository::Credentials& user, int classes, int version)
{
    // The parent returns at once with the child's process id and has to wait for it, through Saved
    // or waitpid. The child never returns from this function.
    const pid_t process = fork();
    if (process != 0)
        return process;
    // The child builds its own host and project, and its host gets the login to connect with, so
    // it does not save over a connection inherited from the parent.
    ScriptedHost host;
    CMMPWK root(host);
    CMMOMT* project = root.NewProject();
    project->SetName("Survivor");
    FillProject(project, classes, version);
    host.logins = {user};
    // Leaves without running destructors or exit handlers, which belong to the state copied from
    // the parent. A return instead would let the child carry on with the parent's test.
    _exit(project->WriteProjectToRepository() ? 0 : 1);
}

// Waits for the process to end and collects it. A process ended by a signal has no exit status to
// read, so WIFEXITED is asked first.
bool Saved(pid_t process)
{
    int status = 0;
    waitpid(process, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class SaveUnderKills : public RepositoryFixture
{
protected:
    static constexpr int Classes = 200;

    /// What is stored of each class with its members, and of each association with its roles, where they disagree.
    std::vector<std::string> HalfWritten()
    {
        dbclient::Engine& admin = m_repository.Admin();
        // The server may still run a unit that the killed save sent whole, with its commit: every read sees the
        // same moment, or the texts and the members could come from either side of that commit.
        admin.Run(GetParam() == DbEngine::Postgres ? "begin isolation level repeatable read read only" : "begin");
        // Ends the read transaction however the function is left, also when a query throws.
        // Otherwise the administrator's connection would stay inside it and the next call could
        // not begin.
        struct Ending
        {
            dbclient::Engine& admin;
            ~Ending() { admin.Run("rollback"); }
        } ending{admin};
        // Classes, associations and roles share one range of keys, so one map holds the texts of
        // all three. A key without a text reads as an empty string and is then reported as a
        // difference.
        std::map<Integer, std::string> descriptions;
        for (const auto& row : admin.Run("select IdObj, DscLib from Dsc where DscNat = 'COM'").rows)
            descriptions[row[0].AsInteger()] = row[1].AsText();

        std::vector<std::string> faults;
        const auto expect = [&](const std::string& what, const std::string& found, const std::string& wanted) {
            if (found != wanted)
                faults.push_back(fmt::format("{}: {} where its owner has {}", what, found, wanted));
        };
        // FillProject stores the mark as the type of each attribute and as the return type of the
        // operation. Both are compared here with the description of the class, so a class that
        // mixes two versions shows up.
        std::map<Integer, int> members;
        for (const auto& row : admin
                                   .Run("select C.IdCls, C.ClsNam, A.AttNam, A.AttTyp from Cls C, Att A "
                                        "where A.IdCls = C.IdCls union all "
                                        "select C.IdCls, C.ClsNam, O.OprNam, O.OprTyp from Cls C, Opr O "
                                        "where O.IdCls = C.IdCls and O.OprNam like 'Run%'")
                                   .rows)
        {
            ++members[row[0].AsInteger()];
            expect(row[1].AsText() + "::" + row[2].AsText(), row[3].AsText(), descriptions[row[0].AsInteger()]);
        }
        for (const auto& row : admin.Run("select IdCls, ClsNam from Cls").rows)
        {
            // Three attributes and one operation. The classes are read by a query of their own
            // because one without members has no row in the join above and would go unnoticed.
            if (members[row[0].AsInteger()] != 4)
                faults.push_back(fmt::format("{} has {} members", row[1].AsText(), members[row[0].AsInteger()]));
        }
        std::map<Integer, int> roles;
        for (const auto& row :
             admin.Run("select A.IdAss, A.AssNam, R.IdRol from Ass A, Rol R where R.IdAss = A.IdAss").rows)
        {
            ++roles[row[0].AsInteger()];
            // A role has no version in its name or type, so its text is compared with the text of
            // its association.
            expect(row[1].AsText() + " role", descriptions[row[2].AsInteger()], descriptions[row[0].AsInteger()]);
        }
        for (const auto& row : admin.Run("select IdAss, AssNam from Ass").rows)
        {
            if (roles[row[0].AsInteger()] != 2)
                faults.push_back(fmt::format("{} has {} roles", row[1].AsText(), roles[row[0].AsInteger()]));
        }
        return faults;
    }
};
PWK_ON_BOTH_ENGINES(SaveUnderKills);

// Each killed save may leave some classes old and others new. What must not happen is one class or
// association that is partly each, and that is what HalfWritten looks for.
TEST_P(SaveUnderKills, EachClassAndAssociationIsWhollyOldOrWhollyNew)
{
    const TestRepository::Credentials user = m_repository.GetWriter();
    ASSERT_TRUE(Saved(SaveElsewhere(user, Classes, 0)));
    // Later saves replace what is there, renamed members and associations and lost classes included: the kills fall
    // within one of those.
    const auto started = Clock::now();
    // Version 1 is timed and not version 0, because it replaces a stored project as the killed
    // saves do. Its time sets how long to wait before a kill.
    ASSERT_TRUE(Saved(SaveElsewhere(user, Classes, 1)));
    const std::chrono::duration<double> saveTime = Clock::now() - started;

    const unsigned seed = std::random_device()();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    int kills = 0;
    // Up to 80 saves are started to get 20 kills that hit, as some saves may finish first. Even
    // and odd versions alternate, so the members and associations change their names from one
    // version to the next.
    for (int version = 2; kills < 20 && version <= 81; ++version)
    {
        const pid_t process = SaveElsewhere(user, Classes, version);
        // Somewhere between 5 and 95 percent of the measured time; a save of 2 seconds is killed
        // after 0.1 to 1.9 seconds. The seed in the trace repeats the same draws.
        std::this_thread::sleep_for(std::uniform_real_distribution<double>(0.05, 0.95)(random) * saveTime);
        kill(process, SIGKILL);
        int status = 0;
        waitpid(process, &status, 0);
        // A save that ended before the signal counts for nothing.
        kills += WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
        ASSERT_THAT(HalfWritten(), IsEmpty()) << "after the kill of the save of version " << version;
    }
    EXPECT_EQ(kills, 20);

    // 99 is odd and divisible by three, so this version has the other names and lacks no class.
    // The counts below are then exact: 600 attributes, 199 associations and 398 roles.
    ASSERT_TRUE(Saved(SaveElsewhere(user, Classes, 99)));
    EXPECT_THAT(HalfWritten(), IsEmpty());
    EXPECT_EQ(m_repository.Count("Cls"), Classes);
    EXPECT_EQ(m_repository.Count("Att"), 3 * Classes);
    EXPECT_EQ(m_repository.Count("Ass"), Classes - 1);
    EXPECT_EQ(m_repository.Count("Rol"), 2 * (Classes - 1));
    EXPECT_EQ(m_repository.Count("Dsc D, Cls C where D.IdObj = C.IdCls and D.DscNat = 'COM' and D.DscLib = 'v99'"),
              Classes);
    // The killed processes could not release their locks themselves, yet none may be left.
    EXPECT_EQ(m_repository.Count("Lck"), 0);

    // Exactly that version is stored: a load gives it back whole.
    CMMOMT* loaded = NewProject();
    loaded->SetName("Survivor");
    Connect(loaded, user);
    ASSERT_TRUE(loaded->ReadProjectFromRepository());
    // This project stays in memory and is never saved. It shows what the loaded one must look
    // like.
    CMMOMT* saved = NewProject();
    FillProject(saved, Classes, 99);
    EXPECT_EQ(Describe(loaded), Describe(saved));
}

/// Rows put into Keys by a client of one's own, under keys that the repository has not made yet, as in a repository
/// restored without the state of its count of keys.
class TakenKeys : public RepositoryFixture
{
protected:
    std::map<Integer, std::string> StoredKeys()
    {
        std::map<Integer, std::string> keys;
        for (const auto& row : m_repository.Admin().Run("select IdKey, KeyTyp from Keys").rows)
            keys[row[0].AsInteger()] = row[1].AsText();
        return keys;
    }

    /// Sets the count of keys back to its start, and takes keys just ahead of the largest stored one and further
    /// on. Gives the largest taken.
    Integer TakeKeysAhead()
    {
        dbclient::Engine& admin = m_repository.Admin();
        // The map is ordered by key, so its last entry is the largest. There must be at least one
        // stored key.
        const Integer largest = StoredKeys().rbegin()->first;
        const bool postgres = GetParam() == DbEngine::Postgres;
        if (postgres)
            admin.Run("select setval('keys_idkey_seq', 1, false)");
        else
            admin.Run("delete from sqlite_sequence where name = 'Keys'");
        const std::string insert = fmt::format("insert into Keys (IdKey, KeyTyp) {} values ($1, 'Cls')",
                                               postgres ? "overriding system value" : "");
        // With 100 as the largest stored key this takes 101, 102, 109 and 400. The gaps between
        // them would trap a count that steps past one taken key and believes the rest to be free.
        for (const Integer ahead : {1, 2, 9, 300})
            admin.Run(insert, {largest + ahead});
        return largest + 300;
    }

    CMMOMT* SavedProject(const std::string& name, int classes)
    {
        CMMOMT* project = NewProject();
        project->SetName(name);
        FillProject(project, classes, 0);
        Connect(project, m_repository.GetWriter());
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns nothing.
        EXPECT_TRUE(project->WriteProjectToRepository()) << PrintToString(MessageTexts(project));
        return project;
    }
};
PWK_ON_BOTH_ENGINES(TakenKeys);

TEST_P(TakenKeys, ASaveMakesItsNewKeysPastThemAndLeavesTheStoredKeysAsTheyAre)
{
    CMMOMT* first = SavedProject("First", 20);
    // Looks up each earlier key in a copy of what is stored now. A key that has vanished reads as
    // an empty type and fails the comparison like a changed one.
    const auto keepsStoredKeys = [&](const std::map<Integer, std::string>& before) {
        std::map<Integer, std::string> after = StoredKeys();
        for (const auto& [key, type] : before)
            EXPECT_EQ(after[key], type) << key;
    };

    // A new class, whose unit draws its keys ahead of their rows.
    Integer taken = TakeKeysAhead();
    std::map<Integer, std::string> before = StoredKeys();
    CMMClass* later = first->GetStaticModel()->CreateClass("Later");
    const CMMClassAttribut* attribute = later->CreateAttribute("m_later", "int");
    ASSERT_TRUE(first->WriteProjectToRepository()) << PrintToString(MessageTexts(first));
    // Past the largest taken key and not in a gap below it. The attribute's key must also lie
    // above that of its class.
    EXPECT_GT(later->GetRepositoryKey(), taken);
    EXPECT_GT(attribute->GetRepositoryKey(), later->GetRepositoryKey());
    keepsStoredKeys(before);

    // A new project, whose row makes its key as it goes in, and then its classes.
    taken = TakeKeysAhead();
    before = StoredKeys();
    CMMOMT* second = SavedProject("Second", 30);
    EXPECT_GT(second->GetRepositoryKey(), taken);
    for (const CMMClass* cls : second->GetStaticModel()->GetClassList())
        EXPECT_GT(cls->GetRepositoryKey(), second->GetRepositoryKey()) << cls->GetName();
    keepsStoredKeys(before);
    // 20 classes of the first project, the class Later and 30 of the second project.
    EXPECT_EQ(m_repository.Count("Cls"), 51);

    // Later saves, of a change and of none, go on.
    first->GetStaticModel()->CreateClass("Last");
    EXPECT_TRUE(first->WriteProjectToRepository()) << PrintToString(MessageTexts(first));
    EXPECT_TRUE(second->WriteProjectToRepository()) << PrintToString(MessageTexts(second));
    EXPECT_EQ(m_repository.Count("Cls"), 52);
    // The 30 classes of the second project and Last. Later was made before the second round of
    // taken keys and lies below them, and the largest taken row is itself not counted.
    EXPECT_EQ(m_repository.Count(fmt::format("Keys where IdKey > {} and KeyTyp = 'Cls'", taken)), 31);

    CMMOMT* loaded = NewProject();
    loaded->SetName("Second");
    Connect(loaded, m_repository.GetWriter());
    ASSERT_TRUE(loaded->ReadProjectFromRepository());
    EXPECT_EQ(Describe(loaded), Describe(second));
}

/// A row put in at the top of the keys: on PostgreSQL the count of keys steps over it only once it comes near, and on
/// SQLite, whose count goes past every stored key, a save fails whole rather than make a key that no element can hold.
TEST_P(TakenKeys, ARowAtTheTopOfTheKeysGivesNoElementAKeyPastIt)
{
    CMMOMT* project = SavedProject("Top", 5);
    const bool postgres = GetParam() == DbEngine::Postgres;
    m_repository.Admin().Run(fmt::format("insert into Keys (IdKey, KeyTyp) {} values ($1, 'Cls')",
                                         postgres ? "overriding system value" : ""),
                             {dbclient::HighestKey});
    const std::map<Integer, std::string> before = StoredKeys();
    CMMClass* added = project->GetStaticModel()->CreateClass("Added");
    added->CreateAttribute("m_added", "int");

    const bool saved = project->WriteProjectToRepository();
    EXPECT_EQ(saved, postgres) << PrintToString(MessageTexts(project));
    // Looks below 1 as well, since a count that ran over its end could come back as a negative
    // key.
    EXPECT_EQ(m_repository.Count(fmt::format("Keys where IdKey > {} or IdKey < 1", dbclient::HighestKey)), 0);
    const std::map<Integer, std::string> after = StoredKeys();
    for (const auto& [key, type] : before)
        EXPECT_EQ(after.at(key), type) << key;
    // The two engines part here: PostgreSQL has saved the sixth class, while on SQLite the refused
    // save must have left the keys and the five classes exactly as they were.
    if (postgres)
    {
        EXPECT_GT(added->GetRepositoryKey(), 0);
        EXPECT_EQ(m_repository.Count("Cls"), 6);
        return;
    }
    EXPECT_THAT(MessageTexts(project), Contains(HasSubstr(dbclient::NoKeysLeft())));
    EXPECT_EQ(after, before);
    EXPECT_EQ(m_repository.Count("Cls"), 5);
}

/// A colleague who asks for locks while a long save runs.
class LocksDuringASave : public RepositoryFixture
{
protected:
    LockProber m_colleague;
};
PWK_ON_BOTH_ENGINES(LocksDuringASave);

TEST_P(LocksDuringASave, AreAnsweredWhileTheSaveRunsWithTheLockOrTheRefusalThatNamesTheHolder)
{
    CPwkDbConnect& db = Connect();
    const RepositoryKey elsewhere = PutProject(db, "Elsewhere");
    const RepositoryKey free = PutClass(db, elsewhere, "Free");
    CMMClass* mine = m_static->CreateClass("Mine");
    mine->SetRepositoryKey(PutClass(db, elsewhere, "Mine"));
    // Leaves the writer with the lock on this class, so that the colleague's request for it is to
    // be refused with the writer's name.
    ASSERT_TRUE(mine->CanModify());
    const std::string saver = m_repository.GetWriter().user;
    // Each key comes with the holder that a refusal must name; an empty name stands for a class
    // that nobody holds, whose lock must be granted.
    ASSERT_TRUE(m_colleague.Start(m_repository.AddUser("bob"), {{free, ""}, {mine->GetRepositoryKey(), saver}}));

    CMMOMT* project = NewProject();
    project->SetName("Long");
    // Version 1 lacks every tenth class, which makes 270 classes and 269 associations, enough for
    // the save to last through many requests.
    FillProject(project, 300, 1);
    Connect(project, m_repository.GetWriter());
    m_colleague.FollowSave(m_host, project, saver);
    const auto started = Clock::now();
    ASSERT_TRUE(project->WriteProjectToRepository());
    const double saveTime = std::chrono::duration<double>(Clock::now() - started).count();
    // Taken off the host before the prober stops, so that no later step of progress calls back
    // into it.
    m_host.onEveryProgressStep = nullptr;
    const LockProber::Record record = m_colleague.Stop();

    // The project that is being saved, the class being written, the saved ones and another project's: each answer
    // is the lock, or the refusal naming its holder.
    EXPECT_EQ(record.wrong, 0);
    // Waiting for the save would give a few answers at most, each after the one before had waited for it.
    EXPECT_GE(record.answers, 20) << "in a save of " << saveTime << " s, the longest wait was " << record.longestWait;
}

} // namespace
} // namespace pwk
