#pragma once

#include <string>
#include <string_view>

namespace pwk {

/// Stands for a hard line end wherever the engine handles text of several lines.
inline constexpr char32_t kLineEnd = U'\r';

constexpr bool IsBlank(char32_t c)
{
    return c == U' ' || c == U'\t';
}

/// Letters, digits, "#", "@", "_" and everything beyond ASCII.
bool IsWordCharacter(char32_t c);

/// One line on the screen. Without a hard end it is the last one, or word wrap has broken it.
struct CEditLine
{
    std::u32string text;
    bool hardEnd = false;
    bool bookmark = false;

    int Length() const { return static_cast<int>(text.size()); }
    int LengthWithEnd() const { return Length() + (hardEnd ? 1 : 0); }
    int IndentLength() const;
    /// Without trailing blanks and tabs.
    int TrimmedLength() const;

    // Box columns count the characters of the line with its tabs expanded. Past its end the line reads as blanks.
    std::u32string ExpandTabs(int tabSize) const;
    int CharToBoxCol(int index, int tabSize) const;
    /// A column inside a tab gives the nearer side of the tab.
    int BoxColToChar(int column, int tabSize) const;
    /// Makes the column a boundary between characters, by padding or by turning a tab into blanks. Answers its index.
    int SplitAtBoxCol(int column, int tabSize);
};

} // namespace pwk
