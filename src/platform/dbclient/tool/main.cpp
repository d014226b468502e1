/*
 * Parse turns the arguments into a CommandLine before any server is opened; main answers help and
 * version itself and hands the rest to Run, which carries out a single command. Passwords come
 * from one stream in a fixed order, the administrator's first and then a new user's, so piped
 * input must hold its lines in that order. Failures travel as exceptions up to main, which prints
 * them and returns 1, while a command line that Parse rejects returns 2.
 */
#include "platform/base/file.h"
#include "platform/dbclient/server/catalogue.h"
#include "platform/dbclient/server/setup.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <optional>

namespace {

using namespace pwk;
using namespace pwk::dbclient;

constexpr const char* Usage = R"(Sets up a Plenwick repository.

    pwk-repo init                        make an empty repository
    pwk-repo add-user NAME [--read-only] add a user, or change one's password and rights
    pwk-repo import FILE                 describe the databases that models can link to

    --server NAME   a server of sv.ini; "local" by default
    --admin ROLE    the PostgreSQL role to work as; its password is asked for first
    --help          print this and stop
    --version       print the release and stop

Passwords come from a prompt, or from standard input, one on each line.
)";

enum class Action
{
    Run,
    PrintHelp,
    PrintVersion,
};

struct CommandLine
{
    Action action = Action::Run;
    std::string server = "local";
    std::string administrator;
    bool readOnly = false;
    // /// The command and then its operands, with the options taken out wherever they stood.
    std::vector<std::string> words;

    // /// The count must match exactly: "add-user NAME" has two words, so it is `Is("add-user",
    // 1)`. The count is tested first, so `front` is not reached when there are no words.
    bool Is(std::string_view command, std::size_t operands) const
    {
        return words.size() == operands + 1 && words.front() == command;
    }
};

// /// Nothing when the usage should be shown instead.
std::optional<CommandLine> Parse(std::span<char*> arguments)
{
    CommandLine line;
    for (std::size_t i = 1; i < arguments.size(); ++i)
    {
        const std::string_view word = arguments[i];
        const bool hasNext = i + 1 < arguments.size();
        // // This answers at once, whatever follows. Only an option rejected earlier comes before
        // it, or a `--server` or `--admin` just in front, which takes the word as its value.
        if (word == "--help")
            return CommandLine{.action = Action::PrintHelp};
        if (word == "--version")
            return CommandLine{.action = Action::PrintVersion};
        // // Without a word after it, the option falls through to the test for "--" below and is
        // rejected.
        if (word == "--server" && hasNext)
            line.server = arguments[++i];
        else if (word == "--admin" && hasNext)
            line.administrator = arguments[++i];
        else if (word == "--read-only")
            line.readOnly = true;
        else if (word.starts_with("--"))
            return std::nullopt;
        else
            line.words.emplace_back(word);
    }
    // // `--read-only` is rejected with `init` and `import`. Run relies on the operand counts
    // checked here when it reads `words[1]`.
    const bool known = line.Is("add-user", 1) || (!line.readOnly && (line.Is("init", 0) || line.Is("import", 1)));
    return known ? std::optional(line) : std::nullopt;
}

// /// At a terminal it prompts; otherwise it takes the next line of standard input and prints no
// prompt. End of input or a failed prompt gives an empty password.
std::string ReadPassword(const std::string& prompt)
{
    std::string password;
    if (!isatty(STDIN_FILENO))
        std::getline(std::cin, password);
    else if (const char* typed = getpass(prompt.c_str()))
        password = typed;
    return password;
}

std::string ReadNewPassword(const std::string& user)
{
    std::string password = ReadPassword(fmt::format("New password for {}: ", user));
    // // The terminal is tested first: with piped input a second read would use up another line.
    if (isatty(STDIN_FILENO) && ReadPassword("The same again: ") != password)
        throw Error("The passwords differ");
    return password;
}

// /// Both kinds of failure leave as an Error that begins with the path, so that the message main
// prints names the file.
Catalogue ReadCatalogue(const std::string& path)
{
    try
    {
        return ParseCatalogue(ReadFile(path));
    }
    catch (const FileError&)
    {
        throw Error(fmt::format("{} cannot be read", path));
    }
    catch (const Error& error)
    {
        throw Error(fmt::format("{}, {}", path, error.what()));
    }
}

