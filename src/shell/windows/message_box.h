#pragma once

#include "model/host.h"

#include <functional>

namespace pwk {

/// Shows a modal box over the window in use. F1 shows the help context, or calls `otherHelp` when that is 0.
BoxAnswer RunMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, std::uint32_t helpContext,
                        std::function<void()> otherHelp = {});

} // namespace pwk
