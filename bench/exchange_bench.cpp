#include "project_maker.h"

#include "harness/sandbox.h"
#include "model/project.h"
#include "model/root.h"
#include "model/static/association.h"
#include "model/static/attribute.h"
#include "model/static/class.h"
#include "model/static/operation.h"
#include "model/static/role.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "platform/base/profile.h"
#include "repository/repository_connection.h"
#include "support/test_repository.h"

#include <benchmark/benchmark.h>
#include <fmt/core.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace pwk {
namespace {

using Clock = std::chrono::steady_clock;

/// A filled project that is logged in to an empty repository.
struct SharedProject
{
    SharedProject(DbEngine engine, int classes, TestRepository::Fsync fsync = TestRepository::Fsync::Off)
        : repository(engine, TestRepository::State::SetUp, fsync), made(classes)
    {
        Connect(made.project);
    }
    SharedProject(DbEngine engine, benchmark::State& state, TestRepository::Fsync fsync = TestRepository::Fsync::Off)
        : SharedProject(engine, static_cast<int>(state.range(0)), fsync)
    {}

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

/// The same with the message log on, as a user turns it on to report a problem: each request asks the profile
/// whether to show its SQL, and each message goes to the file.
void FirstSaveWithMessageLog(benchmark::State& state, DbEngine engine)
{
    const std::string log = SandboxPath("messages.log");
    Profile profile = Profile::Application();
    profile.SetInt("Debug", "Display Info", 1);
    profile.SetText("Debug", "Message File", log);
    {
        SharedProject shared(engine, state);
        shared.made.root.GetWorkspace()->SetMessageLogPath(log);
        TimeSave(state, shared.made.host, shared.made.project);
    }
    profile.SetInt("Debug", "Display Info", 0);
    profile.SetText("Debug", "Message File", "");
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

/// The CPU time in seconds that the server's process for the program's connection has used so far.
double ServerSeconds(TestRepository& repository)
{
    const std::string pid = repository.Admin()
                                .Run("select pid from pg_stat_activity where datname = current_database() "
                                     "and usename = $1",
                                     {repository.GetWriter().user})
                                .rows.at(0)[0]
                                .AsText();
    // The fields after the process's name, which ends with the last parenthesis: user and system time are the
    // 12th and 13th.
    std::string stat;
    std::getline(std::ifstream("/proc/" + pid + "/stat"), stat);
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    double ticks = 0;
    for (int number = 1; number <= 13 && fields >> field; ++number)
    {
        if (number >= 12)
            ticks += std::stod(field);
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

/// Loads the repository's rows into an empty database as the server's own tools do: dumped, then restored in one
/// transaction, which makes the tables, copies their rows in, then builds every index and makes the triggers that
/// check the keys of later writes. The restore's seconds, or a negative number when a tool failed.
double BulkLoad(TestRepository& repository)
{
    const dbclient::Server& server = repository.GetServer();
    const dbclient::Login& administrator = repository.GetAdministrator();
    const std::string copy = server.database + "_bulk";
    const std::string dump = SandboxPath("bulk.dump");
    dbclient::Server maintenance = server;
    maintenance.database = "postgres";
    const auto other = dbclient::OpenEngine(maintenance, administrator, dbclient::Purpose::Administer);
    other->Run(fmt::format("create database {} template template0 encoding 'UTF8' locale 'C'", copy));

    setenv("PGPASSWORD", administrator.password.c_str(), 1);
    const std::string tools = "\"$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)\"";
    const std::string where = fmt::format("-h 127.0.0.1 -p {} -U {}", server.port, administrator.user);
    const std::string dumping = fmt::format("{}/pg_dump {} -Fc -f '{}' {}", tools, where, dump, server.database);
    const std::string restoring =
        fmt::format("{}/pg_restore {} --single-transaction --exit-on-error -d {} '{}'", tools, where, copy, dump);
    double seconds = -1;
    if (std::system(dumping.c_str()) == 0)
    {
        const Clock::time_point start = Clock::now();
        if (std::system(restoring.c_str()) == 0)
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    other->Run(fmt::format("drop database {} with (force)", copy));
    return seconds;
}

/// A first save beside the engine's own pace for the same rows (`BulkLoad`). "times_bulk_load" is the save's time
/// over the bulk load's, and "server_cpu_s" the CPU time that the server spent on the save.
void FirstSaveAgainstBulkLoad(benchmark::State& state, TestRepository::Fsync fsync)
{
    SharedProject shared(DbEngine::Postgres, state, fsync);
    double saving = 0, serving = 0;
    for (auto _ : state)
    {
        const double before = ServerSeconds(shared.repository);
        const Clock::time_point start = Clock::now();
        if (!shared.made.project->WriteProjectToRepository())
            state.SkipWithError("the save failed");
        saving += std::chrono::duration<double>(Clock::now() - start).count();
        serving += ServerSeconds(shared.repository) - before;
    }
    const double bulk = BulkLoad(shared.repository);
    if (bulk < 0)
        state.SkipWithError("the bulk load failed");
    state.counters["server_cpu_s"] = serving;
    state.counters["bulk_load_s"] = bulk;
    state.counters["times_bulk_load"] = saving / bulk;
}

double SecondsOf(const std::function<bool()>& exchange, benchmark::State& state)
{
    const Clock::time_point start = Clock::now();
    if (!exchange())
        state.SkipWithError("the exchange failed");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Renames every attribute, operation, named association and role of the project, and gives each class one more
/// attribute: a save of that replaces nearly every stored row of the classes' members and of the associations.
void RenameEverything(CMMOMT* project)
{
    CMMOMTStatic* model = project->GetStaticModel();
    for (CMMClass* cls : model->GetClassList().ToVector())
    {
        for (CMMClassAttribut* attribute : cls->GetAttributeList().ToVector())
            attribute->SetName(attribute->GetName() + "_renamed");
        for (CMMClassOperation* operation : cls->GetOperationList().ToVector())
            operation->SetName(operation->GetName() + "Renamed");
        cls->CreateAttribute("m_added")->SetDefaultValue("1");
    }
    int number = 0;
    for (CMMClassAssociation* association : model->GetAssociationList().ToVector())
    {
        if (!association->GetName().empty())
            association->SetName(association->GetName() + "Renamed");
        for (CMMClassRole* role : association->GetOwnRoles().ToVector())
            role->SetName(fmt::format("role{}", number++));
    }
}

struct ManyChanges
{
    double first = 0;   ///< the first save's seconds
    double changed = 0; ///< those of the save of many changes
};

/// The first save of a project of that many classes and a save of many changes after it: from a reopened file, whose
/// elements hold no keys, the renamed ones find no stored namesake, so the save deletes their rows and stores them
/// anew; in the project that made the first save, they keep their keys. The changed save is timed in `save`.
ManyChanges SaveManyChanges(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync, bool reopened,
                            int classes, const std::function<void(const std::function<void()>&)>& save)
{
    SharedProject shared(engine, classes, fsync);
    CMMOMT* project = shared.made.project;
    ManyChanges seconds;
    seconds.first = SecondsOf([&] { return project->WriteProjectToRepository(); }, state);
    if (reopened)
    {
        const std::string path = SandboxPath("reopened.omf");
        if (!project->SaveMetaData(path))
            state.SkipWithError("the project file was not written");
        project = shared.Connect(shared.made.root.NewProject());
        if (!project->LoadMetaData(path))
            state.SkipWithError("the project file was not read");
    }
    RenameEverything(project);
    save([&] { seconds.changed = SecondsOf([&] { return project->WriteProjectToRepository(); }, state); });
    return seconds;
}

/// A save of many changes against the first save of the same project: "times_first_save" is the one over the other.
void SaveOfManyChanges(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync, bool reopened)
{
    const ManyChanges seconds =
        SaveManyChanges(state, engine, fsync, reopened, static_cast<int>(state.range(0)), [&](const auto& timed) {
            for (auto _ : state)
                timed();
        });
    state.counters["first_save_s"] = seconds.first;
    state.counters["times_first_save"] = seconds.changed / seconds.first;
}

void ReplacingSave(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync)
{
    SaveOfManyChanges(state, engine, fsync, true);
}

void RenamingSave(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync)
{
    SaveOfManyChanges(state, engine, fsync, false);
}

/// The replacing save of five times as many classes over that of the given number ("growth"), each after its first
/// save, in one process: the pace of the machine may drift over the minutes that the larger save takes, so one save of
/// the smaller project goes before it and one after, and "growth" takes the mean of those two.
void ReplacingSaveGrowth(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync)
{
    constexpr int Times = 5; ///< the larger project over the smaller
    const int smaller = static_cast<int>(state.range(0));
    const auto replace = [&](int classes) {
        return SaveManyChanges(state, engine, fsync, true, classes, [](const auto& timed) { timed(); });
    };
    for (auto _ : state)
    {
        const ManyChanges before = replace(smaller);
        const ManyChanges larger = replace(Times * smaller);
        const ManyChanges after = replace(smaller);
        const double mean = (before.changed + after.changed) / 2;
        state.counters["smaller_before_s"] = before.changed;
        state.counters["larger_s"] = larger.changed;
        state.counters["smaller_after_s"] = after.changed;
        state.counters["growth"] = larger.changed / mean;
        state.counters["larger_times_first_save"] = larger.changed / larger.first;
        state.counters["smaller_times_first_save"] = mean / ((before.first + after.first) / 2);
    }
}

/// A project loaded from the repository, saved with no change, then without every tenth class: "more_than_no_change_s"
/// is what the delete adds to the save of no change.
void DeleteATenthAfterALoad(benchmark::State& state, DbEngine engine, TestRepository::Fsync fsync)
{
    SharedProject shared(engine, state, fsync);
    shared.made.project->WriteProjectToRepository();
    CMMOMT* project = shared.Connect(shared.made.root.NewProject());
    SecondsOf([&] { return project->ReadProjectFromRepository(); }, state);
    const double unchanged = SecondsOf([&] { return project->WriteProjectToRepository(); }, state);
    CMMOMTStatic* model = project->GetStaticModel();
    const std::vector<CMMClass*> classes = model->GetClassList().ToVector();
    for (std::size_t i = 0; i < classes.size(); i += 10)
        model->DeleteClass(classes[i]);
    double deleting = 0;
    for (auto _ : state)
        deleting = SecondsOf([&] { return project->WriteProjectToRepository(); }, state);
    state.counters["no_change_s"] = unchanged;
    state.counters["more_than_no_change_s"] = deleting - unchanged;
}

void OncePerSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
}

void FromSmallerSizes(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(1000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

// Each engine's benchmarks together, SQLite's first, so that no figure of one engine is taken while the server of
// the other still writes out what its benchmarks left.
BENCHMARK_CAPTURE(FirstSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveWithMessageLog, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoginToFilledRepository, Sqlite, DbEngine::Sqlite)
    ->Arg(100)
    ->Arg(5000)
    ->Iterations(5)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReplacingSave, Sqlite, DbEngine::Sqlite, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(RenamingSave, Sqlite, DbEngine::Sqlite, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ReplacingSaveGrowth, Sqlite, DbEngine::Sqlite, TestRepository::Fsync::Off)->Apply(FromSmallerSizes);
BENCHMARK_CAPTURE(DeleteATenthAfterALoad, Sqlite, DbEngine::Sqlite, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveWithMessageLog, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(SecondSaveToRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadFromRepository, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(LoadIntoFilledProject, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveAgainstBulkLoad, Postgres, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ReplacingSave, Postgres, DbEngine::Postgres, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(RenamingSave, Postgres, DbEngine::Postgres, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ReplacingSaveGrowth, Postgres, DbEngine::Postgres, TestRepository::Fsync::Off)->Apply(FromSmallerSizes);
BENCHMARK_CAPTURE(DeleteATenthAfterALoad, Postgres, DbEngine::Postgres, TestRepository::Fsync::Off)->Apply(OncePerSize);
BENCHMARK_CAPTURE(FirstSaveAgainstBulkLoad, PostgresWithFsync, TestRepository::Fsync::On)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ReplacingSave, PostgresWithFsync, DbEngine::Postgres, TestRepository::Fsync::On)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ReplacingSaveGrowth, PostgresWithFsync, DbEngine::Postgres, TestRepository::Fsync::On)
    ->Apply(FromSmallerSizes);
BENCHMARK_CAPTURE(DeleteATenthAfterALoad, PostgresWithFsync, DbEngine::Postgres, TestRepository::Fsync::On)
    ->Apply(OncePerSize);

} // namespace
} // namespace pwk
