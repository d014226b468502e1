#include "project_maker.h"

#include "model/project.h"
#include "repository/repository_connection.h"
#include "support/test_repository.h"

#include <benchmark/benchmark.h>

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

void TimeSave(benchmark::State& state, CMMOMT* project)
{
    for (auto _ : state)
    {
        if (!project->WriteProjectToRepository())
            state.SkipWithError("the save failed");
    }
}

void FirstSaveToRepository(benchmark::State& state, DbEngine engine)
{
    const SharedProject shared(engine, state);
    TimeSave(state, shared.made.project);
}

void SecondSaveToRepository(benchmark::State& state, DbEngine engine)
{
    const SharedProject shared(engine, state);
    shared.made.project->WriteProjectToRepository();
    TimeSave(state, shared.made.project);
}

void LoadFromRepository(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    shared.made.project->WriteProjectToRepository();
    CMMOMT* project = shared.Connect(shared.made.root.NewProject());
    for (auto _ : state)
    {
        if (!project->ReadProjectFromRepository())
            state.SkipWithError("the load failed");
    }
}

/// The same into the project that has just been saved, whose elements all stay.
void LoadIntoFilledProject(benchmark::State& state, DbEngine engine)
{
    SharedProject shared(engine, state);
    CMMOMT* project = shared.made.project;
    project->WriteProjectToRepository();
    for (auto _ : state)
    {
        if (!project->ReadProjectFromRepository())
            state.SkipWithError("the load failed");
    }
}

void OncePerSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(FirstSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Postgres, DbEngine::Postgres)->Apply(OncePerSize);

} // namespace
} // namespace pwk
