/*
 * Shows one association as a source and a target set of roles and writes the edits back to the
 * model. RefreshLists first brings both role lists up to date with the association and makes sure
 * that each side has a selected role if it can, and then loads the sides without edits. The type
 * shown is not stored here: GetType works it out from the association's kind and the side that
 * holds its first role, so reversing the view changes the type but not the association. Store
 * writes only what is marked dirty.
 */
#include "dialogs/relations/association_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

#include <fmt/core.h>

namespace pwk {

using namespace controls;

CAssociationDlg::CAssociationDlg()
{
    using A = CMMClassAssociation;
    // Changes one flag within the kind and sets the result, so the rest of the kind is kept.
    const auto setVirtual = [this](bool on) {
        Edited<A>().SetKind(Edited<A>().GetKind().Set(AssociationKind::VirtualInheritanceFlag, on));
    };

    Page general{"General"};
    general.controls = {
        Row({
            Choice(Type, "&Type", {kAssociationTypeNames.begin(), kAssociationTypeNames.end()}).ReadOnly(),
            Check(VirtualInheritance, "Virtual inheritance").Bind(&A::IsVirtualInheritance, setVirtual),
        }),
        Row({MakeRoleList(m_source, "Sou&rce class set"), MakeRoleList(m_target, "Targ&et class set")}),
        Row({MakeRoleFields(m_source, "Source"), MakeRoleFields(m_target, "Target")}),
        Row({Text(Description, "&Description").Bind(&A::GetDescription, &A::SetDescription), MakeProperties()}),
    };
    BuildFrame({
        .header = {Edit(Name, "&Name").Bind(&A::GetName, &A::SetName)},
        .pages = {general},
        .side = {Button(Reverse, "Reverse v&iew", [this] { OnReverse(); })},
        .size = {700, 480},
    });
    // Connect and Attach work on controls that BuildFrame has just made, so they cannot come
    // earlier.
    m_source.Connect();
    m_target.Connect();
    m_classes.Attach(*this, Classes);
    m_controls.Enable(AsAttributes, false);
}

Control CAssociationDlg::MakeRoleList(RoleSide& side, const char* label)
{
    return List(side.ids.list, label).OnChange([this, &side] { OnRoleSwitch(side); }).OnDoubleClick([&side] {
        if (side.selected)
            GetDialogManager().OpenDialog(DialogKey::Class, side.selected->GetClass());
    });
}

Control CAssociationDlg::MakeRoleFields(RoleSide& side, const char* title)
{
    return Group(title, side.MakeFields([this, &side] { MarkDirty(side.ids.list); }));
}

Control CAssociationDlg::MakeProperties()
{
    const auto changed = [this] { OnPropertiesChanged(); };
    // One switch between the radio buttons can report a change from both of them.
    // OnPropertiesChanged compares the old and new state, so a second report does nothing.
    return Group("Association properties",
                 {Row({
                     Column({Radio(AsNothing, "None").OnChange(changed), Radio(AsAttributes, "Attributes"),
                             Radio(AsClass, "Class").OnChange(changed)}),
                     List(Classes).Tracked().OnDoubleClick([this] { m_classes.OnShow(); }),
                 })},
                 Properties);
}

int CAssociationDlg::GetHelpContext() const
{
    constexpr std::array kContexts = {450, 506, 507, 508, 509};
    // The contexts follow the order of AssociationType, as do the rows of the Type control.
    // Aggregation has index 3 and gives 508. A new type needs an entry here, or at() throws.
    return kContexts.at(m_controls.GetIndex(Type));
}

void CAssociationDlg::SetObject(const DialogRequest& request)
{
    const AssociationRoles& given = request.roles;
    m_source.roles.clear();
    m_target.roles.clear();
    // The given roles are used only if both sides have some. Otherwise both lists stay empty, and
    // AddNewRoles shares out the association's own roles at the next RefreshLists.
    if (!given.sources.empty() && !given.targets.empty())
    {
        m_source.roles.assign(given.sources.begin(), given.sources.end());
        m_target.roles.assign(given.targets.begin(), given.targets.end());
    }
    // A selection that is not in its list is replaced later by EnsureSelection.
    m_source.selected = given.selectedSource;
    m_target.selected = given.selectedTarget;
    // The second argument makes no difference to whether the result is Unknown, so either value
    // would do.
    if (TypeSeenFrom(Edited<CMMClassAssociation>().GetKindCode(), true) == AssociationType::Unknown)
        GetWorkbench().AppMessageBox("Warning:\nUnknown type of association, assumed as STD !");
}

void CAssociationDlg::EnableControls(bool enable)
{
    CPwkDlg::EnableControls(enable);
    // The base method handles buttons and lists but not radio buttons. AsAttributes is left out on
    // purpose of this list, as the constructor disables it for good.
    m_controls.Enable({AsNothing, AsClass}, enable);
}

AssociationType CAssociationDlg::GetType() const
{
    const auto& association = Edited<CMMClassAssociation>();
    const AssociationType type = TypeSeenFrom(association.GetKindCode(), m_source.Contains(association.GetFirstRole()));
    return type == AssociationType::Unknown ? AssociationType::NLinkage : type;
}

void CAssociationDlg::FillList(CCtrlObList&, ControlId)
{
    if (m_controls.IsChecked(AsClass))
        m_classes.Fill(*Edited<CMMClassAssociation>().GetStaticModel());
}

void CAssociationDlg::RefreshLists()
{
    // Roles that have gone must leave the lists before AddNewRoles compares their sizes, and both
    // lists must be complete and sorted before EnsureSelection takes the first role of one.
    for (RoleSide* side : {&m_source, &m_target})
        std::erase_if(side->roles, [](const Handle<CMMClassRole>& role) { return !role; });
    AddNewRoles();
    m_source.SortRoles();
    m_target.SortRoles();
    EnsureSelection(m_source, m_target);
    EnsureSelection(m_target, m_source);
    for (RoleSide* side : {&m_source, &m_target})
    {
        side->ShowRoles();
        // A side with edits keeps its fields, since loading would overwrite what the user has
        // typed.
        if (!IsDirty(side->ids.list))
            side->Load();
    }
    m_classes.Refill();
}

void CAssociationDlg::AddNewRoles()
{
    const auto& association = Edited<CMMClassAssociation>();
    for (const CMMClassRole* role : association.GetOwnRoles())
    {
        if (role->IsAssociationClassRole() || role->GetEndObject() || m_source.Contains(role) ||
            m_target.Contains(role))
            continue;
        // The ancestor and the whole stay alone on their side, and the ends of an n-link are shared out.
        const bool toSource = association.GetKindCode() == AssociationKind::NLink
                                  ? m_source.roles.size() < m_target.roles.size()
                                  : !m_source.Contains(association.GetFirstRole());
        (toSource || m_source.roles.empty() ? m_source : m_target).roles.push_back(role);
    }
}

void CAssociationDlg::EnsureSelection(RoleSide& side, RoleSide& other)
{
    if (side.selected && side.Contains(side.selected.Get()))
        return;
    // The edits belonged to the role that has gone and must not be stored into its replacement.
    DropEdits(side);
    if (side.roles.empty() && other.roles.size() > 1)
    {
        // Takes the last role of the other side, or the one before it if the last is selected
        // there. From {A, B} with B selected it takes A, so the other side keeps its selection.
        // The size test above makes sure that there are two to choose from.
        const auto spare = other.roles.end() - (other.roles.back() == other.selected ? 2 : 1);
        side.roles.push_back(*spare);
        other.roles.erase(spare);
    }
    side.selected = side.roles.empty() ? Handle<CMMClassRole>() : side.roles.front();
}

void CAssociationDlg::DropEdits(const RoleSide& side)
{
    ClearDirty(side.ids.list);
    // The dialog stays modified while another control is dirty, so dropping one side's edits does
    // not lose, say, a changed name.
    if (IsModified() && !HasDirtyControls())
        ClearModified();
}

void CAssociationDlg::Load()
{
    CPwkDlg::Load();
    const CMMClass* associationClass = Edited<CMMClassAssociation>().GetAssociationClass();
    // The radio button has to be set before Refill, because FillList reads it, and the class can
    // be selected only once the list is filled.
    m_controls.SetChecked(associationClass ? AsClass : AsNothing, true);
    m_classes.Refill();
    m_classes.SelectByObject(associationClass);
}

void CAssociationDlg::UpdateControls()
{
    const AssociationType type = GetType();
    const bool inherits = KindOf(type) == AssociationKind::Inheritance;
    m_controls.SetIndex(Type, int(type));
    m_controls.Show({SourceMultiplicity, SourceConstraints, SourceQualifier, TargetMultiplicity, TargetConstraints,
                     TargetQualifier, Properties},
                    !inherits);
    m_controls.Show({VirtualInheritance}, inherits);
    // Access is shown only on the side of the descendants: the target when the source holds the
    // ancestor, the source when it is the other way round.
    m_controls.Show({TargetAccess}, type == AssociationType::Generalization);
    m_controls.Show({SourceAccess}, type == AssociationType::Inheritance);
    m_controls.Show({Classes}, m_controls.IsChecked(AsClass));
}

bool CAssociationDlg::Store()
{
    StoreDirty({Name, Description, VirtualInheritance});
    if (IsDirty(Classes))
        StoreAssociationClass();
    for (RoleSide* side : {&m_source, &m_target})
    {
        if (IsDirty(side->ids.list))
            side->Store();
    }
    return true;
}

void CAssociationDlg::StoreAssociationClass()
{
    auto& association = Edited<CMMClassAssociation>();
    const auto selected = m_classes.GetSelected<CMMClass>();
    // With None checked FillList adds no classes, so nothing is selected and chosen is null. The
    // old class role is then deleted and no new one is added.
    CMMClass* chosen = selected.empty() ? nullptr : selected.front();
    if (chosen == association.GetAssociationClass())
        return;
    if (CMMClassRole* role = association.GetClassRole())
        association.DeleteRole(role);
    // An association that had no other two ends has gone with the role.
    if (chosen && GetObject())
        association.AddClass(chosen, CMMClassAssociation::JoinMode::AsAssociationClass);
}

void CAssociationDlg::OnRoleSwitch(RoleSide& side)
{
    // Held as a handle and not as a row, because the row may belong to another role after
    // DoUpdate.
    const Handle<CMMClassRole> picked = side.GetPickedRole();
    if (!picked || picked == side.selected)
        return side.ShowRoles();
    if (IsDirty(side.ids.list) && side.selected)
    {
        const std::string question = fmt::format(
            "Modified data about {} class \"{}\" connection\nmay be lost...\nSave changes before continuing ?",
            &side == &m_source ? "source" : "target", side.selected->GetClass()->GetName());
        const BoxAnswer answer = GetWorkbench().AppMessageBox(question, BoxButtons::YesNoCancel, BoxIcon::Question);
        // ShowRoles puts the highlight back on side.selected, since the click has already moved it
        // to the picked row.
        if (answer == BoxAnswer::Cancel || (answer == BoxAnswer::Yes && !DoUpdate()))
            return side.ShowRoles();
    }
    DropEdits(side);
    side.selected = picked;
    side.ShowRoles();
    side.Load();
}

void CAssociationDlg::OnPropertiesChanged()
{
    // The list's own hidden flag remembers the previous choice, as UpdateControls shows the list
    // only for AsClass. It has to be read before UpdateControls runs below.
    const bool wasClass = !m_controls.Get(Classes).isHidden();
    if (wasClass == m_controls.IsChecked(AsClass))
        return;
    MarkDirty(Classes);
    m_classes.Refill();
    UpdateControls();
    const auto& items = m_classes.GetItems();
    if (!items.empty() && !m_classes.SelectByObject(Edited<CMMClassAssociation>().GetAssociationClass()))
        m_classes.SelectByObject(items.front().object.Get());
}

void CAssociationDlg::OnReverse()
{
    m_source.SwapWith(m_target);
    // The edits have moved to the other side's controls, but the dirty marks stay with the lists.
    // With one side edited, both are marked, so that the edits are stored from wherever they are
    // now.
    if (IsDirty(Sources) || IsDirty(Targets))
    {
        MarkDirty(Sources);
        MarkDirty(Targets);
    }
    UpdateControls();
}

} // namespace pwk
