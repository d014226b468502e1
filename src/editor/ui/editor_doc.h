#pragma once

#include "model/handle.h"
#include "platform/ui/document.h"

namespace pwk {

class CEditorView;

/// A text file. The text itself lives in the engine of its one view.
class CEditorDoc : public Document
{
public:
    CEditorDoc();

    /// The project that was current when the file was opened; null once that is closed.
    CMMOMT* GetProject() const { return m_project.GetProject(); }
    CEditorView& GetView() const;

    /// Also reloads, with the selection at the same offsets. A failure is reported, and leaves the text as it was.
    bool OnOpenDocument(const std::string& path) override;

private:
    ElementHandle m_project;
};

} // namespace pwk
