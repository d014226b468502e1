#pragma once

#include "model/link/repository_link.h"
#include "model/static/static_object.h"
#include "model/switch_word.h"

namespace pwk {

class CMMSqlRefColumn;

/// A data member of a class, which may be linked to a column of the repository's catalogue.
class CMMClassAttribut final : public CMMStaticObject
{
public:
    /// Made by CMMClass.
    CMMClassAttribut(CMMClass* ownerClass, std::string name, std::string type);
    /// An attribute that takes its name and type from the column.
    CMMClassAttribut(CMMClass* ownerClass, RepositoryKey columnId);
    CMMClassAttribut(CMMClass* ownerClass, ForLoading);
    ~CMMClassAttribut() override;

    std::string GetTypeName() const override { return "attribute"; }
    int GetObjectLevel() const override { return 3; }
    /// Makes the name unique within the class and, unless the project allows shadowing, its ancestors.
    std::string SetName(std::string name) override;
    /// Marks the class too and refreshes its self-generated operations. Nothing while the class is outside the model.
    void SetModified(ModifiedFlags flags = kChanged) override;
    void Check(CheckFlags flags) override;
    void UpgradeFormat(int oldVersion, int newVersion) override;

    CMMClass* GetClass() const { return m_class; }
    CMMClassAttribut* Duplicate();
    /// Takes everything but the source's class and constraints.
    void CopyValues(const CMMClassAttribut* source);

    const std::string& GetType() const { return m_type; }
    std::string SetType(std::string type);
    const std::string& GetDefaultValue() const { return m_defaultValue; }
    std::string SetDefaultValue(std::string text) { return Change(m_defaultValue, std::move(text)); }
    Access GetAccess() const { return m_access; }
    Access SetAccess(Access value) { return Change(m_access, value); }
    bool IsStatic() const { return m_static; }
    bool SetStatic(bool value) { return Change(m_static, value); }
    bool IsDerived() const { return m_derived; }
    bool SetDerived(bool value) { return Change(m_derived, value); }
    const std::string& GetPreText() const { return m_preText; }
    std::string SetPreText(std::string text) { return Change(m_preText, std::move(text)); }
    const std::string& GetPostText() const { return m_postText; }
    std::string SetPostText(std::string text) { return Change(m_postText, std::move(text)); }

    // Whether the generated Dump, constructor and Serialize deal with the attribute.
    bool GetGenerateDump() const { return m_generateDump; }
    bool SetGenerateDump(bool value) { return Change(m_generateDump, value); }
    bool GetGenerateInitialisation() const { return m_generateInitialisation; }
    bool SetGenerateInitialisation(bool value) { return Change(m_generateInitialisation, value); }
    bool GetGenerateSerialize() const { return m_generateSerialize; }
    bool SetGenerateSerialize(bool value) { return Change(m_generateSerialize, value); }

    bool IsLinked() const { return m_link != nullptr; }
    CMMSqlRefColumn* GetColumnLink() const { return m_link.get(); }
    CMMSqlRefColumn* LinkToColumn(RepositoryKey columnId);
    /// False when there was no link.
    bool Unlink();
    void CheckRepositoryLink() { Check(checkAttributes | checkRepository); }
    /// Fills the link from the repository. Like FindColumnId, fails unless the project is in the state ReadingLink.
    LinkLoadResult LoadColumnLink();
    /// Gives the link the id of the column that has its table and column names.
    LinkLoadResult FindColumnId();

    // The values of the link. Without a link they are 0 or empty, and cannot be set.
    std::int32_t GetLinkOption() const;
    std::int32_t SetLinkOption(std::int32_t option);
    RepositoryKey GetColumnId() const;
    RepositoryKey SetColumnId(RepositoryKey id);
    RepositoryKey GetTableId() const;
    RepositoryKey SetTableId(RepositoryKey id);
    RepositoryKey GetDatabaseId() const;
    RepositoryKey SetDatabaseId(RepositoryKey id);
    std::string GetColumnName() const;
    std::string SetColumnName(std::string name);
    std::string GetTableName() const;
    std::string SetTableName(std::string name);
    std::string GetDatabaseName() const;
    std::string SetDatabaseName(std::string name);
    std::string GetColumnType() const;
    std::string SetColumnType(std::string type);

    void Serialize(ProjectArchive& ar);

private:
    void TakeClassDefaults();
    void MakeUniqueName(std::string& name);
    bool ShadowsInherited(std::string_view name) const;

    void CreateLink(RepositoryKey columnId);
    void ReplaceLink(std::unique_ptr<CMMSqlRefColumn> link);
    void CopyLink(const CMMClassAttribut* source);
    LinkLoadResult ReadLink();
    void CompareWithRepository(CheckFlags flags);
    void ReportLinkChanges(const CMMSqlRefColumn& before);

    CMMClass* m_class = nullptr;
    std::string m_type;
    std::string m_defaultValue;
    std::string m_preText;
    std::string m_postText;
    std::unique_ptr<CMMSqlRefColumn> m_link;
    Access m_access = Access::Public;
    FlagSwitch m_static = false;
    FlagSwitch m_derived = false;
    OptionSwitch m_generateSerialize = true;
    OptionSwitch m_generateDump = true;
    OptionSwitch m_generateInitialisation = true;
};

} // namespace pwk
