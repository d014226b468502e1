/*
 * Checks command line handling at two levels: first the parser alone, from a table of word lists,
 * then the built program, started as a separate process and judged by its exit status and printed
 * text.
 */
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "shell/command_line.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <vector>

namespace pwk {
namespace {

using namespace testing;
using Action = CommandLine::Action;

TEST(CommandLine, TheWordsAfterTheOptionsAreOnePathAndAnUnknownOptionIsNoFile)
{
    struct Case
    {
        std::vector<const char*> words;
        Action action;
        std::string path;
    };
    // Options count only before the first plain word, so "my --help shop" is a path. Words are
    // joined with one blank, while blanks inside a word are kept. The first "--" ends the options
    // and is dropped; a second one belongs to the path, giving "-- x". A lone "-" is a path too.
    const Case cases[] = {
        {{}, Action::Start, ""},
        {{"shop"}, Action::Start, "shop"},
        {{"my", "shop"}, Action::Start, "my shop"},
        {{"my", "--help", "shop"}, Action::Start, "my --help shop"},
        {{"my  shop.omf"}, Action::Start, "my  shop.omf"},
        {{"-"}, Action::Start, "-"},
        {{"--", "-draft"}, Action::Start, "-draft"},
        {{"--", "--help"}, Action::Start, "--help"},
        {{"--", "--", "x"}, Action::Start, "-- x"},
        {{"--"}, Action::Start, ""},
        {{"--help"}, Action::PrintHelp, ""},
        {{"--help", "shop"}, Action::PrintHelp, ""},
        {{"--version"}, Action::PrintVersion, ""},
        {{"-h"}, Action::Misuse, ""},
        {{"--helps"}, Action::Misuse, ""},
        {{"-draft"}, Action::Misuse, ""},
        {{"-platform", "offscreen"}, Action::Misuse, ""},
    };
    for (const Case& test : cases)
    {
        const CommandLine line = CommandLine::Parse(test.words);
        const std::string words = fmt::format("{}", fmt::join(test.words, " "));
        EXPECT_EQ(line.action, test.action) << words;
        EXPECT_EQ(line.path, test.path) << words;
        // A misuse reports the first word as the unknown option. The empty word list expects
        // Start, so front() is not evaluated for it.
        EXPECT_EQ(line.unknownOption, test.action == Action::Misuse ? test.words.front() : "") << words;
    }
}

/// The exit status, and what the program printed on its output and on its errors. Without a display, a program that
/// went on to open its window would fail at once.
std::string RunProgram(const std::string& arguments)
{
    // The arguments are not quoted, so the shell splits them into words. If the program hangs,
    // timeout ends it after 20 seconds with status 124, which matches none of the expected
    // results.
    const int status = std::system(fmt::format("env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb timeout 20 '{}' "
                                               "{} >output 2>errors",
                                               JoinPath(ProgramFolder(), "pwk"), arguments)
                                       .c_str());
    return fmt::format("{}\n{}---\n{}", WEXITSTATUS(status), ReadFile("output"), ReadFile("errors"));
}

TEST(CommandLine, HelpAndVersionPrintAndStopAndAnUnknownOptionIsAMisuse)
{
    // Ending in "---\n" means that nothing was printed as an error. For the misuse below,
    // "2\n---\n" shows the reverse: the normal output is empty.
    EXPECT_THAT(RunProgram("--help"),
                AllOf(StartsWith("0\nUsage: pwk [--] [PROJECT]\n"), HasSubstr("--version"), EndsWith("---\n")));
    EXPECT_THAT(RunProgram("--version"),
                MatchesRegex("0\npwk \\(Plenwick\\) [0-9]+\\.[0-9]+\\.[0-9]+\nCopyright [^\n]*\n---\n"));
    EXPECT_THAT(RunProgram("--frobnicate shop"),
                AllOf(StartsWith("2\n---\npwk: unknown option '--frobnicate'\nUsage: pwk [--] [PROJECT]\n")));
}

} // namespace
} // namespace pwk
