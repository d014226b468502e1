#include "dialogs/dialog_manager.h"

#include "codegen/output_phase.h"
#include "editor/ui/editor_doc.h"
#include "editor/ui/editor_view.h"
#include "model/project.h"
#include "model/static/class.h"
#include "platform/ui/document_template.h"
#include "platform/ui/wait_cursor.h"
#include "workbench/workbench.h"

namespace pwk {
namespace {

std::vector<Document*> GetEditorDocuments()
{
    return GetWorkbench().GetEditorTemplate().GetDocuments();
}

Document* FindEditorDocument(const std::string& path)
{
    const std::vector<Document*> documents = GetEditorDocuments();
    const auto found = std::ranges::find(documents, path, &Document::GetPathName);
    return found == documents.end() ? nullptr : *found;
}

std::string GetGeneratedPath(const CMMClass& generated, ClassFile which)
{
    const auto pathOf = [which](const auto& owner) {
        return which == ClassFile::Header ? owner.GetHeaderFilePath() : owner.GetSourceFilePath();
    };
    const CMMOMT& project = *generated.GetProject();
    switch (project.GetGenerateFile())
    {
    case CMMOMT::FileGenerationMode::OneFile: return ResolvePath(project, pathOf(project));
    case CMMOMT::FileGenerationMode::SeparateFiles: return ResolvePath(project, pathOf(generated));
    default: return {};
    }
}

} // namespace

int CDialogManager::CountEditorDocuments() const
{
    return int(GetEditorDocuments().size());
}

Document* CDialogManager::OpenFileInEditor(const std::string& path)
{
    const CMMOMT* project = GetWorkbench().GetCurrentProject();
    if (!project || path.empty())
        return nullptr;
    const std::string fullPath = ResolvePath(*project, path);
    Document* open = FindEditorDocument(fullPath);
    if (!open)
        return GetWorkbench().GetEditorTemplate().OpenDocumentFile(fullPath);
    open->GetFirstView()->Activate();
    return open;
}

void CDialogManager::EditGeneratedFiles()
{
    CMMOMT* project = GetWorkbench().GetCurrentProject();
    if (!project)
        return;
    // Activating a file that is open already may make another project current.
    for (const auto* paths : {&project->GetHeaderFileList(), &project->GetSourceFileList()})
    {
        for (const std::string& path : *paths)
            OpenFileInEditor(ResolvePath(*project, path));
    }
}

void CDialogManager::ReloadEditorDocuments()
{
    const WaitCursor wait;
    for (Document* document : GetEditorDocuments())
        document->OnOpenDocument(document->GetPathName());
}

void CDialogManager::CloseEditorDocuments(const CMMOMT* project)
{
    for (Document* document : GetEditorDocuments())
    {
        if (!project || static_cast<CEditorDoc*>(document)->GetProject() == project)
            document->OnCloseDocument();
    }
}

void CDialogManager::ShowClassInFile(const CMMClass* shown, ClassFile which)
{
    if (Document* document = shown ? OpenFileInEditor(GetGeneratedPath(*shown, which)) : nullptr)
        static_cast<CEditorDoc*>(document)->GetView().ShowMarker("// ++class: " + shown->GetName());
}

} // namespace pwk
