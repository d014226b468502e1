#pragma once

#include "model/project.h"
#include "model/switch_word.h"
#include "platform/base/archive.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace pwk {

class CMMClassAssociation;
class CMMClassRole;
class CMMConstraint;
class CMMEvent;
class CMMLinkEnd;
class CMMState;

/// The format versions at which records changed, named for what they brought.
enum class Version
{
    Oldest = 3,
    ObjectTimes = 4,
    HeaderTexts = 5,
    SelfGeneratedStates = 6,
    AnnouncedReference = 7,
    Macros = 8,
    MemberLinks = 9,
    ModelRecords = 11,
    ConstraintLists = 12,
    States = 13,
    ReportFiles = 14,
    LinkDates = 15,
    InitialisationFlags = 17,
    BoundEvents = 18,
    WideFields = 20,
    ModelNames = 21,
};

namespace record {

inline constexpr std::uint16_t kModelSchema = 3;
inline constexpr std::uint16_t kLinkSchema = 0xA5;

inline constexpr RecordClass kSystem{"CMMSystem", kModelSchema};
inline constexpr RecordClass kContext{"CMMGContext", kModelSchema};
inline constexpr RecordClass kConstraint{"CMMConstraint", kModelSchema};
inline constexpr RecordClass kClass{"CMMClass", kModelSchema};
inline constexpr RecordClass kAttribute{"CMMClassAttribut", kModelSchema};
inline constexpr RecordClass kOperation{"CMMClassOperation", kModelSchema};
inline constexpr RecordClass kAssociation{"CMMClassAssociation", kModelSchema};
inline constexpr RecordClass kRole{"CMMClassRole", kModelSchema};
inline constexpr RecordClass kQualifier{"CMMClassQualifier", kModelSchema};
inline constexpr RecordClass kState{"CMMState", kModelSchema};
inline constexpr RecordClass kEvent{"CMMEvent", kModelSchema};
inline constexpr RecordClass kColumnLink{"CMMSqlRefColumn", kLinkSchema};
inline constexpr RecordClass kProcedureLink{"CMMSqlRefSP", kLinkSchema};
inline constexpr RecordClass kParameterLink{"CMMSqlRefParam", kLinkSchema};
inline constexpr RecordClass kResultSet{"CMMResultSets", kLinkSchema};
inline constexpr RecordClass kLegacyReference{"CMMSqlRef", kModelSchema};
inline constexpr RecordClass kLegacyColumn{"CMMSqlCol", kModelSchema};

} // namespace record

/// The file is of a later version than this program's.
struct FileTooNew : std::exception
{
};

/// How versions 4 to 8 linked an attribute to a column, or an operation to a procedure.
struct LegacyReference
{
    RepositoryKey id = 0;
    RepositoryKey tableId = 0;
    RepositoryKey databaseId = 0;
    std::string name;
    std::string tableName;
    std::string databaseName;
    std::string typeName;
    std::int32_t option = 0;
};

/// A role that has been read. It joins its association and its end once the whole file is known.
struct LoadedRole
{
    std::unique_ptr<CMMClassRole> owned;
    CMMClassRole* role = nullptr;
    CMMClass* endClass = nullptr;
    CMMLinkEnd* endObject = nullptr;
    CMMClassAssociation* association = nullptr;
    /// The associations whose records list the role: its own, and the one that it may end at.
    std::vector<CMMClassAssociation*> listedBy;
};

/// What a load holds back from the project until the whole file has been read. If it fails, all this is dropped.
struct LoadedParts
{
    LoadedParts();
    ~LoadedParts();

    std::deque<LoadedRole> roles;
    std::unordered_map<std::uint32_t, LoadedRole*> rolesByNumber;
    /// Every entry of every role list, in file order.
    std::vector<std::pair<CMMClassAssociation*, LoadedRole*>> roleEntries;
    std::vector<std::unique_ptr<CMMState>> states;
    std::vector<std::unique_ptr<CMMEvent>> events;
    /// Before version 12, constraints wait here for the next object that can carry them.
    std::vector<std::unique_ptr<CMMConstraint>> legacyConstraints;
    int legacyListDepth = 0;
    /// That of the object read last.
    std::optional<LegacyReference> legacyReference;
    /// Objects with a context whose system was not known when it was read.
    std::vector<CMMObject*> withLooseContexts;
};

/// The archive of a project file: it knows the format version, and turns references into ids and back.
class ProjectArchive : public CArchive
{
public:
    ProjectArchive(CMMOMT& project, Sink sink);
    ProjectArchive(CMMOMT& project, std::string_view bytes);

