#include "project_maker.h"

#include "model/project.h"
#include "model/static/static_model.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <malloc.h>

#include <optional>
#include <random>
#include <ranges>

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

/// Times the edit alone: the fixture is made and prepared afresh for each run, and destroyed, outside the timing.
template <typename Fixture, typename Prepare, typename Edit>
void TimeEdit(benchmark::State& state, Prepare prepare, Edit edit)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        std::optional<Fixture> fixture;
        prepare(fixture);
        state.ResumeTiming();
        edit(*fixture);
        state.PauseTiming();
        fixture.reset();
        state.ResumeTiming();
    }
}

/// The classes of a run's first argument, which the fixture's `Link` joins, once made outside the timing.
template <typename Fixture>
void TimeLinking(benchmark::State& state)
{
    TimeEdit<Fixture>(
        state, [&](auto& fixture) { fixture.emplace(state); }, [](Fixture& fixture) { fixture.Link(); });
}

/// An edit of the classes once the fixture's `Link` has joined them, both outside the timing.
template <typename Fixture, typename Edit>
void TimeEditOfLinked(benchmark::State& state, Edit edit)
{
    TimeEdit<Fixture>(
        state,
        [&](auto& fixture) {
            fixture.emplace(state);
            fixture->Link();
        },
        edit);
}

int ClassCount(const benchmark::State& state)
{
    return static_cast<int>(state.range(0));
}

/// Classes that each have an association of their own with one class in the middle.
struct Star
{
    explicit Star(const benchmark::State& state)
        : made(0), model(made.project->GetStaticModel()), hub(model->CreateClass("Hub"))
    {
        for (int i = 0; i < ClassCount(state); ++i)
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
    TimeLinking<Star>(state);
}

void UnlinkClassesFromOne(benchmark::State& state)
{
    TimeEditOfLinked<Star>(state, [](Star& star) {
        for (CMMClassAssociation* association : star.associations)
            star.model->DeleteAssociation(association);
    });
}

/// One class with many direct subclasses, each by a generalisation of its own, as a user draws them. With a hub, each
/// subclass has an association with it too, when the run's second argument is not 0.
struct Family
{
    explicit Family(const benchmark::State& state)
        : made(0), model(made.project->GetStaticModel()), base(model->CreateClass("Base")),
          hub(state.range(1) != 0 ? model->CreateClass("Hub") : nullptr)
    {
        for (int i = 0; i < ClassCount(state); ++i)
            subclasses.push_back(model->CreateClass(fmt::format("Sub{}", i)));
    }

    void Link()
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
    TimeLinking<Family>(state);
}

void DeleteSubclassesOfOne(benchmark::State& state)
{
    TimeEditOfLinked<Family>(state, [](Family& family) {
        for (CMMClass* sub : family.subclasses)
            family.model->DeleteClass(sub);
    });
}

/// The same, last drawn first: each leaves from the far end of its base's lists.
void DeleteSubclassesOfOneInReverse(benchmark::State& state)
{
    TimeEditOfLinked<Family>(state, [](Family& family) {
        for (CMMClass* sub : family.subclasses | std::views::reverse)
            family.model->DeleteClass(sub);
    });
}

/// The same in an order of no pattern, as a user who picks them one by one might: each leaves from anywhere in its
/// base's lists.
void DeleteSubclassesOfOneInRandomOrder(benchmark::State& state)
{
    TimeEditOfLinked<Family>(state, [](Family& family) {
        std::vector<CMMClass*> order = family.subclasses;
        std::ranges::shuffle(order, std::mt19937(7));
        for (CMMClass* sub : order)
            family.model->DeleteClass(sub);
    });
}

/// Classes that each inherit from a base of their own and then get an association with one class in the middle.
struct InheritingStar
{
    explicit InheritingStar(const benchmark::State& state) : made(0), model(made.project->GetStaticModel())
    {
        hub = model->CreateClass("Hub");
        for (int i = 0; i < ClassCount(state); ++i)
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
    TimeLinking<InheritingStar>(state);
}

void DeleteInheritingClassesOfOne(benchmark::State& state)
{
    TimeEditOfLinked<InheritingStar>(state, [](InheritingStar& star) {
        for (CMMClass* leaf : star.classes)
            star.model->DeleteClass(leaf);
    });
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
    TimeEdit<MadeProject>(
        state, [&](auto& made) { made.emplace(ClassCount(state)); },
        [](MadeProject& made) {
            CMMOMTStatic* model = made.project->GetStaticModel();
            for (CMMSystem* system : UserSystems(model))
                model->DeleteSystem(system);
        });
}

/// Every class of each system dragged, without Ctrl, onto the next system.
void MoveEverySystemToTheNext(benchmark::State& state)
{
    std::vector<CMMSystem*> systems;
    std::vector<std::vector<CMMClass*>> selections;
    TimeEdit<MadeProject>(
        state,
        [&](auto& made) {
            made.emplace(ClassCount(state));
            const CMMOMTStatic* model = made->project->GetStaticModel();
            systems = UserSystems(model);
            selections.clear();
            for (const CMMSystem* system : systems)
            {
                selections.emplace_back();
                for (CMMClass* cls : model->GetClassList())
                {
                    if (cls->IsInSystem(system))
                        selections.back().push_back(cls);
                }
            }
        },
        [&](MadeProject& made) {
            CMMOMTStatic* model = made.project->GetStaticModel();
            for (std::size_t i = 0; i < systems.size(); ++i)
            {
                for (CMMClass* moved : selections[i])
                    model->MoveClass(moved, systems[(i + 1) % systems.size()], systems[i], TransferMode::Move);
            }
        });
}

/// Every class deleted, in the order of the class list, as a diagram does with its selection.
void DeleteEveryClass(benchmark::State& state)
{
    std::vector<CMMClass*> classes;
    TimeEdit<MadeProject>(
        state,
        [&](auto& made) {
            made.emplace(ClassCount(state));
            classes = made->project->GetStaticModel()->GetClassList().ToVector();
        },
        [&](MadeProject& made) {
            for (CMMClass* deleted : classes)
                made.project->GetStaticModel()->DeleteClass(deleted);
        });
}

/// The subclass benchmarks run at each of the sizes without the shared class, then with it.
void OverSizesAndHubs(benchmark::internal::Benchmark* benchmark, std::initializer_list<std::int64_t> sizes)
{
    for (const std::int64_t hub : {0, 1})
    {
        for (const std::int64_t size : sizes)
            benchmark->Args({size, hub});
    }
    benchmark->ArgNames({"", "hub"})->Unit(benchmark::kMillisecond);
}

void AtThreeSizes(benchmark::internal::Benchmark* benchmark)
{
    OverSizesAndHubs(benchmark, {1000, 4000, 10000});
}

void AtTwoSizes(benchmark::internal::Benchmark* benchmark)
{
    OverSizesAndHubs(benchmark, {1000, 10000});
}

BENCHMARK(BuildProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckProject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(CloseProject)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(LinkClassesToOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(UnlinkClassesFromOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(InheritAndLinkClassesToOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteInheritingClassesOfOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildSubclassesOfOne)->Apply(AtThreeSizes);
BENCHMARK(DeleteSubclassesOfOne)->Apply(AtThreeSizes);
BENCHMARK(DeleteSubclassesOfOneInReverse)->Apply(AtTwoSizes);
BENCHMARK(DeleteSubclassesOfOneInRandomOrder)->Apply(AtTwoSizes);
BENCHMARK(DeleteEverySystem)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveEverySystemToTheNext)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(DeleteEveryClass)->Arg(1000)->Arg(10000)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace pwk
