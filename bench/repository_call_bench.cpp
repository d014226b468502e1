#include "project_maker.h"

#include "model/project.h"
#include "model/root.h"
#include "support/lock_prober.h"
#include "support/stored_rows.h"
#include "support/test_repository.h"

#include <benchmark/benchmark.h>

// The single calls that an exchange is made of.
namespace pwk {
namespace {

struct LoggedIn
{
    explicit LoggedIn(DbEngine engine) : repository(engine)
    {
        host.logins = {repository.GetWriter()};
        db = GetProjectConnection(root.NewProject());
        application = PutProject(*db, "Shop");
        link.SetOwner(root.GetCurrentProject());
        link.SetIdKey(application);
    }

    TestRepository repository;
    ScriptedHost host;
    CMMPWK root{host};
    CPwkDbConnect* db;
    RepositoryKey application;
    CMMSVMM link;
};

void RepositoryInsert(benchmark::State& state, DbEngine engine)
{
    LoggedIn user(engine);
    for (auto _ : state)
        PutClass(*user.db, user.application, "Order", 0, true);
}

void RepositoryLockAndUnlock(benchmark::State& state, DbEngine engine)
{
    LoggedIn user(engine);
    for (auto _ : state)
    {
        user.link.Lock(LockMode::Exclusive);
        user.link.Unlock(LockMode::Exclusive);
    }
}

void RepositoryClearText(benchmark::State& state, DbEngine engine)
{
    LoggedIn user(engine);
    for (auto _ : state)
        user.link.WriteText(TextKind::Description, "");
}

void RepositoryReadText(benchmark::State& state, DbEngine engine)
{
    LoggedIn user(engine);
    std::string text(600, 'x');
    user.link.WriteText(TextKind::Description, text);
    for (auto _ : state)
        user.link.ReadText(TextKind::Description, text);
}

/// How long a colleague waits for the answer to a lock while a project of that many classes is saved for the first
/// time: "longest_wait" and "answers" are the colleague's, the time is the save's. The colleague asks in turn for the
/// project, which the save holds, and for each class that has a key, the newest one first: the one being written.
void LockDuringASave(benchmark::State& state, DbEngine engine)
{
    LockProber colleague;
    TestRepository repository(engine);
    MadeProject made(static_cast<int>(state.range(0)));
    made.host.logins = {repository.GetWriter()};
    made.project->SetName("Bench");
    if (!GetProjectConnection(made.project) || !colleague.Start(repository.AddUser("bob")))
        state.SkipWithError("a login failed");

    colleague.FollowSave(made.host, made.project, repository.GetWriter().user);
    for (auto _ : state)
    {
        if (!made.project->WriteProjectToRepository())
            state.SkipWithError("the save failed");
    }
    const LockProber::Record record = colleague.Stop();
    state.counters["longest_wait"] = record.longestWait;
    state.counters["answers"] = record.answers;
    if (record.wrong != 0)
        state.SkipWithError("the colleague got a wrong answer");
}

#define ON_BOTH_ENGINES(function)                                                                                      \
    BENCHMARK_CAPTURE(function, Sqlite, DbEngine::Sqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();               \
    BENCHMARK_CAPTURE(function, Postgres, DbEngine::Postgres)->Unit(benchmark::kMicrosecond)->UseRealTime()

ON_BOTH_ENGINES(RepositoryInsert);
ON_BOTH_ENGINES(RepositoryLockAndUnlock);
ON_BOTH_ENGINES(RepositoryClearText);
ON_BOTH_ENGINES(RepositoryReadText);
BENCHMARK_CAPTURE(LockDuringASave, Sqlite, DbEngine::Sqlite)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LockDuringASave, Postgres, DbEngine::Postgres)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
