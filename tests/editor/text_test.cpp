/*
 * Checks how the engine stores, limits, writes and wraps text. Most cases set a text with markers
 * in it, press keys and compare the result: | is the caret, ^ the other end of the selection, and
 * / a soft line end made by wrapping. Soft ends belong to the layout, so they are left out when
 * text is read, unless SoftEnds asks for them.
 */
#include "editor/engine_test.h"

namespace pwk {
namespace {

using TextTest = EngineTest;
using WrapTest = EngineTest;
using TextFormat = CEditEngine::TextFormat;

TEST_F(TextTest, TakesAnyLineEndAndEndsTheLastLineOnce)
{
    // A final line end is added when missing but not doubled, so "a" and "a\r\n" read back alike;
    // an empty text stays empty.
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"a", "a\r\n"},
        {"a\r\n", "a\r\n"},
        {"a\rb\nc\r\nd", "a\r\nb\r\nc\r\nd\r\n"},
        {"\n\né", "\r\n\r\né\r\n"},
    };
    for (const auto& [set, read] : cases)
    {
        m_engine.SetText(set);
        EXPECT_EQ(m_engine.GetText(), read);
    }
}

TEST_F(TextTest, WritesEachFormat)
{
    Given("      a  \nb ");
    EXPECT_EQ(m_engine.GetText({}), "      a  \rb \r");
    EXPECT_EQ(m_engine.GetText(TextFormat::Lf | TextFormat::TrimLines), "      a\nb \n");
    // Tabs stand four columns apart, so six leading blanks become one tab and two blanks. Blanks
    // after the text are kept unless TrimLines is given.
    EXPECT_EQ(m_engine.GetText(TextFormat::Lf | TextFormat::IndentWithTabs), "\t  a  \nb \n");
    WrapAt(4);
    Given("one two");
    EXPECT_EQ(m_engine.GetText(TextFormat::Lf | TextFormat::SoftEnds), "one \ntwo\n");
}

TEST_F(TextTest, NewTextStartsAfresh)
{
    Given(Repeated("line\n", 50) + "|");
    Press("x{F8}");
    m_engine.SetText(Repeated("other\n", 50));
    EXPECT_EQ(m_engine.GetCaret(), TextPosition{});
    EXPECT_EQ(m_engine.GetTopLine(), 0);
    EXPECT_EQ(m_engine.GetSelMode(), CEditEngine::SelMode::Stream);
    EXPECT_EQ(m_engine.CanUndo(), CEditEngine::UndoKind::None);
    EXPECT_FALSE(m_engine.GetModify());
}

TEST_F(TextTest, BreaksAnOverlongLineAndTakesNoKeyOnAFullOne)
{
    m_engine.SetText(Repeated("é", 3000));
    // The limit of 2047 counts characters, not UTF-8 bytes, and the remaining 953 go to a second
    // line. Keys on the full line are refused without a beep.
    EXPECT_EQ(Text(), Repeated("é", 2047) + "\n" + Repeated("é", 953));
    Press("x{Tab}");
    EXPECT_EQ(m_engine.GetLine(0).Length(), 2047);
    EXPECT_EQ(m_surface.beeps, 0);
}

TEST_F(TextTest, HoldsNoMoreThan64000Lines)
{
    m_engine.SetText(Repeated("a\n", 65000));
    Press("{Enter}");
    EXPECT_EQ(m_engine.GetLineCount(), 64000);
    EXPECT_EQ(m_surface.beeps, 1);
}

TEST_F(TextTest, AtTheLimitEveryInsertionBeepsAndChangesNothing)
{
    m_engine.SetLimitText(8);
    m_surface.clipboard = "x";
    for (const char* keys : {"x", "{Tab}", "{Enter}", "{Paste}", "{Esc}", "{F8}{Shift+Up}x"})
    {
        // A line end counts as one character, the last one included: 4 + 1 + 2 + 1 fills the limit
        // of 8. Replacing the selected st with x later frees one place, which the paste takes.
        Given("éééé\nst|");
        m_surface.beeps = 0;
        Press(keys);
        EXPECT_EQ(Text(), "éééé\nst") << keys;
        EXPECT_EQ(m_surface.beeps, 1) << keys;
    }
    ExpectCases({{"éééé\n^st|", "x{Paste}", "éééé\nxx|"}});
}

