#pragma once

#include "platform/ui/document_template.h"

namespace pwk {

/// The program's document template: it opens no file twice, and tells when a document is gone.
class CSvTemplate : public DocumentTemplate
{
public:
    using Notice = std::function<void(const Document*)>;

    CSvTemplate(WindowKind kind, QMdiArea& area, Factories factories, Notice onDestroyed);

    Document* OpenDocumentFile(const std::string& path) override;

private:
    void OnDocumentDestroyed(const Document* document) override { m_onDestroyed(document); }

    Notice m_onDestroyed;
};

} // namespace pwk
