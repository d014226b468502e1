/*
 * Changes systems and projects in the model, lets an idle pass run, and checks by the window
 * titles that diagrams were opened, retitled or closed to match. Idle() drives most of the passes;
 * one test calls IdleSync itself and another leaves the work to a real event loop.
 */
#include "diagrams/diagram_doc.h"
#include "model/dynamic/dynamic_model.h"
#include "platform/ui/idle_blocker.h"
#include "platform/ui/view.h"
#include "shell/shell_test.h"

#include <QAbstractEventDispatcher>
#include <QEventLoop>
#include <QTest>
#include <QTimer>

namespace pwk {
namespace {

using namespace testing;
using IdlePass = ShellTest;

TEST_F(IdlePass, OpensRetitlesAndClosesDiagramsAsTheModelSays)
{
    CMMOMTStatic& model = *NewProject().GetStaticModel();
    CMMSystem* system = model.NewSystem("T");
    // A first field of 1 asks for an open diagram; the 0 further down has it closed again, which
    // leaves Messages and S.
    system->SetDiagramSettings("1;0;0");
    Idle();
    EXPECT_THAT(WindowTitles(), Contains("P - T (static model)"));

    system->SetName("U");
    Project().SetName("Q");
    Idle();
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "Q - S (static model)", "Q - U (static model)"));

    system->SetDiagramSettings("0;0;0");
    Idle();
    EXPECT_EQ(WindowTitles().size(), 2U);

    // Opened again first, so that the deletion has a diagram to close.
    system->SetDiagramSettings("1;0;0");
    Idle();
    model.DeleteSystem(system);
    Idle();
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "Q - S (static model)"));
}

TEST_F(IdlePass, ADiagramThatItOpensBelongsToTheProjectOfItsSystem)
{
    CMMOMT& a = NewProject("A");
    NewProject("B");
    a.GetDynamicModel()->NewSystem("Life")->SetDiagramSettings("1;0;0");
    Idle();
    EXPECT_EQ(ActiveView()->GetDocument().GetTitle(), "A - Life (dynamic model)");
    EXPECT_EQ(&Project(), &a);
}

TEST_F(IdlePass, GoesOnWithTheNextProjectWhenClosingADiagramClosesItsProject)
{
    CMMOMT& a = NewProject("A");
    CMMOMT& b = NewProject("B");
    a.GetStaticModel()->GetSystemList().Last()->SetDiagramSettings("0;0;0");
    // Without unsaved changes A closes without a save question, for which no answer is queued.
    a.ClearModified();
    b.GetStaticModel()->GetSystemList().Last()->SetName("T");
    // One call has to do both jobs: closing A's only diagram removes A in the middle of the pass,
    // and B's new name must still be reached.
    App().IdleSync();
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "B - T (static model)"));
    EXPECT_EQ(CountProjects(), 1U);
}

TEST_F(IdlePass, ADefaultSystemNeverGetsADiagram)
{
    NewProject();
    CMMSystem& system = *Project().GetDynamicModel()->GetDefaultSystem();
    EXPECT_EQ(App().OpenSystemDiagram(system), nullptr);
    system.SetDiagramSettings("1;0;0");
    // The saved file now asks for a diagram, yet opening it must not give the default system one.
    SaveAs("p.omf");
    Restart();
    Open("p.omf");
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "P - S (static model)"));
}

TEST_F(IdlePass, WaitsForTheEndOfAnEditAndForTheMouseButton)
{
    CMMSystem& system = *NewProject().GetStaticModel()->GetSystemList().Last();
    {
        const IdleBlocker editing;
        system.SetName("T");
        Idle();
        EXPECT_THAT(WindowTitles(), Contains("P - S (static model)"));
    }
    const QPoint onStatusBar = MainWindow().rect().bottomLeft() + QPoint(5, -5);
    // The held button keeps the pass back just as the blocker does; T may appear only after the
    // release.
    QTest::mousePress(MainWindow().windowHandle(), Qt::LeftButton, {}, onStatusBar);
    Idle();
    EXPECT_THAT(WindowTitles(), Contains("P - S (static model)"));
    QTest::mouseRelease(MainWindow().windowHandle(), Qt::LeftButton, {}, onStatusBar);
    Idle();
    EXPECT_THAT(WindowTitles(), Contains("P - T (static model)"));
}

TEST_F(IdlePass, RunsFromTheEventLoopAndThenLetsItSleep)
{
    NewProject().GetStaticModel()->GetSystemList().Last()->SetName("T");
    int wakeUps = 0;
    QEventLoop loop;
    // aboutToBlock comes each time the loop is about to sleep. A pass that kept asking for another
    // would drive the count far past 30 in these 300 ms.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     [&wakeUps] { ++wakeUps; });
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_THAT(WindowTitles(), Contains("P - T (static model)"));
    EXPECT_LT(wakeUps, 30);
}

} // namespace
} // namespace pwk
