/*
 * Checks undo and redo, first with long runs of random keys and then with small cases for the
 * selection, the redo list and the limits. A random run is undone to its start and redone to its
 * end, with the text compared after each redo. The same run is used for unwrapped code and for a
 * narrow wrapped description, where edits also move the soft line ends.
 */
#include "editor/engine_test.h"

#include <random>

namespace pwk {
namespace {

using UndoKind = CEditEngine::UndoKind;

class UndoTest : public EngineTest
{
protected:
    /// Makes random edits, undoes them all, redoes them all, and compares the text at each step.
    void ExpectRandomEditsUndone(unsigned seed)
    {
        static const char* const keys[] = {"a",
                                           "é ",
                                           "-",
                                           "st{Esc}",
                                           "{Back}",
                                           "{Del}",
                                           "{Tab}",
                                           "{Shift+Tab}",
                                           "{Enter}",
                                           "{Cut}",
                                           "{Copy}",
                                           "{Paste}",
                                           "{F8}",
                                           "{Left}",
                                           "{Right}",
                                           "{Up}",
                                           "{Down}",
                                           "{Home}",
                                           "{End}",
                                           "{Ctrl+Left}",
                                           "{Ctrl+Right}",
                                           "{Ctrl+End}",
                                           "{Shift+Up}",
                                           "{Shift+Down}",
                                           "{Shift+Left}",
                                           "{Shift+Right}",
                                           "{Shift+End}",
                                           "{Shift+PgDn}",
                                           "{Undo}",
                                           "{Redo}",
                                           "{Ctrl+F2}",
                                           "{F2}"};
        const std::string start = seed % 4 == 0 ? "" : "\tif (a) /* b\n\n  c */ \"d\"\tword and more words\nlast";
        // The standard fixes the output of this generator, and the plain remainder below adds
        // nothing that varies by library, so a seed gives the same keys everywhere.
        std::mt19937 random(seed);
        Given(start);
        m_surface.clipboard = "x\ny z";
        std::string pressed;
        // The bound on length stops repeated copying and pasting from making the text ever longer.
        for (int i = 0; i < 60 && m_engine.GetTextLength() < 5000; ++i)
        {
            const char* key = keys[random() % std::size(keys)];
            pressed += key;
            Press(key);
            // Painting between the keys brings in whatever the engine works out while drawing, so
            // that later edits meet that state too.
            m_engine.Paint();
        }
        SCOPED_TRACE(pressed);

        std::vector<std::string> texts;
        // Stores the text before each undo, so the list ends with the oldest edit. After the edits
        // A to B to C it holds C, B, and the redo loop takes B first and then C.
        for (; m_engine.CanUndo() != UndoKind::None; m_engine.Undo())
            texts.push_back(Text());
        ASSERT_EQ(Text(), start);
        for (; !texts.empty(); texts.pop_back())
        {
            m_engine.Redo();
            ASSERT_EQ(Text(), texts.back());
        }
    }
};

TEST_F(UndoTest, RandomEditsOfCodeAreUndoneAndRedone)
{
    // A failed ASSERT leaves just the helper, so the loop has to ask for failures itself to stop
    // at the first bad seed.
    for (unsigned seed = 0; seed < 200 && !HasFailure(); ++seed)
        ExpectRandomEditsUndone(seed);
}

TEST_F(UndoTest, RandomEditsOfADescriptionAreUndoneAndRedone)
{
    WrapAt(9);
    for (unsigned seed = 0; seed < 200 && !HasFailure(); ++seed)
        ExpectRandomEditsUndone(seed);
}

TEST_F(UndoTest, SelectsWhatItPutsBack)
{
    m_surface.clipboard = "new\r\n";
    // Undo selects the text it brings back, and redo selects what was pasted, while a redone
    // deletion leaves a bare caret. Each typed letter is a step of its own, and typing after an
    // undo drops what could be redone.
    ExpectCases({
        {"", "abc{Undo}", "ab|"},
        {"ab|", "{Back}{Undo}", "a^b|"},
        {"ab|", "{Back}{Undo}{Redo}", "a|"},
        {"  a|\nb", "{Del}{Undo}", "  a^\n|b"},
        {"a ^old| b", "{Paste}{Undo}", "a ^old| b"},
        {"a ^old| b", "{Paste}{Undo}{Redo}", "a ^new\n| b"},
        {"a^\nb|\nc", "{Tab}{Undo}", "^a\nb\n|c"},
        {"", "ab{Undo}c{Redo}", "ac|"},
    });
}

TEST_F(UndoTest, EveryEditStepEmptiesTheRedoListEvenWhenItChangesNothing)
{
    m_engine.SetLimitText(4);
    // abc and its line end fill the limit of 4, so x, Tab and Enter are refused, and Back at the
    // start and Del at the end find nothing to remove. They still empty the redo list; moving the
    // caret alone keeps it.
    const std::pair<const char*, UndoKind> cases[] = {
        {"{Home}", UndoKind::Backspace}, {"{Home}{Back}", UndoKind::None}, {"{End}{Del}", UndoKind::None},
        {"{End}x", UndoKind::None},      {"{End}{Tab}", UndoKind::None},   {"{End}{Enter}", UndoKind::None},
    };
    for (const auto& [keys, redo] : cases)
    {
        Given("abc|");
        Press("{Back}{Undo}");
        Press(keys);
        EXPECT_EQ(Text(), "abc") << keys;
        EXPECT_EQ(m_engine.CanRedo(), redo) << keys;
    }
}

TEST_F(UndoTest, KeepsTheLastHundredSteps)
{
    Press(Repeated("a", 101) + Repeated("{Undo}", 101));
    // The 101st undo finds nothing left, so the first letter stays.
    EXPECT_EQ(Text(), "a");
}

TEST_F(UndoTest, RestoresWhatTypingWouldRefuse)
{
    m_engine.SetLimitText(3);
    // The text is already over the limit of 3, and a control character is nothing one could type;
    // undo puts both back without checking.
    ExpectCases({{"abcd|e", "{Back}{Del}{Undo}{Undo}", "abc^d|e"}, {"a\x01|", "{Back}{Undo}", "a^\x01|"}});
    EXPECT_EQ(m_surface.beeps, 0);
}

} // namespace
} // namespace pwk
