#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/profile.h"
#include "project_maker.h"
#include "repository/repository_connection.h"
#include "support/test_repository.h"
#include "support_ui/dialog_test.h"
#include "support_ui/login.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <chrono>
#include <fstream>

namespace pwk {
namespace {

constexpr int kSaved = 89;
constexpr int kLoaded = 91;

/// A figure of /proc/self/status, in megabytes.
double StatusMegabytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
    {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) / 1024;
    }
    return 0;
}

/// The running program with a project of the given size, shared through its Tools menu as a user would: the login
/// dialog, the questions and the progress window included.
class SharedProject : public DialogTest
{
public:
    SharedProject(DbEngine engine, int classCount) : m_repository(engine)
    {
        // [Debug] "Slow" would make each step of the progress window last at least that many milliseconds.
        App().m_nSlowMs = 0;
        FillProject(&NewProject("Shared"), classCount);
        Idle();
    }

    /// The seconds that the command took, and the megabytes by which it raised the program's peak memory.
    std::pair<double, double> Exchange(Command command, const std::string& question, int expected)
    {
        m_script.AnswerBox(question, BoxAnswer::Yes);
        if (!FindProjectConnection(&Project()))
            AnswerLogin(m_script, m_repository.GetWriter());
        // Memory that an earlier exchange freed but the allocator kept would hide as much of this one's.
        malloc_trim(0);
        // Resets the peak to the memory in use now.
        std::ofstream("/proc/self/clear_refs") << "5";
        const double before = StatusMegabytes("VmRSS");
        const auto start = std::chrono::steady_clock::now();
        Run(command);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        const auto numbers = MessageNumbers();
        m_succeeded = m_succeeded && std::ranges::find(numbers, expected) != numbers.end();
        return {took.count(), StatusMegabytes("VmHWM") - before};
    }

    /// The seconds that a new login takes, through the login dialog, once the project's connection is closed.
    double LogInAgain()
    {
        CloseRepositoryConnection(&Project());
        AnswerLogin(m_script, m_repository.GetWriter());
        const auto start = std::chrono::steady_clock::now();
        m_succeeded = m_succeeded && GetProjectConnection(&Project());
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

    bool Succeeded() const { return m_succeeded; }

private:
    void TestBody() override {}

    TestRepository m_repository;
    bool m_succeeded = true;
};

/// A first save, a second one of the unchanged project, and a load into it; Time is the three together. A login to the
/// filled repository follows.
void ShareThroughTheMenu(benchmark::State& state, DbEngine engine)
{
    const int classes = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        state.PauseTiming();
        SharedProject project(engine, classes);
        state.ResumeTiming();
        const auto [first, firstMemory] =
            project.Exchange(Command::SaveToRepository, "removed from the repository", kSaved);
        const auto [second, secondMemory] =
            project.Exchange(Command::SaveToRepository, "removed from the repository", kSaved);
        const auto [load, loadMemory] =
            project.Exchange(Command::LoadFromRepository, "removed from the project", kLoaded);
        state.PauseTiming();
        state.counters["login_s"] = project.LogInAgain();
        state.ResumeTiming();
        state.counters["first_save_s"] = first;
        state.counters["second_save_s"] = second;
        state.counters["load_s"] = load;
        state.counters["first_save_MB"] = firstMemory;
        state.counters["second_save_MB"] = secondMemory;
        state.counters["load_MB"] = loadMemory;
        state.counters["peak_added_MB"] = std::max({firstMemory, secondMemory, loadMemory});
        if (!project.Succeeded())
            state.SkipWithError("an exchange did not end with its message");
    }
}

/// The same with the message log on, as a user turns it on to report a problem. The program reads it at start-up.
void ShareThroughTheMenuWithMessageLog(benchmark::State& state, DbEngine engine)
{
    Profile profile = Profile::Application();
    profile.SetInt("Debug", "Display Info", 1);
    profile.SetText("Debug", "Message File", "messages.log");
    ShareThroughTheMenu(state, engine);
    profile.SetInt("Debug", "Display Info", 0);
    profile.SetText("Debug", "Message File", "");
}

void OncePerSize(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Arg(100)->Arg(1000)->Arg(5000)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}

BENCHMARK_CAPTURE(ShareThroughTheMenu, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ShareThroughTheMenu, Postgres, DbEngine::Postgres)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ShareThroughTheMenuWithMessageLog, Sqlite, DbEngine::Sqlite)->Apply(OncePerSize);
BENCHMARK_CAPTURE(ShareThroughTheMenuWithMessageLog, Postgres, DbEngine::Postgres)->Apply(OncePerSize);

} // namespace
} // namespace pwk
