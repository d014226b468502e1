#include "codegen/cpp_text.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {
namespace {

using CStringTool::ReplaceAll;
using CStringTool::Trim;
using CStringTool::TrimRight;

constexpr auto kNowhere = std::string_view::npos;

std::string PrefixLines(std::string_view text, const std::string& lineStart)
{
    return lineStart + ReplaceAll(text, "\n", lineStart);
}

std::size_t EndOf(std::string_view text, std::string_view terminator, std::size_t from)
{
    const auto found = text.find(terminator, from);
    return found == kNowhere ? text.size() : found + terminator.size();
}

/// The end of the comment, literal, number or single character that starts at `start`.
std::size_t TokenEnd(std::string_view text, std::size_t start)
{
    if (text.substr(start, 2) == "/*")
        return EndOf(text, "*/", start + 2);
    if (text.substr(start, 2) == "//")
        return EndOf(text, "\n", start);

    const char first = text[start];
    auto end = start + 1;
    if (first == '"' || first == '\'')
    {
        while (end < text.size() && text[end] != first)
            end += text[end] == '\\' ? 2 : 1;
        return std::min(end + 1, text.size());
    }
    // The apostrophe of 1'000 opens no literal.
    if (IsAsciiDigit(first))
        while (end < text.size() && (IsAsciiDigit(text[end]) || IsAsciiLetter(text[end]) || text[end] == '\''))
            ++end;
    return end;
}

bool IsOpening(char c)
{
    return c == '(' || c == '[' || c == '{';
}

bool IsClosing(char c)
{
    return c == ')' || c == ']' || c == '}';
}

/// As `TokenEnd`, but brackets and all that they hold count as one.
std::size_t TermEnd(std::string_view text, std::size_t at)
{
    int depth = 0;
    do
    {
        depth += IsOpening(text[at]) - IsClosing(text[at]);
        at = TokenEnd(text, at);
    } while (depth > 0 && at < text.size());
    return at;
}

/// The end of the template arguments that the "<" at `start` opens, or just of the "<" when it compares. Every
/// parameter after a default has a default too, so a comparison meets an "=" before it can meet another one's ">".
std::size_t AngleBracketsEnd(std::string_view text, std::size_t start)
{
    int depth = 0;
    for (auto at = start; at < text.size() && text[at] != '=' && !IsClosing(text[at]); at = TermEnd(text, at))
    {
        depth += (text[at] == '<') - (text[at] == '>');
        if (depth == 0)
            return at + 1;
    }
    return start + 1;
}

std::size_t DefaultValueEnd(std::string_view signature, std::size_t at)
{
    while (at < signature.size() && signature[at] != ',' && !IsClosing(signature[at]))
        at = signature[at] == '<' ? AngleBracketsEnd(signature, at) : TermEnd(signature, at);
    return at;
}

} // namespace

std::string IndentedText(std::string_view text, std::string_view indent)
{
    return PrefixLines(Trim(text), '\n' + std::string(indent));
}

std::string CommentBlock(std::string_view text, std::string_view indent)
{
    return PrefixLines(WithoutLineSplices(Trim(text)), '\n' + std::string(indent) + "// ");
}

std::string WithoutLineSplices(std::string_view text)
{
    std::string safe(text);
    for (auto at = safe.find('\\'); at != kNowhere; at = safe.find('\\', at + 1))
    {
        // Compilers splice even when blanks follow the backslash.
        const auto next = safe.find_first_not_of(" \t", at + 1);
        if (next == kNowhere || safe[next] == '\r' || safe[next] == '\n')
            safe.insert(at + 1, " //");
    }
    return safe;
}

std::string WithoutCommentEnds(std::string_view text)
{
    return ReplaceAll(text, "*/", "* /");
}

std::string WithoutDefaultArguments(std::string_view signature)
{
    if (signature.find('=') == kNowhere)
        return std::string(signature);

    auto at = EndOf(signature, "(", 0);
    std::string result(signature.substr(0, at));
    while (at < signature.size() && !IsClosing(signature[at]))
    {
        if (signature[at] == '=')
        {
            // The blanks before the "=" go, and those after the value stay.
            result.erase(result.find_last_not_of(" \t") + 1);
            at = TrimRight(signature.substr(0, DefaultValueEnd(signature, at))).size();
            continue;
        }
        const auto end = TermEnd(signature, at);
        result += signature.substr(at, end - at);
        at = end;
    }
    return result.append(signature.substr(at));
}

std::string Declarator(std::string_view type, std::string_view name)
{
    const std::string placed = "\t\t" + std::string(name);
    return type.find("%s") == kNowhere ? std::string(type) + placed : ReplaceAll(type, "%s", placed + ' ');
}

bool IsMemberAccess(std::string_view value)
{
    return value.starts_with('.') && !(value.size() > 1 && IsAsciiDigit(value[1]));
}

} // namespace pwk
