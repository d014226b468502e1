#include "model/static/association.h"

#include "model/project.h"
#include "model/static/distinct_list.h"
#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {

CMMClassAssociation::CMMClassAssociation(CMMOMTStatic* model, std::string name) : CMMLinkEnd(model)
{
    SetName(std::move(name));
    ReportMessage(Msg::CreatingAssociation, this, nullptr, m_name);
}

CMMClassAssociation::CMMClassAssociation(CMMOMTModel* owner, ForLoading tag) : CMMLinkEnd(owner, tag) {}

CMMClassAssociation::~CMMClassAssociation()
{
    ReportMessage(Msg::DeletingAssociation, nullptr, nullptr, m_name);
    DeleteAllRoles();
    m_ownRoles.Clear();
}

std::string CMMClassAssociation::SetName(std::string name)
{
    MakeUniqueName(name);
    std::string previous = std::exchange(m_name, std::move(name));
    GetStaticModel()->m_associations.OnRenamed(this, previous);
    SetModified();
    return previous;
}

void CMMClassAssociation::MakeUniqueName(std::string& name)
{
    CMMOMTStatic* model = GetStaticModel();
    if (name.empty())
        name = "Association_" + std::to_string(model->m_associationCounter++);
    CheckIdentifier(name);
    SolveNameClash(name, model->m_associationCounter, [&](const std::string& candidate) {
        const CMMClassAssociation* holder = model->FindAssociationByName(candidate);
        return holder && holder != this;
    });
}

void CMMClassAssociation::Check(CheckFlags flags)
{
    if (!flags.Has(checkAssociations))
        return;
    if (flags.Has(checkEmptyDescription))
    {
        // A constraint link is described by its constraints.
        if (m_kind != AssociationKind::ConstraintLink)
        {
            if (GetDescription().empty())
                GetProject()->ReportFinding(Msg::EmptyDescription, this, nullptr, m_name);
        }
        else if (GetConstraintList().empty())
            GetProject()->ReportFinding(Msg::EmptyConstraintList, this, nullptr, m_name);
        else
            CheckConstraints(flags);
    }
    CMMStaticObject::Check(flags.Without(checkEmptyDescription));
}

void CMMClassAssociation::ClearOptionFlags()
{
    CMMObject::ClearOptionFlags();
    for (CMMClassRole* role : m_roles)
        role->ClearOptionFlags();
}

void CMMClassAssociation::ClearGraphicInfo()
{
    CMMObject::ClearGraphicInfo();
    for (CMMClassRole* role : m_roles)
        role->ClearGraphicInfo();
}

std::string CMMClassAssociation::GetKindText() const
{
    switch (GetKindCode())
    {
    case AssociationKind::NLink: return "_n_link_";
    case AssociationKind::Inheritance: return "_inherit_";
    case AssociationKind::Aggregation: return "_aggregate_";
    case AssociationKind::ConstraintLink: return "_constrainte_";
    case AssociationKind::Derived: return "_derived_";
    case AssociationKind::Instance: return "_instance_";
    case AssociationKind::Propagation: return "_propagation_";
    default: return {};
    }
}

std::vector<CMMClassRole*> CMMClassAssociation::CollectRolesOfClass(const CMMClass* endClass) const
{
    std::vector<CMMClassRole*> roles;
    std::ranges::copy_if(m_roles, std::back_inserter(roles),
                         [endClass](const CMMClassRole* role) { return role->GetClass() == endClass; });
    return roles;
}

std::vector<CMMClass*> CMMClassAssociation::CollectOtherClasses(const CMMClass* excluded) const
{
    DistinctList<CMMClass*> classes;
    for (const CMMClassRole* role : m_roles)
    {
        if (role->GetClass() && role->GetClass() != excluded)
            classes.Add(role->GetClass());
    }
    return classes.Take();
}

CMMClassRole* CMMClassAssociation::GetClassRole() const
{
    return m_ownRoles.FindIf([](const CMMClassRole* role) { return role->IsAssociationClassRole(); });
}

CMMClass* CMMClassAssociation::GetAssociationClass() const
{
    const CMMClassRole* role = GetClassRole();
    return role ? role->GetClass() : nullptr;
}

CMMClassRole* CMMClassAssociation::SetAssociationClass(CMMClass* associationClass)
{
    if (const CMMClassRole* existing = GetClassRole())
    {
        SetModified(kRefreshOnly);
        const std::string className = existing->GetClass() ? existing->GetClass()->GetName() : std::string();
        ReportMessage(Msg::AssociationClassExists, this, nullptr, className, m_name);
        return nullptr;
    }
    if (!m_kind.HasAny(AssociationKind::NLink | AssociationKind::Aggregation))
    {
        SetModified(kRefreshOnly);
        ReportMessage(Msg::AssociationClassNotAllowed, this, nullptr);
        return nullptr;
    }
    CMMClassRole* role = AppendRole(associationClass->CreateRole(this));
    role->SetAssociationClassRole(true);
    return role;
}

