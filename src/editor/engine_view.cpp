// Measuring, scrolling and painting.

#include "editor/edit_engine.h"

#include <algorithm>
#include <cmath>

namespace pwk {
namespace {

constexpr EditColour kBookmarkColour = 0x00FF00;
// PaintLine gives a bar this width in place of the selection's own.
constexpr double kBarWidth = 2;
/// How far beyond the caret a key scrolls sideways.
constexpr int kScrollMargin = 10;
/// From here on, not every line is measured for the horizontal range.
constexpr int kManyLines = 1000;

} // namespace

void CEditEngine::SetColours(const Colours& colours)
{
    m_colours = colours;
    m_surface.Invalidate();
}

// A wrap width of 0 turns off wrapping by width. The lines are reflowed before the final scroll,
// so that it is clamped to the new number of lines.
void CEditEngine::SetRect(int width, int height, int wrapWidth)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_wrapWidth = std::max(wrapWidth, 0);
    if (Has(Style::WordWrap))
        ReflowAll();
    ScrollTo(m_topLine, m_leftColumn);
}

double CEditEngine::GetAverageWidth() const
{
    // Never below 1, as columns are found by dividing by it.
    return std::max(m_surface.GetCharWidth(U'x'), 1.0);
}

bool CEditEngine::IsProportional() const
{
    return m_surface.GetCharWidth(U'i') != m_surface.GetCharWidth(U'W');
}

int CEditEngine::GetVisibleLines() const
{
    // Whole rows only: a height of 100 with rows of 16 gives 6. At least 1, which keeps the bounds
    // of the clamp in UpdateCaret in order.
    return std::max(m_height / m_surface.GetLineHeight(), 1);
}

int CEditEngine::GetVisibleColumns() const
{
    return std::max(static_cast<int>(m_width / GetAverageWidth()), 1);
}

double CEditEngine::Advance(double x, char32_t character) const
{
    if (character != U'\t')
        return x + m_surface.GetCharWidth(character);
    // Half a pixel keeps a sum of fractional widths from falling just short of the stop that it has reached.
    const double tab = m_tabSize * GetAverageWidth();
    // Always goes on to a later stop. With a tab of 56, an x of 55.7 counts as having reached 56
    // and moves to 112.
    return (std::floor((x + 0.5) / tab) + 1) * tab;
}

// A count beyond the text is measured in blanks, which gives places in virtual space their x.
double CEditEngine::GetTextWidth(std::u32string_view text, int count) const
{
    double x = 0;
    for (int i = 0; i < count; ++i)
        x = Advance(x, i < std::ssize(text) ? text[i] : U' ');
    return x;
}

/// The character boundary nearest to x.
int CEditEngine::ColumnAt(std::u32string_view text, double x, bool virtualSpace) const
{
    const auto length = static_cast<int>(text.size());
    const int last = virtualSpace ? std::max(length, kMaxLineLength) : length;
    double left = 0;
    for (int i = 0; i < last; ++i)
    {
        const double right = Advance(left, i < length ? text[i] : U' ');
        // Compares the distances to the two edges of the character: with cells 10 wide, 14 gives
        // column 1 and 16 gives column 2. An x left of the text gives 0.
        if (x - left < right - x)
            return i;
        left = right;
    }
    return last;
}

/// The character whose cell holds x; past the text, its length.
int CEditEngine::CharacterAt(std::u32string_view text, double x) const
{
    double right = 0;
    for (int i = 0; i < std::ssize(text); ++i)
    {
        right = Advance(right, text[i]);
        if (x < right)
            return i;
    }
    return static_cast<int>(text.size());
}

int CEditEngine::LineFromPoint(EditPoint point) const
{
    // Rounded down rather than towards zero, so that a point just above the window means the line
    // above and not the first row.
    const auto row = static_cast<int>(std::floor(point.y / m_surface.GetLineHeight()));
    return std::clamp(m_topLine + row, 0, GetLineCount());
}

double CEditEngine::GetCaretX() const
{
    const CEditLine& line = GetLine(m_caret.line);
    // A box column is an index into the expanded text, any other column one into the stored text.
    return GetTextWidth(IsBox() ? line.ExpandTabs(m_tabSize) : line.text, m_caret.column);
}

EditPoint CEditEngine::GetCaretPoint() const
{
    // Blanks hang over the edge of a wrapped text, where no scrolling can follow them.
    const double x = GetCaretX() - m_leftColumn * GetAverageWidth();
    return {Has(Style::WordWrap) ? std::min(x, m_width - 1.0) : x,
            static_cast<double>((m_caret.line - m_topLine) * m_surface.GetLineHeight())};
}

// The order matters: in a long text the horizontal range is measured on the lines shown from
// m_topLine, and the left column is then clamped to that range.
void CEditEngine::ScrollTo(int topLine, int leftColumn)
{
    m_topLine = std::clamp(topLine, 0, GetMaxTopLine());
    UpdateHScrollRange();
    m_leftColumn = std::clamp(leftColumn, 0, m_maxLeftColumn);
    m_surface.Invalidate();
}

