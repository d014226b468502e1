#pragma once

#include "model/static/attribute.h"
#include "model/static/link_end.h"
#include "model/static/named_list.h"
#include "model/static/operation.h"
#include "model/static/self_generated.h"
#include "model/switch_word.h"

#include <array>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace pwk {

/// What a drag does with the thing dragged.
enum class TransferMode
{
    Copy = 1,
    Move = 2,
};

/// Direct ancestors or descendants of a class, with what each of its inheritance roles gives them, so that a change of
/// one role can be applied in place.
struct InheritanceNeighbours
{
    TrimmedVector<CMMClass*> classes;
    std::unordered_map<const CMMClassRole*, std::vector<CMMClass*>> byRole;
    /// How many roles give each class.
    std::unordered_map<const CMMClass*, std::uint32_t> links;
    /// The descendants that a mark walks: all but those whose marks the class holds.
    std::vector<CMMClass*> walked;
};

/// A class of the static model. It owns its attributes and operations.
class CMMClass final : public CMMLinkEnd
{
public:
    /// Made by CMMOMTStatic, with the project's defaults.
    CMMClass(CMMOMTStatic* model, std::string name);
    CMMClass(CMMOMTModel* owner, ForLoading);
    ~CMMClass() override;

    std::string GetTypeName() const override { return "class"; }
    /// Makes the name unique within the model. The type list, the constructor and the destructor follow.
    std::string SetName(std::string name) override;
    /// Also marks Serialize, Dump and the direct descendants.
    void SetModified(ModifiedFlags flags = kChanged) override;

    /// While it lives, the changes of the class reach its descendants only when it ends, all in one walk, which leaves
    /// them just as the walk of each change would have. For a reader that changes one class many times over, and
    /// leaves its descendants and their self-generated operations alone meanwhile. The class outlives it.
    class DescendantChangesDeferral
    {
    public:
        explicit DescendantChangesDeferral(CMMClass* cls);
        DescendantChangesDeferral(const DescendantChangesDeferral&) = delete;
        DescendantChangesDeferral& operator=(const DescendantChangesDeferral&) = delete;
        ~DescendantChangesDeferral();

    private:
        CMMClass* m_class;
    };
    void Check(CheckFlags flags) override;
    void UpgradeFormat(int oldVersion, int newVersion) override;
    bool CollectOptionFlags(bool& header, bool& source) const override;
    void ClearOptionFlags() override;

    /// False while the class is being made, copied or deleted.
    bool IsInModel() const;
    CMMClass* Duplicate();
    /// Takes the source's settings and members, but not its roles, constraints and file names.
    void CopyValues(const CMMClass* source);
    CMMClass* CreateSubclass(std::string name);

    /// A class that was only in the default system brings its members along.
    void AddToSystem(CMMSystem* system) override;
    /// For a system that is being deleted. Roles that lie only there are deleted, and so is a class left in no system.
    bool RemoveFromSystem(CMMSystem* system) override;
    /// Members and roles leave too, and nothing is deleted.
    bool RemoveFromSystemKeep(CMMSystem* system) override;

    // Attributes. An empty name gets a made-up one.
    CMMClassAttribut* CreateAttribute(std::string name);
    CMMClassAttribut* CreateAttribute(std::string name, std::string type);
    CMMClassAttribut* NewAttribute() { return CreateAttribute({}); }
    CMMClassAttribut* CreateLinkedAttribute(RepositoryKey columnId);
    CMMClassAttribut* DuplicateAttribute(const CMMClassAttribut* source);
    void DeleteAttribute(CMMClassAttribut* attribute);
    CMMClassAttribut* FindAttributeByName(std::string_view name) const;
    /// Puts the attributes in this order; those that it leaves out come after them.
    void ArrangeAttributes(std::span<CMMClassAttribut* const> order);
    const OwningList<CMMClassAttribut>& GetAttributeList() const { return m_attributes.Items(); }
    template <class Visit>
    auto ForEachAttribute(Visit&& visit) const
    {
        return m_attributes.ForEach(visit);
    }

