#include "dialogs/links/class_repository_dlg.h"

#include "dialogs/dialog_manager.h"
#include "dialogs/lists/list_box_drag.h"
#include "model/project.h"
#include "model/static/class.h"
#include "repository/repository_connection.h"
#include "workbench/workbench.h"

#include <QLabel>

#include <algorithm>

namespace pwk {

CDClassSV::CDClassSV()
{
    using namespace controls;

    Page general{"General", 734};
    general.controls = {
        Choice(Databases, "Data&base list").OnChange([this] { OnDatabaseChanged(); }),
        Row({
            List(Tables, "&Table list").OnChange([this] { OnTableChanged(); }),
            List(Targets, "C&olumn list").MultiSelect().OnChange([this] { UpdateControls(); }),
        }),
        Row({
            Button(Add, "A&dd", [this] { OnAdd(); }),
            Button(Remove, "&Remove", [this] { m_members->OnRemove(); }),
            Button(Link, "&Link", [this] { OnLink(); }),
            Button(Unlink, "&Unlink", [this] { m_members->UnlinkSelected(); }),
            Button(AddAccessors, "Add Access.", [this] { OnAddAccessors(); }),
        }),
        List(Members).MultiSelect().OnChange([this] { UpdateControls(); }).OnDoubleClick([this] { OnShowMember(); }),
    };
    BuildFrame(
        {.pages = {general}, .openParent = [this] { GetDialogManager().OpenDialog(DialogKey::Class, GetObject()); }});
    m_databases.Attach(*this, Databases);
    m_databases.SetChoiceMayStayEmpty();
    m_tables.Attach(*this, Tables);
}

bool CDClassSV::IsKind(DialogKey key) const
{
    return key == DialogKey::RepositoryAttributes || key == DialogKey::RepositoryOperations;
}

bool CDClassSV::IsFor(const CMMBaseClass* object, DialogKey key) const
{
    return CPwkDlg::IsFor(object, key) && key == GetDialogKey();
}

bool CDClassSV::CanOpen(const DialogRequest& request)
{
    return GetProjectConnection(request.object->GetProject()) != nullptr;
}

void CDClassSV::SetObject(const DialogRequest&)
{
    m_targets.reset();
    m_members.reset();
    auto& members = m_controls.Get<CListBoxDrag>(Members);
    if (IsAttributeMode())
    {
        m_targets = std::make_unique<CMMGColumnList>(m_tables);
        m_members = std::make_unique<CMMGAttributeList>();
        members.SetHeadings({"Attribute", "Table", "Column"});
    }
    else
    {
        m_targets = std::make_unique<CMMGStoredProcList>();
        m_members = std::make_unique<CMMGOperationList>();
        members.SetHeadings({"Operation", "", "Stored procedure"});
    }
    m_targets->Attach(*this, Targets);
    m_members->Attach(*this, Members);
    m_controls.Show({Tables}, IsAttributeMode());
    m_controls.Find(Targets)->label->setText(IsAttributeMode() ? "C&olumn list" : "&Stored procedure list");

    // Only a class that is linked already has a database of its own; another one lets the user choose.
    m_databases.ClearSelection();
    m_databases.Refill();
    if (Edited<CMMClass>().HasRepositoryLinks())
        m_databases.SelectByName(GetObjectProject()->GetDefaultDatabaseName());
}

std::string CDClassSV::GetTitle() const
{
    return "Class-Repository " + GetObject()->GetName();
}

void CDClassSV::FillList(CCtrlObList& list, ControlId control)
{
    if (control == Targets)
    {
        if (m_databases.HasSelection())
            static_cast<CMMGStoredProcList&>(list).FillForDatabase(m_databases.GetCurrentKey());
    }
    else if (IsAttributeMode())
        static_cast<CMMGAttributeList&>(list).Fill(Edited<CMMClass>());
    else
        static_cast<CMMGOperationList&>(list).Fill(Edited<CMMClass>());
}

void CDClassSV::RefreshLists()
{
    m_members->Refill();
    m_databases.Refill();
    OnDatabaseChanged();
}

void CDClassSV::OnDatabaseChanged()
{
    if (IsAttributeMode())
        m_tables.Refill();
    OnTableChanged();
}

void CDClassSV::OnTableChanged()
{
    m_targets->Refill();
    UpdateControls();
}

void CDClassSV::UpdateControls()
{
    m_controls.Enable(Link, m_members->GetSelectedRows().size() == 1 && m_targets->GetSelectedRows().size() == 1);
    m_controls.Enable(Add, m_targets->HasSelection() || (IsAttributeMode() && m_tables.HasSelection()));
    m_controls.Enable({Remove, Unlink}, m_members->HasSelection());
    m_controls.Enable(AddAccessors, IsAttributeMode());
}

void CDClassSV::OnAdd()
{
    std::vector<RepositoryKey> keys;
    for (const int row : m_targets->GetSelectedRows())
        keys.push_back(m_targets->GetItems()[row].number);
    const std::size_t selected = keys.size();
    if (keys.empty() && IsAttributeMode())
        std::ranges::transform(m_targets->GetItems(), std::back_inserter(keys), &CCtrlObItem::number);

    CMMClass& owner = Edited<CMMClass>();
    for (std::size_t i = 0; i < keys.size(); ++i)
    {
        CMMBaseClass* member = IsAttributeMode() ? static_cast<CMMBaseClass*>(owner.CreateLinkedAttribute(keys[i]))
                                                 : owner.CreateLinkedOperation(keys[i]);
        SetAttached(true);
        // Each of the members that were picked one by one keeps a dialog of its own.
        CPwkDlg* dialog = GetWorkbench().m_bQuickCreate ? nullptr : OpenMemberDialog(member, 0);
        if (dialog && i + 1 < selected)
            dialog->SetAttached(true);
    }
}

void CDClassSV::OnLink()
{
    const CCtrlObItem& target = *m_targets->GetCurrentItem();
    if (IsAttributeMode())
        static_cast<CMMGAttributeList&>(*m_members).LinkToColumn(target);
    else
        static_cast<CMMGOperationList&>(*m_members).LinkToProcedure(target);
}

void CDClassSV::OnAddAccessors()
{
    static_cast<CMMGAttributeList&>(*m_members)
        .AddAccessors(kBothAccessors | Accessor::ColumnTyped, !m_members->HasSelection());
}

void CDClassSV::OnShowMember()
{
    constexpr int kRepositoryPage = 2;
    if (const CCtrlObItem* member = m_members->GetCurrentItem())
        OpenMemberDialog(member->object.Get(), kRepositoryPage);
}

CPwkDlg* CDClassSV::OpenMemberDialog(CMMBaseClass* member, int page) const
{
    return GetDialogManager().OpenDialog(IsAttributeMode() ? DialogKey::Attribute : DialogKey::Operation, member, page);
}

} // namespace pwk
