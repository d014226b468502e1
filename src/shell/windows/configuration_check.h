#pragma once

namespace pwk {

/// Tests the scheduling entries of system.ini in the settings folder, and tells the user when they do not do.
bool CheckConfiguration();

} // namespace pwk
