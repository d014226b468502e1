#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pwk {

/// The style sheet of a document. A definition is control words, a blank, and the style's name ending in ";".
class RtfStyleList
{
public:
    /// Takes the place of the style of the same name, or is appended.
    void SetStyle(std::string definition);

    /// What a paragraph needs to look like the named style.
    std::string FindStyleCodes(const std::string& name) const;

    std::string FormatStyleSheet() const;

private:
    std::vector<std::string> m_definitions;
    std::unordered_map<std::string, std::size_t> m_positionByName;
};

} // namespace pwk
