#include "project_maker.h"

#include "model/project.h"
#include "repository/repository_connection.h"
#include "support/test_repository.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace pwk {
namespace {

/// A filled project that is logged in to an empty repository.
struct SharedProject
{
    SharedProject(DbEngine engine, benchmark::State& state) : repository(engine), made(static_cast<int>(state.range(0)))
    {
        Connect(made.project);
    }

    CMMOMT* Connect(CMMOMT* project)
    {
        project->SetName("Bench");
        made.host.logins = {repository.GetWriter()};
        GetProjectConnection(project);
        return project;
    }

    TestRepository repository;
    MadeProject made;
};

/// Runs the exchange, and counts the longest time in it during which the progress window stood still, since Cancel
/// takes effect only when it moves.
template <class Exchange>
void TimeExchange(benchmark::State& state, ScriptedHost& host, Exchange exchange)
{
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    Clock::time_point last;
    const auto moved = [&] {
        const Clock::time_point now = Clock::now();
        longest = std::max(longest, std::chrono::duration<double>(now - last).count());
        last = now;
    };
    host.onEveryProgressStep = moved;
    for (auto _ : state)
    {
        last = Clock::now();
        if (!exchange())
            state.SkipWithError("the exchange failed");
        moved();
    }
    host.onEveryProgressStep = nullptr;
    state.counters["longest_still_s"] = longest;
}

void TimeSave(benchmark::State& state, ScriptedHost& host, CMMOMT* project)
{
    TimeExchange(state, host, [&] { return project->WriteProjectToRepository(); });
}

void FirstSaveToRepository(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    TimeSave(state, shared.made.host, shared.made.project);
}

void SecondSaveToRepository(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    shared.made.project->WriteProjectToRepository();
    TimeSave(state, shared.made.host, shared.made.project);
}

void LoadFromRepository(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    shared.made.project->WriteProjectToRepository();
    CMMOMT* project = shared.Connect(shared.made.root.NewProject());
    TimeExchange(state, shared.made.host, [&] { return project->ReadProjectFromRepository(); });
}

/// The same into the project that has just been saved, whose elements all stay.
void LoadIntoFilledProject(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    CMMOMT* project = shared.made.project;
    project->WriteProjectToRepository();
    TimeExchange(state, shared.made.host, [&] { return project->ReadProjectFromRepository(); });
}

/// A login of a second project to the repository that holds the saved project, and its close.
void LoginToFilledRepository(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    shared.made.project->WriteProjectToRepository();
    CMMOMT* project = shared.made.root.NewProject();
    for (auto _ : state)
    {
        shared.made.host.logins = {shared.repository.GetWriter()};
        if (!GetProjectConnection(project))
            state.SkipWithError("the login failed");
        CloseRepositoryConnection(project);
    }
    // The engine's own checks of the whole file, of which a login makes the second, and the size of what they read.
    using Clock = std::chrono::steady_clock;
    for (const char* check : {"quick_check", "integrity_check"})
    {
        const Clock::time_point start = Clock::now();
        shared.repository.Admin().Run(std::string("pragma ") + check);
        state.counters[std::string(check) + "_s"] = std::chrono::duration<double>(Clock::now() - start).count();
    }
    const std::string& file = shared.repository.GetServer().file;
    state.counters["file_MB"] =
        static_cast<double>(std::filesystem::file_size(file) + std::filesystem::file_size(file + "-wal")) / 1e6;
}

void OncePerSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(FirstSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoginToFilledRepository, Sqlite, DbEngine::Sqlite)
    ->Arg(100)
    ->Arg(5000)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FirstSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Postgres, DbEngine::Postgres)->Apply(OncePerSize);

} // namespace
} // namespace pwk
