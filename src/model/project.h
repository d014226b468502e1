#pragma once

#include "model/element_index.h"
#include "model/message.h"
#include "model/model.h"
#include "model/switch_word.h"
#include "model/type_list.h"

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pwk {

class CMMOMTDynamic;
class CMMOMTStatic;
class CMMOMTUseCase;
class CMMPWK;
class FileReplacement;
class FileError;

/// The version of the project files that this program writes.
inline constexpr int kFormatVersion = 21;

/// What the repository allows the user of a project.
class CMMUserRights
{
public:
    /// -1 until a connection has told it.
    std::int32_t GetGrantType() const { return m_grantType; }
    std::int32_t SetGrantType(std::int32_t type) { return std::exchange(m_grantType, type); }

private:
    std::int32_t m_grantType = -1;
};

/// A project: what the user opens, saves and closes. It owns three models, their options and the message list.
class CMMOMT final : public CMMOMTModel
{
public:
    enum class FileGenerationMode : std::int32_t
    {
        AskUser = 0,
        OneFile = 1,
        SeparateFiles = 2,
        BySystems = 3
    };
    enum class CodeGenerationKind : std::int32_t
    {
        None = 0,
        VisualCppNoTemplate = 1,
        AnsiCppNoTemplate = 2,
        PowerBuilder = 3,
        VisualCpp = 4,
        AnsiCpp = 5,
    };

    /// Made by CMMPWK::NewProject.
    CMMOMT(CMMPWK* root, std::string name);
    ~CMMOMT() override;

    std::string GetTypeName() const override { return "OMT model"; }
    ModelKind GetModelKind() const override { return ModelKind::Project; }
    CMMPWK* GetRoot() const { return m_root; }
    CMMOMTUseCase* GetUseCaseModel() const { return m_useCaseModel.get(); }
    CMMOMTStatic* GetStaticModel() const { return m_staticModel.get(); }
    CMMOMTDynamic* GetDynamicModel() const { return m_dynamicModel.get(); }
    /// The use-case, static and dynamic models, in this order.
    std::vector<CMMOMTModel*> GetModels() const;

    /// Makes an identifier of the name and forgets the file path, so that the next save asks for one.
    std::string SetName(std::string name) override;
    void ReInitialize() override;
    /// Both pass the system to the model that holds it.
    void DeleteSystem(CMMSystem* system) override;
    void DeleteSystemKeepObjects(CMMSystem* system) override;

    ObjectId NewObjectId();
    /// The live system, context or object with this id, when it is a T; else null.
    template <class T = CMMBaseClass>
    T* FindElement(ObjectId id) const
    {
        return dynamic_cast<T*>(FindIndexed(id));
    }

    /// Counts toward the autosave, but only notes that a backup is due: the model may be in mid-change.
    void SetModified(ModifiedFlags flags = kChanged) override;
    /// What `times` calls of SetModified with the same flags do.
    void SetModifiedTimes(ModifiedFlags flags, std::uint64_t times);
    bool IsBackupDue() const { return m_backupDue; }
    /// Whether the project or one of its models has changes that the windows have not shown yet.
    bool IsAnyModelMarked() const;
    /// Answers IsAnyModelMarked, then marks all four.
    bool TestAndSetMarks();
    void ClearMarks();

    /// The check phase. Ask HasErrors for its outcome.
    void Check(CheckFlags flags) override;
    void CheckWithOptions() { Check(m_askedChecks); }
    void CheckWithRepository() { Check(checkRepositoryLinks); }
    bool HasErrors() const;
    void ClearErrors();

    bool HasRepositoryLinks() const;
    CMMUserRights* GetUserRights() { return &m_userRights; }
    /// Makes the repository's copy of the project equal to this one. False when that fails or is cancelled; what has
    /// been written by then stays.
    bool WriteProjectToRepository();
    /// The other way round. A project without a key is looked up by its name.
    bool ReadProjectFromRepository();

    /// The newest messages, oldest first.
    const std::deque<CMMMessage>& GetMessageList() const { return m_messages; }
    /// Records a message, unless the project is being loaded or destroyed.
    void AddMessage(CMMMessage message);
    void ClearMessages();
    MessageFlags GetMessageFlags() const { return m_messageFlags; }
    MessageFlags SetMessageFlags(MessageFlags flags) { return std::exchange(m_messageFlags, flags); }
    void ResetMessageFlags() { m_messageFlags = {}; }
    std::int32_t GetMessageListLength() const { return m_messageListLength; }
    std::int32_t SetMessageListLength(std::int32_t length);

    const TypeList& GetTypeList() const { return m_types; }
    void AddType(std::string_view name) { m_types.Add(name); }
    /// Trims the name first. Basic types are not spared.
    void RemoveType(std::string_view name);
    void AddBasicTypes() { m_types.AddBasicTypes(); }
    /// Drops the types that nothing uses and restores the basic ones.
    void RebuildTypeList();

    /// Checks and saves the project, then writes its C++ files. False when the run is refused outright.
    bool GenerateCode();
    /// Saves the project, then writes its report, over the base file if there is one. False when a file fails.
    bool GenerateReportFile(const std::string& reportPath, const std::string& basePath);
    /// The same with the project's own two file names.
    bool GenerateReport();
    /// Reports the catalogue's message for the error's cause.
    void ReportFileException(const FileError& error) const;

    /// The files written by the last generation.
    std::vector<std::string>& GetHeaderFileList() { return m_headerFiles; }
    std::vector<std::string>& GetSourceFileList() { return m_sourceFiles; }
    std::string GetCodeGenerationText() const;
    std::string GetFileGenerationText() const;

    // Defaults for new classes and members.
    bool GetGenerateAccessor() const { return m_generateAccessor; }
    bool SetGenerateAccessor(bool value) { return Change(m_generateAccessor, value); }
    bool GetGenerateAttributeDump() const { return m_generateAttributeDump; }
    bool SetGenerateAttributeDump(bool value) { return Change(m_generateAttributeDump, value); }
    bool GetGenerateAttributeInit() const { return m_generateAttributeInit; }
    bool SetGenerateAttributeInit(bool value) { return Change(m_generateAttributeInit, value); }
    bool GetGenerateAttributeSerialize() const { return m_generateAttributeSerialize; }
    bool SetGenerateAttributeSerialize(bool value) { return Change(m_generateAttributeSerialize, value); }
    bool GetGenerateBackPointer() const { return m_generateBackPointer; }
    bool SetGenerateBackPointer(bool value) { return Change(m_generateBackPointer, value); }
    bool GetGenInlineOperation() const { return m_genInlineOperation; }
    bool SetGenInlineOperation(bool value) { return Change(m_genInlineOperation, value); }
    Access GetAttributeAccess() const { return m_attributeAccess; }
    Access SetAttributeAccess(Access value) { return Change(m_attributeAccess, value); }
    Access GetOperationAccess() const { return m_operationAccess; }
    Access SetOperationAccess(Access value) { return Change(m_operationAccess, value); }
    std::int32_t GetLinkOption() const { return m_linkOption; }
    std::int32_t SetLinkOption(std::int32_t value) { return Change(m_linkOption, value); }

    // Defaults with a rule. A refused value changes nothing.
    const std::string& GetTypeOperation() const { return m_typeOperation; }
    std::string SetDefaultReturnType(std::string value);
    const std::string& GetArgumentList() const { return m_argumentList; }
    std::string SetDefaultArgumentList(std::string value);
    const std::string& GetTypeAttribute() const { return m_typeAttribute; }
    std::string SetDefaultAttributeType(std::string value);
    const std::string& GetDefRootClass() const { return m_defRootClass; }
    std::string SetDefaultBaseClass(std::string value);

    // The check.
    CheckFlags GetAskedChecks() const { return m_askedChecks; }
    CheckFlags SetAskedChecks(CheckFlags value) { return Change(m_askedChecks, value); }
    bool GetAllowInheritShadowing() const { return m_allowInheritShadowing; }
    bool SetAllowInheritShadowing(bool value) { return Change(m_allowInheritShadowing, value); }

    // Code generation. The extra word is the schema number of the generated Serialize functions.
    CodeGenerationKind GetGenerateType() const { return m_generateType; }
    CodeGenerationKind SetGenerateType(CodeGenerationKind value) { return Change(m_generateType, value); }
    FileGenerationMode GetGenerateFile() const { return m_generateFile; }
    FileGenerationMode SetGenerateFile(FileGenerationMode value) { return Change(m_generateFile, value); }
    bool GetAskBeforeGenerate() const { return m_askBeforeGenerate; }
    bool SetAskBeforeGenerate(bool value) { return Change(m_askBeforeGenerate, value); }
    bool GetCheckBeforeGenerate() const { return m_checkBeforeGenerate; }
    bool SetCheckBeforeGenerate(bool value) { return Change(m_checkBeforeGenerate, value); }
    bool GetNoGenerationWhenCheckFail() const { return m_noGenerationWhenCheckFail; }
    bool SetNoGenerationWhenCheckFail(bool value) { return Change(m_noGenerationWhenCheckFail, value); }
    bool GetGenInlineGlobal() const { return m_genInlineGlobal; }
    bool SetGenInlineGlobal(bool value) { return Change(m_genInlineGlobal, value); }
    std::int32_t GetGenerationSelection() const { return m_generationSelection; }
    std::int32_t SetGenerationSelection(std::int32_t value) { return std::exchange(m_generationSelection, value); }
    std::uint32_t GetExtraWord() const { return m_serialSchema; }
    std::uint32_t SetExtraWord(std::uint32_t value) { return Change(m_serialSchema, value); }
    const std::string& GetHeaderFileName() const { return m_headerFileName; }
    std::string SetHeaderFileName(std::string value) { return Change(m_headerFileName, std::move(value)); }
    const std::string& GetHeaderFileExt() const { return m_headerFileExt; }
    std::string SetHeaderFileExt(std::string value) { return Change(m_headerFileExt, std::move(value)); }
    const std::string& GetHeaderFilePath() const { return m_headerFilePath; }
    std::string SetHeaderFilePath(std::string value) { return Change(m_headerFilePath, std::move(value)); }
    const std::string& GetHeaderPreText() const { return m_headerPreText; }
    std::string SetHeaderPreText(std::string value) { return Change(m_headerPreText, std::move(value)); }
    const std::string& GetHeaderPostText() const { return m_headerPostText; }
    std::string SetHeaderPostText(std::string value) { return Change(m_headerPostText, std::move(value)); }
    const std::string& GetSourceFileName() const { return m_sourceFileName; }
    std::string SetSourceFileName(std::string value) { return Change(m_sourceFileName, std::move(value)); }
    const std::string& GetSourceFileExt() const { return m_sourceFileExt; }
    std::string SetSourceFileExt(std::string value) { return Change(m_sourceFileExt, std::move(value)); }
    const std::string& GetSourceFilePath() const { return m_sourceFilePath; }
    std::string SetSourceFilePath(std::string value) { return Change(m_sourceFilePath, std::move(value)); }
    const std::string& GetSourcePreText() const { return m_sourcePreText; }
    std::string SetSourcePreText(std::string value) { return Change(m_sourcePreText, std::move(value)); }
    const std::string& GetSourcePostText() const { return m_sourcePostText; }
    std::string SetSourcePostText(std::string value) { return Change(m_sourcePostText, std::move(value)); }

    // The report.
    const std::string& GetRtfFileName() const { return m_rtfFileName; }
    std::string SetRtfFileName(std::string value) { return Change(m_rtfFileName, std::move(value)); }
    const std::string& GetRtfBaseFileName() const { return m_rtfBaseFileName; }
    std::string SetRtfBaseFileName(std::string value) { return Change(m_rtfBaseFileName, std::move(value)); }

    // The repository. The connection index is a slot of the workspace's pool, or -1.
    int GetConnectionIndex() const { return m_connectionIndex; }
    int SetConnectionIndex(int value) { return Change(m_connectionIndex, value); }
    const std::string& GetRepositoryUser() const { return m_repositoryUser; }
    std::string SetRepositoryUser(std::string value)
    {
        return Change(m_repositoryUser, std::move(value), kSettingChanged);
    }
    const std::string& GetRepositoryPassword() const { return m_repositoryPassword; }
    std::string SetRepositoryPassword(std::string value)
    {
        return Change(m_repositoryPassword, std::move(value), kSettingChanged);
    }
    const std::string& GetRepositoryServer() const { return m_repositoryServer; }
    std::string SetRepositoryServer(std::string value)
    {
        return Change(m_repositoryServer, std::move(value), kSettingChanged);
    }
    const std::string& GetDefaultDatabaseName() const { return m_defaultDatabaseName; }
    std::string SetDefaultDatabaseName(std::string value)
    {
        return std::exchange(m_defaultDatabaseName, std::move(value));
    }

    // A message raises its window when its severity is in the filter and not below the threshold.
    std::uint32_t GetErrorThreshold() const { return m_errorThreshold; }
    std::uint32_t SetErrorThreshold(std::uint32_t value) { return Change(m_errorThreshold, value); }
    std::uint32_t GetMessageFilter() const { return m_messageFilter; }
    std::uint32_t SetMessageFilter(std::uint32_t value) { return Change(m_messageFilter, value); }

    /// False when the file could not be written. The user has been told, and the old file is whole.
    bool SaveMetaData(std::string_view path);
    /// Replaces all that the project holds. True also when a backup file blocks the load, so that the caller leaves
    /// the project open to show the message.
    bool LoadMetaData(std::string_view path);
    /// The autosave: silent, and only when enough changes have been counted. Call it while the model is at rest.
    void WriteDueBackup();
    std::string GetBackupFileName() const;
    void UpgradeFormat(int oldVersion, int newVersion) override;

    // The project file.
    const std::string& GetFilePath() const { return m_filePath; }
    std::string SetFilePath(std::string value) { return Change(m_filePath, std::move(value)); }
    const std::string& GetBackupFilePath() const { return m_backupFilePath; }
    std::string SetBackupFilePath(std::string value) { return std::exchange(m_backupFilePath, std::move(value)); }
    int GetFormatVersion() const { return m_formatVersion; }
    int SetFormatVersion(int value) { return Change(m_formatVersion, value); }
    const std::string& GetFreeText() const { return m_freeText; }
    std::string SetFreeText(std::string value) { return Change(m_freeText, std::move(value)); }
    std::int32_t GetAutosaveCountdown() const { return m_autosaveCountdown; }
    std::int32_t SetAutosaveCountdown(std::int32_t value) { return std::exchange(m_autosaveCountdown, value); }
    std::int32_t GetAutosaveInterval() const { return m_autosaveInterval; }
    std::int32_t SetAutosaveInterval(std::int32_t value) { return std::exchange(m_autosaveInterval, value); }

private:
    friend class CMMBaseClass;
    // A new class takes the defaults as they are stored.
    friend class CMMClass;
    friend class ElementHandle;
    friend class StateGuard;

    CMMBaseClass* FindIndexed(ObjectId id) const;
    /// These four live as long as the project, and are not indexed: files do not store their ids.
    bool IsModelOrSelf(const CMMBaseClass* element) const;
    bool AcceptsMessages() const;
    CMMOMTModel* FindModelOf(const CMMSystem* system) const;
    std::string SetDefaultType(std::string& field, std::string_view text);
    void DropOldMessages();

    void Serialize(ProjectArchive& ar) override;
    void SerializeIdentity(ProjectArchive& ar);
    void SerializeOptions(ProjectArchive& ar);
    void FinishLoad(ProjectArchive& ar) override;
    void WriteTo(FileReplacement& file);
    bool ReadFrom(const std::string& path);
    /// Answers what the user must be told about the file's ids.
    std::vector<std::string> ReadRecords(std::string_view bytes);
    void DropBackupUnlessAt(const std::string& path) const;
    void RestartAutosave();
    void RunCodeGeneration();

    CMMPWK* m_root;
    /// What handles watch: it dies with the project, and no later project can have the same one.
    std::shared_ptr<CMMOMT* const> m_identity;
    StateFlags m_state = ProjectState::Initialising;
    ObjectId m_lastObjectId;
    ElementIndex m_elements;
    bool m_backupDue = false;

    std::deque<CMMMessage> m_messages;
    MessageFlags m_messageFlags = MessageFlag::Created;
    static constexpr std::int32_t kDefaultMessageListLength = 30;
    std::int32_t m_messageListLength = kDefaultMessageListLength;

    CMMUserRights m_userRights;
    TypeList m_types;
    std::vector<std::string> m_headerFiles;
    std::vector<std::string> m_sourceFiles;

    OptionSwitch m_generateAccessor = false;
    OptionSwitch m_generateAttributeDump = true;
    OptionSwitch m_generateAttributeInit = true;
    OptionSwitch m_generateAttributeSerialize = false;
    FlagSwitch m_generateBackPointer = true;
    FlagSwitch m_genInlineOperation = false;
    Access m_attributeAccess = Access::Protected;
    Access m_operationAccess = Access::Public;
    std::int32_t m_linkOption = -1;

    std::string m_typeOperation = "void";
    std::string m_argumentList = "( )";
    std::string m_typeAttribute = "int";
    std::string m_defRootClass = "CObject";

    CheckFlags m_askedChecks = checkEverything;
    FlagSwitch m_allowInheritShadowing = false;

    CodeGenerationKind m_generateType = CodeGenerationKind::VisualCppNoTemplate;
    FileGenerationMode m_generateFile = FileGenerationMode::OneFile;
    OptionSwitch m_askBeforeGenerate = true;
    OptionSwitch m_checkBeforeGenerate = true;
    OptionSwitch m_noGenerationWhenCheckFail = false;
    FlagSwitch m_genInlineGlobal = false;
    std::int32_t m_generationSelection = 1;
    std::uint32_t m_serialSchema = 1;
    std::string m_headerFileName;
    std::string m_headerFileExt;
    std::string m_headerFilePath;
    std::string m_headerPreText;
    std::string m_headerPostText;
    std::string m_sourceFileName;
    std::string m_sourceFileExt;
    std::string m_sourceFilePath;
    std::string m_sourcePreText;
    std::string m_sourcePostText;

    std::string m_rtfFileName;
    std::string m_rtfBaseFileName;

    int m_connectionIndex = -1;
    std::string m_repositoryUser;
    std::string m_repositoryPassword;
    std::string m_repositoryServer;
    std::string m_defaultDatabaseName;

    std::uint32_t m_errorThreshold = 16;
    std::uint32_t m_messageFilter = 0xff;

    std::string m_filePath;
    std::string m_backupFilePath;
    int m_formatVersion = kFormatVersion;
    std::string m_freeText;
    std::int32_t m_autosaveCountdown = 100;
    std::int32_t m_autosaveInterval = 100;

    std::unique_ptr<CMMOMTUseCase> m_useCaseModel;
    std::unique_ptr<CMMOMTStatic> m_staticModel;
    std::unique_ptr<CMMOMTDynamic> m_dynamicModel;
};

/// A blank for a number that is no kind.
std::string GetCodeGenerationName(CMMOMT::CodeGenerationKind kind);
/// None for an unknown text.
CMMOMT::CodeGenerationKind ParseCodeGenerationName(std::string_view text);

} // namespace pwk
