#include "dialogs/dialog_table.h"

#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/classes/operation_dlg.h"
#include "dialogs/links/class_repository_dlg.h"
#include "dialogs/links/stored_procedure_dlg.h"

namespace pwk {

std::unique_ptr<CPwkDlg> MakeDialog(DialogKey key)
{
    switch (key)
    {
    case DialogKey::Attribute: return std::make_unique<CAttributeDlg>();
    case DialogKey::Class: return std::make_unique<CClass>();
    case DialogKey::Code: return std::make_unique<CInline>();
    case DialogKey::Operation: return std::make_unique<COperationDlg>();
    case DialogKey::ProcedureBinding: return std::make_unique<CStoredProcedureDlg>();
    case DialogKey::RepositoryAttributes:
    case DialogKey::RepositoryOperations: return std::make_unique<CDClassSV>();
    default: return nullptr;
    }
}

} // namespace pwk
