/*
 * Lets a widget take dragged model elements from another window and moves or copies them.
 * AcceptElementDrops installs an event filter that checks each drag event and calls the given
 * function on an allowed drop. AcceptMemberDrops builds on it: its function passes each dropped
 * attribute or operation to the target class, and its readiness test refuses drops while there is
 * no class.
 */
#include "dialogs/lists/element_drop.h"

#include "platform/ui/wait_cursor.h"

#include <QAbstractScrollArea>
#include <QDropEvent>

namespace pwk {

namespace {

// Handles the drag events in place of the widget. It is a child of its target, so Qt deletes it
// with the widget and the reference stays valid.
class DropFilter : public QObject
{
public:
    using Drop = std::function<void(const ElementDrag&, TransferMode)>;

    DropFilter(QWidget& target, ElementDrag::Kind kind, Drop drop, std::function<bool()> isReady)
        : QObject(&target), m_target(target), m_kind(kind), m_drop(std::move(drop)), m_isReady(std::move(isReady))
    {
        target.setAcceptDrops(true);
        target.installEventFilter(this);
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        // Other events, drag-leave among them, go on to the widget untouched.
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
            return false;

        // Qt's enter and move events derive from QDropEvent, so one cast serves all three types.
        auto& drop = static_cast<QDropEvent&>(*event);
        const ElementDrag* drag = ElementDrag::From(drop.mimeData());
        // A drag is refused if it carries no elements of ours, is of another kind, or began in
        // this same window. Readiness is asked at each event, because the target may change during
        // the drag.
        const bool allowed =
            drag && drag->kind == m_kind && drag->sourceWindow != m_target.window() && (!m_isReady || m_isReady());
        const bool copy = drop.modifiers().testFlag(Qt::ControlModifier);
        // The action is set on enter and move as well, so the cursor follows when Ctrl is pressed
        // or released on the way.
        drop.setDropAction(copy ? Qt::CopyAction : Qt::MoveAction);
        drop.setAccepted(allowed);
        if (allowed && type == QEvent::Drop)
            m_drop(*drag, copy ? TransferMode::Copy : TransferMode::Move);
        // Refused events end here too, so the widget's own drop handling never sees them.
        return true;
    }

private:
    QWidget& m_target;
    ElementDrag::Kind m_kind;
    Drop m_drop;
    std::function<bool()> m_isReady;
};

void TransferMembers(const ElementDrag& drag, CMMClass& target, TransferMode mode)
{
    const WaitCursor wait;
    for (CMMBaseClass* member : drag.elements)
    {
        // Elements that are neither attributes nor operations are skipped.
        if (auto* attribute = dynamic_cast<CMMClassAttribut*>(member))
            CopyAttributeToClass(attribute, &target, mode);
        else if (auto* operation = dynamic_cast<CMMClassOperation*>(member))
            CopyOperationToClass(operation, &target, mode);
    }
}

} // namespace

void AcceptElementDrops(QWidget& target, ElementDrag::Kind kind,
                        std::function<void(const ElementDrag&, TransferMode)> drop, std::function<bool()> isReady)
{
    // A scroll area receives its drag events on the viewport, so a filter on the area itself would
    // miss them.
    auto* area = qobject_cast<QAbstractScrollArea*>(&target);
    new DropFilter(area ? *area->viewport() : target, kind, std::move(drop), std::move(isReady));
}

void AcceptMemberDrops(QWidget& target, ElementDrag::Kind kind, std::function<CMMClass*()> getClass)
{
    // The class is fetched again at the drop, so it is the one shown then. It can be dereferenced
    // because the readiness test below has passed in the same event.
    const auto drop = [getClass](const ElementDrag& drag, TransferMode mode) {
        TransferMembers(drag, *getClass(), mode);
    };
    AcceptElementDrops(target, kind, drop, [getClass] { return getClass() != nullptr; });
}

} // namespace pwk
