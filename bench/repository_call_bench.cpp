#include "model/project.h"
#include "model/root.h"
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

#define ON_BOTH_ENGINES(function)                                                                                      \
    BENCHMARK_CAPTURE(function, Sqlite, DbEngine::Sqlite)->Unit(benchmark::kMicrosecond)->UseRealTime();               \
    BENCHMARK_CAPTURE(function, Postgres, DbEngine::Postgres)->Unit(benchmark::kMicrosecond)->UseRealTime()

ON_BOTH_ENGINES(RepositoryInsert);
ON_BOTH_ENGINES(RepositoryLockAndUnlock);
ON_BOTH_ENGINES(RepositoryClearText);
ON_BOTH_ENGINES(RepositoryReadText);

} // namespace
} // namespace pwk
