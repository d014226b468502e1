/*
 * Converts between the character indices of a line and its box columns, with one shared rule for
 * how far a tab reaches. The conversions walk the line from its start, because a tab's width
 * depends on the column where it begins.
 */
#include "editor/edit_line.h"

#include "platform/base/text.h"

#include <algorithm>

namespace pwk {
namespace {

int ColumnAfter(char32_t c, int column, int tabSize)
{
    // With tab size 4, a tab at column 5 ends at 8. Size 0 counts a tab as one column and avoids
    // dividing by zero.
    return c == U'\t' && tabSize > 0 ? (column / tabSize + 1) * tabSize : column + 1;
}

} // namespace

bool IsWordCharacter(char32_t c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == U'#' || c == U'@' || c == U'_' || c > 0x7F;
}

int CEditLine::IndentLength() const
{
    return static_cast<int>(std::ranges::find_if_not(text, IsBlank) - text.begin());
}

int CEditLine::TrimmedLength() const
{
    return static_cast<int>(text.find_last_not_of(U" \t") + 1);
}

std::u32string CEditLine::ExpandTabs(int tabSize) const
{
    std::u32string expanded;
    for (const char32_t c : text)
        expanded.resize(ColumnAfter(c, static_cast<int>(expanded.size()), tabSize), c == U'\t' ? U' ' : c);
    return expanded;
}

int CEditLine::CharToBoxCol(int index, int tabSize) const
{
    int column = 0;
    for (int i = 0; i < std::min(index, Length()); ++i)
        column = ColumnAfter(text[i], column, tabSize);
    return column + std::max(index - Length(), 0);
}

int CEditLine::BoxColToChar(int column, int tabSize) const
{
    int left = 0;
    for (int i = 0; i < Length(); ++i)
    {
        const int right = ColumnAfter(text[i], left, tabSize);
        // For a tab over columns 1 to 4, column 2 gives the tab's index and column 3 the index
        // after it. A tie goes to the right.
        if (column - left < right - column)
            return i;
        left = right;
    }
    return Length() + std::max(column - left, 0);
}

int CEditLine::SplitAtBoxCol(int column, int tabSize)
{
    int index = 0;
    for (int left = 0; left < column; ++index)
    {
        if (index == Length())
            text += U' ';
        const int right = ColumnAfter(text[index], left, tabSize);
        // A tab over columns 1 to 4, split at 2, becomes three blanks, so the text after it keeps
        // its column.
        if (right > column)
            text.replace(index, 1, right - left, U' ');
        left = right > column ? left + 1 : right;
    }
    return index;
}

} // namespace pwk
