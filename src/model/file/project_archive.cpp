/*
 * Reads and writes the parts of a project file that depend on its version, on element ids or on
 * shared roles. `Header` must come first, because the version it finds decides the layout of later
 * fields. While records load, `Id` registers elements, and references to elements not yet known
 * are queued. `ResolvePendingReferences` then settles that queue and gives new ids to the elements
 * left without one.
 */
#include "model/file/project_archive.h"

#include "model/dynamic/event.h"
#include "model/dynamic/state.h"
#include "model/static/role.h"

#include <fmt/core.h>

namespace pwk {

// Defined here, where the role, state and event types are complete, as the `unique_ptr` members
// need for destruction.
LoadedParts::LoadedParts() = default;
LoadedParts::~LoadedParts() = default;

ProjectArchive::ProjectArchive(CMMOMT& project, Sink sink) : CArchive(std::move(sink)), m_project(project) {}

ProjectArchive::ProjectArchive(CMMOMT& project, std::string_view bytes) : CArchive(bytes), m_project(project) {}

void ProjectArchive::Header()
{
    if (!Magic("WPVS"))
    {
        m_version = static_cast<int>(Version::Oldest);
        return;
    }

    // Older files have the version in the word, which newer ones leave 0.
    std::uint32_t version = 0;
    // Storing writes a word of 0 and then the current version in 32 bits. On loading, a word of 8
    // means version 8, and a word of 2 is refused below as older than the oldest.
    Word(version);
    if (version == 0)
    {
        version = kFormatVersion;
        Dword(version);
    }
    if (version > kFormatVersion)
        throw FileTooNew();
    m_version = static_cast<int>(version);
    Require(Since(Version::Oldest));
}

std::uint32_t ProjectArchive::IntCount(std::size_t count)
{
    auto field = static_cast<std::uint32_t>(count);
    Int(field);
    return field;
}

void ProjectArchive::Id(CMMBaseClass& element)
{
    ObjectId id = element.GetId();
    Dword(id);
    if (IsStoring())
        return;

    element.SetId(id);
    // If another element already holds the id, the lookup finds that one, and this element waits
    // for a new id.
    if (m_project.FindElement(id) == &element)
        return;
    m_withoutId.push_back(&element);
    if (id != 0)
    {
        m_complaints.push_back(
            fmt::format(">MM*>Forward reference: trying to record the same object twice, (key value #: {} )\n", id));
    }
}

void ProjectArchive::ResolvePendingReferences()
{
    for (const auto& [id, offer] : std::exchange(m_pending, {}))
    {
        if (!offer(m_project.FindElement(id)))
        {
            m_complaints.push_back(
                fmt::format(">MM*>Forward reference found.\r\n Back pointer on Object #: {} is lost.", id));
        }
    }
    // New ids are given out only after the references are settled, so a dangling reference cannot
    // hit one by chance.
    for (CMMBaseClass* element : std::exchange(m_withoutId, {}))
        element->SetId(m_project.NewObjectId());
}

bool ProjectArchive::OptionalObject(const RecordClass& recordClass, bool present)
{
    if (IsLoading())
    {
        const ObjectTag tag = LoadTag();
        Require(tag.IsNull() || tag.recordClass == recordClass);
        return !tag.IsNull();
    }
    if (present)
        StoreNewObject(recordClass);
    else
        StoreNull();
    return present;
}

bool ProjectArchive::StoreRole(const CMMClassRole* role)
{
    // The first call for a role stores a new object and keeps its number; later calls store just
    // that number, which `LoadRole` looks up.
    const auto [stored, isNew] = m_storedRoles.try_emplace(role);
    if (isNew)
        stored->second = StoreNewObject(record::kRole);
    else
        StoreEarlierObject(stored->second);
    return isNew;
}

ObjectId ProjectArchive::TargetId(const CMMBaseClass* target)
{
    // On loading, the id of `target` is overwritten by the one in the file, or by 0 for none.
    ObjectId id = target ? target->GetId() : 0;
    Dword(id);
    return id;
}

// The fields are read and dropped, so that the next tag is found where it starts.
void ProjectArchive::SkipLegacyColumn()
{
    std::int32_t number = 0;
    std::string text;
    Int(number);
    Text(text);
    Text(text);
    Text(text);
}

} // namespace pwk
