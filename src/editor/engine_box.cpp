// Edits of a box of columns, and of whole lines. A box of no width over several lines is a bar.

#include "editor/edit_engine.h"

#include <algorithm>

namespace pwk {

int CEditEngine::CharToBoxCol(TextPosition position) const
{
    return GetLine(position.line).CharToBoxCol(position.column, m_tabSize);
}

TextPosition CEditEngine::BoxColToChar(TextPosition position) const
{
    return {position.line, GetLine(position.line).BoxColToChar(position.column, m_tabSize)};
}

/// Takes the box's columns out of its lines and puts a piece, where there is one, in their place.
void CEditEngine::ReplaceBox(Range box, const std::vector<std::u32string>& pieces)
{
    std::u32string changed;
    std::vector<int> bookmarked;
    bool grew = false;
    for (int i = box.start.line; i <= box.end.line; ++i)
    {
        CEditLine line = GetLine(i);
        if (line.bookmark)
            bookmarked.push_back(i);
        const int width = line.CharToBoxCol(line.Length(), m_tabSize);
        // A deletion leaves alone the lines that end at or before the box, so they are not padded.
        if (!pieces.empty() || width > box.start.column)
        {
            const int left = line.SplitAtBoxCol(box.start.column, m_tabSize);
            // The right edge stops at the line's own width, again to avoid padding: for columns 2
            // to 6 of "abcd", only "cd" is erased. This split lies at or after the first one, so
            // `left` stays valid.
            const int right = line.SplitAtBoxCol(std::clamp(width, box.start.column, box.end.column), m_tabSize);
            line.text.erase(left, right - left);
            const auto room = static_cast<std::size_t>(std::max(kMaxLineLength - 1 - line.Length(), 0));
            if (!pieces.empty())
                line.text.insert(left, pieces[i - box.start.line].substr(0, room));
            grew = !pieces.empty();
        }
        changed += line.text;
        // An insert may reach below the last line, where rows have no hard end of their own, so
        // each row but the last is given one.
        if (line.hardEnd || (grew && i < box.end.line))
            changed += kLineEnd;
    }

    const int start = grew ? Materialize({box.start.line, 0}) : OffsetOf({box.start.line, 0});
    // The rows change as one splice of whole lines. Bookmarks are not part of the spliced text, so
    // they are set again by line number afterwards.
    Splice(start, OffsetOf({box.end.line + 1, 0}) - start, changed);
    for (const int line : bookmarked)
    {
        if (line < GetLineCount())
            m_lines[line].bookmark = true;
    }
    if (grew)
        box.end.column = box.start.column + static_cast<int>(pieces.front().size());
    // Needs an open undo step. The first box of a step is the one that Replay selects.
    if (!m_openStep->box)
        m_openStep->box = box;
}

void CEditEngine::InsertBox(std::u32string_view text)
{
    // The first row sets the width of the block: "ab", "c", "def" go in as "ab", "c ", "de". A
    // final line end adds no row.
    const std::size_t width = std::min(text.find(kLineEnd), text.size());
    const TextPosition start{m_caret.line, CharToBoxCol(m_caret)};
    std::vector<std::u32string> pieces;
    while (!text.empty() && start.line + std::ssize(pieces) < kMaxLines)
    {
        const std::u32string_view piece = text.substr(0, text.find(kLineEnd));
        pieces.emplace_back(piece).resize(width, U' ');
        text.remove_prefix(std::min(piece.size() + 1, text.size()));
    }
    if (pieces.empty())
        return;
    const int lastLine = start.line + static_cast<int>(pieces.size()) - 1;
    ReplaceBox({start, {lastLine, start.column}}, pieces);
    const int end = std::min(start.column + static_cast<int>(width), kMaxLineLength);
    m_anchor = m_caret = BoxColToChar({std::min(lastLine, GetLineCount()), end});
}

void CEditEngine::TypeOnBar(char32_t character)
{
    const Range bar = GetSel();
    const int lines = bar.end.line - bar.start.line + 1;
    // Counts one character per row. Blanks that pad short rows are not known yet, so the group
    // checks the limit again when it closes.
    if (!FitsLimit(lines))
        return m_surface.Beep();
    const UndoGroup group(*this, UndoKind::Typing);
    ReplaceBox(bar, std::vector(lines, std::u32string(1, character)));
    // A tab takes the bar to the next stop, from column 5 to 8 with tab size 4.
    MoveBar(character == U'\t' ? (m_caret.column / m_tabSize + 1) * m_tabSize : m_caret.column + 1);
}

void CEditEngine::DeleteBesideBar(bool leftwards)
{
    if (leftwards && m_caret.column == 0)
        return;
    const UndoGroup group(*this, leftwards ? UndoKind::Backspace : UndoKind::Delete);
    // The bar moves first, so that the box built from it covers the column to its left: from
    // column 5, it deletes 4 to 5. A tab there turns into blanks and loses just one of them.
    if (leftwards)
        MoveBar(m_caret.column - 1);
    Range box = GetSel();
    ++box.end.column;
    ReplaceBox(box, {});
    // A last line that was emptied is gone.
    m_anchor.line = std::min(m_anchor.line, GetLineCount());
    m_caret.line = std::min(m_caret.line, GetLineCount());
}

void CEditEngine::MoveBar(int column)
{
    m_anchor.column = m_caret.column = std::clamp(column, 0, kMaxLineLength);
}

void CEditEngine::IndentLines(bool outdent)
{
    const auto [start, end] = GetSel();
    // A selection that ends at column 0 does not include that last line, which matches what
    // SelectWholeLines leaves selected.
    const int last = std::min(end.column > 0 ? end.line : end.line - 1, GetLineCount() - 1);
    const int count = last - start.line + 1;
    if (!outdent && !FitsLimit(count))
        return;

    const UndoGroup group(*this, outdent ? UndoKind::Outdent : UndoKind::Indent);
    Range box{{start.line, 0}, {last, 0}};
    if (outdent)
    {
        box.end.column = m_tabSize;
        // The smallest indent limits the step, so the lines keep their places relative to each
        // other: indents of 2 and 6 with tab size 4 both lose 2.
        for (int i = start.line; i <= last; ++i)
            box.end.column = std::min(box.end.column, CharToBoxCol({i, GetLine(i).IndentLength()}));
    }
    // No pieces makes ReplaceBox delete the box; otherwise each line gets a tab at column 0.
    ReplaceBox(box, std::vector(outdent ? 0 : count, std::u32string(U"\t")));
    SelectWholeLines(box);
}

void CEditEngine::SelectWholeLines(Range lines)
{
    m_mode = SelMode::Stream;
    SetSel({lines.start.line, 0}, {lines.end.line + 1, 0});
}

} // namespace pwk
