// The browser's lists of systems, classes and members, and their commands.

#include "dialogs/browser/browser_dlg.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/pwk_dlg.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/ui/qt_text.h"
#include "workbench/workbench.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace pwk {
namespace {

std::string EntryText(const CMMClassAttribut& attribute)
{
    // An empty part drops its sign too. Name "size" with type "int" and no default gives "size", "
    // :", a tab and "int".
    const auto part = [](const char* sign, const std::string& text) { return text.empty() ? text : sign + text; };
    return attribute.GetName() + part(" :\t", attribute.GetType()) + part(" =\t", attribute.GetDefaultValue());
}

std::string EntryText(const CMMClassOperation& operation)
{
    return operation.GetName() + operation.GetDeclarationSignature() + " :\t" + operation.GetReturnType();
}

/// The class's own members, then those of its ancestors when they are wanted.
template <class Member>
void FillMemberList(BrowserList& list, const CMMClass& owner, const OwningList<Member>& (CMMClass::*membersOf)() const,
                    bool inherited, const Member* current)
{
    std::vector<BrowserList::Row> rows;
    for (const Member* member : (owner.*membersOf)())
        rows.push_back({EntryText(*member), member});
    // When inherited members are not wanted, the loop runs over an empty vector.
    for (const CMMClass* ancestor : inherited ? owner.CollectAllAncestors() : std::vector<CMMClass*>())
    {
        for (const Member* member : (ancestor->*membersOf)())
            rows.push_back({ancestor->GetName() + "::" + EntryText(*member), member});
    }
    list.SetRows(std::move(rows));
    // Without a current member the first of the class's own is selected, never one of an ancestor.
    list.Select({current ? current : (owner.*membersOf)().First()});
}

} // namespace

CMMOMTStatic& CMMGBrowserDlg::GetModel() const
{
    // Needs m_project, which is why Refresh closes the dialog before any call to this when there
    // is no project.
    return *m_project->GetStaticModel();
}

template <class Member>
Member* CMMGBrowserDlg::GetOwnMember(const BrowserList& list) const
{
    Member* member = list.GetCurrent<Member>();
    // Null for an inherited member, so the edit and delete commands of this dialog reach only what
    // the selected class itself declares.
    return member && member->GetClass() == GetClass() ? member : nullptr;
}

bool CMMGBrowserDlg::IsListed(const CMMObject& object, const CMMSystem* system) const
{
    return object.IsInSystem(system) || m_controls.IsChecked(ShowAllObjects);
}

void CMMGBrowserDlg::Refresh()
{
    // CreateInSystem changes the model's current system for a moment; refreshing then would show
    // that state.
    if (m_creating)
        return;
    // An attached browser stays with its project as long as that exists; otherwise it follows the
    // workbench's current one.
    CMMOMT* project = m_attached && m_project ? m_project.Get() : GetWorkbench().GetCurrentProject();
    if (!project)
        return reject();
    const bool sameProject = std::exchange(m_project, project).Get() == project;
    setWindowTitle(ToQt("General Browser - Project " + project->GetName()));
    // The exchange stands first so that the mark is cleared even when the project has changed and
    // the lists must be filled anyway.
    if (std::exchange(m_ownChange, false) && sameProject)
        return;

    const CMMSystem* current = GetModel().GetCurrentSystem();
    if (sameProject && current == GetSystem() && !GetModel().GetChangeFlags().Has(Modified::Refresh))
        return;
    // Kept aside because FillSystems moves the focus object while it selects. An object of the
    // previous project is not carried over.
    const CMMBaseClass* focus = sameProject ? m_focusObject.Get() : nullptr;
    // An emptied field lets OnSystemSelected write the name of the selected system into it.
    m_controls.SetText(SystemName, {});
    FillSystems(current);
    SetFocusObject(focus);
}

void CMMGBrowserDlg::FillSystems(const CMMSystem* selected)
{
    std::vector<BrowserList::Row> rows;
    for (const CMMSystem* system : GetModel().GetSystemList())
        rows.push_back({system->GetName(), system});
    m_systems.SetSortedRows(std::move(rows));
    m_systems.Select({selected});
    OnSystemSelected();
}

void CMMGBrowserDlg::FillClasses()
{
    const CMMSystem* system = GetSystem();
    const bool all = m_controls.IsChecked(ShowAllObjects);
    std::vector<BrowserList::Row> rows;
    for (const CMMClass* listed : GetModel().GetClassList())
    {
        if (all || listed->IsInSystem(system))
            rows.push_back({listed->GetName(), listed});
    }
    m_classes.SetSortedRows(std::move(rows));
}

void CMMGBrowserDlg::OnSystemSelected()
{
    const CMMSystem* system = GetSystem();
    m_controls.SetText(ClassName, {});
    FillClasses();
    // Goes back to the class last used in this system, or to the first row if there is none. When
    // that class is not in the list, all classes are selected.
    if (!system || !system->GetLinkedObject())
        m_classes.SelectRow(0);
    else if (!m_classes.Select({system->GetLinkedObject()}))
        m_classes.SelectAll();
    OnClassSelected();

    const std::string typed = m_controls.GetText(SystemName);
    // Text that is only the start of a name stays, so typing can go on. After "Ma" has selected
    // "Main", the field still reads "Ma", unless a system is really called that.
    if (system && (typed.empty() || GetModel().FindSystemByName(typed)))
        m_controls.SetText(SystemName, system->GetName());
    SetFocusObject(system);
}

