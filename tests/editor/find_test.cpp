/*
 * Checks searching in both directions, with and without case, and replacing all matches as one
 * undo step. Cases are marked strings that show the selection before and after.
 */
#include "editor/engine_test.h"

namespace pwk {
namespace {

using FindTest = EngineTest;

TEST_F(FindTest, SelectsTheNextMatchAndNeverWrapsRound)
{
    const struct
    {
        const char* before;
        const char* text;
        bool forward;
        bool matchCase;
        const char* after;
    } cases[] = {
        {"|x AB ab", "ab", true, false, "x ^AB| ab"},
        {"|x AB ab", "ab", true, true, "x AB ^ab|"},
        {"^ab|\nab", "ab", true, true, "ab\n^ab|"},
        {"ab ^ab| c", "ab", true, true, "ab ab| c"},
        {"ab ab\n^ab|", "ab", false, true, "ab ^ab|\nab"},
        {"c ^ab| ab", "ab", false, true, "c |ab ab"},
        {"ab\n|", "ab", false, true, "^ab|\n"},
        {"|a\nb", "a\nb", true, true, "|a\nb"},
        {"|l'ÉTÉ", "été", true, false, "l'^ÉTÉ|"},
    };
    for (const auto& each : cases)
    {
        Given(each.before);
        const bool found = m_engine.FindText(each.text, each.forward, each.matchCase);
        EXPECT_EQ(Shown(), each.after) << each.before;
        // A failed search must drop the selection. In "ab ^ab| c" the forward search starts behind
        // the selected match, finds nothing and leaves only the caret at its end.
        EXPECT_EQ(found, m_engine.HasSelection()) << each.before;
    }
}

TEST_F(FindTest, ReplaceAllIsOneStepAndPassesWhatItInserted)
{
    Given("a ^a| A\na");
    // Replacing starts at the selection, so the first "a" stays, and the capital stays because
    // case counts. Inserted text is not searched again, or "aa" would grow without end.
    m_engine.ReplaceAll("a", "aa", true);
    EXPECT_EQ(Text(), "a aa A\naa");
    m_engine.Undo();
    EXPECT_EQ(Text(), "a a A\na");
}

} // namespace
} // namespace pwk
