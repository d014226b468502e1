#include "platform/ui/document_template.h"

#include "platform/ui/document.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/view.h"

#include <QMdiArea>

#include <algorithm>

namespace pwk {

DocumentTemplate::DocumentTemplate(WindowKind kind, QMdiArea& area, Factories factories)
    : m_kind(kind), m_area(area), m_factories(std::move(factories))
{}

DocumentTemplate::~DocumentTemplate()
{
    CloseAllDocuments();
}

std::vector<Document*> DocumentTemplate::GetDocuments() const
{
    std::vector<Document*> documents;
    for (const auto& document : m_documents)
        documents.push_back(document.get());
    return documents;
}

Document* DocumentTemplate::NewDocument()
{
    return Create([](Document& document) { return document.OnNewDocument(); });
}

Document* DocumentTemplate::OpenDocumentFile(const std::string& path)
{
    return Create([&path](Document& document) {
        document.SetPathName(path);
        return document.OnOpenDocument(path);
    });
}

void DocumentTemplate::OpenAnotherView(Document& document)
{
    ShowInFrame(m_factories.view(document));
}

void DocumentTemplate::CloseAllDocuments()
{
    while (!m_documents.empty())
        Destroy(*m_documents.back());
}

// The document joins the list only when it is bound, so no walk meets one that is still asking for its contents.
Document* DocumentTemplate::Create(const std::function<bool(Document&)>& bind)
{
    auto document = m_factories.document();
    document->m_template = this;
    auto view = m_factories.view(*document);
    if (!bind(*document))
        return nullptr;

    Document* created = m_documents.emplace_back(std::move(document)).get();
    ShowInFrame(std::move(view));
    return created;
}

void DocumentTemplate::ShowInFrame(std::unique_ptr<View> ownedView)
{
    // From here on the area owns the frame, and the frame the view.
    auto* frame = m_factories.frame ? m_factories.frame().release() : new DocumentFrame;
    View& view = *ownedView.release();
    frame->SetView(view);
    view.GetDocument().UpdateFrameTitles();
    m_area.addSubWindow(frame);
    frame->ShowFirst();
    view.OnInitialUpdate();
}

void DocumentTemplate::Destroy(Document& document)
{
    const auto found = std::ranges::find(m_documents, &document, &std::unique_ptr<Document>::get);
    if (found == m_documents.end())
        return;
    // Leaves the list first: removing its windows activates another, and nothing may find a half-closed document.
    const auto closing = std::move(*found);
    m_documents.erase(found);
    while (const View* view = closing->GetFirstView())
        view->GetFrame()->Dismiss();
}

} // namespace pwk
