#pragma once

#include <string>

namespace pwk {

class CMMOMT;

/// The first broken invariant of the project's models in words, or an empty text.
std::string FindInconsistency(const CMMOMT* project);

} // namespace pwk
