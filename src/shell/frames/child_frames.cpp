#include "shell/frames/child_frames.h"

#include "platform/ui/command_menu.h"
#include "platform/ui/view.h"
#include "shell/frames/main_frame.h"

namespace pwk {

ChildFrame::ChildFrame(std::string_view icon)
{
    setWindowIcon(LoadIcon(icon));
}

// The frame's own toolbars come first, since they decide how much room there is for it.
void ChildFrame::ShowFirst()
{
    show();
    GetView()->Activate();
    static_cast<CMainFrame*>(window())->UpdateBars();
    DocumentFrame::ShowFirst();
}

} // namespace pwk