void CMMGBrowserDlg::OnClassSelected()
{
    if (!TakesSeveralClasses())
        m_classes.KeepCaretRowOnly();
    const CMMClass* current = GetClass();
    // Remembered in the system, so that OnSystemSelected can select this class again later.
    if (CMMSystem* system = GetSystem())
        system->SetLinkedObject(current);

    // With several classes selected the member lists stay empty.
    FillMembers(m_classes.GetSelected<CMMClass>().size() == 1 ? current : nullptr);
    FillAssociations();
    const std::string typed = m_controls.GetText(ClassName);
    if (current && (typed.empty() || GetModel().FindClassByName(typed)))
        m_controls.SetText(ClassName, current->GetName());
    // Comes after the fills, since they set the focus object to a member or an association on the
    // way.
    SetFocusObject(current);
    UpdateButtons();
}

void CMMGBrowserDlg::FillMembers(const CMMClass* owner)
{
    // Emptied so that TakeSelectedMember writes in the name of the member that gets selected.
    m_controls.SetText(AttributeName, {});
    m_controls.SetText(OperationName, {});
    if (!owner)
    {
        m_attributes.SetRows({});
        m_operations.SetRows({});
        return;
    }
    FillMemberList(m_attributes, *owner, &CMMClass::GetAttributeList, m_controls.IsChecked(InheritedAttributes),
                   owner->GetCurrentAttribute());
    OnAttributeSelected();
    FillMemberList(m_operations, *owner, &CMMClass::GetOperationList, m_controls.IsChecked(InheritedOperations),
                   owner->GetCurrentOperation());
    OnOperationSelected();
}

template <class Member>
Member* CMMGBrowserDlg::TakeSelectedMember(BrowserList& list, Id edit)
{
    // This is how a deleted member's row goes: OnDeleteAttribute and OnDeleteOperation delete
    // first and then come here, without refilling the list.
    if (list.GetCurrentRow() >= 0 && !GetOwnMember<Member>(list))
        list.RemoveCurrentRow();
    // Asked again, as removing a row can change which one is current.
    Member* member = GetOwnMember<Member>(list);
    if (member && m_controls.GetText(edit).empty())
        m_controls.SetText(edit, member->GetName());
    if (member)
        SetFocusObject(member);
    UpdateButtons();
    return member;
}

void CMMGBrowserDlg::OnAttributeSelected()
{
    // Null is stored too, when no member of the class's own is current.
    if (CMMClass* owner = GetClass())
        owner->SetCurrentAttribute(TakeSelectedMember<CMMClassAttribut>(m_attributes, AttributeName));
}

void CMMGBrowserDlg::OnOperationSelected()
{
    if (CMMClass* owner = GetClass())
        owner->SetCurrentOperation(TakeSelectedMember<CMMClassOperation>(m_operations, OperationName));
}

void CMMGBrowserDlg::OnTypeAhead(Id edit, BrowserList& list, void (CMMGBrowserDlg::*onSelected)())
{
    // Without a match the selection and the other lists stay as they are.
    if (list.SelectPrefix(m_controls.GetText(edit)))
        (this->*onSelected)();
}

void CMMGBrowserDlg::UpdateButtons()
{
    const CMMSystem* system = GetSystem();
    // The default system can be neither deleted nor shown, and its description cannot be edited.
    m_controls.Enable({DeleteSystem, ShowSystem, EditDescription}, system && !IsDefaultSystem(system));
    m_controls.Enable(AddClass, system != nullptr);
    m_controls.Enable(
        {DeleteClass, EditClass, ShowClass, AddAttribute, AddOperation, InheritedAttributes, InheritedOperations},
        m_classes.GetSelected<CMMClass>().size() == 1);
    m_controls.Enable({DeleteAttribute, EditAttribute}, GetOwnMember<CMMClassAttribut>(m_attributes) != nullptr);
    m_controls.Enable({DeleteOperation, EditOperation}, GetOwnMember<CMMClassOperation>(m_operations) != nullptr);
    UpdateAssociationButtons();
}

void CMMGBrowserDlg::CreateInSystem(const std::function<void()>& create)
{
    // Makes Refresh return at once until this function is left, even by an exception.
    const QScopedValueRollback creating(m_creating, true);
    // New objects go into the system selected here, which need not be the model's current one;
    // that one is put back below.
    CMMSystem* current = GetModel().SetCurrentSystem(GetSystem());
    create();
    GetModel().SetCurrentSystem(current);
    // The callers update the lists themselves, so the next Refresh of the same project may be
    // skipped.
    m_ownChange = true;
}

