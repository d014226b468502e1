// The records of the static model, its classes and their members.

#include "model/file/project_archive.h"

#include "model/link/sql_reference.h"
#include "model/static/static_model.h"

namespace pwk {
namespace {

// A self-generated state is stored as the id of its operation, or as a number that no operation has.
constexpr ObjectId kStatePending = 1;
constexpr ObjectId kStateNone = 2;
// Codes up to this one are not looked up as ids. On loading, 0, 2, 3 and 4 all give the state
// "none", and 1 leaves the state as it stands.
constexpr ObjectId kLastStateCode = 4;

/// The last field of a member. Files that have no such field may have had a legacy reference instead.
template <class Link>
void SerializeLink(ProjectArchive& ar, const RecordClass& recordClass, CMMObject* member, std::unique_ptr<Link>& link)
{
    // Belongs to the object whose `CMMObject::Serialize` finished last. That is `member` only as
    // long as no other object is read between its base part and this call.
    const auto& legacy = ar.Loaded().legacyReference;
    const bool hasField = ar.Since(Version::MemberLinks);
    // From version 9 on, a tag in the file tells whether a link follows. In a version 8 file there
    // is no tag here, and a link is made only if the member's base part found a legacy reference.
    if (hasField ? !ar.OptionalObject(recordClass, link != nullptr) : !legacy)
        return;
    if (ar.IsLoading())
    {
        link = std::make_unique<Link>();
        link->SetOwner(member);
    }
    if (hasField)
        link->Serialize(ar);
    else
        link->TakeLegacy(*legacy);
}

} // namespace

void CMMStaticObject::Serialize(ProjectArchive& ar)
{
    CMMObject::Serialize(ar);
    if (ar.Since(Version::ConstraintLists))
    {
        ar.Objects(record::kConstraint, m_constraints,
                   [this] { return m_constraints.Append(std::make_unique<CMMConstraint>(GetOwner(), ForLoading{})); });
    }
    // The exchange empties the shared list, so no constraint is taken twice. An operation calls
    // `CMMObject::Serialize` directly and skips this step, so its old constraints stay in the list
    // until an object that comes through here takes them.
    for (auto& constraint : std::exchange(ar.Loaded().legacyConstraints, {}))
        m_constraints.Append(std::move(constraint));
}

void CMMClassAttribut::Serialize(ProjectArchive& ar)
{
    CMMStaticObject::Serialize(ar);
    ar.Switch(m_derived);
    ar.Switch(m_static);
    ar.Int(m_access);
    ar.Text(m_type);
    ar.Text(m_defaultValue);
    // Files before version 12 lack this word and the next, and those before 17 lack the third. All
    // three then count as switched on.
    ar.SwitchSince(Version::ConstraintLists, m_generateSerialize, true);
    ar.SwitchSince(Version::ConstraintLists, m_generateDump, true);
    ar.SwitchSince(Version::InitialisationFlags, m_generateInitialisation, true);
    ar.Text(m_preText);
    ar.Text(m_postText);
    ar.Container(m_class);
    // Must come after the base part, which leaves the legacy reference that an older file's link
    // is built from.
    SerializeLink(ar, record::kColumnLink, this, m_link);
}

void CMMClassOperation::Serialize(ProjectArchive& ar)
{
    CMMObject::Serialize(ar);
    ar.SwitchSince(Version::Macros, m_macro, false);
    if (ar.Since(Version::ObjectTimes))
        ar.Switch(m_generated);
    ar.Switch(m_static);
    ar.Int(m_access);
    // On loading, the second word overwrites the first: 1 followed by 0 leaves the operation not
    // static.
    ar.Switch(m_static); // The format has it twice.
    ar.Switch(m_virtual);
    ar.Switch(m_abstract);
    ar.Switch(m_friend);
    ar.Switch(m_const);
    ar.Switch(m_inline);
    ar.Text(m_bodyCode);
    ar.Text(m_inlineCode);
    ar.Text(m_signature);
    ar.Text(m_returnType);
    ar.Text(m_preText);
    ar.Text(m_postText);
    ar.Container(m_class);
    SerializeLink(ar, record::kProcedureLink, this, m_link);
}

void CMMClass::Settings::Serialize(ProjectArchive& ar)
{
    ar.Switch(derived);
    ar.Switch(aggregation);
    ar.Int(abstractOperationCount);
    // Read and written back unchanged, so that the fields after them stay at their places in the
    // record.
    for (std::int32_t& word : reservedWords)
        ar.Int(word);
    // The value given for older files differs by field: accessors are off before version 11, while
    // the three attribute switches below are on.
    ar.SwitchSince(Version::ModelRecords, generateAccessors, false);
    ar.SwitchSince(Version::ConstraintLists, attributeDump, true);
    ar.SwitchSince(Version::ConstraintLists, attributeSerialize, true);
    ar.SwitchSince(Version::InitialisationFlags, attributeInit, true);
    ar.Int(attributeAccess);
    ar.Int(operationAccess);
    ar.Text(attributeType);
    ar.Text(returnType);
    ar.Text(argumentList);
    ar.Text(classPreText);
    ar.Text(classPostText);
    ar.Text(attributePreText);
    ar.Text(attributePostText);
    ar.Text(operationPreText);
    ar.Text(operationPostText);
    ar.Switch(generateCode);
    ar.Switch(generateBackPointer);
    ar.Switch(inlineOperations);
}

// Stores one number for a state: 1 for pending, 2 for none, or the id of the operation, so an
// operation with id 57 is stored as 57.
void CMMClass::SerializeSelfGenerated(ProjectArchive& ar, SelfGeneratedState& state)
{
    const CMMClassOperation* stored = state.GetOperation();
    ObjectId code = stored ? stored->GetId() : state.IsPending() ? kStatePending : kStateNone;
    ar.Dword(code);
    if (ar.IsStoring() || code == kStatePending)
        return;

    // Cleared before the lookup, so that a reference that is lost leaves "none" behind.
    state = SelfGeneratedState::None();
    if (code <= kLastStateCode)
        return;
    // The operations come later in the class record, so this usually runs when the pending
    // references are resolved, and the class must not move until then. An operation of another
    // class is refused, as is one that already serves a self-generated kind, so no operation is
    // held twice.
    ar.Resolve<CMMClassOperation>(code, [this, &state](CMMClassOperation* operation) {
        if (operation->GetClass() != this || FindSelfGeneratedKind(operation))
            return false;
        state = operation;
        return true;
    });
}

void CMMClass::Serialize(ProjectArchive& ar)
{
    CMMStaticObject::Serialize(ar);
    m_settings.Serialize(ar);
    ar.Text(m_files.headerFileName);
    ar.Text(m_files.sourceFileName);
    ar.Text(m_files.headerFilePath);
    ar.Text(m_files.sourceFilePath);
    ar.Dword(m_attributeCounter);
    ar.Dword(m_operationCounter);
    ar.Dword(m_qualifierCounter);
    // These three are kept as ids. The current attribute and operation are read further down, so
    // their ids are normally filled in only when pending references are resolved.
    ar.ReferenceId(GetCurrentAssociation(), m_currentAssociation);
    ar.ReferenceId(GetCurrentAttribute(), m_currentAttribute);
    ar.ReferenceId(GetCurrentOperation(), m_currentOperation);
    if (ar.Since(Version::SelfGeneratedStates))
    {
        LetGoOfHeldMarks();
        for (SelfGeneratedState& state : m_selfGenerated)
            SerializeSelfGenerated(ar, state);
    }
    // Attributes precede operations in the file, and each list starts with its own count, so the
    // two calls cannot change places.
    ar.Objects(record::kAttribute, m_attributes,
               [this] { return m_attributes.Append(std::make_unique<CMMClassAttribut>(this, ForLoading{})); });
    ar.Objects(record::kOperation, m_operations,
               [this] { return m_operations.Append(std::make_unique<CMMClassOperation>(this, ForLoading{})); });
}

void CMMOMTStatic::Serialize(ProjectArchive& ar)
{
    // Files before version 11 have neither the common model part nor the counters; they begin with
    // the class list.
    if (ar.Since(Version::ModelRecords))
    {
        CMMOMTModel::Serialize(ar);
        SerializeClassCounter(ar);
        ar.Dword(m_associationCounter);
    }
    ar.Objects(record::kClass, m_classes,
               [this] { return m_classes.Append(std::make_unique<CMMClass>(this, ForLoading{})); });
    ar.Objects(record::kAssociation, m_associations,
               [this] { return m_associations.Append(std::make_unique<CMMClassAssociation>(this, ForLoading{})); });
}

void CMMOMTStatic::SerializeClassCounter(ProjectArchive& ar)
{
    ar.Dword(m_classCounter);
}

void CMMOMTStatic::FinishLoad(ProjectArchive& ar)
{
    RebuildIndexes();
    CMMClassAssociation::LinkLoadedRoles(ar.Loaded());

    // Such files have no system list, so the default system takes the name of the model.
    if (ar.Before(Version::ConstraintLists) && GetDefaultSystem())
        GetDefaultSystem()->SetName(m_name);
    CMMOMTModel::FinishLoad(ar);
    // The clean-up below is only for files before version 21 that hold no class.
    if (ar.Since(Version::ModelNames) || !m_classes.empty())
        return;
    // Runs after the base part, which may have deleted the default system, so `GetDefaultSystem`
    // is asked again here.
    m_systems.ForEach([this](CMMSystem* system) {
        if (system != GetDefaultSystem() && system->GetName() == "Default")
            DeleteSystem(system);
    });
}

} // namespace pwk
