#include "platform/ui/document_frame.h"

#include "platform/ui/document.h"
#include "platform/ui/view.h"

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>

namespace pwk {

namespace {

constexpr int kCascadeStep = 26;
constexpr int kCascadeSteps = 6;
constexpr QSize kSmallestFirstSize(320, 200);

QRect FirstPlace(int offset, QSize area)
{
    const QSize size(area.width() - 2 * kCascadeStep, area.height() * 3 / 4);
    return {QPoint(offset, offset), size.boundedTo(area - QSize(offset, offset)).expandedTo(kSmallestFirstSize)};
}

} // namespace

DocumentFrame::DocumentFrame()
{
    // Ctrl+W belongs to the command table.
    for (QAction* action : actions())
    {
        if (action->shortcuts() == QKeySequence::keyBindings(QKeySequence::Close))
            action->setShortcut(Qt::CTRL | Qt::Key_F4);
    }
}

DocumentFrame* DocumentFrame::Around(QWidget* widget)
{
    while (widget && !widget->isWindow() && !dynamic_cast<DocumentFrame*>(widget))
        widget = widget->parentWidget();
    return dynamic_cast<DocumentFrame*>(widget);
}

void DocumentFrame::ShowFirst()
{
    const auto frames = mdiArea()->subWindowList();
    const auto others =
        std::ranges::count_if(frames, [this](auto* frame) { return frame != this && !frame->isMinimized(); });
    const int offset = static_cast<int>(others % kCascadeSteps) * kCascadeStep;
    m_firstPlace = FirstPlace(offset, mdiArea()->viewport()->size());
    setGeometry(m_firstPlace);
    mdiArea()->viewport()->installEventFilter(this);
    show();
    m_view->Activate();
}

// The main window starts small, and enlarging it is meant to give the documents room. A window manager may also make
// it smaller than its stored place once it is shown, and a window that reached beyond the area would hide its middle.
bool DocumentFrame::eventFilter(QObject* receiver, QEvent* event)
{
    if (receiver != parentWidget())
        return QMdiSubWindow::eventFilter(receiver, event);
    if (event->type() == QEvent::Resize && geometry() == m_firstPlace)
    {
        const QRect area({0, 0}, parentWidget()->size());
        const QRect grown = m_firstPlace | FirstPlace(x(), area.size());
        // A minimised main window leaves no area at all.
        const QRect inside = grown & area;
        m_firstPlace = inside.size().expandedTo(kSmallestFirstSize) == inside.size() ? inside : grown;
        setGeometry(m_firstPlace);
    }
    return false;
}

void DocumentFrame::closeEvent(QCloseEvent* event)
{
    event->ignore();
    if (m_view)
        m_view->GetDocument().OnCloseRequest();
}

void DocumentFrame::SetView(View& view)
{
    m_view = &view;
    setWidget(&view.GetWidget());
}

// The frame may be in the midst of its own close event, so it goes later; the view must go now, before its document.
void DocumentFrame::Dismiss()
{
    OnClosing();
    const View* view = std::exchange(m_view, nullptr);
    setParent(nullptr);
    delete view;
    deleteLater();
}

} // namespace pwk
