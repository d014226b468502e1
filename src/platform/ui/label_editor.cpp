/*
 * Edits a label's text in a field centred over it. Esc, Tab and loss of focus report through the
 * finish callback, and Close ends the edit and yields the text. m_blocker doubles as the sign that
 * the edit is still open.
 */
#include "platform/ui/label_editor.h"

#include "platform/ui/qt_text.h"

#include <QKeyEvent>

namespace pwk {

LabelEditor::LabelEditor(GraphId label, const QString& text, const QFont& font, QPoint centre, QWidget* parent,
                         std::function<void()> finish)
    : QLineEdit(text, parent), m_label(label), m_centre(centre), m_finish(std::move(finish))
{
    setFont(font);
    setAlignment(Qt::AlignCenter);
    setAccessibleName("Name");
    connect(this, &QLineEdit::textChanged, this, &LabelEditor::FitText);
    FitText();
    selectAll();
    show();
    setFocus();
}

void LabelEditor::FitText()
{
    // Room for three wide letters beyond the text; centring again makes the field grow evenly to
    // both sides.
    QRect place(0, 0, fontMetrics().horizontalAdvance(text() + "MMM"), sizeHint().height());
    place.moveCenter(m_centre);
    setGeometry(place);
}

std::optional<std::string> LabelEditor::Close()
{
    // Must precede hide(), which takes the focus away: focusOutEvent would otherwise call m_finish
    // again.
    m_blocker.reset();
    hide();
    // Not deleted directly, since Close may run inside one of the field's own event handlers.
    deleteLater();
    return m_dropped ? std::nullopt : std::optional(FromQt(text()));
}

void LabelEditor::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
    {
        // Set before the callback, so that a Close made from there answers nothing.
        m_dropped = true;
        m_finish();
    }
    else
    {
        QLineEdit::keyPressEvent(event);
    }
    // No key goes on to the diagram, where the arrows would move the label.
    event->accept();
}

void LabelEditor::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The field's context menu takes the focus as a popup and does not end the edit.
    if (m_blocker && event->reason() != Qt::PopupFocusReason)
        m_finish();
}

bool LabelEditor::focusNextPrevChild(bool next)
{
    if (!m_blocker)
        return QLineEdit::focusNextPrevChild(next);
    m_finish();
    return true;
}

} // namespace pwk
