/*
 * Checks that a backup made while a diagram is open keeps the place of its boxes. The test draws a
 * class, sets off a backup with a change, copies it to a project file and opens that, then
 * compares the boxes.
 */
#include "harness/sandbox.h"
#include "model/project.h"
#include "model/static/class.h"
#include "model/static/static_model.h"
#include "platform/base/file.h"
#include "support_ui/diagram_test.h"

namespace pwk {
namespace {

using RecoveryJourney = DiagramTest;

TEST_F(RecoveryJourney, TheBackupHoldsTheArrangementOfAnOpenDiagram)
{
    NewProject("Shop", "Sales");
    CMMClass& order = DrawClass("Order", {1500, 700});
    const Rect drawn = BoxOf(order).GetRect();
    // Has to come before the change of the description, which then makes the backup due.
    Project().SetAutosaveCountdown(1);
    order.SetDescription("What a customer buys.");
    Idle();

    WriteFile("recovered.omf", ReadFile(Project().GetBackupFileName()));
    m_script.AnswerFile(SandboxPath("recovered.omf"));
    Run(Command::OpenProject);
    const CMMClass& recovered = *Model().FindClassByName("Order");
    // Makes sure that the class found is the one just loaded, not the one drawn above, which would
    // match trivially.
    ASSERT_NE(&recovered, &order);
    EXPECT_EQ(BoxOf(recovered).GetRect(), drawn);
}

} // namespace
} // namespace pwk
