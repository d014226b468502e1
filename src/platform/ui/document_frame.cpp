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
    const QSize area = mdiArea()->viewport()->size();
    const QSize size(area.width() - 2 * kCascadeStep, area.height() * 3 / 4);
    setGeometry({QPoint(offset, offset), size.boundedTo(area - QSize(offset, offset)).expandedTo(kSmallestFirstSize)});
    show();
    m_view->Activate();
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
