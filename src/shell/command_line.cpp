/*
 * Turns the program's words into one action and a project path, and builds the texts that --help
 * and --version ask for.
 */
#include "shell/command_line.h"

#include "shell/product.h"

#include <fmt/core.h>

namespace pwk {

CommandLine CommandLine::Parse(std::span<const char* const> words)
{
    CommandLine line;
    std::size_t first = 0;
    for (; first < words.size(); ++first)
    {
        const std::string_view word = words[first];
        if (word == "--")
        {
            ++first;
            break;
        }
        // The first option met decides: for "--help --x" the return comes before "--x" is looked
        // at.
        if (word == "--help")
            return {.action = Action::PrintHelp};
        if (word == "--version")
            return {.action = Action::PrintVersion};
        // A lone "-" is a name like any other.
        if (!word.starts_with('-') || word == "-")
            break;
        return {.action = Action::Misuse, .unknownOption = std::string(word)};
    }
    // Words are no longer checked for options here, so "a --help" gives the path "a --help", and
    // "-- -a b" gives "-a b" because first has moved past the "--". With no words left the path
    // stays empty.
    for (std::size_t i = first; i < words.size(); ++i)
    {
        if (i > first)
            line.path += ' ';
        line.path += words[i];
    }
    return line;
}

std::string GetUsageText()
{
    return R"(Usage: pwk [--] [PROJECT]
Starts Plenwick, and opens the project PROJECT.omf when it is named. All the words of
PROJECT make one path, blanks included, and ".omf" is added when it is missing.

    --help      print this and stop
    --version   print the release and stop
    --          end the options, so that a PROJECT whose name begins with "-" may follow
)";
}

std::string GetVersionText()
{
    return fmt::format("pwk ({}) {}\n{}\n", kProductName, GetVersion(), GetCopyrightText());
}

} // namespace pwk
