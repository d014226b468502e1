#include "dialogs/dialog_table.h"

#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/classes/operation_dlg.h"

namespace pwk {

std::unique_ptr<CPwkDlg> MakeDialog(DialogKey key)
{
    switch (key)
    {
    case DialogKey::Attribute: return std::make_unique<CAttributeDlg>();
    case DialogKey::Class: return std::make_unique<CClass>();
    case DialogKey::Code: return std::make_unique<CInline>();
    case DialogKey::Operation: return std::make_unique<COperationDlg>();
    default: return nullptr;
    }
}

} // namespace pwk