    // Operations.
    CMMClassOperation* CreateOperation(std::string name);
    CMMClassOperation* CreateOperation(std::string name, std::string returnType);
    CMMClassOperation* NewOperation() { return CreateOperation({}); }
    CMMClassOperation* CreateLinkedOperation(RepositoryKey procedureId);
    CMMClassOperation* DuplicateOperation(const CMMClassOperation* source);
    void DeleteOperation(CMMClassOperation* operation);
    CMMClassOperation* FindOperationByName(std::string_view name) const;
    CMMClassOperation* FindOperationById(ObjectId id) const;
    CMMClassOperation* FindOperationBySignature(std::string_view name, std::string_view returnType,
                                                std::string_view signature) const;
    CMMClassOperation* FindOperation(std::string_view name, std::string_view returnType, std::string_view signature,
                                     bool withAncestors) const;
    /// Another operation of this class with the same name, return type and signature.
    CMMClassOperation* FindSameSignature(const CMMClassOperation* operation) const;
    /// Puts the operations in this order; those that it leaves out come after them.
    void ArrangeOperations(std::span<CMMClassOperation* const> order);
    const OwningList<CMMClassOperation>& GetOperationList() const { return m_operations.Items(); }
    template <class Visit>
    auto ForEachOperation(Visit&& visit) const
    {
        return m_operations.ForEach(visit);
    }

    /// The attributes, then the operations.
    template <class Visit>
    void ForEachMember(Visit&& visit) const
    {
        ForEachAttribute(visit);
        ForEachOperation(visit);
    }
    bool HasAbstractOperations() const;
    bool HasStaticAttributes() const;
    bool HasRepositoryLinks() const;
    /// Whether the name is that of the class, the type of an attribute or the return type of an operation.
    bool UsesTypeName(std::string_view typeName) const;

    // Roles.
    std::unique_ptr<CMMClassRole> CreateRole(CMMClassAssociation* association) override;
    CMMClassRole* FindRoleWithQualifier(std::string_view name) const;
    std::vector<CMMClassRole*> CollectRolesOfAssociation(const CMMClassAssociation* association) const;
    /// Whether no association relates the class to a class, itself included.
    bool IsIsolated() const;

    // Inheritance. Each class is listed once, the nearest first. On a cycle, which only a file can bring, a class
    // is among its own ancestors.
    std::vector<CMMClass*> CollectDirectAncestors() const
    {
        const std::span<CMMClass* const> ancestors = GetDirectAncestors();
        return {ancestors.begin(), ancestors.end()};
    }
    std::vector<CMMClass*> CollectAllAncestors() const;
    /// Kept by the class until one of its own inheritances changes.
    std::vector<CMMClass*> CollectDirectDescendants() const
    {
        const std::span<CMMClass* const> descendants = GetDirectDescendants();
        return {descendants.begin(), descendants.end()};
    }
    std::vector<CMMClass*> CollectAllDescendants() const;
    void NoteInheritanceChange(const CMMClassRole* role) const override;
    /// The members of all ancestors, those of the farthest first.
    std::vector<CMMClassAttribut*> CollectInheritedAttributes() const;
    std::vector<CMMClassOperation*> CollectInheritedOperations() const;
    bool IsInheritedAttributeName(std::string_view name) const;
    bool IsInheritedOperation(const CMMClassOperation* operation) const;
    /// The abstract operations, inherited or own, that neither the class nor an ancestor implements.
    std::vector<CMMClassOperation*> CollectAbstractOperations() const;
    /// What the code editor offers inside this class: class names, attribute names, operations with their arguments.
    std::vector<std::string> CollectMemberNames(std::string_view prefix) const;

