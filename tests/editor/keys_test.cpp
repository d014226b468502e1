/*
 * Checks the editor's keys, column boxes, mouse handling and scrolling against a window of 10
 * lines by 40 columns. Most tests set a marked text, send input and compare the marked result,
 * while scrolling and painting are checked through the top line, the left column and single cells.
 * The four test names share one fixture, so they differ only in how the tests are grouped.
 */
#include "editor/engine_test.h"

namespace pwk {
namespace {

using KeysTest = EngineTest;
using BoxTest = EngineTest;
using MouseTest = EngineTest;
using ViewTest = EngineTest;

TEST_F(KeysTest, MoveTheCaret)
{
    // Home and End stop first at the text and on a second press at the real edge of the line. Down
    // keeps the wanted column: from column 3 it passes the tab, which is four columns wide, and
    // returns to column 3 on the line below.
    ExpectCases({
        {"    ab|", "{Home}", "    |ab"},
        {"    ab|", "{Home}{Home}", "|    ab"},
        {"|ab  \n", "{End}", "ab|  \n"},
        {"|ab  \n", "{End}{End}", "ab  |\n"},
        {"a\n|b", "{Left}", "a|\nb"},
        {"a|\nb", "{Right}", "a\n|b"},
        {"|é_1 + \n  #x", "{Ctrl+Right}", "é_1 + \n  |#x"},
        {"|ab;", "{Ctrl+Right}", "ab;/|"},
        {"a bé_1 +\n|c", "{Ctrl+Left}", "a |bé_1 +\nc"},
        {"abcd|\na\nb", "{Down}", "abcd\na...|\nb"},
        {"abcd|e\n\tx\nabcde", "{Down}", "abcde\n\t|x\nabcde"},
        {"abc|de\n\tx\nabcde", "{Down}{Down}", "abcde\n\tx\nabc|de"},
        {"|a\nb\n", "{Ctrl+End}", "a\nb\n|"},
        {"a\nb|", "{Ctrl+Shift+Home}", "|a\nb^"},
        {"^ab|cd", "{Left}", "a|bcd"},
        {"|ab^cd", "{Esc}", "|abcd"},
    });
}

TEST_F(KeysTest, EditTheText)
{
    // Beyond a line's end, typing pads with blanks, while Back only moves the caret. Tab shifts
    // whole lines but not the last one when the selection ends at its start. Shift+Tab takes the
    // same amount from every line, at most four columns: with a tab above two blanks it takes two,
    // so the tab shrinks to two blanks.
    ExpectCases({
        {"", "    if (a){Enter}b;", "    if (a)\n    b;|"},
        {"  |  a", "{Enter}", "  \n  |  a"},
        {"a^bc\nd|e", "x", "ax|e"},
        {"ab\n|cd", "{Back}", "ab|cd"},
        {"ab|\ncd", "{Del}", "ab|cd"},
        {"|ab", "{Down}x", "ab\nx|"},
        {"abc|\na\nb", "{Down}x", "abc\na  x|\nb"},
        {"abc|\na\nb", "{Down}{Back}", "abc\na.|\nb"},
        {"abc|\na\nb", "{Down}{Del}", "abc\na  |b"},
        {"a^b|", "{Tab}\x01", "a\t|"},
        {"a\nb^b\nc\nd|d\ne", "{Tab}", "a\n^\tbb\n\tc\n\tdd\n|e"},
        {"^\ta\n      b\n|c", "{Shift+Tab}", "^a\n  b\n|c"},
        {"^\ta\n  b\n|c", "{Shift+Tab}", "^  a\nb\n|c"},
    });
}

TEST_F(KeysTest, AnEditingKeyMarksTheTextEvenWhenItChangesNothing)
{
    Given("a");
    Press("{Right}{Home}{F8}{F8}");
    EXPECT_FALSE(m_engine.GetModify());
    // The caret is at the start of the text, so there is nothing to delete, yet the text counts as
    // modified.
    Press("{Back}");
    EXPECT_TRUE(m_engine.GetModify());
}

TEST_F(BoxTest, ABarEditsAllItsLines)
{
    // A box without width is a bar, and typing goes into each of its lines. A line that is too
    // short is padded first, so the empty line becomes "  x". Each typed character is its own undo
    // step, so "//" takes two.
    ExpectCases({
        {"|a\nb\nc\nd", "{F8}{Shift+Down}{Shift+Down}//", "//a\n//b\n//|c\nd"},
        {"|a\nb\nc\nd", "{F8}{Shift+Down}{Shift+Down}//{Undo}{Undo}", "|a\nb\nc\nd"},
        {"|a\nb\nc\nd", "{F8}{Shift+Down}{Shift+Down}//{Undo}{Undo}{Redo}{Redo}", "//a\n//b\n//|c\nd"},
        {"ab|c\n\nabc", "{F8}{Shift+Down}{Shift+Down}x", "abxc\n  x\nabx|c"},
        {"ab|c\nabc", "{F8}{Shift+Down}{Back}{Del}", "a\na|"},
        {"|ab\nab", "{F8}{Shift+Down}{Back}{Right}{Tab}x", "a\txb\na\tx|b"},
    });
}

TEST_F(BoxTest, IsCutAndPastedByColumns)
{
    Given("a|bcde\n\tx\na\nrest");
    Press("{F8}{Shift+Down}{Shift+Down}{Shift+Right}{Shift+Right}{Cut}");
    // The box covers columns 1 and 2 of three lines. The tab is turned into four blanks, of which
    // two are cut, and the short line "a" gives two blanks to the clipboard but stays as it is.
    EXPECT_EQ(m_surface.clipboard, "bc\r\n  \r\n  \r\n");
    EXPECT_EQ(Shown(), "a|de\n  x\na\nrest");

    m_surface.clipboard = "12\n3\n4567";
    // The first piece sets the width, here 2: "3" is padded to "3 " and "4567" is cut to "45". The
    // third piece lies below the text, so a line is added for it.
    ExpectCases({{"abc|d\na", "{F8}{Paste}", "abc12d\na  3 \n   45|"}});

    // A box paste with a tab in it is refused with a beep and leaves the text alone.
    m_surface.clipboard = "a\tb";
    ExpectCases({{"|x", "{F8}{Paste}", "|x"}});
    EXPECT_EQ(m_surface.beeps, 1);
}

TEST_F(BoxTest, APieceIsNarrowedSoThatTheLineKeepsItsEnd)
{
    const std::string line = Repeated("a", 2040) + "END\n";
    Given(line + "b\n");
    m_surface.clipboard = "0123456789\n0123456789";
    Press("{F8}{Paste}");
    // The first line has 2043 characters and takes only four more, up to 2047, so its piece is cut
    // to "0123" and END survives. The second line has room for all ten.
    EXPECT_EQ(Text(), "0123" + line + "0123456789b\n");
}

TEST_F(MouseTest, SelectsByDragShiftClickAndDoubleClick)
{
    Given("one é_2x + b\nsecond");
    m_engine.OnLButtonDown(At(1, 3), {});
    m_engine.OnMouseMove(At(0, 2));
    m_engine.OnLButtonUp();
    // After the button is released, a move must not change the selection any more.
    m_engine.OnMouseMove(At(0, 0));
    EXPECT_EQ(Shown(), "on|e é_2x + b\nsec^ond");

    m_engine.OnLButtonDown(At(0, 1), {});
    m_engine.OnLButtonDown(At(0, 3), {.shift = true});
    EXPECT_EQ(m_engine.GetSelText(), "ne");

    // Either half of the blank after "one" is the blank; past the end of the line is the word that ends it.
    const EditPoint rightOfBlank{3 * CellSurface::kCell + 8, 5};
    for (const auto& [point, selected] : {std::pair{At(0, 6), "é_2x"},
                                          {At(0, 9), "+"},
                                          {At(0, 3), " "},
                                          {rightOfBlank, " "},
                                          {At(0, 20), "b"},
                                          {At(5, 1), ""}})
    {
        m_engine.OnLButtonDblClk(point);
        EXPECT_EQ(m_engine.GetSelText(), selected);
    }
}

TEST_F(MouseTest, AltDragsABoxOnlyWhereThatIsAllowedAndTheFontIsFixed)
{
    const auto drag = [this] {
        Given("abc\ndef");
        m_engine.OnLButtonDown(At(0, 1), {.alt = true});
        m_engine.OnMouseMove(At(1, 2));
        m_engine.OnLButtonUp();
        return m_engine.GetSelText(CEditEngine::TextFormat::Lf);
    };
    m_engine.SetNoAltBox(false);
    // A box gives column 1 of both lines, each with a line end, whereas the same drag as a plain
    // selection runs from "b" through the line break to "e".
    EXPECT_EQ(drag(), "b\ne\n");
    m_surface.proportional = true;
    EXPECT_EQ(drag(), "bc\nde");
    m_surface.proportional = false;
    m_engine.SetNoAltBox(true);
    EXPECT_EQ(drag(), "bc\nde");
}

TEST_F(MouseTest, ReleasingADragScrollsTheCaretIntoViewWithAMargin)
{
    Given(Repeated("x", 100));
    m_engine.OnLButtonDown(At(0, 0), {});
    m_engine.OnMouseMove(At(0, kColumns + 5));
    // The view stays put during the drag and the caret stops at the window's edge, column 40.
    // Release scrolls to 11, so columns 11 to 50 are visible with ten to the right of the caret.
    EXPECT_EQ(m_engine.GetLeftColumn(), 0);
    m_engine.OnLButtonUp();
    EXPECT_EQ(m_engine.GetCaret(), (TextPosition{0, kColumns}));
    EXPECT_EQ(m_engine.GetLeftColumn(), 11);
}

TEST_F(MouseTest, ADragBelowTheTextScrollsALineAtEachStep)
{
    Given(Repeated("line\n", 30));
    m_engine.OnLButtonDown(At(0, 0), {});
    m_engine.OnAutoScroll(At(kRows + 2, 2));
    m_engine.OnAutoScroll(At(kRows + 2, 2));
    EXPECT_EQ(m_engine.GetTopLine(), 2);
    EXPECT_EQ(m_engine.GetCaret(), (TextPosition{kRows + 1, 2}));
}

TEST_F(ViewTest, ScrollsAfterTheCaret)
{
    Given(Repeated(Repeated("x", 100) + "\n", 50));
    Press(Repeated("{Down}", kRows));
    EXPECT_EQ(m_engine.GetTopLine(), 1);
    Press("{PgDn}");
    EXPECT_EQ(m_engine.GetTopLine(), kRows);
    EXPECT_EQ(m_engine.GetCaret().line, 2 * kRows - 1);
    Press(Repeated("{Right}", kColumns));
    EXPECT_EQ(m_engine.GetLeftColumn(), 11);
}

TEST_F(ViewTest, TheEndOfALongLineCanBeScrolledToInALongText)
{
    Given(Repeated("a\n", 2000) + Repeated("x", 299) + "y\n");
    m_engine.ScrollTo(2000, 0);
    m_engine.ScrollTo(2000, 290);
    // The "y" is in column 299, and with column 290 at the left edge it appears in window column
    // 9.
    EXPECT_EQ(Painted(0, 9).character, U'y');
}

TEST_F(ViewTest, PaintsTabsAndTheSelection)
{
    const CEditEngine::Colours colours = m_engine.GetColours();
    Given("a\t^b\nc|d");
    EXPECT_EQ(Painted(0, 3).background, colours.background);
    EXPECT_EQ(Painted(0, 4).character, U'b');
    EXPECT_EQ(Painted(0, 4).colour, colours.selectedText);
    // The selection includes the line end, so its background runs on to the right edge of the
    // window. On the next row it stops at the caret, before "d".
    EXPECT_EQ(Painted(0, kColumns - 1).background, colours.selection);
    EXPECT_EQ(Painted(1, 0).background, colours.selection);
    EXPECT_EQ(Painted(1, 1).background, colours.background);
    EXPECT_EQ(Painted(1, 1).colour, colours.text);
}

} // namespace
} // namespace pwk