TEST_F(TextTest, BlanksThatAPasteWouldAddCountAgainstTheLimit)
{
    m_engine.SetLimitText(16);
    m_surface.clipboard = "x\ny";
    for (const char* keys : {"{Down}{Paste}", "{F8}{Paste}", "{F8}{Shift+Down}x"})
    {
        // The text and the clipboard together come to no more than 16. What goes over the limit is
        // the run of blanks needed to reach column 10 on a shorter line.
        Given("abcdefghij|\n\n");
        m_surface.beeps = 0;
        Press(keys);
        EXPECT_EQ(Text(), "abcdefghij\n\n") << keys;
        EXPECT_EQ(m_surface.beeps, 1) << keys;
    }
}

TEST_F(TextTest, ReadOnlyRefusesSilentlyAndStillCopies)
{
    Given("st|");
    // Leaves a step to undo and the b selected, so that a Cut or Undo that got through would show
    // in the text.
    Press("a{Undo}b{Shift+Left}");
    m_engine.SetModify(false);
    m_engine.SetReadOnly(true);
    Press("x{Back}{Del}{Tab}{Enter}{Cut}{Paste}{Undo}{Redo}");
    EXPECT_FALSE(m_engine.ReplaceSelection("y", CEditEngine::UndoKind::Replace));
    m_engine.ReplaceAll("b", "y", true);
    EXPECT_EQ(Text(), "stb");
    EXPECT_EQ(m_surface.clipboard, "b");
    EXPECT_EQ(m_surface.beeps, 0);
    EXPECT_FALSE(m_engine.GetModify());
}

TEST_F(WrapTest, BreaksAtBlanksAndHyphensAndFollowsEdits)
{
    WrapAt(8);
    // Blanks may hang over the edge, but a word may not: joining two and three gives eight
    // letters, which no longer fit after "one " and move down together. A word longer than the row
    // is cut at the width.
    ExpectCases({
        {"", "one two three", "one two /three|"},
        {"", "a well-known", "a well-/known|"},
        {"", "abcdefghijk", "abcdefgh/ijk|"},
        {"", "abcdefgh   i", "abcdefgh   /i|"},
        {"^one |two three", "{Del}", "|two /three"},
        {"^one two |a b\nc", "{Del}", "|a b\nc"},
        {"one two |three", "{Back}", "one /two|three"},
        {"one| two three", "{Enter}", "one\n| two /three"},
        {"one| two three", "{End}{End}{Right}", "one two /|three"},
        {"one| two three", "{F8}{Shift+Down}", "one^ two /thr|ee"},
    });
}

TEST_F(WrapTest, ALongParagraphReadsBackAsOne)
{
    const std::string paragraph = Repeated("été à la ", 333) + "fin";
    WrapAt(30);
    m_surface.clipboard = paragraph;
    Press("{Paste}");
    for (int i = 0; i + 1 < m_engine.GetLineCount(); ++i)
    {
        EXPECT_EQ(m_engine.GetLine(i).text.back(), U' ');
        // No word here has more than three letters, so a row breaks with at most three columns
        // unused.
        EXPECT_THAT(m_engine.GetLine(i).TrimmedLength(), testing::AllOf(testing::Gt(25), testing::Le(30)));
    }
    EXPECT_EQ(m_engine.GetText(), paragraph + "\r\n");

    // A field gets its text before it has a width.
    WrapAt(0);
    m_engine.SetText(paragraph);
    EXPECT_EQ(m_engine.GetText(), paragraph + "\r\n");
}

TEST_F(WrapTest, AWidthBelowOneCharacterLeavesOneOnEachLine)
{
    WrapAt(1);
    // A row has to take at least one character, or wrapping would make no progress.
    m_engine.SetRect(100, 100, 3);
    Given("abc");
    EXPECT_EQ(Shown(), "|a/b/c");
}

TEST_F(WrapTest, SelectionUndoAndBookmarksSurviveAResize)
{
    WrapAt(8);
    Given("one two ^three| four\nfive");
    Press("{Del}{Ctrl+End}{Ctrl+F2}{Shift+Left}");
    WrapAt(30);
    // The deletion was made at width 8 and is undone at width 30, so undo cannot depend on the
    // rows of the old layout. The bookmark moves from row 2 to row 1 with its text.
    EXPECT_EQ(Shown(), "one two  four\nfiv|e^");
    EXPECT_TRUE(m_engine.GetLine(1).bookmark);
    Press("{Undo}");
    EXPECT_EQ(Shown(), "one two ^three| four\nfive");
}

TEST_F(WrapTest, TheCaretStaysInSightAmongBlanksThatHangOverTheEdge)
{
    WrapAt(kColumns - 1);
    Press("word" + Repeated(" ", 60));
    EXPECT_LT(m_engine.GetCaretPoint().x, kColumns * CellSurface::kCell);
}

} // namespace
} // namespace pwk
