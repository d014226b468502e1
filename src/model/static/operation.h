#pragma once

#include "model/link/repository_link.h"
#include "model/static/parameter.h"
#include "model/switch_word.h"

namespace pwk {

class CMMSqlRefSP;

/// A member function of a class, which may be linked to a stored procedure of the repository's catalogue.
class CMMClassOperation final : public CMMObject
{
public:
    /// Made by CMMClass. A new operation is virtual.
    CMMClassOperation(CMMClass* ownerClass, std::string name, std::string returnType);
    /// An operation that takes its name from the procedure, and whose body calls it.
    CMMClassOperation(CMMClass* ownerClass, RepositoryKey procedureId);
    CMMClassOperation(CMMClass* ownerClass, ForLoading);
    ~CMMClassOperation() override;

    std::string GetTypeName() const override { return "operation"; }
    int GetObjectLevel() const override { return 3; }
    /// Silently makes an identifier of any but an operator's name. A name in use is an overload, and never refused.
    std::string SetName(std::string name) override;
    static bool IsOperatorName(std::string_view name);
    /// Marks the class too. Nothing while the class is outside the model.
    void SetModified(ModifiedFlags flags = kChanged) override;
    void Check(CheckFlags flags) override;
    void UpgradeFormat(int oldVersion, int newVersion) override;

    CMMClass* GetClass() const { return m_class; }
    CMMClassOperation* Duplicate();
    /// Takes everything but the source's class, parameters and generated mark, past the rules.
    void CopyValues(const CMMClassOperation* source);

    /// The argument list in brackets, followed for a constructor by its initialisers.
    const std::string& GetSignature() const { return m_signature; }
    /// Trims the text. Refused unless it is in brackets and differs from that of every overload.
    std::string SetSignature(std::string_view signature);
    /// The signature without the initialisers, as lists and titles show it.
    std::string GetDeclarationSignature() const;
    /// The same as the generated header declares it: the blanks before the initialisers' colon stay.
    std::string_view GetHeaderSignature() const;
    const std::string& GetReturnType() const { return m_returnType; }
    std::string SetReturnType(std::string_view type);
    /// Whether name, return type and signature are the same, byte by byte.
    bool IsSameSignature(const CMMClassOperation* other) const;

    Access GetAccess() const { return m_access; }
    Access SetAccess(Access value) { return Change(m_access, value); }
    bool IsInline() const { return m_inline; }
    bool SetInline(bool value) { return Change(m_inline, value); }

    // These setters refuse the combinations that C++ does not have.
    bool IsStatic() const { return m_static; }
    bool SetStatic(bool value);
    bool IsVirtual() const { return m_virtual; }
    bool SetVirtual(bool value);
    bool IsAbstract() const { return m_abstract; }
    bool SetAbstract(bool value);
    bool IsFriend() const { return m_friend; }
    bool SetFriend(bool value);
    bool IsConst() const { return m_const; }
    bool SetConst(bool value);
    bool IsMacro() const { return m_macro; }
    bool SetMacro(bool value);

    /// A self-generated operation first has its generated sections rebuilt, which marks it modified.
    const std::string& GetBodyCode();
    const std::string& GetStoredBodyCode() const { return m_bodyCode; }
    std::string SetBodyCode(std::string code) { return Change(m_bodyCode, std::move(code)); }
    const std::string& GetInlineCode() const { return m_inlineCode; }
    std::string SetInlineCode(std::string code) { return Change(m_inlineCode, std::move(code)); }
    bool HasCode() const { return !m_bodyCode.empty() || !m_inlineCode.empty(); }
    const std::string& GetPreText() const { return m_preText; }
    std::string SetPreText(std::string text) { return Change(m_preText, std::move(text)); }
    const std::string& GetPostText() const { return m_postText; }
    std::string SetPostText(std::string text) { return Change(m_postText, std::move(text)); }

    /// The generated mark: set on what the program wrote itself, which lists and class boxes can hide.
    bool GetReservedWord() const { return m_generated; }
    bool SetReservedWord(bool value) { return std::exchange(m_generated, value); }
    /// False for the constructor, destructor, Serialize and Dump that the class keeps up to date.
    bool IsNotSelfGenerated() const;
    // Whether the operation has that form, for the project's generator, whoever wrote it.
    bool IsConstructor() const;
    bool IsDestructor() const;
    bool IsSerialize() const;
    bool IsDump() const;

    CMMParameter* AddParameter(std::string name);
    const OwningList<CMMParameter>& GetParameterList() const { return m_parameters; }
    template <class Visit>
    auto ForEachParameter(Visit&& visit) const
    {
        return m_parameters.ForEach(visit);
    }

    bool IsLinked() const { return m_link != nullptr; }
    CMMSqlRefSP* GetProcedureLink() const { return m_link.get(); }
    /// Null for a self-generated operation, which cannot be linked.
    CMMSqlRefSP* LinkToStoredProcedure(RepositoryKey procedureId);
    /// False when there was no link.
    bool Unlink();
    void CheckRepositoryLink() { Check(checkOperations | checkRepository); }
    /// Fills the link from the repository. Like FindProcedureId, fails unless the project is in the state ReadingLink.
    LinkLoadResult LoadProcedureLink();
    /// Gives the link the id of the procedure that has its name.
    LinkLoadResult FindProcedureId();
    /// Writes the call of the linked procedure into the body.
    void GenerateProcCall();

    // The values of the link. Without a link they are 0 or empty, and cannot be set.
    std::int32_t GetLinkOption() const;
    std::int32_t SetLinkOption(std::int32_t option);
    RepositoryKey GetProcedureId() const;
    RepositoryKey SetProcedureId(RepositoryKey id);
    RepositoryKey GetDatabaseId() const;
    RepositoryKey SetDatabaseId(RepositoryKey id);
    std::string GetProcedureName() const;
    std::string SetProcedureName(std::string name);
    std::string GetDatabaseName() const;
    std::string SetDatabaseName(std::string name);

    void Serialize(ProjectArchive& ar);

private:
    void TakeClassDefaults(std::string returnType);
    void MakeUniqueName(std::string& name);
    void ReportOverload(const CMMClassOperation* other) const;
    void CheckCode();

    void CreateLink(RepositoryKey procedureId);
    void ReplaceLink(std::unique_ptr<CMMSqlRefSP> link);
    void CopyLink(const CMMClassOperation* source);
    LinkLoadResult ReadLink();
    void CompareWithRepository(CheckFlags flags);
    void ReportLinkChanges(const CMMSqlRefSP& before);

    CMMClass* m_class = nullptr;
    std::string m_returnType;
    std::string m_signature;
    std::string m_bodyCode;
    std::string m_inlineCode;
    std::string m_preText;
    std::string m_postText;
    OwningList<CMMParameter> m_parameters;
    std::unique_ptr<CMMSqlRefSP> m_link;
    Access m_access = Access::Public;
    FlagSwitch m_inline = false;
    FlagSwitch m_static = false;
    FlagSwitch m_virtual = true;
    FlagSwitch m_abstract = false;
    FlagSwitch m_friend = false;
    FlagSwitch m_const = false;
    FlagSwitch m_macro = false;
    FlagSwitch m_generated = false;
};

} // namespace pwk
