#pragma once

namespace pwk {

/// Lets the process keep the memory that it frees, up to a bound, for what it builds next. Called once, first thing
/// in `main`.
void KeepFreedMemory();

} // namespace pwk