/// Where the server still lets one account fill its table of locks, after which no one logs in, and what a superuser
/// must run to close that. The server's own databases are closed here when no one else's users could lose by it.
void TellMissingGuards(const Server& server, const Login& login)
{
    // // This has an engine of its own, since Run comes here for `init` before it opens one.
    const auto engine = OpenForAdministration(server, login);
    if (const std::vector<std::string> missing = engine->MissingGuards(); !missing.empty())
        fmt::print(stderr,
                   "pwk-repo: {} may not keep the users from taking locks without bound, which can fill the "
                   "server's table of locks so that no one can log in. A superuser must run, in the database {}:\n"
                   "{}\n",
                   login.user.empty() ? "this role" : login.user, server.database, fmt::join(missing, "\n"));
    // // Kept in one object, so that the databases reported below are the ones that the engine was
    // asked to close.
    const OtherDatabases open = engine->OpenDatabases();
    if (!open.names.empty())
    {
        // // The closing statements are printed for a superuser only when the engine answers that
        // it did not close them.
        if (engine->CloseOpenDatabases(open))
            fmt::print("The databases {} are now closed to every role without a right of its own on them.\n",
                       fmt::join(open.names, ", "));
        else
            fmt::print(stderr,
                       "pwk-repo: the users may also connect to the databases {}, where nothing bounds the locks that "
                       "they take unless those are guarded as this one is. A superuser can close them to every role "
                       "without a right of its own with:\n{}\n",
                       fmt::join(open.names, ", "), fmt::join(open.closing, "\n"));
    }
    // Closed to every role, a database still lets in whoever has a right there of its own.
    if (const std::vector<std::string> users = engine->UsersWhoConnectElsewhere(); !users.empty())
        fmt::print(stderr,
                   "pwk-repo: these users may still connect to other databases of the server, by a right of their "
                   "own or of a role of theirs, where nothing bounds the locks that they take:\n{}\n",
                   fmt::join(users, "\n"));
}

void Run(const CommandLine& line)
{
    // // Looked up before the prompt, so that a failure here comes before a password is typed.
    const Server server = FindServer(line.server);
    Login login{line.administrator};
    // // Without `--admin` the user stays empty and no password is asked for.
    if (!login.user.empty())
        login.password = ReadPassword(fmt::format("Password of {}: ", login.user));

    // // Handled before `words[1]` is read, because `init` has no operand.
    if (line.Is("init", 0))
    {
        const bool made = InitRepository(server, login);
        fmt::print("Server '{}' {} a repository.\n", server.name, made ? "now has" : "already has");
        // // Standard output may be buffered while the warnings go to standard error; flushing
        // keeps this line ahead of them.
        std::fflush(stdout);
        // // Also done when the repository was there already, so running `init` again repeats the
        // check.
        TellMissingGuards(server, login);
        return;
    }
    const auto engine = OpenForAdministration(server, login);
    const std::string& operand = line.words[1];
    if (line.Is("add-user", 1))
    {
        // // The administrator's engine is already open when the new password is read. The last
        // value is the right to write, hence the negation.
        AddUser(*engine, {operand, ReadNewPassword(operand), !line.readOnly});
        fmt::print("User {} may {}.\n", operand, line.readOnly ? "read" : "read and write");
        return;
    }
    // // The whole file is read and parsed first, so a bad file stops the command before the
    // import begins.
    const Catalogue catalogue = ReadCatalogue(operand);
    ImportCatalogue(*engine, catalogue);
    for (const CatalogueDatabase& database : catalogue)
        fmt::print("{}: {} tables, {} procedures.\n", database.name, database.tables.size(),
                   database.procedures.size());
}

} // namespace

int main(int argc, char** argv)
{
    const auto line = Parse({argv, static_cast<std::size_t>(argc)});
    if (!line)
    {
        // // Standard error here, but standard output when the usage was asked for.
        std::cerr << Usage;
        return 2;
    }
    if (line->action == Action::PrintHelp)
    {
        std::cout << Usage;
        return 0;
    }
    if (line->action == Action::PrintVersion)
    {
        fmt::print("pwk-repo (Plenwick) {}\n{}\n", PWK_VERSION, PWK_COPYRIGHT);
        return 0;
    }
    try
    {
        Run(*line);
        return 0;
    }
    catch (const std::exception& error)
    {
        fmt::print(stderr, "pwk-repo: {}\n", error.what());
        return 1;
    }
}
