#include "repository/exchange/association_reader.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {

AssociationReader::AssociationReader(ElementReader& reader)
    : m_reader(reader), m_exchange(reader.GetExchange()), m_model(m_exchange.GetProject()->GetStaticModel())
{
    for (auto& [key, name, type] : m_exchange.Select<RepositoryKey, std::string, std::string>(
             m_model, AssociationListRequest(m_exchange.GetProject())))
        m_associations.push_back({{key, std::move(name)}, std::move(type)});
    // A constraint link may end at any other association.
    std::ranges::stable_partition(m_associations, [](const AssociationRow& row) {
        return AssociationKindOf(row.type) != AssociationKind::ConstraintLink;
    });
}

std::vector<RepositoryKey> AssociationReader::GetKeys() const
{
    std::vector<RepositoryKey> keys;
    for (const AssociationRow& row : m_associations)
        keys.push_back(row.key);
    return keys;
}

void AssociationReader::ReadRows(const StoredPieces& pieces)
{
    pieces.Read<std::string, RepositoryKey, RepositoryKey, RepositoryKey, std::int16_t, std::int16_t>(
        m_exchange, m_model,
        pieces.OfAssociations("select R.RolNam, R.IdAss, R.IdRol, R.IdObj, R.RolMod, R.RolOrd from SVMM..Rol R, "
                              "SVMM..Ass A where A.IdApp = {0} and A.IdAss = R.IdAss and {1} order by R.IdAss"),
        [&](auto& row) {
            auto& [name, owner, key, end, bits, ordinal] = row;
            m_roles[owner].push_back({{key, name == kBlank ? "" : std::move(name)}, end, bits, ordinal});
        });
    // The first is the ancestor's, or the whole's: the oldest, unless the ordinals tell another order.
    for (auto& [owner, roles] : m_roles)
        std::ranges::sort(roles, {}, [](const RoleRow& row) { return std::pair(row.ordinal, row.key); });

    pieces.Read<RepositoryKey, RepositoryKey, std::string, std::string, std::int16_t>(
        m_exchange, m_model,
        pieces.OfAssociations("select Q.IdRol, Q.IdQlf, Q.QlfNam, Q.QlfTyp, Q.QlfOrd from SVMM..Qlf Q, SVMM..Rol R, "
                              "SVMM..Ass A where A.IdApp = {0} and A.IdAss = R.IdAss and R.IdRol = Q.IdRol and {1} "
                              "order by Q.QlfOrd"),
        [&](auto& row) {
            auto& [owner, key, name, type, ordinal] = row;
            m_qualifiers[owner].push_back({{key, std::move(name)}, std::move(type)});
        });
}

void AssociationReader::Rebuild()
{
    RebuildAssociations();
    // All the old links go before the new ones come, or the two together might look like a cycle of inheritances.
    for (const AssociationRow& row : m_associations)
        DropStaleRoles(row.element);
    for (const AssociationRow& row : m_associations)
        AddMissingRoles(row.element);

    // A save that was cut short, or an end that is gone, leaves an association without the roles that it needs.
    m_model->ForEachAssociation([this](CMMClassAssociation* association) {
        if (association->CountRoles() < 2)
            m_model->DeleteAssociation(association);
    });
}

void AssociationReader::RebuildAssociations()
{
    const auto isOfKind = [](const AssociationRow& row, const CMMClassAssociation* association) {
        return AssociationTypeText(association->GetKind()) == row.type;
    };
    RowMatcher matcher(m_associations, m_model->GetAssociationList());
    matcher.MatchByName(isOfKind);
    // The rules let few kinds change, so an association that is known as another kind stays as it is.
    std::erase_if(m_associations,
                  [&](const AssociationRow& row) { return row.element && !isOfKind(row, row.element); });

    // An association takes the links that end at it along, be they missing or not.
    for (CMMClassAssociation* missing : matcher.GetUnmatched())
    {
        if (m_model->ContainsAssociation(missing) && !AssociationTypeText(missing->GetKind()).empty())
            m_model->DeleteAssociation(missing);
    }
    for (AssociationRow& row : m_associations)
        row.element = m_model->FindAssociationByLink(row.key);
    RenameOrCreate(m_associations, [this](const AssociationRow& row) { return CreateAssociation(row); });
}

