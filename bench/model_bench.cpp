#include "project_maker.h"

#include "model/project.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <optional>

namespace pwk {

namespace {

double HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<double>(heap.uordblks + heap.hblkhd);
}

void BuildProject(benchmark::State& state)
{
    const int classCount = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        const double heapBefore = HeapInUse();
        std::optional<MadeProject> made(classCount);

        state.PauseTiming();
        state.counters["bytes_per_class"] = (HeapInUse() - heapBefore) / classCount;
        made.reset();
        malloc_trim(0); // Or only small projects would be built in memory that is already mapped.
        state.ResumeTiming();
    }
}

void CheckProject(benchmark::State& state)
{
    const MadeProject made(static_cast<int>(state.range(0)));
    for (auto _ : state)
        made.project->CheckWithOptions();
}

void CloseProject(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        MadeProject made(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        made.root.CloseAllProjects();
    }
}

BENCHMARK(BuildProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseProject)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pwk
