/*
 * Answers the document that is already open for a path instead of opening it a second time, and
 * passes the end of a document on to the notice given at construction.
 */
#include "shell/frames/sv_template.h"

#include "platform/base/string_tool.h"
#include "platform/ui/document.h"

namespace pwk {

CSvTemplate::CSvTemplate(WindowKind kind, QMdiArea& area, Factories factories, Notice onDestroyed)
    : DocumentTemplate(kind, area, std::move(factories)), m_onDestroyed(std::move(onDestroyed))
{}

Document* CSvTemplate::OpenDocumentFile(const std::string& path)
{
    for (Document* document : GetDocuments())
    {
        // Both sides are trimmed, so that stray blanks around a path do not hide a match.
        if (CStringTool::Trim(document->GetPathName()) == CStringTool::Trim(path))
            return document;
    }
    return DocumentTemplate::OpenDocumentFile(path);
}

} // namespace pwk
