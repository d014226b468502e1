#pragma once

#include "resources/menus.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QMdiArea;

namespace pwk {

class Document;
class DocumentFrame;
class View;

/// Makes and owns the documents of one kind of window.
class DocumentTemplate
{
public:
    struct Factories
    {
        std::function<std::unique_ptr<Document>()> document;
        std::function<std::unique_ptr<View>(Document&)> view;
        std::function<std::unique_ptr<DocumentFrame>()> frame{}; ///< empty: a plain frame
    };

    DocumentTemplate(WindowKind kind, QMdiArea& area, Factories factories);
    virtual ~DocumentTemplate();

    WindowKind GetKind() const { return m_kind; }
    /// Oldest first. A copy, so a walk may close the document it is at.
    std::vector<Document*> GetDocuments() const;

    /// Both answer null when the document refuses.
    Document* NewDocument();
    virtual Document* OpenDocumentFile(const std::string& path);
    void OpenAnotherView(Document& document);
    void CloseAllDocuments();

protected:
    /// The pointer is good for comparing only.
    virtual void OnDocumentDestroyed(const Document* /*document*/) {}

private:
    friend class Document;

    Document* Create(const std::function<bool(Document&)>& bind);
    void ShowInFrame(std::unique_ptr<View> view);
    void Destroy(Document& document);

    WindowKind m_kind;
    QMdiArea& m_area;
    Factories m_factories;
    std::vector<std::unique_ptr<Document>> m_documents;
};

} // namespace pwk