void CMMGBrowserDlg::OnAddSystem()
{
    const CMMSystem* system = GetModel().NewSystem(m_controls.GetText(SystemName));
    m_ownChange = true;
    // The typed name has been used by now; emptying the field lets FillSystems write the name that
    // the new system really has.
    m_controls.SetText(SystemName, {});
    FillSystems(system);
    ShowCreated(SystemName, EditSystem);
}

void CMMGBrowserDlg::OnAddClass()
{
    // Linking the new class to the system makes OnSystemSelected select it. A system must be
    // selected, which the state of the Add button ensures.
    CreateInSystem([this] { GetSystem()->SetLinkedObject(GetModel().CreateClass(m_controls.GetText(ClassName))); });
    OnSystemSelected();
    // OnSystemSelected ends with the system as the focus object, so the class is set again.
    SetFocusObject(GetClass());
    ShowCreated(ClassName, EditClass);
}

void CMMGBrowserDlg::OnAddAttribute()
{
    CMMClass* owner = GetClass();
    // Made the current attribute so that the refill in OnClassSelected selects it.
    CreateInSystem([&] { owner->SetCurrentAttribute(owner->CreateAttribute(m_controls.GetText(AttributeName))); });
    OnClassSelected();
    ShowCreated(AttributeName, EditAttribute);
}

void CMMGBrowserDlg::OnAddOperation()
{
    CMMClass* owner = GetClass();
    CreateInSystem([&] { owner->SetCurrentOperation(owner->CreateOperation(m_controls.GetText(OperationName))); });
    OnClassSelected();
    ShowCreated(OperationName, EditOperation);
}

void CMMGBrowserDlg::ShowCreated(Id edit, Id editButton)
{
    // The next name can be typed over this one.
    m_controls.Get<QLineEdit>(edit).selectAll();
    if (!GetWorkbench().m_bQuickCreate)
        OnEdit(editButton);
}

void CMMGBrowserDlg::OnEdit(Id button)
{
    CDialogManager& dialogs = GetDialogManager();
    if (button == EditSystem)
        dialogs.OpenSystemDialog(DialogKey::System, GetSystem());
    else if (button == EditClass)
        dialogs.OpenDialog(DialogKey::Class, GetClass());
    else if (button == EditAttribute)
        dialogs.OpenDialog(DialogKey::Attribute, GetOwnMember<CMMClassAttribut>(m_attributes));
    else
        dialogs.OpenDialog(IsShiftHeld() ? DialogKey::Code : DialogKey::Operation,
                           GetOwnMember<CMMClassOperation>(m_operations));
}

void CMMGBrowserDlg::OnDeleteSystem()
{
    CMMSystem* system = GetSystem();
    // Copied while the system exists. It is needed after the deletion, when it goes back into the
    // field in place of the next system's name.
    const std::string name = system->GetName();
    const std::string question = "You are about to remove the system :\n" + name + "\nDo you confirm the operation ?";
    if (GetWorkbench().AppMessageBox(question, BoxButtons::YesNo, BoxIcon::Question) != BoxAnswer::Yes)
        return;
    GetModel().DeleteSystem(system);
    FillSystems(GetModel().GetCurrentSystem());
    m_controls.SetText(SystemName, name);
    m_ownChange = true;
}

void CMMGBrowserDlg::OnDeleteClass()
{
    CMMClass* deleted = GetClass();
    const std::string name = deleted->GetName();
    const std::optional<bool> everywhere = GetWorkbench().ConfirmDeletion("Class: " + name, true);
    // No value means the user cancelled. True deletes the class from the model; false only takes
    // it out of the selected system.
    if (!everywhere)
        return;
    if (*everywhere)
        GetModel().DeleteClass(deleted);
    else
        deleted->RemoveFromSystemKeep(GetSystem());
    m_ownChange = true;

    // Must be read before FillClasses replaces the rows, so that the selection can stay at the
    // same position.
    const int row = m_classes.GetCurrentRow();
    FillClasses();
    m_classes.SelectRow(row);
    OnClassSelected();
    m_controls.SetText(ClassName, name);
}

void CMMGBrowserDlg::OnDeleteAttribute()
{
    CMMClassAttribut* attribute = GetOwnMember<CMMClassAttribut>(m_attributes);
    const std::string name = attribute->GetName();
    GetClass()->DeleteAttribute(attribute);
    m_ownChange = true;
    // Removes the row left by the deleted attribute and stores the new current one. The name is
    // written afterwards, or it would stay as typed.
    OnAttributeSelected();
    m_controls.SetText(AttributeName, name);
}

void CMMGBrowserDlg::OnDeleteOperation()
{
    CMMClassOperation* operation = GetOwnMember<CMMClassOperation>(m_operations);
    const std::string name = operation->GetName();
    // Only an operation that has code needs a confirmation; others are deleted at once.
    if (operation->HasCode() && !GetWorkbench().ConfirmDeletion("Operation: " + name, false))
        return;
    GetClass()->DeleteOperation(operation);
    m_ownChange = true;
    OnOperationSelected();
    m_controls.SetText(OperationName, name);
}

} // namespace pwk
