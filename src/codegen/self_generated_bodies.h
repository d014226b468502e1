#pragma once

#include "model/static/self_generated.h"

#include <string>

namespace pwk {

class CMMClass;

/// The body with its generated sections rebuilt from the class's attributes. An empty body is given the sections.
std::string UpdateBody(const CMMClass& cls, SelfGenerated kind, std::string body);

} // namespace pwk
