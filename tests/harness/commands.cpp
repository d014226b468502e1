/*
 * Runs shell commands for the tests and compiles generated code into a small program, which is
 * then run. Output passes through a log file in the current directory.
 */
#include "harness/commands.h"

#include "harness/sandbox.h"
#include "platform/base/file.h"

#include <fmt/core.h>
#include <gtest/gtest.h>

namespace pwk {

std::string RunCommand(const std::string& command)
{
    // The parentheses make the redirection cover the whole chain, compiler and program alike. A
    // failing command marks the test as failed, but its output is still returned.
    const int status = std::system(('(' + command + ") >command.log 2>&1").c_str());
    std::string output = ReadFile("command.log");
    EXPECT_EQ(status, 0) << command << '\n' << output;
    return output;
}

std::string RunGeneratedCode(const std::vector<std::string>& headers, std::string_view statements)
{
    std::string program = "#include \"stdafx.h\"\n";
    for (const std::string& header : headers)
        program += fmt::format("#include \"{}\"\n", header);
    WriteFile("main.cpp", fmt::format("{}int main()\n{{\n{}\n}}\n", program, statements));
    return RunCommand(fmt::format("g++ -std=c++17 -pedantic-errors -I'{}' *.cpp -o program && ./program",
                                  SourcePath("tests/codegen/stand_in")));
}

} // namespace pwk
