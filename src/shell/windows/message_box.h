#pragma once

#include "model/host.h"

namespace pwk {

/// Shows a modal box over the window in use. F1 shows the help context, unless that is 0.
BoxAnswer RunMessageBox(const std::string& text, BoxButtons buttons, BoxIcon icon, std::uint32_t helpContext);

} // namespace pwk
