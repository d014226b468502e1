/*
 * Builds, copies and describes the operations of a class. A new operation takes its defaults from
 * the class, and one made from a stored procedure also gets a link and a body that calls it. The
 * signature is stored whole, with a constructor's initialisers, and is cut only when a declaration
 * is asked for. Which forms count as constructor, destructor, Serialize or Dump depends on the
 * project's generator.
 */
#include "model/static/operation.h"

#include "model/link/sql_reference.h"
#include "model/project.h"
#include "model/static/class.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

namespace pwk {

namespace {

using Generator = CMMOMT::CodeGenerationKind;

bool GeneratesVisualCpp(const CMMOMT* project)
{
    const Generator kind = project->GetGenerateType();
    return kind == Generator::VisualCppNoTemplate || kind == Generator::VisualCpp;
}

bool GeneratesCpp(const CMMOMT* project)
{
    const Generator kind = project->GetGenerateType();
    // The Visual C++ kinds count as C++ too, so whatever holds for C++ projects holds for them.
    return GeneratesVisualCpp(project) || kind == Generator::AnsiCppNoTemplate || kind == Generator::AnsiCpp;
}

/// The position of the quote that ends the string or character literal that starts at `start`.
std::size_t EndOfLiteral(std::string_view text, std::size_t start)
{
    // A backslash skips the character after it, so an escaped quote does not end the literal.
    for (std::size_t i = start + 1; i < text.size(); ++i)
    {
        if (text[i] == '\\')
            ++i;
        else if (text[i] == text[start])
            return i;
    }
    return start; // A lone quote, such as a digit separator.
}

/// The position of the colon that starts a constructor's initialisers, or npos.
std::size_t FindInitialisers(std::string_view signature)
{
    // A colon counts only outside brackets and after the argument list has closed. In "(int a) :
    // m_a(a)" the answer is 8, while the colon in "(int a = b ? 1 : 2)" lies at depth 1 and is
    // passed over, as is each "::".
    int depth = 0;
    bool pastArguments = false;
    for (std::size_t i = 0; i < signature.size(); ++i)
    {
        const char c = signature[i];
        // Literals are jumped over, so that brackets and colons inside them do not count. An
        // apostrophe right after a digit is taken for a separator, as in 1'000, and starts no
        // literal.
        if (c == '"' || (c == '\'' && (i == 0 || !IsAsciiDigit(signature[i - 1]))))
            i = EndOfLiteral(signature, i);
        else if (c == '(')
            ++depth;
        else if (c == ')')
            pastArguments |= --depth == 0;
        else if (signature.substr(i).starts_with("::"))
            ++i;
        else if (c == ':' && depth == 0 && pastArguments)
            return i;
    }
    return std::string_view::npos;
}

} // namespace

CMMClassOperation::CMMClassOperation(CMMClass* ownerClass, std::string name, std::string returnType)
    : CMMObject(ownerClass->GetOwner()), m_class(ownerClass)
{
    SetName(std::move(name));
    TakeClassDefaults(std::move(returnType));
    ReportMessage(Msg::CreatingOperation, this, nullptr, m_class->GetName(), m_name);
}

CMMClassOperation::CMMClassOperation(CMMClass* ownerClass, RepositoryKey procedureId)
    : CMMObject(ownerClass->GetOwner()), m_class(ownerClass)
{
    // The link comes first, since the name in the message below is taken from the procedure; the
    // call is written into the body last.
    CreateLink(procedureId);
    TakeClassDefaults(m_class->GetDefaultReturnType());
    ReportMessage(Msg::CreatingLinkedOperation, this, nullptr, m_class->GetName(), m_name);
    if (!m_class->HasRepositoryLinks())
        m_class->AddOpenDbConnect();
    GenerateProcCall();
}

CMMClassOperation::CMMClassOperation(CMMClass* ownerClass, ForLoading tag)
    : CMMObject(ownerClass->GetOwner(), tag), m_class(ownerClass)
{}

CMMClassOperation::~CMMClassOperation()
{
    // Reported on the class, because this object is going away, and before the link is dropped,
    // because the choice of message depends on it.
    ReportMessage(IsLinked() ? Msg::DeletingLinkedOperation : Msg::DeletingOperation, m_class, nullptr,
                  m_class->GetName(), m_name);
    if (IsLinked())
        ReplaceLink(nullptr);
}

void CMMClassOperation::TakeClassDefaults(std::string returnType)
{
    // A default of the wrong form stays, but the user hears of it.
    m_signature = m_class->GetDefaultArgumentList();
    SetSignature(m_class->GetDefaultArgumentList());
    // These values are assigned directly, without the setters and their checks.
    m_returnType = std::move(returnType);
    m_inline = m_class->m_settings.inlineOperations;
    m_access = m_class->GetDefaultOperationAccess();
}

void CMMClassOperation::SetModified(ModifiedFlags flags)
{
    if (!m_class->IsInModel())
        return;
    CMMObject::SetModified(flags);
    m_class->SetModified(flags);
}

CMMClassOperation* CMMClassOperation::Duplicate()
{
    return m_class->DuplicateOperation(this);
}

void CMMClassOperation::CopyValues(const CMMClassOperation* source)
{
    CopyFrom(source);
    // The fields are copied past the setters, which would test each flag against a half-copied
    // operation and might refuse it. The change is marked once, at the end.
    m_returnType = source->m_returnType;
    m_signature = source->m_signature;
    m_bodyCode = source->m_bodyCode;
    m_inlineCode = source->m_inlineCode;
    m_preText = source->m_preText;
    m_postText = source->m_postText;
    m_access = source->m_access;
    m_inline = source->m_inline;
    m_static = source->m_static;
    m_virtual = source->m_virtual;
    m_abstract = source->m_abstract;
    m_friend = source->m_friend;
    m_const = source->m_const;
    m_macro = source->m_macro;
    CopyLink(source);
    ReportMessage(Msg::DuplicatingOperation, this, source, source->m_name, m_name);
    SetModified();
}

std::string CMMClassOperation::GetDeclarationSignature() const
{
    const std::string_view declared = GetHeaderSignature();
    // Equal sizes mean that nothing was cut, and the text stays as it was entered. Otherwise the
    // blanks before the colon go: "(int a) : m_a(a)" gives "(int a)", where GetHeaderSignature
    // keeps the trailing blank.
    return std::string(declared.size() == m_signature.size() ? declared : CStringTool::TrimRight(declared));
}

std::string_view CMMClassOperation::GetHeaderSignature() const
{
    // Only C++ projects have initialisers to cut; npos keeps the whole signature. The result is a
    // view into m_signature, so it must not be used after the signature changes.
    const std::size_t colon = GeneratesCpp(GetProject()) ? FindInitialisers(m_signature) : std::string::npos;
    return std::string_view(m_signature).substr(0, colon);
}

bool CMMClassOperation::IsSameSignature(const CMMClassOperation* other) const
{
    return m_name == other->m_name && m_returnType == other->m_returnType && m_signature == other->m_signature;
}

const std::string& CMMClassOperation::GetBodyCode()
{
    // The class rebuilds the body before it is read, which is why this getter is not const.
    // GetStoredBodyCode reads the text without that effect.
    if (const auto kind = m_class->FindSelfGeneratedKind(this))
        m_class->GenerateSelfGenerated(*kind, SelfGeneratedMode::Rebuild);
    return m_bodyCode;
}

bool CMMClassOperation::IsNotSelfGenerated() const
{
    return !m_class->FindSelfGeneratedKind(this);
}

bool CMMClassOperation::IsConstructor() const
{
    // The signature is not looked at, so every overloaded constructor qualifies.
    return GeneratesCpp(GetProject()) && m_returnType.empty() && m_name == m_class->GetName();
}

bool CMMClassOperation::IsDestructor() const
{
    return GeneratesCpp(GetProject()) && m_returnType.empty() && m_signature.empty() &&
           m_name == '~' + m_class->GetName();
}

bool CMMClassOperation::IsSerialize() const
{
    // Compared byte by byte, so "(CArchive &ar)", with the blank on the other side of the
    // reference sign, is not recognised. Dump's signature has its blank there.
    return GeneratesVisualCpp(GetProject()) && m_name == "Serialize" && m_returnType == "void" &&
           m_signature == "(CArchive& ar)";
}

bool CMMClassOperation::IsDump() const
{
    return GeneratesVisualCpp(GetProject()) && m_name == "Dump" && m_returnType == "void" &&
           m_signature == "(CDumpContext &dc)";
}

CMMParameter* CMMClassOperation::AddParameter(std::string name)
{
    // The list owns the parameter; the caller gets a plain pointer that lasts as long as the list
    // keeps it.
    CMMParameter* parameter = m_parameters.Append(std::make_unique<CMMParameter>(this, std::move(name)));
    SetModified();
    return parameter;
}

} // namespace pwk
