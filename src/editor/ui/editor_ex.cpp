/*
 * Adapts the general editor to a dialog field with a text limit, the usual clipboard and undo
 * keys, and completion on Ctrl+Space. Its key lookup runs before the base class's and falls
 * through to it for other keys.
 */
#include "editor/ui/editor_ex.h"

#include <QKeyEvent>
#include <QScrollBar>

namespace pwk {
namespace {

constexpr struct
{
    Qt::KeyboardModifier modifier;
    Qt::Key key;
    void (CEditEngine::*command)();
} kCommands[] = {
    {Qt::ControlModifier, Qt::Key_Z, &CEditEngine::Undo},      {Qt::AltModifier, Qt::Key_Backspace, &CEditEngine::Undo},
    {Qt::ControlModifier, Qt::Key_Y, &CEditEngine::Redo},      {Qt::ControlModifier, Qt::Key_C, &CEditEngine::Copy},
    {Qt::ControlModifier, Qt::Key_Insert, &CEditEngine::Copy}, {Qt::ControlModifier, Qt::Key_V, &CEditEngine::Paste},
    {Qt::ShiftModifier, Qt::Key_Insert, &CEditEngine::Paste},  {Qt::ControlModifier, Qt::Key_X, &CEditEngine::Cut},
    {Qt::ShiftModifier, Qt::Key_Delete, &CEditEngine::Cut},
};

} // namespace

CEditorEx::CEditorEx(Content content, QWidget* parent) : CEditor(content, parent)
{
    SetLimitText(kTextLimit);
    GetEngine().SetNoAltBox(true);
}

void CEditorEx::SetCompletionSource(CompletionSource source)
{
    GetEngine().SetCompletionSource(std::move(source));
    GetEngine().SetCompletionCase(CSyntaxEditEngine::CompletionCase::AsListed);
}

CEditor::Action CEditorEx::GetKeyAction(const QKeyEvent& event)
{
    // Without this, Insert or Delete on the keypad would carry an extra modifier and match no
    // entry of kCommands.
    const QKeyCombination pressed(event.modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(event.key()));
    // An empty action leaves the key unaccepted, so the dialog gets it. The engine's own Escape
    // command moves to Ctrl+Space below.
    if (pressed.key() == Qt::Key_Escape)
        return {};
    if (pressed == QKeyCombination(Qt::ControlModifier, Qt::Key_Space))
        return [this] { GetEngine().OnKeyDown(EditKey::Escape); };
    for (const auto& entry : kCommands)
    {
        if (pressed != QKeyCombination(entry.modifier, entry.key))
            continue;
        return [this, command = entry.command] {
            // An open completion ends first, so that the command acts on the text without it.
            GetEngine().CancelCompletion();
            (GetEngine().*command)();
        };
    }
    return CEditor::GetKeyAction(event);
}

QSize CEditorEx::SizeFor(int width, int lines) const
{
    // Only a bar that is always shown takes up height; one that comes and goes is not allowed for.
    const bool hasBar = horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn;
    const int bar = hasBar ? horizontalScrollBar()->sizeHint().height() : 0;
    return {width, lines * fontMetrics().lineSpacing() + 2 * (frameWidth() + kInset) + bar};
}

} // namespace pwk
