#pragma once

#include "platform/graph/layout_text.h"
#include "platform/ui/idle_blocker.h"

#include <QLineEdit>

#include <functional>

namespace pwk {

/// The field that lies over a label while its text is typed. Leaving it keeps the text, and Esc drops it.
class LabelEditor : public QLineEdit
{
public:
    LabelEditor(GraphId label, const QString& text, const QFont& font, QPoint centre, QWidget* parent,
                std::function<void()> finish);

    GraphId GetLabel() const { return m_label; }
    /// Hides the field and has it deleted; nothing when the user dropped the text.
    std::optional<std::string> Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void FitText();

    GraphId m_label;
    QPoint m_centre;
    std::function<void()> m_finish;
    std::optional<IdleBlocker> m_blocker{std::in_place};
    bool m_dropped = false;
};

} // namespace pwk
