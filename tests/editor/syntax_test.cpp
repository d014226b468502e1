/*
 * Checks syntax colouring, bookmarks and keyword completion by pressing keys on an engine and
 * reading back what it painted. The colouring fixture uses character codes as colours, so a row
 * reads as a string of marks. ExpectMarks sets its lines as one text, so a comment or string left
 * open on one line colours the next.
 */
#include "editor/engine_test.h"

#include "platform/base/profile.h"

namespace pwk {
namespace {

class SyntaxTest : public EngineTest
{
protected:
    // Each kind gets its own mark as its colour, so that a painted text reads as a text of marks.
    SyntaxTest()
    {
        // The characters must stand in the order of ColourKind: kind 1 gets 'c', and the closing
        // sv are two more marks, not a literal suffix.
        for (std::size_t kind = 1; kind < kColourKindCount; ++kind)
            m_engine.SetColour(static_cast<ColourKind>(kind), ".c123456sv"[kind]);
    }

    std::string Marks(int row)
    {
        std::string marks;
        for (int column = 0; column < m_engine.GetLine(m_engine.GetTopLine() + row).Length(); ++column)
        {
            const CellSurface::Cell cell = Painted(row, column);
            marks += cell.character == U' ' ? ' ' : cell.colour == m_engine.GetColours().text ? '.' : char(cell.colour);
        }
        return marks;
    }

    void ExpectMarks(const std::vector<std::pair<std::string, std::string>>& lines)
    {
        std::string text;
        for (const auto& line : lines)
            text += line.first + "\n";
        m_engine.SetText(text);
        for (int row = 0; row < std::ssize(lines); ++row)
            EXPECT_EQ(Marks(row), lines[row].second) << lines[row].first;
    }
};
using CompletionTest = EngineTest;

TEST_F(SyntaxTest, ColoursCpp)
{
    ExpectMarks({
        {"int x; // if", "111 .. cc cc"},
        {"print inté new __far main", "..... .... 222 44444 6666"},
        {"#include a#if #else", "33333333 .... 33333"},
        {R"("a\"/*" '"' do "open)", "sssssss sss 11 sssss"},
        {R"(if "goes on\ )", "11 sssss sss "},
        {R"(if" if /* a)", "sss 11 cc c"},
        {"if */ if /*/ if", "cc cc 11 ccc cc"},
    });
}

TEST_F(SyntaxTest, ColoursSqlByItsServer)
{
    m_engine.SetSyntax({.slashComments = false,
                        .dashComments = true,
                        .backslashEscapes = false,
                        .sql = true,
                        .nestedComments = true,
                        .server = Syntax::ServerCode::Version6});
    ExpectMarks({
        {"DECLARE @a$1 int INT a@b -- if", "1111111 vvvv 222 ... ... cc cc"},
        {"@@dbts Nullif when out nchar", "333333 444444 5555 666 ....."},
        {"/* /* */ if */ 'a", "cc cc cc cc cc ss"},
        {R"(b\' if)", "sss 11"},
    });
}

TEST_F(SyntaxTest, EveryKindOfEditRecoloursTheLinesBelow)
{
    const auto lastLine = [this] {
        m_engine.ScrollTo(199, 0);
        return Marks(0);
    };
    Given(Repeated("int\n", 200));
    m_surface.clipboard = "/*";
    // The steps build on one another, and all of them edit above the line whose colour is read.
    const std::pair<const char*, const char*> steps[] = {
        {"", "111"},
        {"/*", "ccc"},
        {"{Back}", "111"},
        {"{Undo}", "ccc"},
        {"{Left}{Tab}", "111"},
        {"{Home}{Shift+End}{Paste}", "ccc"},
        {"{Home}{F8}{Shift+Down}{Del}", "111"},
    };
    for (const auto& [keys, marks] : steps)
    {
        Press(keys);
        EXPECT_EQ(lastLine(), marks) << keys;
    }
}

TEST_F(SyntaxTest, ReadsItsColoursFromTheSettings)
{
    Profile::Shared().SetText("Colors", "Comment", "1, 2, 3");
    // Two numbers make no colour, so the default blue stays. A full triple has red in the lowest
    // byte.
    Profile::Shared().SetText("Colors", "KeyWord1", "1,2");
    const CSyntaxEditEngine engine(m_surface);
    EXPECT_EQ(engine.GetColour(ColourKind::Comment), 0x030201u);
    EXPECT_EQ(engine.GetColour(ColourKind::KeyWord1), 0xFF0000u);
}

TEST_F(SyntaxTest, BookmarksShowGreenAndStayWithTheirLines)
{
    Given("|int\nb\nc\nd");
    Press("{F2}");
    EXPECT_EQ(m_surface.beeps, 1);
    Press("{Ctrl+F2}{Down}{Down}{Ctrl+F2}{Up}{Enter}{F2}");
    EXPECT_EQ(Shown(), "int\n\nb\n|c\nd");
    Press("{F2}");
    EXPECT_EQ(m_engine.GetCaret().line, 0);
    EXPECT_EQ(Marks(0), "...");
    EXPECT_EQ(Painted(0, 20).background, 0x00FF00u);

    Press("{F8}{Shift+PgDn}x{Esc}{Ctrl+Home}{F2}");
    EXPECT_EQ(m_engine.GetCaret().line, 3);
}

TEST_F(CompletionTest, CyclesThroughTheKeywordsUntilAnythingElseHappens)
{
    m_surface.clipboard = "vi";
    // Undo leaves st selected and the next Esc is spent on that, so a second one is needed to
    // reach static. Matching heeds case, and a complete do moves on to double.
    ExpectCases({
        {"st|", "{Esc}", "static |"},
        {"st|", "{Esc}{Esc}", "struct |"},
        {"st|", "{Esc}{Esc}{Esc}", "static |"},
        {"st|", "{Esc}{Esc}{Undo}", "^st|"},
        {"st|", "{Esc}{Left}{Right}{Esc}", "static |"},
        {"st|", "{Esc}{Paste}{Esc}", "static virtual |"},
        {"st|", "{Esc}{Undo}{Esc}{Esc}", "static |"},
        {"ST|", "{Esc}", "ST|"},
        {"st|;", "{Esc}", "st|;"},
        {"do|", "{Esc}", "double |"},
    });
}

TEST_F(CompletionTest, MarksTheTextModified)
{
    Given("vir|");
    Press("{Esc}");
    EXPECT_TRUE(m_engine.GetModify());
}

TEST_F(CompletionTest, ACandidateBeyondTheLimitLeavesTheOneBefore)
{
    // The word const, its blank and the line end fill all seven characters; the next candidate is
    // refused with one beep.
    m_engine.SetLimitText(7);
    ExpectCases({{"co|", "{Esc}{Esc}", "const |"}});
    EXPECT_EQ(m_surface.beeps, 1);
}

} // namespace
} // namespace pwk
