/*
 * Edits the constraints of one class, role or association, one at a time. m_current is the
 * constraint in the fields, and the list selection follows it: OnSelect, OnRemove and a successful
 * Store change it, and RefreshLists selects its row again. Update and Add both end in Store, where
 * m_adding tells them apart. Removing acts on the model at once, without waiting for Update.
 */
#include "dialogs/relations/constraint_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/static/association.h"
#include "platform/base/string_tool.h"
#include "workbench/workbench.h"

#include <QScopedValueRollback>

namespace pwk {

CConstraintDlg::CConstraintDlg()
{
    using namespace controls;

    Page general{"General", 305};
    // The list is not tracked, so choosing a row does not count as an edit as typing in the two
    // fields does.
    general.controls = {
        Edit(ConstraintText, "Constraint").Tracked(),
        List(Constraints).OnChange([this] { OnSelect(); }),
        Text(Description, "&Description").Tracked(),
    };
    BuildFrame({
        .pages = {general},
        .side = {Button(Add, "A&dd", [this] { OnAdd(); }), Button(Remove, "&Rem.", [this] { OnRemove(); })},
        .openParent = [this] { OpenOwnerDialog(); },
        .size = {520, 320},
    });
    m_controls.Show({PageCombo}, false);
    m_constraints.Attach(*this, Constraints);
}

bool CConstraintDlg::IsConstraintLink() const
{
    const auto* association = dynamic_cast<const CMMClassAssociation*>(GetObject());
    return association && association->GetKind().Has(AssociationKind::ConstraintLink);
}

void CConstraintDlg::SetObject(const DialogRequest&)
{
    // The old constraint belongs to the previous object and must not be changed through the new
    // one.
    m_current = {};
    m_controls.Show({ParentButton}, !IsConstraintLink());
}

std::string CConstraintDlg::GetTitle() const
{
    const std::string& name = GetObject()->GetName();
    if (dynamic_cast<const CMMClassRole*>(GetObject()))
        return "Constraint [Connection " + name + "]";
    if (IsConstraintLink())
        return "Constraint [Association " + name + "]";
    if (dynamic_cast<const CMMClassAssociation*>(GetObject()))
        return "Constraint link" + name;
    return "Constraint [Class " + name + "]";
}

void CConstraintDlg::FillList(CCtrlObList& list, ControlId)
{
    for (const CMMConstraint* constraint : Edited<CMMStaticObject>().GetConstraintList())
        list.AddItem({.text = constraint->GetName(), .object = constraint});
}

void CConstraintDlg::RefreshLists()
{
    m_constraints.Refill();
    // Selects by object and not by row, because a rename or a refill can move the constraint. If
    // it has gone, no row stays selected.
    if (!m_constraints.SelectByObject(m_current.Get()))
        m_constraints.ClearSelection();
}

void CConstraintDlg::Load()
{
    m_controls.SetText(ConstraintText, m_current ? m_current->GetName() : "");
    m_controls.SetText(Description, m_current ? m_current->GetDescription() : "");
}

bool CConstraintDlg::Store()
{
    const std::string text = m_controls.GetText(ConstraintText);
    // Trimming serves only this test. A text of blanks is refused, while " a " is stored with its
    // blanks.
    if (CStringTool::Trim(text).empty())
        return false;
    // Without a current constraint, Update adds one just as Add does. The new one becomes current,
    // so the next Update changes it instead of adding another.
    if (m_current && !m_adding)
        m_current->SetName(text);
    else if (const CMMConstraint* added = Edited<CMMStaticObject>().AddConstraint(text))
        m_current = added;
    else
        return false;
    m_current->SetDescription(m_controls.GetText(Description));
    return true;
}

void CConstraintDlg::ShowConstraint(const CMMConstraint* constraint)
{
    // Set first, because RefreshLists and Load both read it. OnSelect also returns early when the
    // selected row is already the current constraint.
    m_current = constraint;
    ClearModified();
    RefreshLists();
    Load();
}

void CConstraintDlg::OnSelect()
{
    const auto selected = m_constraints.GetSelected<CMMConstraint>();
    if (selected.empty() || selected.front() == m_current.Get())
        return;
    const bool update = m_current && IsModified() &&
                        GetWorkbench().AppMessageBox("Update this constraint before ?", BoxButtons::YesNo,
                                                     BoxIcon::Question) == BoxAnswer::Yes;
    // The update has failed, so the highlight goes back from the clicked row to the constraint
    // that is still in the fields.
    if (update && !DoUpdate())
        return RefreshLists();
    ShowConstraint(selected.front());
}

// Unedited fields are empty or repeat the current constraint, so there is nothing to add then.
void CConstraintDlg::OnAdd()
{
    // The rollback resets the flag on every way out, so a refused Add does not turn the next
    // Update into another one.
    const QScopedValueRollback adding(m_adding, true);
    DoUpdate();
}

void CConstraintDlg::OnRemove()
{
    // Read before the deletion, because the refill below replaces the rows.
    const std::vector<int> rows = m_constraints.GetSelectedRows();
    if (rows.empty() || !m_current)
        return;
    auto& owner = Edited<CMMStaticObject>();
    owner.DeleteConstraint(m_current.Get());
    owner.SetModified();

    m_constraints.Refill();
    const auto left = m_constraints.GetSelected<CMMConstraint>(true);
    // Shows the constraint that has moved into the removed row, or the last one if there is none.
    // Of three rows, removing row 1 shows the former row 2, and removing row 2 gives min(2, 1), so
    // row 1. An empty list clears the fields.
    ShowConstraint(left.empty() ? nullptr : left[std::min<std::size_t>(rows.front(), left.size() - 1)]);
}

void CConstraintDlg::OpenOwnerDialog()
{
    // Whatever is neither a role nor an association is taken to be a class, as in GetTitle.
    if (const auto* role = dynamic_cast<const CMMClassRole*>(GetObject()))
        GetDialogManager().OpenAssociationDialog(role->GetAssociation());
    else if (auto* association = dynamic_cast<CMMClassAssociation*>(GetObject()))
        GetDialogManager().OpenAssociationDialog(association);
    else
        GetDialogManager().OpenDialog(DialogKey::Class, GetObject());
}

} // namespace pwk
