#include "support/forked_peer.h"
#include "support/repository_fixture.h"
#include "support/stored_rows.h"

#include <unistd.h>

#include <list>

namespace pwk {
namespace {

using namespace testing;
using enum LockMode;

/// Another running program, which logs in and takes locks on request.
class OtherProgram
{
public:
    OtherProgram()
    {
        if (m_peer.IsChild())
            Serve();
    }

    bool LogIn(const TestRepository::Credentials& user)
    {
        for (const std::string& text : {user.server, user.user, user.password})
            Send(text);
        return Granted();
    }

    void AskForLock(RepositoryKey key, LockMode mode) { Send(std::to_string(mode == Exclusive ? key : -key)); }
    bool Granted() { return Receive() == "yes"; }

private:
    void Send(const std::string& text) { m_peer.Send(text); }
    std::string Receive() { return m_peer.Receive(); }

    [[noreturn]] void Serve()
    {
        ScriptedHost host;
        CMMPWK root(host);
        CMMOMT* project = root.NewProject();
        host.logins = {{Receive(), Receive(), Receive()}};
        Send(GetProjectConnection(project) ? "yes" : "no");
        for (std::string request; !(request = Receive()).empty();)
        {
            project->SetRepositoryKey(std::abs(std::stoi(request)));
            Send(project->Lock(request[0] == '-' ? Shared : Exclusive, true) ? "yes" : "no");
        }
        _exit(0);
    }

    ForkedPeer m_peer;
};

/// The other programs are forked first, since an open SQLite file must not cross a fork.
struct OtherPrograms
{
    std::list<OtherProgram> m_others = std::list<OtherProgram>(8);
};

class Locks : public RepositoryFixture
{
protected:
    Locks()
    {
        m_key = PutClass(m_db, m_application, "Order");
        m_mine->SetRepositoryKey(m_key);
        m_theirs->SetRepositoryKey(m_key);
        m_root.SetCurrentProject(m_project);
        TakeMessages();
    }

    bool TheyCan(LockMode mode) { return m_theirs->Lock(mode, true) && m_theirs->Unlock(mode, true); }
    LockMode Held() { return m_mine->GetRepositoryLink()->HaveLock(); }

