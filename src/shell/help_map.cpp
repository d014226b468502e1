/*
 * Finds a help context by scanning the text of a map file for the first entry with the wanted id.
 * The file is read anew for each lookup, and a file that cannot be read gives the same 0 as an id
 * without an entry.
 */
#include "shell/help_map.h"

#include "platform/base/file.h"
#include "platform/base/text.h"
#include "shell/product.h"

#include <algorithm>

namespace pwk {

namespace {

constexpr const char* kMapFile = "pwk.msg";
constexpr std::ptrdiff_t kLinesBeforeEntries = 2;

bool IsSignificant(std::string_view line)
{
    // A line must hold at least two characters besides a trailing carriage return, so the caller
    // may look at its first character.
    return line.size() > (line.ends_with('\r') ? 2U : 1U);
}

int ParseHelpMapLine(std::string_view id, std::string_view line)
{
    const auto fields = Split(line, ' ');
    if (fields.size() < 3 || fields[0] != id || fields[1] == "-1")
        return 0;
    return static_cast<int>(ParseInteger(fields[1]).value_or(0));
}

int ReadHelpMap(std::string_view id, std::string_view text)
{
    const auto lines = Split(text, '\n');
    const auto heading = std::ranges::find_if(lines, IsSignificant);
    if (heading == lines.end())
        return 0;
    auto line = std::find_if(heading + 1, lines.end(),
                             [](std::string_view next) { return IsSignificant(next) && IsAsciiDigit(next[0]); });
    // The step is capped at the lines that are left, since the digit line may be the last one or
    // not be there.
    for (line += std::min(kLinesBeforeEntries, lines.end() - line); line != lines.end(); ++line)
    {
        // A 0 does not end the search: after "12 -1 x", a later "12 40 y" still gives 40.
        if (const int context = ParseHelpMapLine(id, *line))
            return context;
    }
    return 0;
}

} // namespace

int LookupHelpContext(unsigned id, const std::string& path)
{
    try
    {
        return ReadHelpMap(std::to_string(id), ReadFile(path));
    }
    catch (const FileError&)
    {
        return 0;
    }
}

int LookupHelpContext(unsigned id)
{
    return LookupHelpContext(id, FileExists(kMapFile) ? kMapFile : ShippedFilePath(kMapFile));
}

} // namespace pwk
