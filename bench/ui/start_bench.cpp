/*
 * Times a program start that opens a saved project and draws it. The fixture fills a project,
 * opens its diagrams and saves it to one file. Each iteration first restarts without that file,
 * untimed, and then restarts with it.
 */
#include "harness/sandbox.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/file.h"
#include "project_maker.h"
#include "support_ui/dialog_test.h"

#include <benchmark/benchmark.h>

namespace pwk {
namespace {

/// A saved project that had its first diagrams open.
class SavedProject : public DialogTest
{
public:
    SavedProject(int classCount, int openDiagrams)
    {
        FillProject(&NewProject(), classCount);
        for (int i = 0; i < openDiagrams; ++i)
        {
            // Steps from system to system: diagram 3 looks up Class150, the first class of
            // System3. The number of diagrams must not exceed the classes divided by 50; 100
            // diagrams of 5,000 classes end at Class4950.
            const CMMClass* shown = StaticModel().FindClassByName("Class" + std::to_string(i * kClassesPerSystem));
            Dialogs().ShowSystemDiagram(shown->GetSystems().front());
        }
        Idle();
        RemoveFile(m_path); // Of the size before.
        m_script.AnswerFile(m_path);
        Run(Command::SaveProject);
    }

    // Looks for the class made last, Class999 of 1,000.
    bool Holds(int classCount) { return StaticModel().FindClassByName("Class" + std::to_string(classCount - 1)); }
    void Leave() { Restart(); }
    void Start()
    {
        Restart(m_path);
        // Qt's repaint draws at once instead of waiting for the event loop, so the drawing falls
        // within the measured time.
        MainWindow().repaint();
    }

private:
    void TestBody() override {}

    const std::string m_path = SandboxPath("start.omf");
};

/// All that the program does from its start to the drawn diagrams, apart from showing the splash.
void StartWithProject(benchmark::State& state)
{
    SavedProject project(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
    {
        state.PauseTiming();
        project.Leave();
        state.ResumeTiming();
        project.Start();
    }
    if (!project.Holds(static_cast<int>(state.range(0))))
        state.SkipWithError("the project did not open");
}
BENCHMARK(StartWithProject)
    ->ArgNames({"classes", "diagrams"})
    ->Args({1000, 1})
    ->Args({1000, 20})
    ->Args({5000, 1})
    ->Args({5000, 100})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
