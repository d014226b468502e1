#include "dialogs/dialog_table.h"

#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/classes/operation_dlg.h"
#include "dialogs/dynamic/event_binding_dlg.h"
#include "dialogs/dynamic/event_dlg.h"
#include "dialogs/dynamic/state_dlg.h"
#include "dialogs/links/class_repository_dlg.h"
#include "dialogs/links/stored_procedure_dlg.h"
#include "dialogs/project/project_dlg.h"
#include "dialogs/project/system_dlg.h"
#include "dialogs/project/system_list_dlg.h"
#include "dialogs/relations/association_dlg.h"
#include "dialogs/relations/constraint_dlg.h"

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
    case DialogKey::Project: return std::make_unique<CProjectDlg>();
    case DialogKey::System: return std::make_unique<CSystemDlg>();
    case DialogKey::SystemList: return std::make_unique<CSystemListDlg>();
    case DialogKey::Association: return std::make_unique<CAssociationDlg>();
    case DialogKey::Constraint: return std::make_unique<CConstraintDlg>();
    case DialogKey::State: return std::make_unique<CStateDlg>();
    case DialogKey::Event: return std::make_unique<CEventDlg>();
    case DialogKey::EventBinding: return std::make_unique<CEventBindingDlg>();
    default: return nullptr;
    }
}

} // namespace pwk
