/*
 * Keeps style definitions in the order in which their names first arrived, and finds them through
 * a map from name to position. A name must have been stored with SetStyle before FindStyleCodes
 * asks for it, since `at` throws for an unknown one. Both the map's key and the returned codes
 * depend on CodesEnd, which marks the border between control words and name.
 */
#include "codegen/report/rtf_style_list.h"

#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <algorithm>
#include <utility>

namespace pwk {
namespace {

/// Where the last control word ends. A name may hold escaped characters, which are no control words.
std::size_t CodesEnd(std::string_view definition)
{
    for (auto at = definition.size(); at-- > 0;)
    {
        const auto rest = definition.substr(at);
        if (rest.size() < 3 || rest[0] != '\\' || !IsAsciiLetter(rest[1]))
            continue;
        if (rest[1] != 'u' || IsAsciiLetter(rest[2]))
            return std::min(definition.find_first_of(" \r\n", at), definition.size());
    }
    return 0;
}

std::string GetStyleName(std::string_view definition)
{
    auto name = definition.substr(CodesEnd(definition));
    return std::string(CStringTool::CutToken(name, ";"));
}

void RemoveControlWord(std::string& codes, std::string_view word)
{
    const auto start = codes.find(word);
    if (start != std::string::npos)
        codes.erase(start, codes.find_first_not_of("0123456789", start + word.size()) - start);
}

} // namespace

void RtfStyleList::SetStyle(std::string definition)
{
    // A replaced style keeps its place in the sheet; a new one gets the index that push_back is
    // about to fill.
    const auto [entry, isNew] = m_positionByName.try_emplace(GetStyleName(definition), m_definitions.size());
    if (isNew)
        m_definitions.push_back(std::move(definition));
    else
        m_definitions[entry->second] = std::move(definition);
}

std::string RtfStyleList::FindStyleCodes(const std::string& name) const
{
    const std::string& definition = m_definitions[m_positionByName.at(name)];
    std::string codes = definition.substr(0, CodesEnd(definition));
    // These two only mean something in the style sheet. Some programs write them last, and others first.
    RemoveControlWord(codes, R"(\sbasedon)");
    RemoveControlWord(codes, R"(\snext)");
    // `\plain` comes first to clear the character formatting of the text before.
    return std::string(R"(\plain )").append(CStringTool::TrimRight(codes));
}

std::string RtfStyleList::FormatStyleSheet() const
{
    std::string sheet = R"({\stylesheet)";
    for (const std::string& definition : m_definitions)
        sheet += '{' + definition + '}';
    return sheet + '}';
}

} // namespace pwk
