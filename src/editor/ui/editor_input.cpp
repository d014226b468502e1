// The keyboard, the input method and the mouse of the editor's window.

#include "editor/ui/editor.h"

#include <QKeyEvent>

namespace pwk {
namespace {

constexpr int kAutoScrollMs = 50;

// Backtab maps to Tab as well, because Qt reports Shift+Tab under that name; the shift itself
// travels in the modifiers.
std::optional<EditKey> ToEditKey(int key)
{
    switch (key)
    {
    case Qt::Key_Backspace: return EditKey::Backspace;
    case Qt::Key_Delete: return EditKey::Delete;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return EditKey::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return EditKey::Enter;
    case Qt::Key_Escape: return EditKey::Escape;
    case Qt::Key_PageUp: return EditKey::PageUp;
    case Qt::Key_PageDown: return EditKey::PageDown;
    case Qt::Key_End: return EditKey::End;
    case Qt::Key_Home: return EditKey::Home;
    case Qt::Key_Left: return EditKey::Left;
    case Qt::Key_Right: return EditKey::Right;
    case Qt::Key_Up: return EditKey::Up;
    case Qt::Key_Down: return EditKey::Down;
    case Qt::Key_F2: return EditKey::F2;
    case Qt::Key_F8: return EditKey::F8;
    default: return std::nullopt;
    }
}

EditModifiers ModifiersOf(const QInputEvent& event)
{
    const Qt::KeyboardModifiers held = event.modifiers();
    return {held.testFlag(Qt::ShiftModifier), held.testFlag(Qt::ControlModifier), held.testFlag(Qt::AltModifier)};
}

// Engine points start at the corner of the text, not of the viewport: with the text rectangle at
// (3, 3), a click at (10, 8) becomes (7, 5).
EditPoint PointIn(const QRect& textRect, const QMouseEvent& event)
{
    return {event.position().x() - textRect.left(), event.position().y() - textRect.top()};
}

} // namespace

// Only decides and has no effect of its own, since each key may be asked about twice: once in
// event() and again in keyPressEvent. The returned action does the work.
CEditor::Action CEditor::GetKeyAction(const QKeyEvent& event)
{
    const EditModifiers modifiers = ModifiersOf(event);
    if (const std::optional<EditKey> key = ToEditKey(event.key()))
    {
        // Shift+Delete is Cut, and Ctrl+Tab goes to the next window.
        if (modifiers.alt || (key == EditKey::Delete && modifiers.shift) || (key == EditKey::Tab && modifiers.control))
            return {};
        return [=, this] { m_engine.OnKeyDown(*key, modifiers); };
    }

    // Some keyboards report AltGr as Ctrl with Alt.
    const QString text = event.text();
    // Ctrl alone or Alt alone is a shortcut and is refused. Both together pass as AltGr, and
    // neither is plain typing.
    if (text.isEmpty() || text.front().category() == QChar::Other_Control || modifiers.control != modifiers.alt)
        return {};
    return [=, this] { TypeText(text); };
}

void CEditor::TypeText(const QString& text)
{
    for (const char32_t character : text.toStdU32String())
        m_engine.OnChar(character);
}

// Clears the engine's modified flag first, so that a flag found set afterwards can only come from
// this action. An action that changes nothing gets the earlier flag back.
void CEditor::RunEdit(const Action& action)
{
    const bool wasModified = m_engine.GetModify();
    m_engine.SetModify(false);
    action();
    // Edits that come before the event loop gets round to the queued call share one signal: three
    // quick keys give one Changed.
    if (!m_engine.GetModify())
        m_engine.SetModify(wasModified);
    else if (!std::exchange(m_changePending, true))
        QMetaObject::invokeMethod(this, &CEditor::SignalChange, Qt::QueuedConnection);
}

// Reached from the queue or directly from event(). Whichever comes first clears the flag and
// signals; the later call then does nothing.
void CEditor::SignalChange()
{
    if (std::exchange(m_changePending, false))
        emit Changed();
}

// Accepting a ShortcutOverride makes Qt deliver the key as a key press instead of trying it as a
// shortcut. A key with no action here stays free for the window.
bool CEditor::event(QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride)
        return QAbstractScrollArea::event(event);

    // Keys can come faster than queued signals, and one that closes or stores the dialog must find it modified.
    event->setAccepted(static_cast<bool>(GetKeyAction(static_cast<QKeyEvent&>(*event))));
    if (!event->isAccepted())
        SignalChange();
    return true;
}

void CEditor::keyPressEvent(QKeyEvent* event)
{
    if (const Action action = GetKeyAction(*event))
        RunEdit(action);
    else
        event->ignore();
}

void CEditor::inputMethodEvent(QInputMethodEvent* event)
{
    // Committed text goes in before the new composition is stored, and through RunEdit, so it
    // counts as an edit just as typed keys do. An empty commit string changes nothing.
    RunEdit([&] { TypeText(event->commitString()); });
    m_composition = event->preeditString().toStdU32String();
    viewport()->update();
}

QVariant CEditor::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // The caret is known in viewport coordinates, while Qt asks for those of the whole widget.
    if (query == Qt::ImCursorRectangle)
        return GetCaretRect().translated(viewport()->pos());
    return QAbstractScrollArea::inputMethodQuery(query);
}

void CEditor::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_dragPoint = PointIn(GetTextRect(), *event);
    m_engine.OnLButtonDown(m_dragPoint, ModifiersOf(*event));
}

void CEditor::mouseMoveEvent(QMouseEvent* event)
{
    // A move without the left button also ends the drag, in case the release never arrived here.
    if (!event->buttons().testFlag(Qt::LeftButton) || !m_engine.IsDragging())
        return EndDrag();
    m_dragPoint = PointIn(GetTextRect(), *event);
    m_engine.OnMouseMove(m_dragPoint);
    // Restarting a running timer with each move would keep putting off its tick. The tick reuses
    // m_dragPoint, so scrolling goes on while the mouse is held still.
    if (!m_dragTimer.isActive())
        m_dragTimer.start(kAutoScrollMs, this);
}

void CEditor::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        EndDrag();
}

void CEditor::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_engine.OnLButtonDblClk(PointIn(GetTextRect(), *event));
}

void CEditor::EndDrag()
{
    m_dragTimer.stop();
    m_engine.OnLButtonUp();
}

void CEditor::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    Invalidate();
}

void CEditor::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    EndDrag();
    // An unfinished composition is dropped, not inserted, when the focus leaves.
    m_composition.clear();
    Invalidate();
}

void CEditor::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == m_dragTimer.timerId())
        m_engine.OnAutoScroll(m_dragPoint);
    else if (event->timerId() == m_blinkTimer.timerId())
    {
        // Only the caret's rectangle is repainted for a blink.
        m_caretLit = !m_caretLit;
        viewport()->update(GetCaretRect());
    }
    else
        QAbstractScrollArea::timerEvent(event);
}

} // namespace pwk
