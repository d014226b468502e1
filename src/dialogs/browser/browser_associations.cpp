// The browser's association pane: the associations that a class has, or the classes that it could be linked with.

#include "dialogs/browser/browser_dlg.h"

#include "dialogs/dialog_manager.h"
#include "model/static/static_model.h"
#include "workbench/workbench.h"

#include <QRadioButton>
#include <fmt/core.h>

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace pwk {
namespace {

using Browser = CMMGBrowserDlg;

// Used both to make the radio buttons and to check the one that matches m_filter.
// AssociationType::Unknown has no button here, so with that filter none is checked.
constexpr std::pair<Browser::Id, AssociationType> kFilterButtons[] = {
    {Browser::NLinkage, AssociationType::NLinkage},
    {Browser::Generalization, AssociationType::Generalization},
    {Browser::Inheritance, AssociationType::Inheritance},
    {Browser::Aggregation, AssociationType::Aggregation},
    {Browser::PartOfAggregation, AssociationType::PartOfAggregation},
};

// The same association can have a different type for each of its ends. When a class is linked with
// itself, its class holds the first role, so the type is the one seen from that end.
AssociationType TypeFor(const CMMClass& owner, const CMMClassAssociation& association)
{
    return TypeSeenFrom(association.GetKindCode(), association.GetFirstRole()->GetClass() == &owner);
}

/// The other classes. A descendant sees its ancestor only, and a part its whole, through the association's name.
std::string EntryText(const CMMClass& owner, const CMMClassAssociation& association,
                      const std::vector<CMMClassRole*>& others)
{
    const CMMClass* first = association.GetFirstRole()->GetClass();
    if (first && IsTowardsFirstRole(TypeFor(owner, association)))
        return association.GetName() + " -> " + first->GetName();
    // Roles of classes A and B give "A, B": the comma is left out before the front role only.
    std::string text;
    for (const CMMClassRole* role : others)
        text += (role == others.front() ? "" : ", ") + role->GetClass()->GetName();
    return text;
}

/// For each class, the first of its roles that is not yet taken.
std::vector<CMMClassRole*> TakeRoles(const CMMClassAssociation& association, const std::vector<CMMClass*>& classes,
                                     std::unordered_set<const CMMClassRole*>& taken)
{
    std::vector<CMMClassRole*> roles;
    for (const CMMClass* end : classes)
    {
        // insert() both tests and marks the role. It must stay behind the class comparison, or
        // roles of other classes would be marked as taken too.
        const auto isFree = [&](const CMMClassRole* role) {
            return role->GetClass() == end && taken.insert(role).second;
        };
        // A class without a free role is skipped, so the result can be shorter than the list of
        // classes.
        if (CMMClassRole* role = association.GetOwnRoles().FindIf(isFree))
            roles.push_back(role);
    }
    return roles;
}

} // namespace

Control CMMGBrowserDlg::AssociationControls()
{
    using namespace controls;
    std::vector<Control> kinds;
    for (const auto& [id, type] : kFilterButtons)
    {
        const std::string label = std::string(id == NLinkage ? "&" : "") + kAssociationTypeNames.at(int(type));
        // The type is copied into each handler, while m_availableMode is read through this at the
        // time of the click.
        kinds.push_back(
            Radio(id, label).OnChange([this, type = type] { OnAssociationOptions(m_availableMode, type); }));
    }
    const auto edit = [this] { OnEditAssociation(); };
    const auto show = [this] {
        GetDialogManager().CentreDiagramOnObject(m_associations.GetCurrent<CMMClassAssociation>(), GetSystem());
    };
    return Group("A&ssociations",
                 {Row({
                     Column({Group(
                         {}, {Radio(Existing, "&existing").OnChange([this] { OnAssociationOptions(false, m_filter); }),
                              Radio(Available, "a&vailable").OnChange([this] { OnAssociationOptions(true, m_filter); }),
                              Check(DisplayAll, "dis&play all").OnChange([this] { FillAssociations(); })})}),
                     Column({Group({}, kinds)}),
                     List(Associations).MultiSelect().OnChange([this] { OnAssociationSelected(); }).OnDoubleClick(edit),
                     Column({Button(AddAssociation, "Add", [this] { OnAddAssociation(); }),
                             Button(DeleteAssociation, "Del...", [this] { OnDeleteAssociation(); }),
                             Button(EditAssociation, "Edit...", edit), Button(ShowAssociation, "Show", show)}),
                 })});
}

/// A new association has one first end, and any number of others.
bool CMMGBrowserDlg::TakesSeveralClasses() const
{
    return m_availableMode && !IsFromFirstRole(m_filter);
}

void CMMGBrowserDlg::OnAssociationOptions(bool available, AssociationType filter)
{
    // Both must be set before OnClassSelected, which reads them to decide how many classes may
    // stay selected and how to fill the pane.
    m_availableMode = available;
    m_filter = filter;
    OnClassSelected();
}

void CMMGBrowserDlg::FillAssociations()
{
    CMMClass* owner = GetClass();
    // Without a class the list is emptied, and OnAssociationSelected still runs below to bring the
    // buttons up to date.
    if (!owner)
        m_associations.SetRows({});
    else if (m_availableMode)
        FillAvailable(*owner);
    else
        FillExisting(*owner);
    OnAssociationSelected();
}

AssociationRoles CMMGBrowserDlg::GetRolesShown(const CMMClass& owner, const CMMClassAssociation& association) const
{
    const CMMSystem* system = GetSystem();
    AssociationRoles roles;
    for (CMMClassRole* role : association.GetOwnRoles())
    {
        // The owner's first listed role becomes the source and everything after it a target. An
        // association of the owner with itself thus gives one source and one target, both of the
        // owner. Roles without a class, or hidden by the system filter, are left out.
        if (role->GetClass() && IsListed(*role, system))
            (role->GetClass() == &owner && roles.sources.empty() ? roles.sources : roles.targets).push_back(role);
    }
    return roles;
}

void CMMGBrowserDlg::FillExisting(CMMClass& owner)
{
    // With no kind chosen yet, the list shows every kind, as it does with DisplayAll.
    const bool anyKind = m_filter == AssociationType::Unknown || m_controls.IsChecked(DisplayAll);
    std::vector<BrowserList::Row> rows;
    for (const CMMClassRole* role : owner.GetRoleList())
    {
        const CMMClassAssociation& association = *role->GetAssociation();
        if (association.GetKind().Has(AssociationKind::ConstraintLink) ||
            (!anyKind && TypeFor(owner, association) != m_filter))
            continue;
        const AssociationRoles roles = GetRolesShown(owner, association);
        // The owner may hold several roles in one association. Only the role that became the
        // source makes a row, so the association is listed once; without a target to show, it gets
        // no row.
        if (!roles.sources.empty() && roles.sources.front() == role && !roles.targets.empty())
            rows.push_back({EntryText(owner, association, roles.targets), &association});
    }
    m_associations.SetSortedRows(std::move(rows));
    // Falls back to the first row when the class's current association is not in the list.
    if (!m_associations.Select({owner.GetCurrentAssociation()}))
        m_associations.SelectRow(0);
}

void CMMGBrowserDlg::FillAvailable(const CMMClass& owner)
{
    const KindWord kind = m_filter == AssociationType::Unknown ? KindWord() : KindWord(KindOf(m_filter));
    std::unordered_map<const CMMClass*, std::size_t> linkCounts;
    for (const CMMClassAssociation* association : GetModel().CollectAssociationsOfClass(&owner, kind))
    {
        const std::vector<CMMClass*> others = association->CollectOtherClasses(&owner);
        for (const CMMClass* other : others)
            ++linkCounts[other];
        // An association without other classes links the owner with itself, so it counts for the
        // owner. Two links with B and one with itself give "B**" and one star on the owner.
        if (others.empty())
            ++linkCounts[&owner];
    }

    // No class inherits from itself.
    std::unordered_set<const CMMClass*> skipped;
    if (KindOf(m_filter) == AssociationKind::Inheritance)
        std::ranges::copy(m_classes.GetSelected<CMMClass>(), std::inserter(skipped, skipped.end()));

    std::vector<BrowserList::Row> rows;
    // The candidates are the rows of the class list, so they keep its order and its choice of
    // system.
    for (const BrowserList::Row& row : m_classes.GetRows())
    {
        const auto* listed = static_cast<const CMMClass*>(row.object.Get());
        // operator[] yields 0 for a class that has no link yet, so its name gets no star.
        if (listed && !skipped.contains(listed))
            rows.push_back({listed->GetName() + std::string(linkCounts[listed], '*'), listed});
    }
    // Must be read before SetRows replaces the rows that it comes from.
    const auto selected = m_associations.GetSelected<const CMMBaseClass>();
    m_associations.SetRows(std::move(rows));
    if (!m_associations.Select(selected))
        m_associations.SelectRow(0);
}

void CMMGBrowserDlg::OnAssociationSelected()
{
    // Several rows may stay selected only in available mode, and only when the filter does not
    // point towards the first role.
    if (!m_availableMode || IsTowardsFirstRole(m_filter))
        m_associations.KeepCaretRowOnly();
    CMMClass* owner = GetClass();
    if (auto* association = m_associations.GetCurrent<CMMClassAssociation>(); association && owner)
    {
        // The filter follows the selected association, so its radio button gets checked. The next
        // FillExisting then lists this type only, unless DisplayAll is checked.
        m_filter = TypeFor(*owner, *association);
        owner->SetCurrentAssociation(association);
        SetFocusObject(association);
    }
    UpdateAssociationButtons();
}

void CMMGBrowserDlg::UpdateAssociationButtons()
{
    const bool hasClass = GetClass() != nullptr;
    m_controls.SetChecked(m_availableMode ? Available : Existing, true);
    m_controls.Enable({Existing, Available, Associations, DisplayAll}, hasClass);
    m_controls.Show({DisplayAll}, !m_availableMode);
    for (const auto& [id, type] : kFilterButtons)
    {
        // Only so can none of the radio buttons be set.
        auto& button = m_controls.Get<QRadioButton>(id);
        button.setAutoExclusive(false);
        button.setChecked(type == m_filter);
        button.setAutoExclusive(true);
        // With DisplayAll checked, existing associations are listed whatever the filter, so the
        // kind buttons are disabled.
        button.setEnabled(hasClass && (m_availableMode || !m_controls.IsChecked(DisplayAll)));
    }
    m_controls.Enable(AddAssociation, hasClass && m_availableMode);
    // These commands work on one association, so none or several selected disable them. In
    // available mode the rows are classes.
    m_controls.Enable({DeleteAssociation, EditAssociation, ShowAssociation},
                      m_associations.GetSelected<CMMClassAssociation>().size() == 1);
}

/// Null after a refusal, which the user has been told of, and which leaves nothing behind.
CMMClassAssociation* CMMGBrowserDlg::CreateAssociation(const std::vector<CMMClass*>& classes,
                                                       const std::vector<CMMClass*>& others)
{
    // Both lists must hold at least one class.
    CMMClass* current = classes.front();
    CMMClass* other = others.front();
    // Names the first pair until a later join fails, so the message is right when the creation
    // itself is refused.
    std::pair<const CMMClass*, const CMMClass*> refused{current, other};
    CMMClassAssociation* association = nullptr;
    const auto join = [&](CMMClass* joining, const CMMClass* first, const CMMClass* second) {
        // After one refusal association is null, and the joins that remain do nothing.
        if (!association || GetModel().AddClassToAssociation(KindOf(m_filter), association, joining))
            return;
        refused = {first, second};
        GetModel().DeleteAssociation(std::exchange(association, nullptr));
    };

    CreateInSystem([&] {
        if (m_filter == AssociationType::Unknown)
            return;
        // The first end holds one class, so for an NLinkage the side with a single class should
        // get it. Class A with others B and C: A is first, B second, and C joins. Classes A and B
        // with the other C: C is first, A second, and B joins.
        const bool currentIsFirst =
            m_filter == AssociationType::NLinkage ? others.size() > 1 : IsFromFirstRole(m_filter);
        association = GetModel().CreateOrderedAssociation({}, KindOf(m_filter), currentIsFirst ? current : other,
                                                          currentIsFirst ? other : current);
        // The front classes are already in the association, so joining starts at the second of
        // each list.
        std::for_each(classes.begin() + 1, classes.end(), [&](CMMClass* joining) { join(joining, joining, other); });
        std::for_each(others.begin() + 1, others.end(), [&](CMMClass* joining) { join(joining, current, joining); });
    });
    if (association)
        return association;

    // A refusal may have changed nothing, and then no refresh comes to clear the mark.
    m_ownChange = GetModel().GetChangeFlags().Has(Modified::Refresh);
    GetWorkbench().AppMessageBox(fmt::format("Unable to create such association between\nclasses {} and {}",
                                             refused.first->GetName(), refused.second->GetName()));
    return nullptr;
}

void CMMGBrowserDlg::OnAddAssociation()
{
    const std::vector<CMMClass*> classes = m_classes.GetSelected<CMMClass>();
    const std::vector<CMMClass*> others = m_associations.GetSelected<CMMClass>();
    CMMClassAssociation* association = others.empty() ? nullptr : CreateAssociation(classes, others);
    if (!association)
        return;
    // Both selections were read above, because this refills the lists that they come from.
    OnClassSelected();
    if (GetWorkbench().m_bQuickCreate)
        return;
    std::unordered_set<const CMMClassRole*> taken;
    // The braces are evaluated from left to right and share taken. For a class linked with itself
    // the sources take its first role and the targets the next one.
    GetDialogManager().OpenAssociationDialog(
        association, 0, 0, {TakeRoles(*association, classes, taken), TakeRoles(*association, others, taken)});
}

void CMMGBrowserDlg::OnEditAssociation()
{
    // In available mode the rows are classes, so there the selected class is opened instead.
    if (auto* association = m_associations.GetCurrent<CMMClassAssociation>())
        GetDialogManager().OpenAssociationDialog(association, 0, 0, GetRolesShown(*GetClass(), *association));
    else
        GetDialogManager().OpenDialog(DialogKey::Class, m_associations.GetCurrent<CMMClass>());
}

void CMMGBrowserDlg::OnDeleteAssociation()
{
    // Needs a current association: the pointer is used unchecked, and the button is enabled only
    // while exactly one is selected.
    auto* association = m_associations.GetCurrent<CMMClassAssociation>();
    if (!GetWorkbench().ConfirmDeletion("Association: " + association->GetName(), false))
        return;
    // Read before the refill, so that the caret can return to the same position afterwards.
    const int row = m_associations.GetCurrentRow();
    GetModel().DeleteAssociation(association);
    m_ownChange = true;
    OnClassSelected();
    m_associations.SelectRow(row);
    // Run again for the row just selected, so that the current association, the filter and the
    // buttons match it.
    OnAssociationSelected();
}

} // namespace pwk