    // Self-generated operations and accessors.
    SelfGeneratedState GetSelfGeneratedState(SelfGenerated kind) const { return m_selfGenerated[std::size_t(kind)]; }
    SelfGeneratedState SetSelfGeneratedState(SelfGenerated kind, SelfGeneratedState state);
    /// Which of the four the operation is, if any.
    std::optional<SelfGenerated> FindSelfGeneratedKind(const CMMClassOperation* operation) const;
    /// Null when the operation is not wanted, or the project's generator has no use for it.
    CMMClassOperation* GenerateSelfGenerated(SelfGenerated kind, SelfGeneratedMode mode);
    void RefreshSelfGenerated();
    void RegenerateSelfGenerated();
    /// Brings back those that the user deleted.
    void RepairSelfGenerated();
    /// Recognises them among operations that have come from the repository. Those that are missing were deleted.
    void AdoptSelfGenerated();
    /// Answers the accessor made last, or null.
    CMMClassOperation* CreateAccessors(CMMClassAttribut* attribute, AccessorFlags flags);
    /// Null when the class has or inherits that operation already.
    CMMClassOperation* AddOpenDbConnect();

    // What the dialogs and the browser last selected; null once it is gone. Selecting is no change of the model.
    CMMClassAttribut* GetCurrentAttribute() const;
    CMMClassAttribut* SetCurrentAttribute(CMMClassAttribut* attribute);
    CMMClassOperation* GetCurrentOperation() const;
    CMMClassOperation* SetCurrentOperation(CMMClassOperation* operation);
    CMMClassAssociation* GetCurrentAssociation() const;
    CMMClassAssociation* SetCurrentAssociation(CMMClassAssociation* association);

    // Marks that files carry and no rule reads.
    bool GetDerived() const { return m_settings.derived; }
    bool SetDerived(bool value) { return Change(m_settings.derived, value); }
    bool GetAggregation() const { return m_settings.aggregation; }
    bool SetAggregation(bool value) { return Change(m_settings.aggregation, value); }

    // Defaults for new attributes.
    Access GetDefaultAttributeAccess() const { return m_settings.attributeAccess; }
    Access SetDefaultAttributeAccess(Access value) { return Change(m_settings.attributeAccess, value); }
    const std::string& GetDefaultAttributeType() const { return m_settings.attributeType; }
    std::string SetDefaultAttributeType(std::string text) { return Change(m_settings.attributeType, std::move(text)); }
    bool GetDefaultAttributeDump() const { return m_settings.attributeDump; }
    bool SetDefaultAttributeDump(bool value) { return Change(m_settings.attributeDump, value); }
    bool GetDefaultAttributeSerialize() const { return m_settings.attributeSerialize; }
    bool SetDefaultAttributeSerialize(bool value) { return Change(m_settings.attributeSerialize, value); }
    bool GetDefaultAttributeInit() const { return m_settings.attributeInit; }
    bool SetDefaultAttributeInit(bool value) { return Change(m_settings.attributeInit, value); }
    bool GetDefaultGenerateAccessors() const { return m_settings.generateAccessors; }
    bool SetDefaultGenerateAccessors(bool value) { return Change(m_settings.generateAccessors, value); }

    // Defaults for new operations.
    Access GetDefaultOperationAccess() const { return m_settings.operationAccess; }
    Access SetDefaultOperationAccess(Access value) { return Change(m_settings.operationAccess, value); }
    const std::string& GetDefaultReturnType() const { return m_settings.returnType; }
    std::string SetDefaultReturnType(std::string text) { return Change(m_settings.returnType, std::move(text)); }
    const std::string& GetDefaultArgumentList() const { return m_settings.argumentList; }
    std::string SetDefaultArgumentList(std::string text) { return Change(m_settings.argumentList, std::move(text)); }
    bool GetDefaultInline() const { return m_settings.inlineOperations; }
    bool SetDefaultInline(bool value) { return Change(m_settings.inlineOperations, value); }

