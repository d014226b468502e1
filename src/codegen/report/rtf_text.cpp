#include "codegen/report/rtf_text.h"

#include "platform/base/encoding.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace pwk {
namespace {

bool NeedsEscape(unsigned char c)
{
    return c < ' ' || c > '~' || c == '\\' || c == '{' || c == '}';
}

/// Takes the first character off the text. A CR LF counts as one.
void EscapeCharacter(std::string& markup, std::string_view& text)
{
    if (text.starts_with("\r\n"))
        text.remove_prefix(1);

    switch (const char32_t character = TakeCharacter(text))
    {
    case '\\':
    case '{':
    case '}': markup += {'\\', static_cast<char>(character)}; break;
    case '\t': markup += "\\tab "; break;
    case '\r':
    case '\n': markup += "\\par "; break;
    default:
        // The "?" is for readers without Unicode.
        for (const char16_t unit : ToUtf16(FromUtf32({&character, 1})))
            markup += fmt::format("\\u{}?", static_cast<std::int16_t>(unit));
    }
}

void AppendEscaped(std::string& markup, std::string_view text)
{
    while (!text.empty())
    {
        const auto plain = static_cast<std::size_t>(std::ranges::find_if(text, NeedsEscape) - text.begin());
        markup += text.substr(0, plain);
        text.remove_prefix(plain);
        if (!text.empty())
            EscapeCharacter(markup, text);
    }
}

/// A field instruction has escapes of its own, below those of RTF, and is a single line. In an index entry a colon
/// separates the levels, so one of the text is escaped too: "std::string" stays one entry.
std::string FieldArgument(std::string_view text)
{
    std::string argument;
    for (const char c : text)
    {
        if (c == '"' || c == '\\' || c == ':')
            argument += '\\';
        argument += c == '\r' || c == '\n' ? ' ' : c;
    }
    return argument;
}

} // namespace

RtfText::RtfText(std::string_view plain)
{
    AppendEscaped(m_markup, plain);
}

RtfText RtfText::FromMarkup(std::string markup)
{
    RtfText text;
    text.m_markup = std::move(markup);
    return text;
}

RtfText VisibleIndexEntry(std::string_view text)
{
    return RtfText(text) + IndexField({text});
}

RtfText HiddenIndexEntry(std::initializer_list<std::string_view> levels)
{
    std::string markup = R"({\pard\plain \widctlpar \v {\xe {)";
    std::string_view separator;
    for (const std::string_view level : levels)
    {
        markup += std::exchange(separator, "\\:");
        AppendEscaped(markup, level);
    }
    markup += "}}}";
    return RtfText::FromMarkup(std::move(markup));
}

RtfText IndexField(std::initializer_list<std::string_view> levels)
{
    std::string markup = R"({\field{\*\fldinst XE ")";
    std::string_view separator;
    for (const std::string_view level : levels)
    {
        markup += std::exchange(separator, ":");
        AppendEscaped(markup, FieldArgument(level));
    }
    markup += R"("}{\fldrslt }})";
    return RtfText::FromMarkup(std::move(markup));
}

} // namespace pwk
