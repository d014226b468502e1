#include "platform/ui/document.h"

#include "platform/base/path.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/document_template.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/view.h"

namespace pwk {

Document::~Document()
{
    if (m_template)
        m_template->OnDocumentDestroyed(this);
}

void Document::OnCloseDocument()
{
    if (m_template)
        m_template->Destroy(*this);
}

void Document::SetTitle(const std::string& title)
{
    m_title = title;
    UpdateFrameTitles();
}

void Document::SetPathName(const std::string& path)
{
    m_path = path;
    SetTitle(FileNameOf(path));
}

void Document::UpdateAllViews()
{
    for (View* view : m_views)
        view->OnUpdate();
}

void Document::RepaintAllViews()
{
    for (View* view : m_views)
        view->View::OnUpdate();
}

void Document::UpdateFrameTitles()
{
    int number = 0;
    for (const View* view : m_views)
    {
        const std::string suffix = m_views.size() > 1 ? ":" + std::to_string(++number) : "";
        if (DocumentFrame* frame = view->GetFrame())
            frame->setWindowTitle(ToQt(m_title + suffix));
    }
}

} // namespace pwk
