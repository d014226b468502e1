/*
 * Times the editor near its limits: loading code with the greatest number of lines, and typing
 * into an almost full field. Both benchmarks first show the widget at a fixed size. Events are
 * processed inside the timed loops, so the repainting counts too.
 */
#include "editor/ui/editor_ex.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

namespace pwk {
namespace {

// Ends with a line break, so that n repetitions give n lines of code.
constexpr std::string_view kCodeLine = "\tif (m_count > 0) return Find(\"name\", static_cast<int>(size)); // why\n";
constexpr std::string_view kProse = "The order lists what a customer has asked for, line by line. ";

std::string Repeated(std::string_view piece, std::size_t count)
{
    std::string text;
    for (std::size_t i = 0; i < count; ++i)
        text += piece;
    return text;
}

void Show(CEditor& editor)
{
    editor.resize(1000, 800);
    editor.show();
    QApplication::processEvents();
}

void LoadLongestFile(benchmark::State& state)
{
    const std::string text = Repeated(kCodeLine, CEditEngine::kMaxLines);
    CEditor editor(CEditor::Content::Code);
    Show(editor);
    for (auto _ : state)
    {
        editor.SetText(text);
        QApplication::processEvents();
    }
}
BENCHMARK(LoadLongestFile)->Unit(benchmark::kMillisecond);

// The prose is one paragraph, so each key wraps all of it anew.
void KeyAndRepaint(benchmark::State& state, CEditor::Content content, std::string_view piece)
{
    CEditorEx field(content);
    Show(field);
    // The division rounds down and two characters are held back, so the typed X still fits below
    // the limit.
    field.SetText(Repeated(piece, (CEditorEx::kTextLimit - 2) / piece.size()));
    // The caret goes to the middle, so about half of the text lies behind each edit.
    field.GetEngine().SetSelOffsets({CEditorEx::kTextLimit / 2, CEditorEx::kTextLimit / 2});
    bool erase = false;
    for (auto _ : state)
    {
        // The first key types an X and the next one erases it, so the text never grows by more
        // than one character.
        QTest::keyClick(&field, std::exchange(erase, !erase) ? Qt::Key_Backspace : Qt::Key_X);
        QApplication::processEvents();
    }
    if (field.GetEngine().CanUndo() == CEditEngine::UndoKind::None)
        state.SkipWithError("The keys changed nothing");
}
BENCHMARK_CAPTURE(KeyAndRepaint, Code, CEditor::Content::Code, kCodeLine)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(KeyAndRepaint, Description, CEditor::Content::Description, kProse)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
