// The records of associations, roles and qualifiers.

#include "model/file/project_archive.h"

#include "model/handle.h"
#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {
namespace {

// A tag that is not new carries the number of a role read for an earlier list, and the entry made
// then is returned without reading a record. A number that matches no entry fails the load.
LoadedRole& LoadRole(ProjectArchive& ar, const ObjectTag& tag, CMMOMTModel* model)
{
    LoadedParts& loaded = ar.Loaded();
    if (!tag.IsNew())
    {
        const auto earlier = loaded.rolesByNumber.find(tag.number);
        ar.Require(earlier != loaded.rolesByNumber.end());
        return *earlier->second;
    }

    ar.Require(tag.recordClass == record::kRole);
    LoadedRole& entry = loaded.roles.emplace_back();
    entry.owned = std::make_unique<CMMClassRole>(model, ForLoading{});
    entry.role = entry.owned.get();
    // `roles` is a deque, so this pointer stays valid while more roles are added at its end.
    loaded.rolesByNumber[tag.number] = &entry;
    entry.role->Serialize(ar, &entry);
    return entry;
}

/// Settles which association owns the role. Only that one and the role's end may list it, each once.
void ChooseOwner(LoadedRole& entry)
{
    auto& lists = entry.listedBy;
    const auto isNotEnd = [&](const CMMClassAssociation* association) { return association != entry.endObject; };
    // The association named by the record counts only if it lists the role. Otherwise the first
    // lister that is not the end takes over: with listers A and B, end B and no association read,
    // A becomes the owner.
    if (std::ranges::count(lists, entry.association) == 0)
    {
        const auto container = std::ranges::find_if(lists, isNotEnd);
        entry.association = container != lists.end() ? *container : lists.front();
    }
    // `isNotEnd` reads the field afresh. With A as the only lister, owner and end, clearing the
    // end makes the count below 1; it would otherwise be 0 and fail the load.
    if (entry.endObject == entry.association)
        entry.endObject = nullptr;
    // Listers A and B with end B pass. A listed twice gives a count of 2, and A, B, B with end B
    // makes three entries, so both are refused.
    CArchive::Require(std::ranges::count_if(lists, isNotEnd) == 1 && lists.size() <= 2);

    // A role has one end, though it may name a class in both fields.
    if (auto* endClass = dynamic_cast<CMMClass*>(entry.endObject); entry.endObject && entry.endClass != endClass)
        entry.endClass = endClass;
}

} // namespace

void CMMClassQualifier::Serialize(ProjectArchive& ar)
{
    CMMObject::Serialize(ar);
    ar.Text(m_type);
    ar.Container(m_role);
}

// The callbacks run only on loading, so storing may pass null. A forward reference calls them
// later, so the entry must stay in place until the pending references are resolved.
void CMMClassRole::Serialize(ProjectArchive& ar, LoadedRole* loaded)
{
    CMMStaticObject::Serialize(ar);
    ar.Reference(m_class, [loaded](CMMClass* end) { return loaded->endClass = end; });
    ar.Reference(m_endObject, [loaded](CMMLinkEnd* end) { return loaded->endObject = end; });
    ar.RequiredReference(m_association, [loaded](CMMClassAssociation* owner) { return loaded->association = owner; });
    ar.Int(m_multiplicity);
    ar.Int(m_access);
    ar.Switch(m_associationClassRole);
    ar.Objects(record::kQualifier, m_qualifiers,
               [this] { return m_qualifiers.Append(std::make_unique<CMMClassQualifier>(this, ForLoading{})); });
}

void CMMClassRole::Join(const LoadedRole& loaded)
{
    m_association = loaded.association;
    // Called here while the fields still hold the old ends, and again below once the new ones are
    // set.
    NoteEndsChanging();
    m_class = loaded.endClass;
    m_endObject = loaded.endObject;
    CMMLinkEnd* end = m_class ? m_class : m_endObject;
    if (end && !end->m_roles.Contains(this))
        end->m_roles.Append(this);
    NoteEndsChanging();
}

void CMMClassAssociation::Serialize(ProjectArchive& ar)
{
    CMMStaticObject::Serialize(ar);
    ar.Int(m_kind);
    if (ar.IsLoading())
    {
        return ar.LoadTags([&](const ObjectTag& tag) {
            LoadedRole& entry = LoadRole(ar, tag, GetOwner());
            // Repeated listings are kept, because `ChooseOwner` counts them.
            entry.listedBy.push_back(this);
            ar.Loaded().roleEntries.emplace_back(this, &entry);
        });
    }
    ar.Count(m_roles.size());
    for (CMMClassRole* role : m_roles)
    {
        if (ar.StoreRole(role))
            role->Serialize(ar, nullptr);
    }
}

// Reads the pointers that the reference callbacks left in the entries, so references must be
// resolved first. Owners are settled for all roles before a list is filled.
void CMMClassAssociation::LinkLoadedRoles(LoadedParts& loaded)
{
    std::ranges::for_each(loaded.roles, ChooseOwner);

    for (const auto& [association, entry] : loaded.roleEntries)
    {
        association->m_roles.Append(entry->role);
        // `ChooseOwner` made sure that the owner lists the role once, so `owned` is moved once.
        if (association == entry->association)
            association->m_ownRoles.Append(std::move(entry->owned));
    }

    for (const auto& [association, entry] : loaded.roleEntries)
    {
        if (association->IsInheritance())
        {
            ++association->GetStaticModel()->m_inheritanceEpoch;
            association->ForgetEndsInheritance();
        }
    }

    // Deletion waits until the loop over all roles is done, and each handle is tested again in
    // case an earlier deletion took its role too.
    std::vector<Handle<CMMClassRole>> endless;
    for (const LoadedRole& entry : loaded.roles)
    {
        entry.role->Join(entry);
        if (!entry.endClass && !entry.endObject)
            endless.emplace_back(entry.role);
    }
    // A role whose end is lost goes as it would have gone with that end.
    for (const Handle<CMMClassRole>& role : endless)
    {
        if (role)
            role->GetAssociation()->DeleteRole(role.Get());
    }
}

} // namespace pwk
