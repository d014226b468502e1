/*
 * Guards the name, signature, return type and modifiers of a class operation and checks the result
 * for consistency. A setter either takes the value or leaves the old one through Refuse, mostly
 * with a message. The rules on modifiers are spread over the setters from both sides: static
 * excludes virtual, abstract and friend, and a macro excludes these four and const. A new rule
 * therefore has to go into the setter of either flag, or the order of the edits would decide
 * whether it holds.
 */
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/class.h"
#include "platform/base/string_tool.h"

#include <algorithm>

namespace pwk {

bool CMMClassOperation::IsOperatorName(std::string_view name)
{
    static constexpr std::string_view kKeyword = "operator";
    static constexpr std::string_view kOperators[] = {
        "+",  "-",  "*",  "/",   "%",  "^",  "!",   "=",  "<",  ">",  "+=", "-=", "^=",   "&=",
        "|=", "<<", ">>", "<<=", "<=", ">=", "&&",  "||", "++", "--", "()", "[]", " new", " delete",
        "&",  "|",  "~",  "*=",  "/=", "%=", ">>=", "==", "!=", ",",  "->", "->*"};
    // The rest after the keyword must match an entry exactly: "operator+=" leaves "+=", which is
    // listed, and "operator new" leaves " new" with its space. "operator +" leaves " +" and is not
    // taken as an operator.
    return name.starts_with(kKeyword) && std::ranges::count(kOperators, name.substr(kKeyword.size())) != 0;
}

std::string CMMClassOperation::SetName(std::string name)
{
    MakeUniqueName(name);
    // Operator names bypass MakeIdentifier, because their symbols cannot stand in an identifier.
    if (!IsOperatorName(name))
        name = CStringTool::MakeIdentifier(name);
    std::string previous = std::exchange(m_name, std::move(name));
    m_class->m_operations.OnRenamed(this, previous);
    SetModified();
    if (m_name != previous)
        GetProject()->GetDynamicModel()->RenameBoundEvents(this);
    // A clash with another overload is only reported here and the new name stays, whereas
    // SetSignature puts the old signature back.
    Check(checkOperations | checkOverload);
    return previous;
}

void CMMClassOperation::MakeUniqueName(std::string& name)
{
    // Only an empty name is replaced. With the counter at 3 the name becomes "Operation_3" and the
    // counter 4.
    if (name.empty())
        name = "Operation_" + std::to_string(m_class->m_operationCounter++);
}

std::string CMMClassOperation::SetSignature(std::string_view signature)
{
    signature = CStringTool::Trim(signature);
    if (signature.empty())
        return Refuse(m_signature, Msg::EmptySignature);
    if (!signature.starts_with('(') || !signature.ends_with(')'))
    {
        ReportMessage(Msg::BadSignature, this, nullptr, m_name, m_signature, signature);
        return Refuse(m_signature);
    }

    // The new signature goes into the member first, because FindSameSignature compares the
    // operation as it stands. If another operation matches, the old signature is moved back before
    // the refusal.
    std::string previous = std::exchange(m_signature, std::string(signature));
    if (const CMMClassOperation* other = m_class->FindSameSignature(this))
    {
        m_signature = std::move(previous);
        ReportOverload(other);
        return Refuse(m_signature);
    }
    SetModified();
    return previous;
}

void CMMClassOperation::ReportOverload(const CMMClassOperation* other) const
{
    ReportMessage(Msg::DuplicateOverload, this, other, other->m_returnType, m_class->GetName(), other->m_name,
                  other->m_signature);
}

std::string CMMClassOperation::SetReturnType(std::string_view type)
{
    type = CStringTool::Trim(type);
    // An empty type passes this test, unlike an empty signature above.
    if (type.find("%s") == std::string_view::npos)
        return Change(m_returnType, std::string(type));
    ReportMessage(Msg::BadSignature, this, nullptr, m_name, m_returnType, type);
    return Refuse(m_returnType);
}

bool CMMClassOperation::SetStatic(bool value)
{
    if (value && (m_virtual || m_abstract || m_friend))
        return Refuse(m_static, Msg::StaticNotAllowed);
    if (value && m_macro)
        return Refuse(m_static, Msg::StaticOnMacro);
    return Change(m_static, value);
}

bool CMMClassOperation::SetFriend(bool value)
{
    if (m_static)
        return Refuse(m_friend, Msg::FriendOnStatic);
    if (value && m_macro)
        return Refuse(m_friend, Msg::FriendOnMacro);
    return Change(m_friend, value);
}

bool CMMClassOperation::SetVirtual(bool value)
{
    // An abstract operation stays virtual, so abstract has to be cleared before virtual can be.
    if (!value && m_abstract)
        return Refuse(m_virtual, Msg::AbstractMustBeVirtual);
    if (value && m_macro)
        return Refuse(m_virtual, Msg::VirtualOnMacro);
    if (value && m_static)
        return Refuse(m_virtual, Msg::VirtualOnStatic);
    return Change(m_virtual, value);
}

bool CMMClassOperation::SetAbstract(bool value)
{
    const bool previous = m_abstract;
    if (m_static)
        Refuse(m_abstract, Msg::AbstractOnStatic);
    else if (value && m_macro)
        Refuse(m_abstract, Msg::AbstractOnMacro);
    else
    {
        // Setting abstract turns virtual on as well, which keeps the rule that SetVirtual
        // enforces. Clearing abstract leaves virtual as it was.
        m_virtual = m_virtual || value;
        m_class->m_settings.abstractOperationCount += value ? 1 : -1;
        Change(m_abstract, value);
    }
    if (m_abstract && HasCode())
        ReportMessage(Msg::AbstractCodeNotGenerated, this, nullptr, m_name);
    return previous;
}

bool CMMClassOperation::SetConst(bool value)
{
    if (value && m_macro)
        return Refuse(m_const, Msg::ConstOnMacro);
    return Change(m_const, value);
}

bool CMMClassOperation::SetMacro(bool value)
{
    const bool refused = value && (m_virtual || m_abstract || m_friend || m_static || m_const);
    const bool previous = refused ? Refuse(m_macro, Msg::MacroNotAllowed) : Change(m_macro, value);
    // Read after the change, so a refused request on an operation that is no macro does not bring
    // this message too.
    if (m_macro && HasCode())
        ReportMessage(Msg::MacroCodeNotGenerated, this, nullptr, m_name);
    return previous;
}

void CMMClassOperation::Check(CheckFlags flags)
{
    // Without checkOperations nothing runs, whatever else is set. The other flags add their own
    // part: SetName passes checkOverload and so triggers neither the code rules nor a repository
    // read.
    if (!flags.Has(checkOperations))
        return;
    CMMObject::Check(flags);
    if (flags.Has(checkCodeRules))
        CheckCode();
    if (flags.Has(checkOverload))
    {
        if (const CMMClassOperation* other = m_class->FindSameSignature(this))
            ReportOverload(other);
    }
    if (flags.Has(checkRepository) && IsLinked())
        CompareWithRepository(flags);
}

void CMMClassOperation::CheckCode()
{
    CMMOMT* project = GetProject();
    const bool isGenerated =
        m_class->GetGenerateCode() && project->GetGenerateType() != CMMOMT::CodeGenerationKind::None;
    // A missing body counts only where code would be generated, and abstract operations and macros
    // are exempt because they are to have none.
    if (!HasCode() && !m_abstract && !m_macro && isGenerated)
        project->ReportFinding(Msg::EmptyBody, this, nullptr, m_name);
    if (HasCode() && m_abstract)
        ReportMessage(Msg::AbstractHasCode, this, nullptr, m_name);
    if (HasCode() && m_macro)
        ReportMessage(Msg::MacroHasCode, this, nullptr, m_name);
}

} // namespace pwk
