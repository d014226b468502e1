// The records of what all three models are made of: systems, contexts, and the part that named objects share.

#include "model/file/project_archive.h"

#include "model/static/static_model.h"

namespace pwk {
namespace {

std::optional<LegacyReference> LoadLegacyReference(ProjectArchive& ar)
{
    bool announced = false;
    // Versions 7 and 8 announce the reference with a 32-bit number, versions 4 to 6 with an object
    // tag that may be null.
    if (ar.Since(Version::AnnouncedReference))
        ar.Dword(announced);
    else
        announced = ar.OptionalObject(record::kLegacyReference, false);
    if (!announced)
        return std::nullopt;

    LegacyReference reference;
    std::string unused;
    ar.Dword(reference.id);
    ar.Dword(reference.tableId);
    ar.Dword(reference.databaseId);
    ar.Text(reference.name);
    ar.Text(reference.tableName);
    ar.Text(reference.databaseName);
    ar.Text(reference.typeName);
    // Read only to get past it; `option` would otherwise be read from the wrong place.
    ar.Text(unused);
    ar.Dword(reference.option);
    return reference;
}

void LoadLegacyConstraints(ProjectArchive& ar, CMMOMTStatic* model)
{
    // A constraint has such a list too, so a damaged file could nest them until the stack is full.
    constexpr int kDeepest = 16;
    LoadedParts& loaded = ar.Loaded();
    // Even an empty list counts as a level. The list of the outer object is level 1, so a chain of
    // 15 nested constraints loads and a 16th fails at level 17.
    ar.Require(++loaded.legacyListDepth <= kDeepest);
    ar.LoadObjects(record::kConstraint, [&] {
        loaded.legacyConstraints.push_back(std::make_unique<CMMConstraint>(model, ForLoading{}));
        loaded.legacyConstraints.back()->Serialize(ar);
    });
    --loaded.legacyListDepth;
}

/// Old files may hold times that were never set.
void RepairTimes(Time& created, Time& modified)
{
    static const auto earliest = [] {
        std::tm firstOfMarch1995 = {.tm_hour = 1, .tm_mday = 1, .tm_mon = 2, .tm_year = 95, .tm_isdst = -1};
        return static_cast<Time>(std::mktime(&firstOfMarch1995));
    }();
    const Time now = Now();
    // The modified time is settled first, because the created time is then checked against it. Two
    // times of 0 both become the present; an object created in 2001 but modified in 1999 gets 1999
    // for both.
    if (modified < earliest || modified > now)
        modified = now;
    if (created < earliest || created > modified)
        created = modified;
}

} // namespace

void CMMSystem::Serialize(ProjectArchive& ar)
{
    ar.Id(*this);
    ar.Text(m_name);
    ar.Text(m_description);
    ar.Text(m_diagramSettings);
    // The class and the second object are kept as ids, which are set once an element with that id
    // is known.
    ar.ReferenceId(FindLinkedClass(), m_linkedObject);
    ar.ReferenceId(GetLinkedObject2(), m_linkedObject2);
}

void CMMGContext::Serialize(ProjectArchive& ar)
{
    ar.Id(*this);
    ar.Text(m_layoutText);
    ar.Text(m_layoutText2);
    ar.RequiredReference(m_system, [this](CMMSystem* system) {
        // A system of another model is refused, which leaves the context without one and is
        // reported as a lost reference.
        if (system->GetOwner() != GetOwner())
            return false;
        // A further context for a system that the object is already in is not attached, yet still
        // accepted, so that no complaint arises.
        if (!m_object->IsInSystem(system))
            Attach(system);
        return true;
    });
}

void CMMObject::Serialize(ProjectArchive& ar)
{
    CatchUpHeldMarks();
    ar.Id(*this);
    ar.Text(m_name);
    ar.Text(m_description);
    ar.Text(m_extraText);

    // Held in a local until the end, because the old constraints read below are objects too and
    // overwrite `Loaded().legacyReference` with their own.
    std::optional<LegacyReference> legacy;
    if (ar.Since(Version::ObjectTimes))
    {
        ar.Text(m_extraText2);
        if (ar.Before(Version::MemberLinks))
            legacy = LoadLegacyReference(ar);
        ar.Dword(m_createdTime);
        ar.Dword(m_modifiedTime);
        ar.Dword(m_revision);
    }
    // Also covers files before version 4, which hold no times: the values that the object was made
    // with are checked instead.
    if (ar.Before(Version::ReportFiles))
        RepairTimes(m_createdTime, m_modifiedTime);
    // In versions 5 to 8 a further list follows an announced reference. Legacy columns in it are
    // passed over; for the other elements only the tag is read, and it must be that of a legacy
    // reference.
    if (legacy && ar.Since(Version::HeaderTexts))
        ar.LoadTags([&](const ObjectTag& tag) { ar.Require(tag.recordClass == record::kLegacyReference); });

    ar.Objects(record::kContext, m_contexts,
               [this] { return m_contexts.Append(std::make_unique<CMMGContext>(this, ForLoading{})); });
    if (ar.IsStoring())
        return;
    // The system may come later in the file, so the object is noted here and not refused.
    if (m_contexts.FindIf([](const CMMGContext* context) { return !context->GetSystem(); }))
        ar.Loaded().withLooseContexts.push_back(this);
    if (ar.Before(Version::ConstraintLists))
        LoadLegacyConstraints(ar, GetProject()->GetStaticModel());
    ar.Loaded().legacyReference = std::move(legacy);
}

void CMMOMTModel::Serialize(ProjectArchive& ar)
{
    // Comes before the first field is written, so that whatever it changes still reaches the file.
    if (ar.IsStoring())
        PrepareSave();
    if (ar.Since(Version::ModelNames))
    {
        ar.Text(m_name);
        ar.Text(m_description);
        // Precedes the system list, so on loading the system is normally a forward reference and
        // gets set when those are resolved.
        SerializeCurrentSystem(ar);
    }
    if (ar.Since(Version::ConstraintLists))
        SerializeSystems(ar);
}

void CMMOMTModel::SerializeCurrentSystem(ProjectArchive& ar)
{
    ar.Reference(GetCurrentSystem(), [this](CMMSystem* system) {
        // Files name a system of the static model as the project's own current one.
        if (ContainsSystem(system))
            m_currentSystem = system;
        return true;
    });
}

void CMMOMTModel::SerializeSystems(ProjectArchive& ar)
{
    ar.Objects(record::kSystem, m_systems,
               [this] { return m_systems.Append(std::make_unique<CMMSystem>(this, ForLoading{})); });
}

void CMMOMTModel::FinishLoad(ProjectArchive&)
{
    // A file that was once loaded on top of a new project has that project's default system in front of its own.
    m_systems.ForEach([this](const CMMSystem* system) {
        // The default system is asked for anew at each step, since deleting it changes which one
        // that is.
        if (system != GetDefaultSystem() && system->GetName() == GetDefaultSystem()->GetName())
            DeleteSystemKeepObjects(GetDefaultSystem());
    });
}

} // namespace pwk