    // Code generation: the texts stand before and after the declaration and its two parts.
    bool GetGenerateCode() const { return m_settings.generateCode; }
    bool SetGenerateCode(bool value) { return Change(m_settings.generateCode, value); }
    bool GetGenerateBackPointer() const { return m_settings.generateBackPointer; }
    bool SetGenerateBackPointer(bool value) { return Change(m_settings.generateBackPointer, value); }
    const std::string& GetClassPreText() const { return m_settings.classPreText; }
    std::string SetClassPreText(std::string text) { return Change(m_settings.classPreText, std::move(text)); }
    const std::string& GetClassPostText() const { return m_settings.classPostText; }
    std::string SetClassPostText(std::string text) { return Change(m_settings.classPostText, std::move(text)); }
    const std::string& GetAttributePreText() const { return m_settings.attributePreText; }
    std::string SetAttributePreText(std::string text) { return Change(m_settings.attributePreText, std::move(text)); }
    const std::string& GetAttributePostText() const { return m_settings.attributePostText; }
    std::string SetAttributePostText(std::string text) { return Change(m_settings.attributePostText, std::move(text)); }
    const std::string& GetOperationPreText() const { return m_settings.operationPreText; }
    std::string SetOperationPreText(std::string text) { return Change(m_settings.operationPreText, std::move(text)); }
    const std::string& GetOperationPostText() const { return m_settings.operationPostText; }
    std::string SetOperationPostText(std::string text) { return Change(m_settings.operationPostText, std::move(text)); }

    // The files of a class that is generated on its own.
    const std::string& GetHeaderFileName() const { return m_files.headerFileName; }
    std::string SetHeaderFileName(std::string text) { return Change(m_files.headerFileName, std::move(text)); }
    const std::string& GetHeaderFilePath() const { return m_files.headerFilePath; }
    std::string SetHeaderFilePath(std::string text) { return Change(m_files.headerFilePath, std::move(text)); }
    const std::string& GetSourceFileName() const { return m_files.sourceFileName; }
    std::string SetSourceFileName(std::string text) { return Change(m_files.sourceFileName, std::move(text)); }
    const std::string& GetSourceFilePath() const { return m_files.sourceFilePath; }
    std::string SetSourceFilePath(std::string text) { return Change(m_files.sourceFilePath, std::move(text)); }

    void Serialize(ProjectArchive& ar);

private:
    // Members draw on the name counters, and report their renames to the lists.
    friend class CMMClassAttribut;
    friend class CMMClassOperation;
    friend class CMMClassQualifier;
    friend CMMClassAttribut* CopyAttributeToClass(CMMClassAttribut*, CMMClass*, TransferMode);
    friend CMMClassOperation* CopyOperationToClass(CMMClassOperation*, CMMClass*, TransferMode);

    /// What a copy of the class takes over.
    struct Settings
    {
        FlagSwitch derived = false;
        FlagSwitch aggregation = false;
        // Project files hold these four numbers; nothing reads them.
        std::int32_t abstractOperationCount = 0;
        std::array<std::int32_t, 3> reservedWords = {1, 0, 0};

        Access attributeAccess = Access::Public;
        std::string attributeType;
        OptionSwitch attributeDump = true;
        OptionSwitch attributeSerialize = true;
        OptionSwitch attributeInit = true;
        OptionSwitch generateAccessors = false;

        Access operationAccess = Access::Public;
        std::string returnType;
        std::string argumentList;
        FlagSwitch inlineOperations = false;

        OptionSwitch generateCode = true;
        FlagSwitch generateBackPointer = true;
        std::string classPreText;
        std::string classPostText;
        std::string attributePreText;
        std::string attributePostText;
        std::string operationPreText;
        std::string operationPostText;

        void Serialize(ProjectArchive& ar);
    };

    struct Files
    {
        std::string headerFileName;
        std::string headerFilePath;
        std::string sourceFileName;
        std::string sourceFilePath;
    };

