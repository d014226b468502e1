#include "platform/ui/window_input.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

namespace pwk {

namespace {

constexpr const char* kInputRefused = "inputRefused";

bool IsUserRequest(const QEvent& event)
{
    switch (event.type())
    {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::KeyPress:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::Drop: return true;
    case QEvent::Close: return event.spontaneous();
    default: return false;
    }
}

class InputGuard : public QObject
{
public:
    InputGuard() : QObject(qApp) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        if (!IsUserRequest(*event))
            return false;
        // A shortcut goes to a QShortcut or a QAction, whose parent is the widget.
        const auto* widget = qobject_cast<QWidget*>(
            event->type() == QEvent::Shortcut && !receiver->isWidgetType() ? receiver->parent() : receiver);
        if (!widget || IsWindowInputEnabled(*widget->window()))
            return false;
        event->ignore();
        return true;
    }
};

} // namespace

void EnableWindowInput(QWidget& window, bool enable)
{
    static QPointer<InputGuard> guard;
    if (!guard)
        guard = new InputGuard;
    window.setProperty(kInputRefused, !enable);
}

bool IsWindowInputEnabled(const QWidget& window)
{
    return !window.property(kInputRefused).toBool();
}

} // namespace pwk
