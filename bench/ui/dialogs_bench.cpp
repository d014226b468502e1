/*
 * Measures opening the class dialog, storing a rename through it and opening the browser, on
 * projects of 1,000 and 10,000 classes. The fixture fills the project and opens one diagram before
 * the timed loop starts. The dialogs are then worked with key events as a user would, while typing
 * the name and closing windows happen with the timer paused.
 */
#include "dialogs/browser/browser_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "project_maker.h"
#include "support_ui/dialog_test.h"

#include <QTest>
#include <benchmark/benchmark.h>

namespace pwk {
namespace {

/// The application with a filled project, and the diagram of one of its classes open.
class LargeProject : public DialogTest
{
public:
    explicit LargeProject(int classCount)
    {
        FillProject(&NewProject(), classCount);
        m_class = StaticModel().FindClassByName("Class1");
        Dialogs().ShowSystemDiagram(m_class->GetSystems().front());
        Idle();
    }

    CPwkDlg& OpenClassDialog() { return Open(DialogKey::Class, *m_class); }
    using DialogTest::ControlOf;
    using DialogTest::Idle;

private:
    // Googletest leaves TestBody pure virtual. The empty body lets a benchmark create the fixture
    // itself.
    void TestBody() override {}

    CMMClass* m_class;
};

void OpenClassDialog(benchmark::State& state)
{
    LargeProject project(int(state.range(0)));
    for (auto _ : state)
    {
        CPwkDlg& dialog = project.OpenClassDialog();
        // Destroying the dialog is not timed, but has to happen here, so that the next iteration
        // opens one again.
        state.PauseTiming();
        dialog.DestroyWindow();
        project.Idle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenClassDialog)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A rename is the dearest edit: it changes the type list, the constructor's row and the class box.
void UpdateClassDialog(benchmark::State& state)
{
    LargeProject project(int(state.range(0)));
    CPwkDlg& dialog = project.OpenClassDialog();
    int count = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        dialog.FocusControl(CClass::Name);
        // The number grows with each iteration, so the name differs from the stored one and there
        // is a change to store.
        QTest::keyClicks(&project.ControlOf(dialog, CClass::Name), "Renamed" + QString::number(++count));
        project.Idle();
        state.ResumeTiming();
        QTest::keyClick(&dialog, Qt::Key_Return);
        project.Idle();
    }
    // After three iterations the name has to be exactly Renamed3: typing must have replaced the
    // old name, not added to it.
    if (dialog.GetObject()->GetName() != "Renamed" + std::to_string(count))
        state.SkipWithError("Update stored nothing");
}
BENCHMARK(UpdateClassDialog)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Two steps are timed together: showing the browser with its first view, and switching it to all
// objects.
void OpenBrowser(benchmark::State& state)
{
    LargeProject project(int(state.range(0)));
    CDialogManager& dialogs = GetDialogManager();
    for (auto _ : state)
    {
        dialogs.ShowBrowser();
        project.Idle();
        // The dearest view: every class of the model.
        QTest::keyClick(&project.ControlOf(*dialogs.GetBrowser(), CMMGBrowserDlg::ShowAllObjects), Qt::Key_Space);
        project.Idle();
        state.PauseTiming();
        dialogs.GetBrowser()->close();
        project.Idle();
        state.ResumeTiming();
    }
}
BENCHMARK(OpenBrowser)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
