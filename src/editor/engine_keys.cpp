/*
 * Turns keys and typed characters into caret moves and edits. Moves end in UpdateCaret, which
 * brings the caret into view, while edits first pass BeginEdit, which refuses them in a read-only
 * text. An edit opens its UndoGroup before it removes a selection, so that the removal is recorded
 * along with what replaces it. The caret's column may lie beyond its line's text, so an edit
 * either clamps it or fills the gap with blanks.
 */
#include "editor/edit_engine.h"

#include <algorithm>

namespace pwk {

void CEditEngine::OnKeyDown(EditKey key, EditModifiers modifiers)
{
    const int page = std::max(GetVisibleLines() - 1, 1);
    // Taken out here and put back only by moveLines, so that a run of vertical moves keeps its x
    // and any other key forgets it.
    const std::optional<double> desiredX = std::exchange(m_desiredX, std::nullopt);
    const auto moveLines = [&](int lines, bool scroll) {
        m_desiredX = desiredX;
        // Scrolling first by as many lines as the caret will move keeps the caret on its row of
        // the window.
        if (scroll)
            ScrollTo(m_topLine + lines, m_leftColumn);
        MoveVertically(lines, modifiers.shift);
    };

    switch (key)
    {
    case EditKey::Backspace: return OnDelete(true);
    case EditKey::Delete: return OnDelete(false);
    case EditKey::Tab: return OnTab(modifiers.shift);
    case EditKey::Enter: return OnEnter();
    case EditKey::F2: return;
    case EditKey::F8: return ToggleSelMode();
    case EditKey::Escape:
        // Must come before the mode changes: GetCaret converts a box column only while the box
        // still stands.
        CollapseSelection();
        m_mode = SelMode::Stream;
        break;
    case EditKey::PageUp: moveLines(-page, true); break;
    case EditKey::PageDown: moveLines(page, true); break;
    case EditKey::Up: moveLines(-1, modifiers.control); break;
    case EditKey::Down: moveLines(1, modifiers.control); break;
    case EditKey::Left: MoveSideways(-1, modifiers); break;
    case EditKey::Right: MoveSideways(1, modifiers); break;
    case EditKey::Home: MoveCaret(HomePosition(modifiers.control), modifiers.shift); break;
    case EditKey::End: MoveCaret(EndPosition(modifiers.control), modifiers.shift); break;
    }
    UpdateCaret();
}

/// An editing key is an edit step even when it then changes nothing: it marks a writable text modified and leaves
/// nothing to redo.
bool CEditEngine::BeginEdit()
{
    if (m_readOnly)
        return false;
    m_modified = true;
    m_redo.clear();
    return true;
}

void CEditEngine::OnChar(char32_t character)
{
    // Control codes are turned away before BeginEdit, so that they do not mark the text modified.
    if (character >= U' ' && BeginEdit())
        Type(character);
}

void CEditEngine::Type(char32_t character)
{
    if (IsBar())
        return TypeOnBar(character);
    const UndoGroup group(*this, UndoKind::Typing);
    DeleteSelection();
    // Fetched only after the deletion, which may replace or move the stored lines.
    const CEditLine& line = GetLine(m_caret.line);
    // With the caret at column 9 of a line of 5, InsertAtCaret adds 4 blanks, so room for 5
    // characters is needed.
    const int padding = std::max(m_caret.column - line.Length(), 0);
    if (m_caret.line >= kMaxLines || !FitsLimit(padding + 1))
        m_surface.Beep();
    else if (line.LengthWithEnd() + padding < (Has(Style::WordWrap) ? kMaxWrappedLineLength : kMaxLineLength))
        InsertAtCaret({&character, 1});
}

void CEditEngine::OnTab(bool shift)
{
    if (!BeginEdit())
        return;
    if (!FitsLimit(1))
        return m_surface.Beep();
    if (IsBar() || m_anchor.line == m_caret.line || !Has(Style::AutoIndent))
        Type(U'\t');
    else if (m_mode == SelMode::Stream && !IsProportional())
        IndentLines(shift);
}

void CEditEngine::OnEnter()
{
    if (!BeginEdit())
        return;
    if (!FitsLimit(1))
        return m_surface.Beep();
    const UndoGroup group(*this, UndoKind::Typing);
    DeleteSelection();
    // Counted after the deletion, since removing a selection across lines can make room for the
    // new one.
    if (GetLineCount() >= kMaxLines)
        return m_surface.Beep();

    const CEditLine& line = GetLine(m_caret.line);
    m_caret.column = std::min(m_caret.column, line.Length());
    // Never more than stands before the caret: at column 2 of an indent of 4, the new line gets 2
    // blanks and keeps the other 2 that follow the caret.
    const int indent = Has(Style::AutoIndent) ? std::min(line.IndentLength(), m_caret.column) : 0;
    InsertAtCaret(kLineEnd + line.text.substr(0, FitsLimit(1 + indent) ? indent : 0));
}

void CEditEngine::OnDelete(bool backwards)
{
    if (!BeginEdit())
        return;
    if (IsBar())
        return DeleteBesideBar(backwards);
    const UndoGroup group(*this, HasSelection() ? UndoKind::DeleteSelection
                                 : backwards    ? UndoKind::Backspace
                                                : UndoKind::Delete);
    if (HasSelection())
        return DeleteSelection();

    // Beyond the text there is nothing to take, and Backspace only moves the caret.
    const bool isBeyond = m_caret != PositionOf(OffsetOf(m_caret)) &&
                          (m_caret.line == GetLineCount() || m_caret.column > GetLine(m_caret.line).Length());
    // The end of a wrapped line also maps to another position, the start of the next line, but is
    // not beyond the text.
    if (backwards && isBeyond)
        return MoveCaret(PreviousPosition(m_caret), false);

    // Delete beyond a line's end pulls up the next line to the caret's column, so the gap is
    // filled first. On the last line nothing would follow the blanks.
    const bool joins = !backwards && m_caret.line < GetLineCount() - 1;
    const int offset = joins ? Materialize(m_caret) : OffsetOf(m_caret) - (backwards ? 1 : 0);
    // Backspace at the very start gives -1, and Delete at the very end gives m_length.
    if (offset < 0 || offset >= m_length)
        return;
    Splice(offset, 1, {});
    m_anchor = m_caret = PositionOf(offset);
}

} // namespace pwk
