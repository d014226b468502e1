#pragma once

#include "editor/syntax_engine.h"

#include <gmock/gmock.h>

#include <map>

namespace pwk {

/// A window of character cells, ten pixels square.
class CellSurface : public EditSurface
{
public:
    static constexpr int kCell = 10;

    struct Cell
    {
        char32_t character = U' ';
        EditColour colour = 0;
        EditColour background = 0;
    };

    double GetCharWidth(char32_t c) const override { return proportional && c == U'i' ? kCell / 2 : kCell; }
    int GetLineHeight() const override { return kCell; }
    void FillStrip(EditPoint at, double width, EditColour colour) override;
    void DrawText(EditPoint at, std::u32string_view text, EditColour colour) override;
    void Invalidate() override {}
    void Beep() override { ++beeps; }
    std::string GetClipboardText() const override { return clipboard; }
    void SetClipboardText(const std::string& text) override { clipboard = text; }

    /// By row and column.
    std::map<std::pair<int, int>, Cell> cells;
    std::string clipboard;
    int beeps = 0;
    bool proportional = false;
};

/// A code field of 10 lines by 40 columns.
class EngineTest : public testing::Test
{
protected:
    static constexpr int kRows = 10;
    static constexpr int kColumns = 40;

    struct Case
    {
        const char* before;
        const char* keys;
        const char* after;
    };

    EngineTest();

    /// Turns the field into a description that wraps at so many columns.
    void WrapAt(int columns);
    /// Sets the text, in which "|" marks the caret and "^" the other end of a selection.
    void Given(std::string text);
    /// Types the text. Keys and commands stand in braces: "{Shift+Down}", "{Undo}".
    void Press(std::string_view keys);
    /// The text with the marks of `Given`. A soft line end shows as "/", and virtual space as ".".
    std::string Shown() const;
    std::string Text() const;
    void ExpectCases(const std::vector<Case>& cases);

    static EditPoint At(int row, int column) { return {column * 10.0 + 1, row * 10.0 + 5}; }
    CellSurface::Cell Painted(int row, int column);

    CellSurface m_surface;
    CSyntaxEditEngine m_engine{m_surface};

private:
    void PressKey(std::string_view name);
};

std::string Repeated(std::string_view text, int count);

} // namespace pwk
