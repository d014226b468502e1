/*
 * Keeps names unique within a scope by numbering those already taken; a name that is still free is
 * registered unchanged, without the identifier check.
 */
#include "codegen/unique_name_map.h"

#include "model/object.h"
#include "platform/base/string_tool.h"

namespace pwk {

std::string CUniqueNameMap::Register(std::string name)
{
    if (m_names.contains(name))
        MakeUnique(name);
    m_names.insert(name);
    return name;
}

void CUniqueNameMap::MakeUnique(std::string& name) const
{
    unsigned counter = 1;
    if (name.empty())
        name = "line_" + std::to_string(counter++);
    CheckIdentifier(name);
    while (m_names.contains(name))
    {
        // The old number goes first, so a taken "x_1" is followed by "x_2" and not "x_1_2".
        CMMObject::StripNumberSuffix(name);
        name += '_' + std::to_string(counter++);
    }
}

void CUniqueNameMap::CheckIdentifier(std::string& name) const
{
    const std::string requested = std::exchange(name, CStringTool::MakeIdentifier(name));
    if (name != requested)
        m_owner.ReportMessage(Msg::NameChangedBySyntax, &m_owner, nullptr, m_owner.GetTypeName(), requested, name);
}

} // namespace pwk
