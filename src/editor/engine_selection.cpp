// The selection, and the keys and mouse actions that move it.

#include "editor/edit_engine.h"

#include <algorithm>
#include <utility>

namespace pwk {

CEditEngine::Range CEditEngine::GetSel() const
{
    if (m_mode == SelMode::Stream)
        return {std::min(m_anchor, m_caret), std::max(m_anchor, m_caret)};
    return {{std::min(m_anchor.line, m_caret.line), std::min(m_anchor.column, m_caret.column)},
            {std::max(m_anchor.line, m_caret.line), std::max(m_anchor.column, m_caret.column)}};
}

void CEditEngine::SetSel(TextPosition anchor, TextPosition caret)
{
    const auto clamped = [this](TextPosition position) {
        // The line after the last is a valid place for the caret, and any line out of range,
        // negative ones included, is taken there.
        if (position.line < 0 || position.line > GetLineCount())
            return TextPosition{GetLineCount(), 0};
        const bool isVirtual = Has(Style::VirtualSpace) || m_mode == SelMode::Box;
        const int last = std::max(GetLine(position.line).Length(), isVirtual ? kMaxLineLength : 0);
        return TextPosition{position.line, std::clamp(position.column, 0, last)};
    };
    m_anchor = clamped(anchor);
    m_caret = clamped(caret);
    m_desiredX.reset();
    UpdateCaret();
}

// The corners of a box are columns of the text with its tabs expanded, so they are turned into
// character columns before OffsetOf can count them.
CEditEngine::Offsets CEditEngine::GetSelOffsets() const
{
    const auto [start, end] = GetSel();
    return {OffsetOf(IsBox() ? BoxColToChar(start) : start), OffsetOf(IsBox() ? BoxColToChar(end) : end)};
}

// PositionOf takes a negative offset as the end of the text, so 0 and -1 select everything. An end
// before the start gives an empty selection at the start.
void CEditEngine::SetSelOffsets(Offsets offsets)
{
    m_mode = SelMode::Stream;
    const TextPosition start = PositionOf(offsets.start);
    SetSel(start, std::max(start, PositionOf(offsets.end)));
}

TextPosition CEditEngine::GetCaret() const
{
    return IsBox() ? BoxColToChar(m_caret) : m_caret;
}

void CEditEngine::CollapseSelection()
{
    m_anchor = m_caret = GetCaret();
}

void CEditEngine::SetSelMode(SelMode mode)
{
    if (Has(Style::WordWrap))
        mode = SelMode::Stream;
    if (mode == m_mode)
        return;
    // The caret is converted under the old mode, since its column means something else in a box.
    CollapseSelection();
    m_mode = mode;
    UpdateCaret();
}

void CEditEngine::MoveCaret(TextPosition to, bool extend)
{
    if (!extend)
        m_anchor = m_caret = to;
    else if (m_mode == SelMode::Stream)
        m_caret = to;
    else
        ExtendBox({to.line, CharToBoxCol(to)});
}

// In box mode the columns count characters while nothing is selected, and expanded columns once a
// box stands. This method converts the anchor when a box begins and converts both ends back when
// it shrinks to nothing, so each change of a box by a caret move has to come through here.
void CEditEngine::ExtendBox(TextPosition corner)
{
    if (!HasSelection())
        m_anchor.column = CharToBoxCol(m_anchor);
    m_caret = corner;
    if (!HasSelection())
        m_anchor = m_caret = BoxColToChar(corner);
}

void CEditEngine::MoveSideways(int step, EditModifiers modifiers)
{
    // A box grows by single columns, past the end of the text if need be, and Control makes no
    // difference to it.
    if (m_mode == SelMode::Box && modifiers.shift)
    {
        const int column = IsBox() ? m_caret.column : CharToBoxCol(m_caret);
        return ExtendBox({m_caret.line, std::clamp(column + step, 0, kMaxLineLength)});
    }
    if (IsBar())
        return MoveBar(m_caret.column + step);

    const TextPosition from = GetCaret();
    if (modifiers.control)
        MoveCaret(WordPosition(from, step > 0), modifiers.shift);
    else
        MoveCaret(step > 0 ? NextPosition(from) : PreviousPosition(from), modifiers.shift);
}

void CEditEngine::MoveVertically(int lines, bool extend)
{
    // GetLineCount() itself is allowed, as the caret may stand after the last line.
    const int line = std::clamp(m_caret.line + lines, 0, GetLineCount());
    if (m_mode == SelMode::Box)
    {
        const TextPosition corner{line, IsBox() ? m_caret.column : CharToBoxCol(m_caret)};
        return extend ? ExtendBox(corner) : MoveCaret(BoxColToChar(corner), false);
    }
    // The x is measured only for the first of a run of vertical moves. A caret that starts at x
    // 300 and passes a short line so returns to 300 on the next long one. A box keeps its column
    // instead.
    if (!m_desiredX)
        m_desiredX = GetCaretX();
    MoveCaret({line, ColumnAt(GetLine(line).text, *m_desiredX, Has(Style::VirtualSpace))}, extend);
}

/// The place after the blank at which a line was wrapped is the start of the next line.
int CEditEngine::EndColumn(int line) const
{
    // A wrapped line that is not the last holds at least one character, which is what lets back()
    // be called on it.
    const CEditLine& text = GetLine(line);
    const bool wrappedAtBlank = !text.hardEnd && line < GetLineCount() - 1 && IsBlank(text.text.back());
    return text.Length() - (wrappedAtBlank ? 1 : 0);
}

TextPosition CEditEngine::NextPosition(TextPosition from) const
{
    // A column in virtual space is past the end too, so the next position is on the following
    // line. After the last line the position stays as it is.
    if (from.column < EndColumn(from.line))
        return {from.line, from.column + 1};
    return from.line < GetLineCount() ? TextPosition{from.line + 1, 0} : from;
}

TextPosition CEditEngine::PreviousPosition(TextPosition from) const
{
    if (from.column > 0)
        return {from.line, from.column - 1};
    return from.line > 0 ? TextPosition{from.line - 1, EndColumn(from.line - 1)} : from;
}

// Forward skips the rest of the word and then the gap, over line ends too: from column 0 of "ab
// cd" it stops at 3. Backward finds the start of a word: from 3 it passes the blank, meets the "b"
// and goes on to 0.
TextPosition CEditEngine::WordPosition(TextPosition from, bool forward) const
{
    const auto isWord = [this](TextPosition at) {
        const CEditLine& line = GetLine(at.line);
        return at.column < line.Length() && IsWordCharacter(line.text[at.column]);
    };
    if (forward)
    {
        while (isWord(from))
            ++from.column;
        while (!isWord(from) && from.line < GetLineCount())
            from = NextPosition(from);
        return from;
    }
    // One step is taken before the first test, so that from the start of a word the search goes to
    // the word before it. The start of the text ends the search.
    do
        from = PreviousPosition(from);
    while (!isWord(from) && from != TextPosition{});
    while (from.column > 0 && isWord({from.line, from.column - 1}))
        --from.column;
    return from;
}

TextPosition CEditEngine::HomePosition(bool ofText) const
{
    const auto [line, column] = GetCaret();
    const int indent = GetLine(line).IndentLength();
    // Pressed again and again, Home alternates: with an indent of 4, a caret at column 9 goes to
    // 4, then to 0, then back to 4.
    return ofText ? TextPosition{} : TextPosition{line, column == indent ? 0 : indent};
}

TextPosition CEditEngine::EndPosition(bool ofText) const
{
    const auto [line, column] = GetCaret();
    const int trimmed = GetLine(line).TrimmedLength();
    // End stops first behind the last character that is not trimmed, and only from there goes on
    // to the line's real end.
    return ofText ? PositionOf(m_length) : TextPosition{line, column == trimmed ? EndColumn(line) : trimmed};
}

void CEditEngine::SelectTo(EditPoint point, bool extend)
{
    const int line = LineFromPoint(point);
    const double x = point.x + m_leftColumn * GetAverageWidth();
    // The corner of a box is measured on the expanded text and may lie in virtual space whatever
    // the style says.
    if (extend && m_mode == SelMode::Box)
        return ExtendBox({line, ColumnAt(GetLine(line).ExpandTabs(m_tabSize), x, true)});
    const bool virtualSpace = Has(Style::VirtualSpace) && line < GetLineCount();
    MoveCaret({line, ColumnAt(GetLine(line).text, x, virtualSpace)}, extend);
}

void CEditEngine::OnLButtonDown(EditPoint point, EditModifiers modifiers)
{
    // Read before SetSelMode, which can collapse the selection and would make HasSelection answer
    // no. Shift extends only from a bare caret, and with a selection the click starts afresh.
    const bool extend = modifiers.shift && !HasSelection();
    // Set before UpdateCaret, which leaves out its sideways margin during a drag, so that the text
    // does not jump under the pointer.
    m_dragging = true;
    m_desiredX.reset();
    if (modifiers.alt && !m_noAltBox && !IsProportional())
        SetSelMode(SelMode::Box);
    SelectTo(point, extend);
    UpdateCaret();
}

void CEditEngine::OnMouseMove(EditPoint point)
{
    if (!m_dragging)
        return;
    // The top of the last whole row: 10 rows of 16 give 144, which is still row 9. Held within the
    // window, a move never selects what is out of sight, and going further is left to
    // OnAutoScroll.
    const double bottom = (GetVisibleLines() - 1) * m_surface.GetLineHeight();
    SelectTo({std::clamp<double>(point.x, 0, m_width), std::clamp(point.y, 0.0, bottom)}, true);
    // The caret may have gone beyond the longest line, which widens the range.
    UpdateHScrollRange();
    m_surface.Invalidate();
}

void CEditEngine::OnAutoScroll(EditPoint point)
{
    const auto side = [](double at, double size) { return at < 0 ? -1 : at > size ? 1 : 0; };
    const int lines = side(point.y, GetVisibleLines() * m_surface.GetLineHeight());
    const int columns = 2 * side(point.x, m_width);
    if (!m_dragging || (lines == 0 && columns == 0))
        return;
    // Scrolling comes first, so that OnMouseMove then selects up to the line and column that have
    // just come into view.
    ScrollTo(m_topLine + lines, m_leftColumn + columns);
    OnMouseMove(point);
}

void CEditEngine::OnLButtonUp()
{
    // With the button up, the caret comes into view as after a key, with a margin beside it.
    if (std::exchange(m_dragging, false))
        UpdateCaret();
}

void CEditEngine::OnLButtonDblClk(EditPoint point)
{
    const int line = LineFromPoint(point);
    const std::u32string& text = GetLine(line).text;
    const auto length = static_cast<int>(text.size());
    // The cell under the point is wanted here, not the nearest boundary, which on the right half
    // of a character would already be the next one.
    const int under = CharacterAt(text, point.x + m_leftColumn * GetAverageWidth());
    // Past the end of the line, the word that ends it is the one under the point.
    const bool onWord = under < length ? IsWordCharacter(text[under]) : under > 0 && IsWordCharacter(text[under - 1]);
    int start = under;
    int end = under;
    if (onWord)
    {
        while (start > 0 && IsWordCharacter(text[start - 1]))
            --start;
        while (end < length && IsWordCharacter(text[end]))
            ++end;
    }
    else if (under < length)
        ++end;
    // Set directly, with nothing collapsed, because SetSel replaces both ends. It must come first,
    // as SetSel clamps columns by the mode.
    m_mode = SelMode::Stream;
    SetSel({line, start}, {line, end});
}

} // namespace pwk
