#pragma once

#include <span>
#include <string>

namespace pwk {

/// What the words after the program's name ask for. Options come first; the first word that is none, and every
/// word after it, make up the path of the project, joined by blanks, so that a name with blanks needs no quotes.
/// "--" ends the options, so that a path that begins with "-" can follow.
struct CommandLine
{
    enum class Action
    {
        Start,
        PrintHelp,
        PrintVersion,
        Misuse, ///< an option that the program does not know
    };

    static CommandLine Parse(std::span<const char* const> words);

    Action action = Action::Start;
    std::string path; ///< the project to open: empty for none
    std::string unknownOption;
};

/// What `--help` prints.
std::string GetUsageText();
/// What `--version` prints: the release that the package carries.
std::string GetVersionText();

} // namespace pwk
