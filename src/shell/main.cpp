/*
 * Turns the command line into either a printed answer with an exit code or a running application.
 * Help, version and misuse return before any Qt object exists, so they need no display.
 */
#include "platform/base/memory.h"
#include "shell/application.h"
#include "shell/command_line.h"
#include "shell/product_style.h"

#include <QApplication>

#include <fmt/core.h>

int main(int argc, char** argv)
{
    const auto line = pwk::CommandLine::Parse({argv + 1, static_cast<std::size_t>(argc - 1)});
    switch (line.action)
    {
    case pwk::CommandLine::Action::PrintHelp: fmt::print("{}", pwk::GetUsageText()); return EXIT_SUCCESS;
    case pwk::CommandLine::Action::PrintVersion: fmt::print("{}", pwk::GetVersionText()); return EXIT_SUCCESS;
    case pwk::CommandLine::Action::Misuse:
        fmt::print(stderr, "pwk: unknown option '{}'\n{}", line.unknownOption, pwk::GetUsageText());
        return 2;
    case pwk::CommandLine::Action::Start: break;
    }

    pwk::KeepFreedMemory();
    // Qt reads none of the words, which all belong to the path; its settings come from its environment variables.
    int toolkitWords = 1;
    // QApplication keeps a reference to the count, which must therefore outlive it.
    const QApplication toolkit(toolkitWords, argv);
    QApplication::setStyle(new pwk::ProductStyle);
    // Declared after the toolkit so that it is destroyed first, while Qt still works.
    pwk::CPwkApp application;
    if (!application.InitInstance({.path = line.path}))
        return EXIT_FAILURE;
    return QApplication::exec();
}