    /// The magic and the version. Throws `FileTooNew`.
    void Header();
    int GetVersion() const { return m_version; }
    bool Since(Version version) const { return m_version >= static_cast<int>(version); }
    bool Before(Version version) const { return !Since(version); }

    /// A field of 32 bits that older files store in 16.
    template <class T>
    void Int(T& field)
    {
        Since(Version::WideFields) ? Dword(field) : Word(field);
    }
    /// A yes-or-no word, kept as the file holds it: other programs may have written any number there.
    template <SwitchRule Rule>
    void Switch(SwitchWord<Rule>& field)
    {
        Int(field.Word());
    }
    /// The same for one that files before `version` lack.
    template <SwitchRule Rule>
    void SwitchSince(Version version, SwitchWord<Rule>& field, bool older)
    {
        if (Since(version))
            Switch(field);
        else
            field = older;
    }
    /// The number of the entries that follow, kept in such a field.
    std::uint32_t IntCount(std::size_t count);

    void Id(CMMBaseClass& element);

    /// Stores the id of `target`, or loads an id and hands its element to `accept` as soon as that has been read.
    /// A missing element, one that is no T and one that `accept` answers false to are lost, and the user is told.
    template <class T, class Accept>
    void Reference(const T* target, Accept accept)
    {
        if (const ObjectId id = TargetId(target); IsLoading() && id != 0)
            Resolve<T>(id, accept);
    }
    /// The same where "none" is lost too.
    template <class T, class Accept>
    void RequiredReference(const T* target, Accept accept)
    {
        if (const ObjectId id = TargetId(target); IsLoading())
            Resolve<T>(id, accept);
    }
    /// A reference that the element keeps as an id.
    template <class T>
    void ReferenceId(const T* target, ObjectId& field)
    {
        Reference(target, [&field](const T* element) { return field = element->GetId(), true; });
    }
    /// A member's reference to its container. Whatever it says, the member belongs where it was read.
    template <class T>
    void Container(const T* container)
    {
        RequiredReference(container, [](const T*) { return true; });
    }

    template <class T, class Accept>
    void Resolve(ObjectId id, Accept accept)
    {
        const auto offer = [accept](CMMBaseClass* element) {
            T* typed = dynamic_cast<T*>(element);
            return typed && accept(typed);
        };
        if (!offer(m_project.FindElement(id)))
            m_pending.push_back({id, offer});
    }

    /// Offers the forward references their elements, and gives a new id to each element that has none of its own.
    void ResolvePendingReferences();
    /// What the user must be told about the ids of a file that has loaded.
    const std::vector<std::string>& GetComplaints() const { return m_complaints; }

    /// An object list. `append` adds a blank element to the list and answers it.
    template <class List, class Append>
    void Objects(const RecordClass& recordClass, List& list, Append append)
    {
        if (IsLoading())
            return LoadObjects(recordClass, [&] { append()->Serialize(*this); });
        Count(list.size());
        for (auto&& element : list)
        {
            StoreNewObject(recordClass);
            if constexpr (std::is_pointer_v<std::remove_reference_t<decltype(element)>>)
                element->Serialize(*this);
            else
                element.Serialize(*this);
        }
    }

    /// Calls `loadRecord` for each element of an object list.
    template <class LoadRecord>
    void LoadObjects(const RecordClass& recordClass, LoadRecord loadRecord)
    {
        LoadTags([&](const ObjectTag& tag) {
            Require(tag.recordClass == recordClass);
            loadRecord();
        });
    }

    /// Calls `load` with the tag of each element of an object list, passing over the legacy columns.
    template <class Load>
    void LoadTags(Load load)
    {
        for (std::size_t count = Count(0); count > 0; --count)
        {
            const ObjectTag tag = LoadTag();
            if (tag.recordClass == record::kLegacyColumn)
                SkipLegacyColumn();
            else
                load(tag);
        }
    }

    /// A pointer that may be null: stores whether there is an object, or loads that. True when its record follows.
    bool OptionalObject(const RecordClass& recordClass, bool present);
    /// Stores a pointer to a role, which two lists may share. True when its record must follow.
    bool StoreRole(const CMMClassRole* role);

    LoadedParts& Loaded() { return m_loaded; }

private:
    struct PendingReference
    {
        ObjectId id;
        std::function<bool(CMMBaseClass*)> offer;
    };

    ObjectId TargetId(const CMMBaseClass* target);
    void SkipLegacyColumn();

    CMMOMT& m_project;
    int m_version = kFormatVersion;
    std::vector<PendingReference> m_pending;
    std::vector<CMMBaseClass*> m_withoutId;
    std::vector<std::string> m_complaints;
    std::unordered_map<const CMMClassRole*, std::uint32_t> m_storedRoles;
    LoadedParts m_loaded;
};

} // namespace pwk