    CPwkDbConnect& m_db = Connect();
    const RepositoryKey m_application = PutProject(m_db, "Shop");
    RepositoryKey m_key;
    CMMClass* const m_mine = m_static->CreateClass("Order");
    CMMOMT* const m_other = NewProject();
    const TestRepository::Credentials m_bob = m_repository.AddUser("bob");
    CPwkDbConnect& m_otherDb = Connect(m_other, m_bob);
    CMMClass* const m_theirs = m_other->GetStaticModel()->CreateClass("Order");
};
PWK_ON_BOTH_ENGINES(Locks);

TEST_P(Locks, ReadersShareAndTheRefusalNamesTheHolder)
{
    ASSERT_TRUE(m_mine->CanRead());
    EXPECT_TRUE(TheyCan(Shared));
    EXPECT_FALSE(TheyCan(Exclusive));
    EXPECT_THAT(TakeMessageTexts(), Contains(HasSubstr("locked by user " + m_repository.GetWriter().user)));

    ASSERT_TRUE(m_mine->CanModify());
    EXPECT_FALSE(TheyCan(Shared));
    EXPECT_FALSE(TheyCan(Shared)) << "a refusal counts nothing";
}

TEST_P(Locks, TheLastReleaseFreesTheKeyAndSharedLocksOutliveTheExclusiveOne)
{
    for (const LockMode mode : {Exclusive, Exclusive, Shared, Shared})
        ASSERT_TRUE(m_mine->Lock(mode, true));

    const std::pair<LockMode, LockMode> releasedAndLeft[] = {
        {Exclusive, Exclusive}, {Exclusive, Shared}, {Shared, Shared}, {Shared, None}, {Shared, None}};
    for (const auto& [released, left] : releasedAndLeft)
    {
        EXPECT_TRUE(m_mine->Unlock(released, true));
        EXPECT_EQ(Held(), left);
        EXPECT_EQ(TheyCan(Shared), left != Exclusive);
        EXPECT_EQ(TheyCan(Exclusive), left == None);
    }
}

TEST_P(Locks, ClosingTheConnectionDropsTheCountsAndAnUnlockOpensNoLogin)
{
    ASSERT_TRUE(m_mine->CanModify());
    ASSERT_TRUE(m_mine->CanModify());
    CloseRepositoryConnection(m_project);
    const int prompts = m_host.loginPrompts;
    EXPECT_FALSE(m_mine->Unlock(Exclusive, true));
    EXPECT_EQ(m_host.loginPrompts, prompts);

    ASSERT_TRUE(m_theirs->CanModify());
    Connect();
    EXPECT_FALSE(m_mine->CanModify());
}

TEST_P(Locks, ALockThatAWriteKeptIsOnlyCounted)
{
    EXPECT_TRUE(m_mine->Lock(Exclusive, false));
    EXPECT_EQ(Held(), None);
    ASSERT_EQ(PutClass(m_db, m_application, "Order", m_key, true), m_key);
    EXPECT_FALSE(TheyCan(Shared));
    EXPECT_TRUE(m_mine->Unlock(Exclusive, true));
    EXPECT_TRUE(TheyCan(Exclusive));
}

TEST_P(Locks, NoLockIsGivenDuringAnotherCallOfTheProject)
{
    const StateGuard call(m_project, ProjectState::Exchanging);
    EXPECT_FALSE(m_mine->CanRead());
    EXPECT_TRUE(m_theirs->CanModify());
}

TEST_P(Locks, AHeldKeyCannotBeWrittenButAForcedDeleteTakesItsLocksAlong)
{
    ASSERT_TRUE(m_theirs->CanRead());
    EXPECT_EQ(PutClass(m_db, m_application, "Renamed", m_key), 0);
    EXPECT_FALSE(m_mine->GetRepositoryLink()->WriteText(TextKind::Description, "Mine"));
    EXPECT_FALSE(m_db.Execute("update SVMM..Att set AttOrd = AttOrd + 10000 where IdCls = " + std::to_string(m_key)));
    EXPECT_EQ(DeleteClass(m_db, m_key, false), DbLocked);
    EXPECT_EQ(m_repository.Count("Cls where ClsNam = 'Order'"), 1);

    EXPECT_EQ(DeleteClass(m_db, m_key, true), DbDone);
    EXPECT_EQ(m_repository.Count("Lck"), 0);
    EXPECT_TRUE(m_theirs->CanModify()) << "what is gone from the repository can still be edited";
}

TEST_P(Locks, OneRequestNamesTheFirstOfManyKeysThatAnotherHoldsALockOn)
{
    const RepositoryKey free = PutClass(m_db, m_application, "Free");
    const RepositoryKey shared = PutClass(m_db, m_application, "Shared");
    const auto firstHeld = [&](const std::vector<RepositoryKey>& keys) {
        std::string list;
        for (const RepositoryKey key : keys)
            list += (list.empty() ? "" : ", ") + std::to_string(key);
        return m_db.Select<RepositoryKey, std::string>("select IdKey, UsrNam from SVMM..Keys_Locked where IdKey in (" +
                                                       list + ")");
    };
    using Rows = std::vector<std::tuple<RepositoryKey, std::string>>;
    ASSERT_TRUE(m_mine->CanModify());
    m_theirs->SetRepositoryKey(shared);
    ASSERT_TRUE(m_theirs->CanRead());
    EXPECT_THAT(firstHeld({free, m_key}), Optional(Rows{})) << "my own locks do not count";
    EXPECT_THAT(firstHeld({free, shared, m_key}), Optional(Rows{{shared, m_bob.user}}));

    ASSERT_TRUE(m_mine->Unlock(Exclusive, true));
    m_theirs->SetRepositoryKey(m_key);
    ASSERT_TRUE(m_theirs->CanModify());
    EXPECT_THAT(firstHeld({m_key, shared}), Optional(Rows{{m_key, m_bob.user}}));
    EXPECT_THAT(firstHeld({free, 0}), Optional(Rows{}));

    for (const std::string list : {"1, x", "1; delete from Keys", "-1"})
    {
        const auto rows = m_db.Select<RepositoryKey, std::string>(
            "select IdKey, UsrNam from SVMM..Keys_Locked where IdKey in (" + list + ")");
        EXPECT_FALSE(rows) << list;
    }
    EXPECT_EQ(m_repository.Count("Cls"), 3);
}

class LocksOfPrograms : protected OtherPrograms, public Locks
{
};
PWK_ON_BOTH_ENGINES(LocksOfPrograms);

TEST_P(LocksOfPrograms, OneOfEightWinsEachRace)
{
    for (OtherProgram& other : m_others)
        ASSERT_TRUE(other.LogIn(m_repository.GetWriter()));
    for (int race = 0; race < 20; ++race)
    {
        const RepositoryKey key = PutClass(m_db, m_application, "Prize");
        for (OtherProgram& other : m_others)
            other.AskForLock(key, Exclusive);
        EXPECT_EQ(std::ranges::count_if(m_others, &OtherProgram::Granted), 1);
    }
}

TEST_P(LocksOfPrograms, NoReaderSharesAKeyWithAWriter)
{
    const auto reader = m_repository.AddUser("reader", false);
    std::vector<std::pair<OtherProgram*, bool>> readsOnly;
    for (OtherProgram& other : m_others)
    {
        readsOnly.emplace_back(&other, readsOnly.size() % 2 != 0);
        ASSERT_TRUE(other.LogIn(readsOnly.back().second ? reader : m_repository.GetWriter()));
    }
    for (int race = 0; race < 20; ++race)
    {
        const RepositoryKey key = PutClass(m_db, m_application, "Prize");
        for (const auto& [other, isReader] : readsOnly)
            other->AskForLock(key, isReader ? Shared : Exclusive);
        int readers = 0;
        int writers = 0;
        for (const auto& [other, isReader] : readsOnly)
            (isReader ? readers : writers) += other->Granted();
        EXPECT_TRUE(writers == 0 ? readers > 0 : writers == 1 && readers == 0) << writers << " and " << readers;
    }
}

TEST_P(LocksOfPrograms, AKilledProgramHoldsNothing)
{
    OtherProgram& holder = m_others.front();
    ASSERT_TRUE(holder.LogIn(m_repository.GetWriter()));
    holder.AskForLock(m_key, Shared);
    ASSERT_TRUE(holder.Granted());
    EXPECT_FALSE(m_mine->CanModify());
    holder.AskForLock(m_key, Exclusive);
    ASSERT_TRUE(holder.Granted());
    EXPECT_FALSE(m_mine->CanRead());

    // PostgreSQL learns of the death from the closed socket, when its own process next runs.
    const auto sessions = [&] {
        return m_repository.Count("pg_stat_activity where datname = current_database() "
                                  "and backend_type = 'client backend'");
    };
    const int before = GetParam() == DbEngine::Postgres ? sessions() : 0;
    m_others.pop_front();
    while (before > 0 && sessions() == before)
        usleep(1000);
    EXPECT_TRUE(m_mine->CanModify());
}

} // namespace
} // namespace pwk
