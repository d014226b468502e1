/*
 * Keeps a constraint's name in one braced form: the constructor and SetName pass their text
 * through the same helper and differ only in how they treat a blank one.
 */
#include "model/static/constraint.h"

#include "model/project.h"
#include "platform/base/string_tool.h"

namespace pwk {

namespace {

/// Empty for a blank text.
std::string Braced(std::string_view text)
{
    std::string braced(CStringTool::Trim(text));
    if (braced.empty())
        return braced;
    // Adds only what is missing: "x > 0" becomes "{x > 0}", and "{x > 0" gains just the closing
    // brace.
    if (!braced.ends_with('}'))
        braced += '}';
    return braced.starts_with('{') ? braced : '{' + braced;
}

} // namespace

CMMConstraint::CMMConstraint(CMMOMTModel* owner, std::string_view text) : CMMObject(owner)
{
    m_name = Braced(text);
    // A constructor cannot refuse a blank text as SetName does, so the name becomes a placeholder.
    if (m_name.empty())
        m_name = "{empty constraint}";
}

CMMConstraint::CMMConstraint(CMMOMTModel* owner, ForLoading tag) : CMMObject(owner, tag) {}

std::string CMMConstraint::SetName(std::string text)
{
    std::string name = Braced(text);
    return name.empty() ? Refuse(m_name) : Change(m_name, std::move(name));
}

void CMMConstraint::Check(CheckFlags flags)
{
    if (flags.Has(checkEmptyDescription) && GetDescription().empty())
        GetProject()->ReportFinding(Msg::EmptyDescription, this, nullptr, m_name);
}

} // namespace pwk
