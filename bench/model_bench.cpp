#include "project_maker.h"

#include "model/project.h"
#include "model/static/static_model.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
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

/// Classes that each have an association of their own with one class in the middle.
struct Star
{
    explicit Star(int classCount) : made(0), model(made.project->GetStaticModel()), hub(model->CreateClass("Hub"))
    {
        for (int i = 0; i < classCount; ++i)
            classes.push_back(model->CreateClass(fmt::format("Leaf{}", i)));
    }

    void Link()
    {
        for (CMMClass* leaf : classes)
            associations.push_back(model->CreateOrderedAssociation({}, AssociationKind::NLink, hub, leaf));
    }

    MadeProject made;
    CMMOMTStatic* model;
    CMMClass* hub;
    std::vector<CMMClass*> classes;
    std::vector<CMMClassAssociation*> associations;
};

void LinkClassesToOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<Star> star(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        star->Link();
        state.PauseTiming();
        star.reset();
        state.ResumeTiming();
    }
}

void UnlinkClassesFromOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<Star> star(static_cast<int>(state.range(0)));
        star->Link();
        state.ResumeTiming();
        for (CMMClassAssociation* association : star->associations)
            star->model->DeleteAssociation(association);
        state.PauseTiming();
        star.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BuildProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseProject)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkClassesToOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlinkClassesFromOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pwk
