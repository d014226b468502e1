#include "model/project.h"
#include "platform/base/string_tool.h"

#include <algorithm>

namespace pwk {

namespace {

// Both are indexed by the option's value.
constexpr std::string_view kCodeGenerationNames[] = {
    "No generation", "Visual C++ - No template", "ANSI C++", "Power Builder", "Visual C++", "ANSI C++"};
constexpr std::string_view kFileGenerationNames[] = {"Ask user", "One file", "Separate files", "Genarate by systems"};

std::string NameOf(std::span<const std::string_view> names, auto option)
{
    const auto index = static_cast<std::size_t>(option);
    return std::string(index < names.size() ? names[index] : " ");
}

} // namespace

std::string GetCodeGenerationName(CMMOMT::CodeGenerationKind kind)
{
    return NameOf(kCodeGenerationNames, kind);
}

CMMOMT::CodeGenerationKind ParseCodeGenerationName(std::string_view text)
{
    const auto* found = std::ranges::find(kCodeGenerationNames, text);
    return found == std::end(kCodeGenerationNames) ? CMMOMT::CodeGenerationKind::None
                                                   : CMMOMT::CodeGenerationKind(found - kCodeGenerationNames);
}

std::string CMMOMT::GetCodeGenerationText() const
{
    return GetCodeGenerationName(m_generateType);
}

std::string CMMOMT::GetFileGenerationText() const
{
    return NameOf(kFileGenerationNames, m_generateFile);
}

std::string CMMOMT::SetDefaultReturnType(std::string value)
{
    return SetDefaultType(m_typeOperation, value);
}

std::string CMMOMT::SetDefaultAttributeType(std::string value)
{
    return SetDefaultType(m_typeAttribute, value);
}

std::string CMMOMT::SetDefaultBaseClass(std::string value)
{
    return SetDefaultType(m_defRootClass, value);
}

std::string CMMOMT::SetDefaultType(std::string& field, std::string_view text)
{
    std::string type(CStringTool::Trim(text));
    if (type.empty())
        return field;
    // A listed type, such as "unsigned int", need not be an identifier.
    if (!m_types.Contains(type))
        CheckIdentifier(type);
    return Change(field, std::move(type), kSettingChanged);
}

std::string CMMOMT::SetDefaultArgumentList(std::string value)
{
    const std::string_view list = CStringTool::Trim(value);
    if (!list.starts_with('(') || !list.ends_with(')'))
        return m_argumentList;
    return Change(m_argumentList, std::string(list), kSettingChanged);
}

} // namespace pwk
