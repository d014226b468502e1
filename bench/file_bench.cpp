/*
 * Times writing a project to a file and reading it back, at 1000 and 10000 classes; both
 * benchmarks use the same path.
 */
#include "project_maker.h"

#include "model/project.h"
#include "platform/base/file.h"

#include <benchmark/benchmark.h>

namespace pwk {
namespace {

const std::string kPath = "bench.omf";

/// Its CPU time leaves out the wait for the disk's flush, which its wall time includes.
void SaveProject(benchmark::State& state)
{
    const MadeProject made(static_cast<int>(state.range(0)));
    for (auto _ : state)
        made.project->SaveMetaData(kPath);
    state.counters["file_bytes"] = static_cast<double>(ReadFile(kPath).size());
}

void LoadProject(benchmark::State& state)
{
    MadeProject made(static_cast<int>(state.range(0)));
    // Written once before the loop, so that each iteration reads the same file.
    made.project->SaveMetaData(kPath);
    for (auto _ : state)
    {
        state.PauseTiming();
        // Untimed, so closing the previous project is left out; `made.project` is not used from
        // here on.
        made.root.CloseAllProjects();
        state.ResumeTiming();
        if (!made.root.NewProject()->LoadMetaData(kPath))
            state.SkipWithError("the file did not load");
    }
}

BENCHMARK(SaveProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
