/*
 * Lists the operations of a class, joined by those of its direct or of all its ancestors when
 * m_scope asks for them, and acts on the chosen ones. Fill gathers the classes and adds a row for
 * each operation that passes the filters, with its text from GetEntryText. The commands cast the
 * rows' objects back to CMMClassOperation without a check, so Fill must add nothing else. The two
 * filter options change m_scope, which Fill and GetEntryText read.
 */
#include "dialogs/lists/member_list.h"

#include "dialogs/classes/code_dlg.h"
#include "dialogs/dialog_manager.h"
#include "model/static/class.h"
#include "platform/ui/wait_cursor.h"

#include <QMenu>
#include <fmt/core.h>

namespace pwk {

CMMGOperationList::CMMGOperationList()
    : CMMGMemberList({DialogKey::Operation, DialogKey::RepositoryOperations, ElementDrag::Kind::Operations})
{}

void CMMGOperationList::Fill(const CMMClass& owner)
{
    std::vector<const CMMClass*> classes = {&owner};
    if (m_scope != Scope::OwnClass)
    {
        const auto ancestors =
            m_scope == Scope::AllSuperClasses ? owner.CollectAllAncestors() : owner.CollectDirectAncestors();
        classes.insert(classes.end(), ancestors.begin(), ancestors.end());
    }
    for (const CMMClass* listed : classes)
    {
        for (const CMMClassOperation* operation : listed->GetOperationList())
        {
            // The access filter has to pass in both cases; a self-generated operation needs
            // ShowsSelfGenerated as well.
            if (IsShown(operation->GetAccess()) && (ShowsSelfGenerated() || operation->IsNotSelfGenerated()))
                AddItem({.text = GetEntryText(*operation),
                         .object = operation,
                         .sortText = GetSortText(*operation, operation->GetAccess(), operation->GetReturnType())});
        }
    }
}

std::string CMMGOperationList::GetEntryText(const CMMClassOperation& operation) const
{
    const std::string& name = operation.GetName();
    // Two tabs leave an empty cell between the name and the procedure when the row is cut into
    // columns. An operation without a link shows its name alone.
    if (IsInLinkDialog())
        return operation.IsLinked() ? name + "\t\t" + operation.GetProcedureName() : name;

    // The class name is added once rows of several classes can mix. A static Open of class Base
    // that returns int reads, after its access sign, "$Base::Open ", then the signature, then " :
    // int".
    const std::string owner = m_scope == Scope::OwnClass ? "" : operation.GetClass()->GetName() + "::";
    return fmt::format("{}{}{}{}{} {} : {}{}", GetAccessSign(operation.GetAccess()), operation.IsStatic() ? "$" : "",
                       operation.IsFriend() ? "%" : "", owner, name, operation.GetDeclarationSignature(),
                       operation.GetReturnType(), operation.IsConst() ? " const" : "");
}

CMMBaseClass* CMMGOperationList::NewMember(CMMClass& owner)
{
    return owner.NewOperation();
}

CMMBaseClass* CMMGOperationList::Duplicate(CMMBaseClass& member)
{
    return static_cast<CMMClassOperation&>(member).Duplicate();
}

CMMClass* CMMGOperationList::GetClassOf(const CMMBaseClass& member) const
{
    return static_cast<const CMMClassOperation&>(member).GetClass();
}

void CMMGOperationList::OnRemove()
{
    const WaitCursor wait;
    // An ancestor's operation may be selected too, so each one is deleted through its own class
    // and not through the class being listed.
    for (CMMClassOperation* operation : GetSelected<CMMClassOperation>())
        operation->GetClass()->DeleteOperation(operation);
}

void CMMGOperationList::OnShow()
{
    if (IsShiftHeld())
        OnShowCode();
    else
        CMMGMemberList::OnShow();
}

void CMMGOperationList::OnShowCode()
{
    GetDialogManager().OpenDialogs(DialogKey::Code, GetSelected(), [](CMMBaseClass& operation) {
        return CInline::GetPageFor(static_cast<CMMClassOperation&>(operation).IsInline());
    });
}

void CMMGOperationList::LinkToProcedure(const CCtrlObItem& procedure)
{
    const WaitCursor wait;
    // Only the current row is linked, whatever else is selected. Without a current row, or with no
    // object in it, nothing happens.
    if (const CCtrlObItem* current = GetCurrentItem(); current && current->object)
        static_cast<CMMClassOperation*>(current->object.Get())->LinkToStoredProcedure(procedure.number);
}

void CMMGOperationList::UnlinkSelected(bool all)
{
    for (CMMClassOperation* operation : GetSelected<CMMClassOperation>(all))
        operation->Unlink();
}

void CMMGOperationList::AddOwnCommand(QMenu& menu)
{
    AddCommand(
        menu, "Show code", [this] { OnShowCode(); }, HasSelection());
}

void CMMGOperationList::AddOwnFilters(QMenu& menu)
{
    const auto addScope = [&](const char* text, Scope scope) {
        // Choosing the checked scope again returns to OwnClass, and choosing the other one
        // replaces it, so the two are never checked together. The callback can run after addScope
        // has returned, so it holds a copy of scope.
        AddOption(menu, text, m_scope == scope,
                  [this, scope] { m_scope = m_scope == scope ? Scope::OwnClass : scope; });
    };
    menu.addSeparator();
    addScope("&Super classes", Scope::DirectSuperClasses);
    addScope("All su&per classes", Scope::AllSuperClasses);
}

} // namespace pwk
