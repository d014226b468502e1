#include "model/static/attribute.h"

#include "model/link/sql_reference.h"
#include "model/project.h"
#include "model/static/class.h"

namespace pwk {

CMMClassAttribut::CMMClassAttribut(CMMClass* ownerClass, std::string name, std::string type)
    : CMMStaticObject(ownerClass->GetOwner()), m_class(ownerClass), m_type(std::move(type))
{
    TakeClassDefaults();
    SetName(std::move(name));
    ReportMessage(Msg::CreatingAttribute, this, nullptr, m_class->GetName(), m_name);
}

CMMClassAttribut::CMMClassAttribut(CMMClass* ownerClass, RepositoryKey columnId)
    : CMMStaticObject(ownerClass->GetOwner()), m_class(ownerClass)
{
    TakeClassDefaults();
    CreateLink(columnId);
    ReportMessage(Msg::CreatingLinkedAttribute, this, nullptr, m_class->GetName(), m_name);
    if (!m_class->HasRepositoryLinks())
        m_class->AddOpenDbConnect();
}

CMMClassAttribut::CMMClassAttribut(CMMClass* ownerClass, ForLoading tag)
    : CMMStaticObject(ownerClass->GetOwner(), tag), m_class(ownerClass)
{}

CMMClassAttribut::~CMMClassAttribut()
{
    ReportMessage(IsLinked() ? Msg::DeletingLinkedAttribute : Msg::DeletingAttribute, m_class, nullptr,
                  m_class->GetName(), m_name);
    if (IsLinked())
        ReplaceLink(nullptr);
}

void CMMClassAttribut::TakeClassDefaults()
{
    m_access = m_class->GetDefaultAttributeAccess();
    // The stored words, not what they mean: a 2 in the file passes on as 2.
    m_generateDump = m_class->m_settings.attributeDump;
    m_generateSerialize = m_class->m_settings.attributeSerialize;
    m_generateInitialisation = m_class->m_settings.attributeInit;
}

std::string CMMClassAttribut::SetName(std::string name)
{
    const std::string requested = name;
    MakeUniqueName(name);
    std::string previous = std::exchange(m_name, std::move(name));
    m_class->m_attributes.OnRenamed(this, previous);
    SetModified();
    if (m_name != requested)
    {
        const std::string scope = m_class->GetName() + "::";
        ReportMessage(Msg::NameChangedByConflict, this, nullptr, GetTypeName(), scope + previous, scope + m_name);
    }
    return previous;
}

void CMMClassAttribut::MakeUniqueName(std::string& name)
{
    if (name.empty())
        name = "Attribute_" + std::to_string(m_class->m_attributeCounter++);
    CheckIdentifier(name);
    SolveNameClash(name, m_class->m_attributeCounter, [this](const std::string& candidate) {
        const CMMClassAttribut* holder = m_class->FindAttributeByName(candidate);
        return holder ? holder != this : ShadowsInherited(candidate);
    });
}

bool CMMClassAttribut::ShadowsInherited(std::string_view name) const
{
    return !GetProject()->GetAllowInheritShadowing() && m_class->IsInheritedAttributeName(name);
}

void CMMClassAttribut::SetModified(ModifiedFlags flags)
{
    if (!m_class->IsInModel())
        return;
    CMMObject::SetModified(flags);
    m_class->SetModified(flags);
    m_class->RefreshSelfGenerated();
}

std::string CMMClassAttribut::SetType(std::string type)
{
    if (IsLinked())
        ReportMessage(Msg::VerifyColumnType, this, nullptr, m_name);
    return Change(m_type, std::move(type));
}

CMMClassAttribut* CMMClassAttribut::Duplicate()
{
    return m_class->DuplicateAttribute(this);
}

void CMMClassAttribut::CopyValues(const CMMClassAttribut* source)
{
    CMMStaticObject::CopyValues(source);
    m_type = source->m_type;
    m_defaultValue = source->m_defaultValue;
    m_preText = source->m_preText;
    m_postText = source->m_postText;
    m_access = source->m_access;
    m_static = source->m_static;
    m_derived = source->m_derived;
    m_generateSerialize = source->m_generateSerialize;
    m_generateDump = source->m_generateDump;
    m_generateInitialisation = source->m_generateInitialisation;
    CopyLink(source);
    ReportMessage(Msg::DuplicatingAttribute, this, source, source->m_name, m_name);
    SetModified();
}

void CMMClassAttribut::Check(CheckFlags flags)
{
    if (!flags.Has(checkAttributes))
        return;
    CMMOMT* project = GetProject();
    CMMStaticObject::Check(flags);
    if (flags.Has(checkCodeRules) && m_generateInitialisation && m_defaultValue.empty())
        project->ReportFinding(Msg::NoDefaultValue, this, nullptr, m_name);
    // A number other than 0 and 1 says neither.
    if (flags.Has(checkCodeRules) && m_generateInitialisation.IsZero() && !m_defaultValue.empty())
        project->ReportFinding(Msg::DefaultValueUnused, this, nullptr, m_name);
    if (flags.Has(checkRedefinedAttribute) && ShadowsInherited(m_name))
        project->ReportFinding(Msg::AttributeRedefined, this, nullptr, m_name);
    if (flags.Has(checkRepository) && IsLinked())
        CompareWithRepository(flags);
}

} // namespace pwk
