/*
 * Writes a graph as layout text, applies a layout back to it, and moves it between the attached
 * lists of the graphs it hangs on.
 */
#include "platform/graph/graph.h"

#include "platform/graph/graph_list.h"

namespace pwk {

std::string CBaseGraph::GetSerializedString() const
{
    GraphLayout layout;
    layout.type = static_cast<int>(GetObjectType());
    layout.id = m_id;
    DescribeAttachment(layout);
    layout.geometry = GetGeometry();
    layout.constructionText = GetSpecificInfo();
    return FormatLayoutText(layout);
}

bool CBaseGraph::SetLayout(const GraphLayout& layout)
{
    // All checks come before the first setter, so a refused layout leaves the graph as it was.
    GraphLayout own;
    DescribeAttachment(own);
    if (layout.type != static_cast<int>(GetObjectType()) || layout.first != own.first || layout.second != own.second ||
        layout.part != own.part)
        return false;
    SetGeometry(layout.geometry);
    SetSpecificInfo(layout.constructionText);
    return true;
}

void CBaseGraph::Rehang(CBaseGraph*& holder, CBaseGraph* target)
{
    // One entry only: a self-link is listed once for each of its ends.
    if (holder)
        holder->m_attached.erase(std::ranges::find(holder->m_attached, this));
    holder = target;
    if (holder)
        holder->m_attached.push_back(this);
    // Links keep their paths until the epoch changes, so a new end must change it.
    m_list.InvalidateRoutes();
}

} // namespace pwk
