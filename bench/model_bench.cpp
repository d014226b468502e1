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

/// One class with many direct subclasses, each by a generalisation of its own, as a user draws them. With a hub, each
/// subclass has an association with it too.
struct Family
{
    Family(int subclassCount, bool withHub)
        : made(0), model(made.project->GetStaticModel()), base(model->CreateClass("Base")),
          hub(withHub ? model->CreateClass("Hub") : nullptr)
    {
        for (int i = 0; i < subclassCount; ++i)
            subclasses.push_back(model->CreateClass(fmt::format("Sub{}", i)));
    }

    void Build()
    {
        for (CMMClass* sub : subclasses)
        {
            model->CreateOrderedAssociation({}, AssociationKind::Inheritance, base, sub);
            if (hub)
                model->CreateOrderedAssociation({}, AssociationKind::NLink, hub, sub);
        }
    }

    MadeProject made;
    CMMOMTStatic* model;
    CMMClass* base;
    CMMClass* hub;
    std::vector<CMMClass*> subclasses;
};

void BuildSubclassesOfOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<Family> family(std::in_place, static_cast<int>(state.range(0)), state.range(1) != 0);
        state.ResumeTiming();
        family->Build();
        state.PauseTiming();
        family.reset();
        state.ResumeTiming();
    }
}

void DeleteSubclassesOfOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<Family> family(std::in_place, static_cast<int>(state.range(0)), state.range(1) != 0);
        family->Build();
        state.ResumeTiming();
        for (CMMClass* sub : family->subclasses)
            family->model->DeleteClass(sub);
        state.PauseTiming();
        family.reset();
        state.ResumeTiming();
    }
}

/// Classes that each inherit from a base of their own and then get an association with one class in the middle.
struct InheritingStar
{
    explicit InheritingStar(int classCount) : made(0), model(made.project->GetStaticModel())
    {
        hub = model->CreateClass("Hub");
        for (int i = 0; i < classCount; ++i)
        {
            bases.push_back(model->CreateClass(fmt::format("Base{}", i)));
            classes.push_back(model->CreateClass(fmt::format("Leaf{}", i)));
        }
    }

    void Link()
    {
        for (std::size_t i = 0; i < classes.size(); ++i)
        {
            model->CreateOrderedAssociation({}, AssociationKind::Inheritance, bases[i], classes[i]);
            model->CreateOrderedAssociation({}, AssociationKind::NLink, hub, classes[i]);
        }
    }

    MadeProject made;
    CMMOMTStatic* model;
    CMMClass* hub;
    std::vector<CMMClass*> bases;
    std::vector<CMMClass*> classes;
};

void InheritAndLinkClassesToOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<InheritingStar> star(std::in_place, static_cast<int>(state.range(0)));
        state.ResumeTiming();
        star->Link();
        state.PauseTiming();
        star.reset();
        state.ResumeTiming();
    }
}

void DeleteInheritingClassesOfOne(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<InheritingStar> star(std::in_place, static_cast<int>(state.range(0)));
        star->Link();
        state.ResumeTiming();
        for (CMMClass* leaf : star->classes)
            star->model->DeleteClass(leaf);
        state.PauseTiming();
        star.reset();
        state.ResumeTiming();
    }
}

/// The systems of the measured project, of 50 classes each, all but the default one.
std::vector<CMMSystem*> UserSystems(const CMMOMTStatic* model)
{
    std::vector<CMMSystem*> systems;
    for (CMMSystem* system : model->GetSystemList())
    {
        if (!IsDefaultSystem(system))
            systems.push_back(system);
    }
    return systems;
}

void DeleteEverySystem(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<MadeProject> made(std::in_place, static_cast<int>(state.range(0)));
        CMMOMTStatic* model = made->project->GetStaticModel();
        state.ResumeTiming();
        for (CMMSystem* system : UserSystems(model))
            model->DeleteSystem(system);
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}

/// Every class of each system dragged, without Ctrl, onto the next system.
void MoveEverySystemToTheNext(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<MadeProject> made(std::in_place, static_cast<int>(state.range(0)));
        CMMOMTStatic* model = made->project->GetStaticModel();
        const std::vector<CMMSystem*> systems = UserSystems(model);
        std::vector<std::vector<CMMClass*>> selections;
        for (const CMMSystem* system : systems)
        {
            selections.emplace_back();
            for (CMMClass* cls : model->GetClassList())
            {
                if (cls->IsInSystem(system))
                    selections.back().push_back(cls);
            }
        }
        state.ResumeTiming();
        for (std::size_t i = 0; i < systems.size(); ++i)
        {
            for (CMMClass* moved : selections[i])
                model->MoveClass(moved, systems[(i + 1) % systems.size()], systems[i], TransferMode::Move);
        }
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}

/// Every class deleted, in the order of the class list, as a diagram does with its selection.
void DeleteEveryClass(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<MadeProject> made(std::in_place, static_cast<int>(state.range(0)));
        CMMOMTStatic* model = made->project->GetStaticModel();
        const std::vector<CMMClass*> classes = model->GetClassList().ToVector();
        state.ResumeTiming();
        for (CMMClass* deleted : classes)
            model->DeleteClass(deleted);
        state.PauseTiming();
        made.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BuildProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseProject)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkClassesToOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlinkClassesFromOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(InheritAndLinkClassesToOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteInheritingClassesOfOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSubclassesOfOne)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({1000, 1})
    ->Args({4000, 1})
    ->ArgNames({"", "hub"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteSubclassesOfOne)
    ->Args({1000, 0})
    ->Args({4000, 0})
    ->Args({1000, 1})
    ->Args({4000, 1})
    ->ArgNames({"", "hub"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteEverySystem)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveEverySystemToTheNext)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteEveryClass)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pwk
