#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pwk {

/// What the command prints. It must succeed.
std::string RunCommand(const std::string& command);

/// Builds all the sources of the sandbox, against the stand-in class library, with a main() of these statements.
/// Answers what the program prints.
std::string RunGeneratedCode(const std::vector<std::string>& headers, std::string_view statements);

} // namespace pwk
