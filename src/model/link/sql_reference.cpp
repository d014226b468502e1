/*
 * Holds the links from model elements to catalogue objects and turns what is known of a stored
 * procedure into C++ comments. Text blocks reach a procedure one at a time; each goes to the
 * result set of its number, which is created on demand, and a request is split there into select
 * list and tail. The comments are later built from those parts.
 */
#include "model/link/sql_reference.h"

#include "model/project.h"
#include "platform/base/string_tool.h"

#include <algorithm>

namespace pwk {
namespace {

using CStringTool::ReplaceAll;

// The whole derived object is copied, owner included. The database name is copied as a plain
// member, so the project's default database stays as it is, unlike with SetDatabaseName.
template <class Reference>
void AssignKeepingOption(Reference& target, const Reference& source)
{
    const std::int32_t option = target.GetOption();
    target = source;
    target.SetOption(option);
}

std::string AsCommentLines(std::string_view text)
{
    return "// " + ReplaceAll(text, "\n", "\n// ") + "\n\n";
}

// Breaks after each comma before the comment marks go in, so that every new line gets its own:
// "Select a,b" becomes "// Select a," and "// b".
std::string AsRequestLines(std::string_view text)
{
    return AsCommentLines(ReplaceAll(CStringTool::Trim(text), ",", ",\n"));
}

} // namespace

std::string CMMSqlReference::SetDatabaseName(std::string name)
{
    // The project must get the name first, since the move below empties it.
    if (GetOwner())
        GetOwner()->GetProject()->SetDefaultDatabaseName(name);
    return std::exchange(m_databaseName, std::move(name));
}

void CMMSqlRefColumn::Assign(const CMMSqlRefColumn& other)
{
    AssignKeepingOption(*this, other);
}

void CMMResultSets::SplitRequest(std::string_view request)
{
    const auto separator = request.find('\1');
    // Without the separator both parts keep their old values. With it, "a,b\1from t" gives "a,b"
    // and "from t".
    if (separator == request.npos)
        return;
    m_selectList = request.substr(0, separator);
    m_requestTail = request.substr(separator + 1);
}

void CMMResultSets::AppendComment(std::string& text) const
{
    text += "\n// Result set #" + std::to_string(m_number) + "\n";
    if (!m_comment.empty())
        text += "// Associated comment:\n" + AsCommentLines(CStringTool::Trim(m_comment));
    if (!m_selectList.empty() || !m_requestTail.empty())
        text += "// Request:\n" + AsRequestLines("Select " + m_selectList) + AsRequestLines(m_requestTail);
}

bool CMMResultSets::operator==(const CMMResultSets& other) const
{
    return m_number == other.m_number && m_comment == other.m_comment && m_selectList == other.m_selectList &&
           m_requestTail == other.m_requestTail;
}

CMMResultSets& CMMSqlRefSP::GetResultSet(int number)
{
    // Numbers below 1 mean the first result set. Asking for 3 when one exists adds numbers 2 and
    // 3; adding may move the list's elements, so references from earlier calls must not be kept.
    const auto count = static_cast<std::size_t>(std::max(number, 1));
    while (m_resultSets.size() < count)
    {
        m_resultSets.emplace_back();
        m_resultSets.back().SetNumber(static_cast<std::int16_t>(m_resultSets.size()));
    }
    return m_resultSets[count - 1];
}

void CMMSqlRefSP::TakeTextBlock(TextKind kind, const TextBlock& block)
{
    // Comment and request may come in either order, as whichever is first creates the result set.
    // Other kinds are ignored.
    if (kind == TextKind::ResultSetComment)
        GetResultSet(block.number).SetComment(block.text);
    else if (kind == TextKind::ResultSetRequest)
        GetResultSet(block.number).SplitRequest(block.text);
}

void CMMSqlRefSP::Clear()
{
    m_parameters.clear();
    m_resultSets.clear();
}

std::string CMMSqlRefSP::GetParameterNames() const
{
    std::string names;
    for (const CMMSqlRefParam& parameter : m_parameters)
        names += (names.empty() ? " " : ", ") + parameter.GetName();
    return names;
}

void CMMSqlRefSP::AppendResultSetComments(std::string& text) const
{
    if (m_resultSets.empty())
        text += "// No result set found in the VELT Repository\n";
    for (const CMMResultSets& resultSet : m_resultSets)
        resultSet.AppendComment(text);
}

void CMMSqlRefSP::Assign(const CMMSqlRefSP& other)
{
    AssignKeepingOption(*this, other);
}

} // namespace pwk
