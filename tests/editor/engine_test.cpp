/*
 * Lets tests describe an editor state as one marked string and paints the editor into a map of
 * character cells. A test sets text, caret and selection with Given, sends input with Press and
 * compares the string from Shown, while ExpectCases chains the three for a table of cases. Press
 * passes plain characters on as typing and names in braces to PressKey. Painted repaints the
 * surface and returns one cell of it.
 */
#include "editor/engine_test.h"

#include "platform/base/encoding.h"

#include <cmath>

namespace pwk {

// Any cell the strip touches is filled: x = 10 with width 25 ends at 35 and covers columns 1 to 3.
// The whole cell is replaced, so text drawn there earlier is lost and must be drawn after the
// strip.
void CellSurface::FillStrip(EditPoint at, double width, EditColour colour)
{
    for (int column = int(at.x / kCell); column < std::ceil((at.x + width) / kCell); ++column)
        cells[{int(at.y / kCell), column}] = {.background = colour};
}

// Sets only character and colour, so the background filled before stays. Each character takes one
// cell, even when the font is set to proportional.
void CellSurface::DrawText(EditPoint at, std::u32string_view text, EditColour colour)
{
    for (int i = 0; i < std::ssize(text); ++i)
    {
        Cell& cell = cells[{int(at.y / kCell), int(at.x / kCell) + i}];
        cell.character = text[i];
        cell.colour = colour;
    }
}

EngineTest::EngineTest()
{
    m_engine.SetStyle(kCodeStyle);
    m_engine.SetRect(kColumns * CellSurface::kCell, kRows * CellSurface::kCell, 0);
    m_engine.EnableCompletion(true);
}

// The third value of SetRect is the wrap width in pixels; the constructor passes 0 for a code
// field, which does not wrap.
void EngineTest::WrapAt(int columns)
{
    m_engine.SetStyle(kDescriptionStyle);
    m_engine.SetSyntax(kPlainSyntax);
    m_engine.SetRect(kColumns * CellSurface::kCell, kRows * CellSurface::kCell, columns * CellSurface::kCell);
}

void EngineTest::Given(std::string text)
{
    std::u32string plain;
    int caret = 0;
    std::optional<int> anchor;
    for (const char32_t c : ToUtf32(text))
    {
        // Marks are not copied, so plain.size() is the position in the real text: "a^b|" gives
        // "ab" with anchor 1 and caret 2. Without "^" the selection is empty, and without "|" the
        // caret is at 0.
        if (c == U'|')
            caret = int(plain.size());
        else if (c == U'^')
            anchor = int(plain.size());
        else
            plain += c;
    }
    m_engine.SetText(FromUtf32(plain));
    m_engine.SetSel(m_engine.PositionOf(anchor.value_or(caret)), m_engine.PositionOf(caret));
}

void EngineTest::Press(std::string_view keys)
{
    while (!keys.empty())
    {
        if (keys.front() != '{')
        {
            m_engine.OnChar(TakeCharacter(keys));
            continue;
        }
        // An opening brace needs its closing one, and a brace cannot be typed as text. "{Home}x"
        // presses Home and then types x.
        const std::size_t end = keys.find('}');
        PressKey(keys.substr(1, end - 1));
        keys.remove_prefix(end + 1);
    }
}

void EngineTest::PressKey(std::string_view name)
{
    static const std::map<std::string_view, void (CEditEngine::*)()> commands = {
        {"Undo", &CEditEngine::Undo}, {"Redo", &CEditEngine::Redo},   {"Cut", &CEditEngine::Cut},
        {"Copy", &CEditEngine::Copy}, {"Paste", &CEditEngine::Paste},
    };
    using enum EditKey;
    static const std::map<std::string_view, EditKey> keys = {
        {"Back", Backspace}, {"Del", Delete},    {"Tab", Tab},   {"Enter", Enter}, {"Esc", Escape},
        {"PgUp", PageUp},    {"PgDn", PageDown}, {"End", End},   {"Home", Home},   {"Left", Left},
        {"Right", Right},    {"Up", Up},         {"Down", Down}, {"F2", F2},       {"F8", F8},
    };
    if (commands.contains(name))
        return (m_engine.*commands.at(name))();
    // The key is what follows the last plus: "Ctrl+Shift+Home" gives Home with both modifiers.
    // Without a plus, rfind returns npos and adding 1 wraps to 0, so the whole name is used. Ctrl
    // must come first, and an unknown name throws.
    m_engine.OnKeyDown(keys.at(name.substr(name.rfind('+') + 1)),
                       {.shift = name.find("Shift+") != name.npos, .control = name.starts_with("Ctrl+")});
}

std::string EngineTest::Shown() const
{
    const TextPosition caret = m_engine.GetCaret();
    const auto [start, end] = m_engine.GetSel();
    // The corners of a box are not places in the text, so only its caret is marked.
    const bool marksAnchor = m_engine.HasSelection() && m_engine.GetSelMode() == CEditEngine::SelMode::Stream;
    // Line -1 matches no position, so no anchor is drawn.
    const TextPosition anchor = !marksAnchor ? TextPosition{-1, 0} : caret == start ? end : start;

    std::u32string shown;
    for (int i = 0; i <= m_engine.GetLineCount(); ++i)
    {
        const CEditLine& line = m_engine.GetLine(i);
        // The line is stretched to a caret beyond its end: column 4 on the line "a" shows as
        // "a...|".
        const int last = std::max({line.Length(), caret.line == i ? caret.column : 0});
        for (int column = 0; column <= last; ++column)
        {
            shown += TextPosition{i, column} == anchor ? U"^" : TextPosition{i, column} == caret ? U"|" : U"";
            if (column < last)
                shown += column < line.Length() ? line.text[column] : U'.';
        }
        if (line.hardEnd)
            shown += U'\n';
        else if (i < std::max({m_engine.GetLineCount() - 1, caret.line, anchor.line}))
            shown += U'/';
    }
    return FromUtf32(shown);
}

std::string EngineTest::Text() const
{
    return m_engine.GetText(CEditEngine::TextFormat::Lf | CEditEngine::TextFormat::NoFinalEnd);
}

void EngineTest::ExpectCases(const std::vector<Case>& cases)
{
    for (const Case& each : cases)
    {
        Given(each.before);
        Press(each.keys);
        EXPECT_EQ(Shown(), each.after) << testing::PrintToString(each.before) << " after " << each.keys;
    }
}

CellSurface::Cell EngineTest::Painted(int row, int column)
{
    // Old cells are dropped so that only this paint counts. A cell that was not painted comes back
    // as a blank with default colours.
    m_surface.cells.clear();
    m_engine.Paint();
    return m_surface.cells[{row, column}];
}

std::string Repeated(std::string_view text, int count)
{
    std::string result;
    for (int i = 0; i < count; ++i)
        result += text;
    return result;
}

} // namespace pwk