CMMClassAssociation* AssociationReader::CreateAssociation(const AssociationRow& row)
{
    const std::optional<AssociationKind> kind = AssociationKindOf(row.type);
    if (!kind)
        return nullptr;
    const std::vector<RoleRow>& roles = m_roles[row.key];
    const bool reflexive = kind == AssociationKind::NLink && roles.size() >= 2 && roles[0].end == roles[1].end;
    return m_model->CreateEmptyAssociation(row.name, KindWord(*kind).Set(AssociationKind::ReflexiveFlag, reflexive));
}

void AssociationReader::DropStaleRoles(CMMClassAssociation* association)
{
    const auto hasEnd = [](const RoleRow& row, const CMMClassRole* role) {
        return EndOf(role) && EndOf(role)->GetRepositoryKey() == row.end;
    };
    // Project files hold no keys, and a role that is found by its end keeps its multiplicity.
    std::vector<RoleRow>& rows = m_roles[association->GetRepositoryKey()];
    RowMatcher matcher(rows, association->GetOwnRoles());
    matcher.Match(hasEnd);
    for (CMMClassRole* missing : matcher.GetUnmatched())
        association->DiscardRole(missing);
    if (rows.empty())
        return;

    // The first role is an inheritance's ancestor or an aggregation's whole, which the model settles as the roles come:
    // when it changes they are all made anew. The others are put in their stored order once the missing ones are made.
    const bool firstStays = rows[0].element && rows[0].element->IsFirstRole() && hasEnd(rows[0], rows[0].element);
    for (RoleRow& row : rows)
    {
        if (row.element && !(firstStays && hasEnd(row, row.element)))
            association->DiscardRole(std::exchange(row.element, nullptr));
    }
}

void AssociationReader::AddMissingRoles(CMMClassAssociation* association)
{
    std::vector<RoleRow>& rows = m_roles[association->GetRepositoryKey()];
    RenameOrCreate(rows, [&](const RoleRow& row) { return CreateRole(association, row.end); });
    association->ArrangeRoles(ElementsOf(rows));
    for (const RoleRow& row : rows)
    {
        using Role = CMMClassRole;
        UpdateCut(row.element, &Role::GetName, &Role::SetName, row.name);
        Update(row.element, &Role::GetAccess, &Role::SetAccess, AccessOf(row.bits));
        Update(row.element, &Role::IsAssociationClassRole, &Role::SetAssociationClassRole,
               (row.bits & kAssociationClassBit) != 0);
    }
}

CMMClassRole* AssociationReader::CreateRole(CMMClassAssociation* association, RepositoryKey end) const
{
    if (CMMClass* cls = m_model->FindClassByLink(end))
        return association->AddClass(cls);
    CMMClassAssociation* other = m_model->FindAssociationByLink(end);
    if (!other || association->IsInheritance())
        return nullptr;
    return association->AppendRole(other->CreateRole(association));
}

void AssociationReader::ReadContents()
{
    for (const AssociationRow& row : m_associations)
    {
        CMMClassAssociation* association = m_model->FindAssociationByLink(row.key);
        if (!association)
            continue;
        m_exchange.ShowPass(association, 1 + association->GetOwnRoles().size());
        m_exchange.ShowStep(association);
        m_reader.ReadStaticObject(association);
        m_reader.ReadTexts(association, kObjectTexts);
        for (CMMClassRole* role : association->GetOwnRoles())
            ReadRole(role);
    }
}

void AssociationReader::ReadRole(CMMClassRole* role)
{
    m_exchange.ShowStep(role);
    m_reader.ReadStaticObject(role);
    m_reader.ReadTexts(role, kObjectTexts);

    std::vector<QualifierRow>& rows = m_qualifiers[role->GetRepositoryKey()];
    Reconcile(
        rows, role->GetQualifierList(), [role](CMMClassQualifier* missing) { role->DeleteQualifier(missing); },
        [role](const QualifierRow& row) { return role->CreateQualifier(row.name); });
    for (const QualifierRow& row : rows)
    {
        UpdateCut(row.element, &CMMClassQualifier::GetType, &CMMClassQualifier::SetType, row.type);
        m_reader.ReadLayout(row.element);
        m_reader.ReadTexts(row.element, kObjectTexts);
    }
}

} // namespace pwk
