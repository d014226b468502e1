#pragma once

#include "support_ui/diagram_test.h"
#include "support_ui/dialog_test.h"

namespace pwk {

/// For a test that works in diagrams and in dialogs.
class DrawingDialogTest : public DialogTest, public DiagramTest
{
protected:
    using DiagramTest::Click;
    using DiagramTest::Drag;
    using DialogTest::Click;
    using DialogTest::Drag;
};

} // namespace pwk
