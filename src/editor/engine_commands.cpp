// Undo, the clipboard, and find and replace.

#include "editor/edit_engine.h"

#include <algorithm>
#include <clocale>
#include <cwctype>

namespace pwk {
namespace {

// Folds character by character, so the length stays the same and a place found in folded text also
// holds in the original.
std::u32string Folded(std::u32string text, bool matchCase)
{
    // The user's own locale may know no letters beyond ASCII.
    static const locale_t unicode = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    const auto lower = [](char32_t c) { return char32_t(unicode ? towlower_l(c, unicode) : std::towlower(c)); };
    if (!matchCase)
        std::ranges::transform(text, text.begin(), lower);
    return text;
}

} // namespace

CEditEngine::UndoGroup::UndoGroup(CEditEngine& engine, UndoKind kind)
    : m_engine(engine), m_outermost(!engine.m_openStep), m_length(engine.GetTextLength()), m_anchor(engine.m_anchor),
      m_caret(engine.m_caret)
{
    // An inner group adds to the step already open, and its own kind is ignored.
    if (!m_outermost)
        return;
    engine.m_openStep = UndoStep{kind};
    engine.m_redo.clear();
}

CEditEngine::UndoGroup::~UndoGroup()
{
    if (!m_outermost)
        return;
    // How many blanks an edit in virtual space or in a box adds shows only once it is made.
    if (m_engine.GetTextLength() > m_length && !m_engine.FitsLimit(0))
    {
        // The step is moved out before TakeBack walks it, so splices made meanwhile cannot alter
        // the records being read.
        m_engine.TakeBack(*std::exchange(m_engine.m_openStep, std::nullopt));
        m_engine.m_anchor = m_anchor;
        m_engine.m_caret = m_caret;
        m_engine.m_surface.Beep();
    }
    else if (!m_engine.m_openStep->records.empty())
    {
        m_engine.m_undo.push_back(std::move(*m_engine.m_openStep));
        if (m_engine.m_undo.size() > kUndoDepth)
            m_engine.m_undo.pop_front();
    }
    m_engine.m_openStep.reset();
    m_engine.SetSel(m_engine.m_anchor, m_engine.m_caret);
}

CEditEngine::UndoKind CEditEngine::NewestKind(const UndoList& list) const
{
    return m_readOnly || list.empty() ? UndoKind::None : list.back().kind;
}

void CEditEngine::EmptyUndoBuffer()
{
    m_undo.clear();
    m_redo.clear();
}

void CEditEngine::TakeBack(const UndoStep& step)
{
    // Newest first, because each offset counts in the text as its own splice left it. After "c"
    // goes in at 5 and then "ab" at 0, "c" is found at 5 again only once "ab" is gone.
    for (auto record = step.records.rbegin(); record != step.records.rend(); ++record)
        Splice(record->offset, record->length, record->text);
}

void CEditEngine::Replay(UndoList& from, UndoList& to)
{
    if (NewestKind(from) == UndoKind::None)
        return;
    const UndoStep step = std::move(from.back());
    from.pop_back();
    m_modified = true;

    // The splices record their own inverse, which is the step that goes to the other list.
    const int lengthBefore = m_length;
    // Opened by hand, because an UndoGroup would clear the redo list, which is one of the two
    // lists in use here.
    m_openStep = UndoStep{step.kind, {}, step.box};
    TakeBack(step);
    to.push_back(*std::exchange(m_openStep, std::nullopt));

    if (step.kind == UndoKind::Indent || step.kind == UndoKind::Outdent)
        return SelectWholeLines(*step.box);
    if (!step.box)
    {
        // The first record is the last one taken back, so its offset fits the text as it now
        // stands. Taking back a deletion of three characters at 10 selects 10 to 13; taking back
        // an insertion there leaves a caret at 10.
        const UndoRecord& restored = step.records.front();
        return SetSelOffsets({restored.offset, restored.offset + static_cast<int>(restored.text.size())});
    }
    // Shorter text means that the box's contents were removed, so a caret goes to its start.
    // Otherwise they have returned and are selected.
    if (m_length < lengthBefore)
        return SetSel(BoxColToChar(step.box->start), BoxColToChar(step.box->start));
    m_mode = SelMode::Box;
    SetSel(step.box->start, step.box->end);
}

void CEditEngine::Copy()
{
    if (HasSelection())
        m_surface.SetClipboardText(GetSelText());
}

void CEditEngine::Cut()
{
    // Copies first, while the selected text still exists. In a read-only text this still copies,
    // and ReplaceSelection then refuses the removal.
    Copy();
    if (HasSelection())
        ReplaceSelection({}, UndoKind::Cut);
}

void CEditEngine::Paste()
{
    const std::string text = m_readOnly ? std::string() : m_surface.GetClipboardText();
    // InsertBox measures rows in characters, so a tab would count as one column and the rows would
    // not line up.
    if (m_mode == SelMode::Box && text.find('\t') != std::string::npos)
        m_surface.Beep();
    else if (!text.empty())
        ReplaceSelection(text, UndoKind::Paste);
}

bool CEditEngine::ReplaceSelection(std::string_view text, UndoKind kind)
{
    if (m_readOnly)
        return false;
    const std::u32string inserted = ToEngineText(text);
    // Only the net growth counts: 8 characters over a selection of 5 need room for 3. Deleting
    // skips the check, so it works even at the limit.
    if (!inserted.empty() && !FitsLimit(static_cast<int>(std::ssize(inserted) - std::ssize(GetSelected()))))
    {
        m_surface.Beep();
        return false;
    }
    m_modified = true;
    const UndoGroup group(*this, kind);
    InsertText(inserted);
    return true;
}

void CEditEngine::ReplaceAll(std::string_view text, std::string_view replacement, bool matchCase)
{
    if (m_readOnly)
        return;
    const UndoGroup group(*this, UndoKind::ReplaceAll);
    // The current selection is replaced without a comparison, so the caller must have selected a
    // match. The inner groups join the outer one. A refusal at the limit ends the loop and keeps
    // the replacements already made.
    while (ReplaceSelection(replacement, UndoKind::ReplaceAll) && FindText(text, true, matchCase))
        continue;
}

bool CEditEngine::SelectionEquals(std::string_view text, bool matchCase) const
{
    return Folded(GetSelected(), matchCase) == Folded(ToEngineText(text), matchCase);
}

bool CEditEngine::FindText(std::string_view text, bool forward, bool matchCase)
{
    const std::u32string wanted = Folded(ToEngineText(text), matchCase);
    const auto length = static_cast<int>(wanted.size());
    const Range selected = GetSel();
    const TextPosition start = IsBox() ? BoxColToChar(selected.start) : selected.start;
    const TextPosition end = IsBox() ? BoxColToChar(selected.end) : selected.end;

    // One character on from the selection's edge, so that the selected match is not found again.
    TextPosition from = forward ? start : end;
    // Forward, a selection that is not itself a match is searched from its start, so a longer
    // match beginning there is found. Backward, a selection over columns 4 to 7 cuts the line to 6
    // characters, too short to hold that match.
    if (forward ? SelectionEquals(text, matchCase) : HasSelection())
        from.column += forward ? 1 : -1;

    // A backward search from the position after the last line begins with the whole last line.
    const int first = forward ? from.line : std::min(from.line, GetLineCount() - 1);
    for (int i = first; length > 0 && i >= 0 && i < GetLineCount(); i += forward ? 1 : -1)
    {
        std::u32string line = Folded(JoinLines(i, i), matchCase);
        if (!forward && i == from.line)
            line = line.substr(0, std::max(from.column, 0));
        const std::size_t at = forward ? line.find(wanted, i == from.line ? from.column : 0) : line.rfind(wanted);
        if (at == line.npos)
            continue;
        const int offset = OffsetOf({i, static_cast<int>(at)});
        SetSelOffsets({offset, offset + length});
        return true;
    }

    // With no match, the selection collapses to the edge that lies in the direction of the search.
    if (HasSelection())
    {
        m_mode = SelMode::Stream;
        SetSel(forward ? end : start, forward ? end : start);
    }
    return false;
}

} // namespace pwk