CMMClassRole* CMMClassAssociation::AddClass(CMMClass* endClass, JoinMode mode)
{
    if (mode == JoinMode::AsAssociationClass)
        return SetAssociationClass(endClass);

    const bool descends = GetKindCode() == AssociationKind::Inheritance && GetFirstRole();
    if (descends && !CMMOMTStatic::CanExtendAssociation(m_kind, this, endClass))
        return nullptr;
    CMMClassRole* role = AppendRole(endClass->CreateRole(this));
    if (descends)
        GetStaticModel()->OrderInheritance(GetFirstRole()->GetClass(), endClass);
    return role;
}

CMMClassRole* CMMClassAssociation::AddBinaryRole(CMMLinkEnd* end)
{
    if (m_roles.size() >= 2)
    {
        ReportMessage(Msg::AssociationFailed, this, end, m_name, end->GetName());
        return nullptr;
    }
    CMMClassRole* role = AppendRole(end->CreateRole(this));
    role->SetEndObject(end);
    return role;
}

void CMMClassAssociation::NoteRolesChanged(const CMMClassRole* added, const CMMClassRole* ancestorBefore)
{
    if (!IsInheritance())
        return;
    ++GetStaticModel()->m_inheritanceEpoch;
    if (GetFirstRole() != ancestorBefore)
        return ForgetEndsInheritance();
    if (added)
        added->ForgetEndsInheritance();
    NoteRoleChanging(added);
}

void CMMClassAssociation::NoteRoleChanging(const CMMClassRole* role) const
{
    // The ancestor's descendants are the classes of the other roles, and each other role's ancestor is the first class.
    const CMMClassRole* first = GetFirstRole();
    if (!first)
        return;
    if (first == role || !first->GetClass())
        return ForgetEndsInheritance();
    first->ForgetEndsInheritance();
}

void CMMClassAssociation::ForgetEndsInheritance() const
{
    ForgetInheritance();
    for (const CMMClassRole* role : m_ownRoles)
        role->ForgetEndsInheritance();
}

CMMClassRole* CMMClassAssociation::AppendRole(std::unique_ptr<CMMClassRole> role)
{
    const CMMClassRole* ancestorBefore = GetFirstRole();
    CMMClassRole* appended = m_ownRoles.Append(std::move(role));
    if (!m_roles.Contains(appended))
        m_roles.Append(appended);
    NoteRolesChanged(appended, ancestorBefore);
    SetModified();
    return appended;
}

std::unique_ptr<CMMClassRole> CMMClassAssociation::CreateRole(CMMClassAssociation* association)
{
    auto role = std::make_unique<CMMClassRole>(association);
    role->SetEndObject(this);
    return role;
}

void CMMClassAssociation::DiscardRole(CMMClassRole* role)
{
    const CMMClassRole* ancestorBefore = GetFirstRole();
    m_ownRoles.Remove(role);
    NoteRolesChanged(nullptr, ancestorBefore);
    SetModified();
}

void CMMClassAssociation::ArrangeRoles(std::span<CMMClassRole* const> order)
{
    const CMMClassRole* ancestorBefore = GetFirstRole();
    // A file lists all the roles that end here, and gives the association its own ones in that order.
    const auto own = [this](const CMMClassRole* role) { return role->GetAssociation() == this; };
    const bool moved = m_ownRoles.Arrange(order, own);
    if (m_roles.Arrange(order, own) || moved)
    {
        NoteRolesChanged(nullptr, ancestorBefore);
        SetModified();
    }
}

void CMMClassAssociation::DeleteOwnRole(CMMClassRole* role)
{
    const CMMClassRole* ancestorBefore = GetFirstRole();
    const bool losesAncestor = IsInheritance() && role == ancestorBefore;
    m_ownRoles.Remove(role);
    NoteRolesChanged(nullptr, ancestorBefore);

    // The association class is no end.
    if (losesAncestor || CountRoles() < 2 || (CountRoles() == 2 && GetClassRole()))
        GetStaticModel()->DeleteAssociation(this);
    else
        SetModified();
}

bool CMMClassAssociation::RemoveFromSystemKeep(CMMSystem* system)
{
    const bool wasInSystem = CMMStaticObject::RemoveFromSystemKeep(system);
    if (wasInSystem && !IsInSystem(system))
    {
        for (CMMClassRole* role : m_roles)
            RemoveRoleFromSystem(role, system);
    }
    return wasInSystem;
}

void CMMClassAssociation::RemoveRoleFromSystem(CMMClassRole* role, CMMSystem* system)
{
    if (!m_roles.Contains(role))
        return;
    if (role->GetAssociation() != this)
        return role->GetAssociation()->RemoveRoleFromSystem(role, system);

    role->RemoveFromSystemKeep(system);
    if (!IsInSystem(system))
        return;
    if (!HasTwoRolesIn(system) || (IsInheritance() && role == GetFirstRole() && !role->IsInSystem(system)))
        RemoveFromSystemKeep(system);
}

bool CMMClassAssociation::HasTwoRolesIn(const CMMSystem* system) const
{
    int found = 0;
    return m_ownRoles.FindIf([&](const CMMClassRole* role) { return role->IsInSystem(system) && ++found == 2; });
}

} // namespace pwk
