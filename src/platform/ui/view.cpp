#include "platform/ui/view.h"

#include "platform/ui/command_menu.h"
#include "platform/ui/document.h"
#include "platform/ui/document_frame.h"

#include <QAbstractScrollArea>
#include <QMdiArea>

namespace pwk {

View::View(Document& document, QWidget& widget) : m_document(document), m_widget(widget)
{
    m_document.m_views.push_back(this);
}

View::~View()
{
    std::erase(m_document.m_views, this);
}

DocumentFrame* View::GetFrame() const
{
    return dynamic_cast<DocumentFrame*>(m_widget.parentWidget());
}

void View::OnUpdate()
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(&m_widget))
        area->viewport()->update();
    else
        m_widget.update();
}

void View::Activate()
{
    if (DocumentFrame* frame = GetFrame())
    {
        if (frame->isMinimized())
            frame->showNormal();
        frame->mdiArea()->setActiveSubWindow(frame);
        frame->raise();
    }
    m_widget.setFocus();
}

CommandRoute View::GetRoute()
{
    return {{this, &m_document, GetFrame()}};
}

void View::PostCommand(Command id)
{
    QMetaObject::invokeMethod(
        &m_widget, [this, id] { SendCommand(id); }, Qt::QueuedConnection);
}

void View::ShowPopupMenu(Popup popup, const QPoint& screenPosition)
{
    pwk::ShowPopupMenu(GetPopupMenu(popup), GetRoute(), m_widget.window(), screenPosition);
}

} // namespace pwk
