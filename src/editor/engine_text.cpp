// The line store: splices, word wrap, and the exchange of text.

#include "editor/edit_engine.h"

#include "platform/base/encoding.h"

#include <algorithm>

namespace pwk {
namespace {

using TextFormat = CEditEngine::TextFormat;

bool IsBreak(char32_t c)
{
    return IsBlank(c) || c == U'-';
}

std::string FromEngineText(std::u32string_view text, Flags<TextFormat> format)
{
    const bool lf = format.Has(TextFormat::Lf);
    // With both flags or with neither, the line end is "\r". Lf alone gives "\n" and CrLf alone
    // gives "\r\n".
    const char* lineEnd = lf == format.Has(TextFormat::CrLf) ? "\r" : lf ? "\n" : "\r\n";
    std::string result;
    for (const char32_t c : text)
    {
        if (c == kLineEnd)
            result += lineEnd;
        else
            AppendCharacter(result, c);
    }
    return result;
}

} // namespace

std::u32string ToEngineText(std::string_view text)
{
    std::u32string result;
    result.reserve(text.size());
    while (!text.empty())
    {
        // Only the "\r" is dropped here. The "\n" left behind is then read as the one line end of
        // the pair.
        if (text.starts_with("\r\n"))
            text.remove_prefix(1);
        const char32_t c = TakeCharacter(text);
        result += c == U'\n' ? kLineEnd : c;
    }
    return result;
}

void CEditEngine::SetStyle(Flags<Style> style)
{
    if (style.Has(Style::WordWrap))
    {
        // Cleared before the test below, so that word wrap does not bring in FillSelection by way
        // of virtual space.
        style.Clear(Style::VirtualSpace);
        SetSelMode(SelMode::Stream);
    }
    if (style.Has(Style::VirtualSpace))
        style.Set(Style::FillSelection);
    // Lines are broken anew when wrapping goes on or off, and also while it stays on, since
    // another style such as WrapAtBreaks may have changed how they break.
    if (std::exchange(m_style, style).Has(Style::WordWrap) || Has(Style::WordWrap))
        ReflowAll();
}

void CEditEngine::SetTabStops(int characters)
{
    // At least 1, because widths and indents are divided by it.
    m_tabSize = std::max(characters, 1);
    EmptyUndoBuffer();
    ReflowAll();
}

void CEditEngine::SetText(std::string_view text)
{
    m_lines.clear();
    m_length = 0;
    // The store is emptied first, so that FitToLimits finds all the lines to spare and Splice has
    // nothing to join with.
    Splice(0, 0, FitToLimits(ToEngineText(text), 0));
    EmptyUndoBuffer();
    m_mode = SelMode::Stream;
    m_topLine = m_leftColumn = m_maxLeftColumn = 0;
    m_modified = false;
    SetSel({}, {});
}

std::string CEditEngine::GetText(Flags<TextFormat> format) const
{
    std::u32string text;
    for (const CEditLine& line : m_lines)
    {
        // A wrapped line keeps its trailing blanks even when trimming, since they part its last
        // word from the next line's first.
        const int end = format.Has(TextFormat::TrimLines) && line.hardEnd ? line.TrimmedLength() : line.Length();
        const int indent = format.Has(TextFormat::IndentWithTabs) ? std::min(line.IndentLength(), end) : 0;
        // The indent is measured in columns and written anew: with tabs of 8, an indent of 10
        // columns becomes one tab and two blanks.
        const int columns = line.CharToBoxCol(indent, m_tabSize);
        text.append(columns / m_tabSize, U'\t').append(columns % m_tabSize, U' ');
        text.append(line.text, indent, end - indent);
        if (line.hardEnd || format.Has(TextFormat::SoftEnds))
            text += kLineEnd;
    }
    if (!format.Has(TextFormat::NoFinalEnd) && !text.empty() && text.back() != kLineEnd)
        text += kLineEnd;
    return FromEngineText(text, format);
}

std::string CEditEngine::GetSelText(Flags<TextFormat> format) const
{
    return FromEngineText(GetSelected(format.Has(TextFormat::SoftEnds)), format);
}

std::u32string CEditEngine::GetSelected(bool softEnds) const
{
    const auto [start, end] = GetSel();
    std::u32string text;
    for (int i = start.line; i <= end.line; ++i)
    {
        const CEditLine& line = GetLine(i);
        if (IsBox())
        {
            std::u32string expanded = line.ExpandTabs(m_tabSize);
            // Short lines are padded and long ones cut, so that the rows are equally wide: columns
            // 1 to 4 of "ab" give "b" and two blanks. Each row gets a line end, the last one
            // included.
            expanded.resize(end.column, U' ');
            text += expanded.substr(start.column) + kLineEnd;
            continue;
        }
        const int from = i == start.line ? std::min(start.column, line.Length()) : 0;
        text.append(line.text, from, i == end.line ? end.column - std::min(from, end.column) : line.Length());
        // In an unwrapped text only the last line can lack its hard end. A selection that reaches
        // past it still gets one.
        if (i < end.line && (line.hardEnd || softEnds || !Has(Style::WordWrap)))
            text += kLineEnd;
    }
    return text;
}

// Counts the final line end that GetText adds when the last line has none: "ab" has a length of 3.
int CEditEngine::GetTextLength() const
{
    return m_length + (IsEmpty() || m_lines.back().hardEnd ? 0 : 1);
}

// A line out of range reads as empty, so callers can ask for the one after the last without a
// test. The reference holds only until the lines change.
const CEditLine& CEditEngine::GetLine(int line) const
{
    static const CEditLine missing;
    return line >= 0 && line < GetLineCount() ? m_lines[line] : missing;
}

int CEditEngine::OffsetOf(TextPosition position) const
{
    int offset = std::min(position.column, GetLine(position.line).Length());
    for (int i = std::min(position.line, GetLineCount()) - 1; i >= 0; --i)
        offset += m_lines[i].LengthWithEnd();
    return offset;
}

// A negative offset means the end of the text. The offset at which a line wraps belongs to the
// start of the next line, so the end of a wrapped line does not come back from OffsetOf unchanged.
// Only a last line without a hard end holds the offset just behind its text.
TextPosition CEditEngine::PositionOf(int offset) const
{
    offset = offset < 0 ? m_length : std::min(offset, m_length);
    for (int i = 0; i < GetLineCount(); ++i)
    {
        const CEditLine& line = m_lines[i];
        if (offset < line.LengthWithEnd() || (!line.hardEnd && i == GetLineCount() - 1))
            return {i, offset};
        offset -= line.LengthWithEnd();
    }
    return {GetLineCount(), 0};
}

std::u32string CEditEngine::JoinLines(int first, int last) const
{
    std::u32string text;
    for (int i = first; i <= last; ++i)
    {
        text += GetLine(i).text;
        if (GetLine(i).hardEnd)
            text += kLineEnd;
    }
    return text;
}

// Keeps the lines, m_length, the bookmarks and the open undo step in agreement, but leaves the
// caret and the anchor to the caller. The range must lie within the text. The new text must not be
// a view into the stored lines, because it is compared once more after they have been replaced.
void CEditEngine::Splice(int offset, int length, std::u32string_view text)
{
    // Whole paragraphs are broken into lines anew, since an edit can move each of their soft ends.
    int first = PositionOf(offset).line;
    int last = PositionOf(offset + length).line;
    while (first > 0 && !m_lines[first - 1].hardEnd)
        --first;
    while (last < GetLineCount() - 1 && !m_lines[last].hardEnd)
        ++last;

    std::u32string paragraphs = JoinLines(first, last);
    const int within = offset - OffsetOf({first, 0});
    // Copied before replace overwrites it, for the undo record.
    std::u32string removed = paragraphs.substr(within, length);
    std::vector<CEditLine> lines = BreakIntoLines(paragraphs.replace(within, length, text));
    // The last line may be the one after the text, which is not stored and must not be counted.
    const auto oldCount = std::min(last + 1, GetLineCount()) - first;
    // With as many lines as before, bookmarks stay by index. Otherwise only those of the first and
    // last old lines are carried over, to the ends of the new ones.
    if (std::ssize(lines) == oldCount)
    {
        for (int i = 0; i < oldCount; ++i)
            lines[i].bookmark = m_lines[first + i].bookmark;
    }
    else if (!lines.empty())
    {
        const bool firstSurvives = within > 0 || length == 0;
        lines.back().bookmark = last > first && GetLine(last).bookmark;
        // Combined by or, since a single new line is both front and back and may already have the
        // last line's bookmark.
        lines.front().bookmark |= (firstSurvives || first == last) && GetLine(first).bookmark;
    }

    // Lines are reused where they can be, so that an edit within one moves no other.
    const auto begin = m_lines.begin() + first;
    const auto reused = std::min<std::ptrdiff_t>(oldCount, std::ssize(lines));
    std::move(lines.begin(), lines.begin() + reused, begin);
    // Either the erasure or the insertion has nothing to do: 5 lines becoming 3 reuse 3 and erase
    // 2, while 3 becoming 5 reuse 3 and insert 2.
    const auto gap = m_lines.erase(begin + reused, begin + oldCount);
    m_lines.insert(gap, std::move_iterator(lines.begin() + reused), std::move_iterator(lines.end()));

    const auto inserted = static_cast<int>(text.size());
    m_length += inserted - length;
    // Offset, inserted length and removed text are enough to take the change back. Replacing text
    // by the same text leaves no record.
    if (m_openStep && removed != text)
        m_openStep->records.push_back({offset, inserted, std::move(removed)});
    OnLinesChanged(first);
}

// The reverse of JoinLines. A line end at the very end of the text starts no further line, and an
// empty text gives no lines.
std::vector<CEditLine> CEditEngine::BreakIntoLines(std::u32string_view text) const
{
    std::vector<CEditLine> lines;
    while (!text.empty())
    {
        std::u32string_view paragraph = text.substr(0, text.find(kLineEnd));
        const bool hardEnd = paragraph.size() < text.size();
        text.remove_prefix(paragraph.size() + (hardEnd ? 1 : 0));
        // The body runs once even for an empty paragraph, so that a blank line is stored as a
        // line.
        do
        {
            const std::size_t length = Has(Style::WordWrap) ? FindWrap(paragraph) : paragraph.size();
            lines.push_back({std::u32string(paragraph.substr(0, length))});
            paragraph.remove_prefix(length);
        } while (!paragraph.empty());
        lines.back().hardEnd = hardEnd;
    }
    return lines;
}

/// The length of the paragraph's first line: at least one character. Trailing blanks may hang over the edge.
std::size_t CEditEngine::FindWrap(std::u32string_view paragraph) const
{
    // This cap holds with a wrap width of 0 too, where the loop below does not run and a paragraph
    // is split by length alone.
    paragraph = paragraph.substr(0, kMaxLineLength);
    std::size_t wordStart = 0;
    double x = 0;
    for (std::size_t i = 0; i < paragraph.size() && m_wrapWidth > 0; ++i)
    {
        if (i > 0 && Has(Style::WrapAtBreaks) && IsBreak(paragraph[i - 1]) && !IsBreak(paragraph[i]))
            wordStart = i;
        x = Advance(x, paragraph[i]);
        // With characters 10 wide and a width of 50, the "e" of "abc defg" reaches 60, so the line
        // ends at 4, before "defg", or at 5 without WrapAtBreaks. Requiring i > 0 means that even
        // a character wider than the window is taken, and BreakIntoLines gets on.
        if (x > m_wrapWidth && i > 0 && !IsBlank(paragraph[i]))
            return wordStart > 0 ? wordStart : i;
    }
    return paragraph.size();
}

void CEditEngine::ReflowAll()
{
    // Offsets outlast the reflow because soft ends do not count in them, while lines and columns
    // do not.
    const int anchor = OffsetOf(m_anchor);
    const int caret = OffsetOf(m_caret);
    std::vector<int> bookmarks;
    for (int i = 0; i < GetLineCount(); ++i)
    {
        if (m_lines[i].bookmark)
            bookmarks.push_back(OffsetOf({i, 0}));
    }
    m_lines = BreakIntoLines(JoinLines(0, GetLineCount() - 1));
    // A bookmark goes to the new line that now holds the old line's first character.
    for (const int offset : bookmarks)
        m_lines[PositionOf(offset).line].bookmark = true;
    OnLinesChanged(0);
    m_anchor = PositionOf(anchor);
    m_caret = PositionOf(caret);
    // The number of lines may have changed, so the scroll position is clamped again.
    ScrollTo(m_topLine, m_leftColumn);
}

/// Gives a position after the last line its line, and one in virtual space its blanks. Answers its offset.
int CEditEngine::Materialize(TextPosition position)
{
    std::u32string filler;
    if (position.line >= GetLineCount() && m_length < GetTextLength() && !Has(Style::WordWrap))
        filler += kLineEnd;
    filler.append(std::max(position.column - GetLine(position.line).Length(), 0), U' ');
    const int offset = OffsetOf(position);
    if (!filler.empty())
        Splice(offset, 0, filler);
    return offset + static_cast<int>(filler.size());
}

/// Ends a line before it grows too long, unless word wrap will, and drops what would pass the last possible line.
std::u32string CEditEngine::FitToLimits(std::u32string_view text, int column) const
{
    std::u32string fitted;
    fitted.reserve(text.size());
    // An empty text already counts as one line.
    int spareLines = kMaxLines - std::max(GetLineCount(), 1);
    for (const char32_t c : text)
    {
        if (c == kLineEnd || (column >= kMaxLineLength - 1 && !Has(Style::WordWrap)))
        {
            if (spareLines-- <= 0)
                break;
            fitted += kLineEnd;
            column = 0;
        }
        if (c != kLineEnd)
        {
            fitted += c;
            ++column;
        }
    }
    return fitted;
}

void CEditEngine::InsertText(std::u32string_view text)
{
    // Done first even for an empty text, and before the limits are worked out, since it moves the
    // caret and may free lines.
    DeleteSelection();
    if (text.empty())
        return;
    if (m_mode == SelMode::Box)
        InsertBox(text);
    else
        InsertAtCaret(FitToLimits(text, m_caret.column));
}

void CEditEngine::InsertAtCaret(std::u32string_view text)
{
    const int offset = Materialize(m_caret);
    Splice(offset, 0, text);
    // Found from the offset, as wrapping may have put the end of the new text on another line.
    m_anchor = m_caret = PositionOf(offset + static_cast<int>(text.size()));
}

void CEditEngine::DeleteSelection()
{
    if (!HasSelection())
        return;
    const Range range = GetSel();
    if (IsBox())
    {
        // A bar encloses no text, so it only collapses to a caret.
        if (!IsBar())
            ReplaceBox(range, {});
        m_anchor = m_caret = BoxColToChar(range.start);
        return;
    }

    // What is pulled up from below lands at the start's column, even in virtual space.
    const bool pullsUp = range.start.line < std::min(range.end.line, GetLineCount() - 1);
    const int start = pullsUp ? Materialize(range.start) : OffsetOf(range.start);
    // The end is measured after Materialize, whose blanks have moved it.
    Splice(start, OffsetOf(range.end) - start, {});
    // Without wrapping the caret keeps its place, even in virtual space. With wrapping the reflow
    // may have moved the start to another line.
    m_anchor = m_caret = Has(Style::WordWrap) ? PositionOf(start) : range.start;
}

} // namespace pwk