    void DetachRole(const CMMClassRole* role) override;
    void TakeProjectDefaults();
    void SerializeSelfGenerated(ProjectArchive& ar, SelfGeneratedState& state);
    void MakeUniqueName(std::string& name);
    void CopyOperations(const CMMClass* source);
    CMMClassAttribut* AppendNewAttribute(std::unique_ptr<CMMClassAttribut> attribute);
    CMMClassOperation* AppendNewOperation(std::unique_ptr<CMMClassOperation> operation);
    CMMClassAttribut* AppendCopy(const CMMClassAttribut* source);
    CMMClassOperation* AppendCopy(const CMMClassOperation* source);
    void CheckOwnRules(CheckFlags flags);
    /// Serialize and Dump, unless they are yet to be made.
    void MarkLibraryOverrides(std::uint32_t times);
    /// What `times` changes of an ancestor, each with these flags, do to this class.
    void MarkAsDescendant(ModifiedFlags flags, std::uint32_t times);
    void MarkDescendants(ModifiedFlags flags, std::uint32_t times);
    /// Holds the marks of a direct descendant that has no other ancestor and no descendant, and its Serialize and
    /// Dump, while it stays so. False when it is not such a class.
    bool HoldMarksOf(CMMClass* descendant);
    /// The class, and its Serialize and Dump, are marked on their own again, and walked by their ancestor.
    void LetGoOfHeldMarks();
    std::span<CMMClass* const> GetDirectAncestors() const;
    std::span<CMMClass* const> GetDirectDescendants() const;
    /// Brings the list of direct descendants up to date without a look at it, which would close the holes that
    /// descendants leaving it made: a walk over all the rest.
    void KnowDirectDescendants() const;
    bool HasDirectDescendants() const
    {
        KnowDirectDescendants();
        return !m_directDescendants.classes.empty();
    }
    const std::vector<CMMClass*>& GetAllAncestors() const;
    void PatchInheritance(const CMMClassRole* role) const override;

    NamedList<CMMClassAttribut> m_attributes;
    NamedList<CMMClassOperation> m_operations;
    Settings m_settings;
    Files m_files;
    std::array<SelfGeneratedState, kSelfGeneratedKinds.size()> m_selfGenerated;
    ObjectId m_currentAttribute = 0;
    ObjectId m_currentOperation = 0;
    ObjectId m_currentAssociation = 0;
    std::uint32_t m_attributeCounter = 1;
    std::uint32_t m_operationCounter = 1;
    std::uint32_t m_qualifierCounter = 1;
    /// Set while the class brings its self-generated operations up to date, which marks the class again.
    bool m_refreshingSelfGenerated = false;
    /// Every mark of the class reaches the descendants, so they are not looked up anew when one inheritance of the
    /// class changes. The ancestors are kept likewise, for the closure below and the link rules.
    mutable InheritanceNeighbours m_directDescendants;
    mutable InheritanceNeighbours m_directAncestors;
    /// Each new member's name is checked against them, so they too are kept while no inheritance of the model changes.
    mutable std::vector<CMMClass*> m_allAncestors;
    mutable std::uint64_t m_ancestorsEpoch = 0;
    /// The changes that have yet to reach the descendants, and the flags that they pass on.
    struct DeferredChanges
    {
        std::uint32_t count = 0;
        ModifiedFlags flags;
    };
    std::optional<DeferredChanges> m_deferredChanges;
    /// The marks that this class keeps for the descendants that HoldMarksOf took.
    HeldMarks m_heldMarks{this};
    mutable std::unordered_set<CMMClass*> m_heldLeaves;
};

/// Copies or moves a member into another class, of any open project. Null when the target is its own class.
CMMClassAttribut* CopyAttributeToClass(CMMClassAttribut* attribute, CMMClass* target, TransferMode mode);
CMMClassOperation* CopyOperationToClass(CMMClassOperation* operation, CMMClass* target, TransferMode mode);

} // namespace pwk
