#include "dialogs/dialog_manager.h"

#include "platform/ui/document_template.h"
#include "workbench/workbench.h"

namespace pwk {

int CDialogManager::CountEditorDocuments() const
{
    return int(GetWorkbench().GetEditorTemplate().GetDocuments().size());
}

Document* CDialogManager::OpenFileInEditor(const std::string&)
{
    return nullptr;
}

void CDialogManager::EditGeneratedFiles() {}

void CDialogManager::ReloadEditorDocuments() {}

void CDialogManager::CloseEditorDocuments(const CMMOMT*) {}

void CDialogManager::ShowClassInFile(const CMMClass*, ClassFile) {}

} // namespace pwk