void CEditEngine::UpdateHScrollRange()
{
    if (Has(Style::WordWrap))
    {
        m_maxLeftColumn = 0;
        return;
    }
    const bool many = GetLineCount() >= kManyLines;
    const auto first = m_lines.begin() + (many ? std::min(m_topLine, GetLineCount()) : 0);
    const auto last = many ? first + std::min<std::ptrdiff_t>(GetVisibleLines(), m_lines.end() - first) : m_lines.end();
    // The longest line is chosen by its number of characters, so that just one line has to be
    // measured.
    const auto longest = std::ranges::max_element(first, last, {}, &CEditLine::Length);
    // The caret counts too, so that the view can follow it into virtual space.
    const double width = std::max(longest == last ? 0 : GetTextWidth(longest->text, longest->Length()), GetCaretX());
    // When only the visible lines were measured, the range never shrinks, since a longer line may
    // be out of sight.
    m_maxLeftColumn = std::max(static_cast<int>(width / GetAverageWidth()), many ? m_maxLeftColumn : 0);
}

void CEditEngine::UpdateCaret()
{
    // Of a selection that ends with a line end, the last selected line is the one to show.
    const bool endsLine = m_mode == SelMode::Stream && m_anchor < m_caret && m_caret.column == 0;
    const int line = m_caret.line - (endsLine ? 1 : 0);
    const int top = std::clamp(m_topLine, line - GetVisibleLines() + 1, line);

    const auto column = static_cast<int>(GetCaretX() / GetAverageWidth());
    // At most half the window, so that the margin cannot push the caret out at the other side.
    const int margin = m_dragging ? 0 : std::min(kScrollMargin, GetVisibleColumns() / 2);
    int left = m_leftColumn;
    if (column < left)
        left = column - margin;
    else if (column >= left + GetVisibleColumns())
        left = column - GetVisibleColumns() + 1 + margin;

    // A window that has no size yet would scroll everything out of sight.
    const bool hasSize = m_width > 0 && m_height > 0;
    ScrollTo(hasSize ? top : m_topLine, hasSize ? left : m_leftColumn);
    OnEdited();
}

void CEditEngine::Paint()
{
    // One row more than the whole ones, for the row cut off at the bottom. Rows after the text
    // read as empty lines and are still filled.
    for (int row = 0; row <= GetVisibleLines(); ++row)
        PaintLine(m_topLine + row, row * m_surface.GetLineHeight());
}

void CEditEngine::PaintLine(int line, double y)
{
    const CEditLine& stored = GetLine(line);
    const auto [start, end] = GetSel();
    const bool isSelected = HasSelection() && line >= start.line && line <= end.line;
    // The columns of a box count expanded text, so the line has to be drawn from the same text.
    const std::u32string text = isSelected && IsBox() ? stored.ExpandTabs(m_tabSize) : stored.text;
    const auto length = static_cast<int>(text.size());
    const EditPoint origin{-m_leftColumn * GetAverageWidth(), y};
    m_surface.FillStrip({0, y}, m_width, stored.bookmark ? kBookmarkColour : m_colours.background);

    int from = 0;
    int to = 0;
    if (isSelected)
    {
        const bool endsHere = IsBox() || line == end.line;
        from = IsBox() || line == start.line ? start.column : 0;
        // A selection that runs on past a hard end shows one blank cell for it. It may begin in
        // virtual space, so its end is never put before its start.
        to = endsHere ? end.column : std::max(length + (stored.hardEnd ? 1 : 0), from);
        const double left = origin.x + GetTextWidth(text, from);
        const double right = !endsHere && Has(Style::FillSelection) ? m_width : origin.x + GetTextWidth(text, to);
        m_surface.FillStrip({left, y}, IsBar() ? kBarWidth : right - left, m_colours.selection);
    }

    std::vector<ColourRun> runs =
        stored.bookmark || text.empty() ? std::vector<ColourRun>() : SplitColourRuns(line, text);
    // A bookmarked or uncoloured line is one run in the plain text colour.
    if (runs.empty())
        runs.push_back({0, m_colours.text});
    for (std::size_t i = 0; i < runs.size(); ++i)
    {
        const int runEnd = i + 1 < runs.size() ? runs[i + 1].start : length;
        // Each run is drawn in its own colour only outside the selection: a run from 2 to 8 with 4
        // to 6 selected gives 2 to 4 and 6 to 8, and the selected part follows after the loop.
        // With nothing selected, from and to are both 0 and the second call draws the whole run.
        PaintText(text, runs[i].start, std::min(runEnd, from), origin, runs[i].colour);
        PaintText(text, std::max(runs[i].start, to), runEnd, origin, runs[i].colour);
    }
    PaintText(text, from, std::min(to, length), origin, m_colours.selectedText);
}

void CEditEngine::PaintText(std::u32string_view text, int from, int to, EditPoint origin, EditColour colour)
{
    // The x is measured from the start of the line, even for a piece in its middle, because tab
    // stops depend on it. An empty or reversed range draws nothing, which PaintLine relies on.
    for (double x = from < to ? GetTextWidth(text, from) : 0; from < to && origin.x + x < m_width;)
    {
        // One piece up to the next tab or the right edge, or one tab.
        const double left = x;
        const int pieceStart = from;
        // The first character is taken without a test, so a tab makes a piece of its own: "ab", a
        // tab and "cd" are three pieces.
        do
            x = Advance(x, text[from++]);
        while (from < to && text[from - 1] != U'\t' && text[from] != U'\t' && origin.x + x < m_width);
        // Tabs only move x, and pieces that end left of the window are not drawn.
        if (text[pieceStart] != U'\t' && origin.x + x > 0)
            m_surface.DrawText({origin.x + left, origin.y}, text.substr(pieceStart, from - pieceStart), colour);
    }
}

} // namespace pwk
