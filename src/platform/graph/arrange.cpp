/*
 * MoveSelection and AlignSelection only work out a shift for each graph; MoveObjects applies them,
 * boxes first, then the bends of links, then labels. That order lets a label's final place be
 * compared with where its owner has already carried it. EnsureLinksSquare is a separate step that
 * none of the others calls.
 */
#include "platform/graph/arrange.h"

#include "platform/graph/box_graph.h"
#include "platform/graph/graph_list.h"
#include "platform/graph/square_link_graph.h"

namespace pwk {

namespace {

/// How far a graph travels as a whole: by its own shift, with its owner, or with both of its ends.
Point TravelOf(const CBaseGraph& graph, const GraphShifts& shifts)
{
    // // A link goes along only when both ends travel alike: (10, 0) and (10, 0) give (10, 0), but
    // (10, 0) and (0, 0) give no travel.
    if (graph.GetLayer() == GraphLayer::Line)
    {
        const auto& link = static_cast<const CRelativeGraph&>(graph);
        const Point first = TravelOf(link.GetEnd(LinkEnd::First), shifts);
        return first == TravelOf(link.GetEnd(LinkEnd::Second), shifts) ? first : Point{};
    }
    const auto& box = static_cast<const CAttachedGraph&>(graph);
    // // A shift of its own takes the place of the owner's and is not added to it. A graph that
    // cannot be moved ignores its own and follows its owner.
    if (const auto own = shifts.find(&graph); own != shifts.end() && box.IsThisObjectMoveable())
        return own->second;
    return box.GetOwner() ? TravelOf(*box.GetOwner(), shifts) : Point{};
}

// /// Changes one coordinate only. Aligned right to an edge at 300, a box 80 wide gets its left
// side at 220.
Point AlignedPosition(const Rect& rect, const Rect& reference, Alignment alignment)
{
    switch (alignment)
    {
    case Alignment::Left: return {reference.left, rect.top};
    case Alignment::Right: return {reference.right - rect.Width(), rect.top};
    case Alignment::Top: return {rect.left, reference.top};
    case Alignment::Bottom: break;
    }
    return {rect.left, reference.bottom - rect.Height()};
}

} // namespace

void MoveObjects(CGraphList& list, const GraphShifts& shifts)
{
    // Labels are placed last, and from where they were: by then their owners have taken them part of the way.
    std::vector<std::pair<CAttachedGraph*, Point>> boxes, labels;
    std::vector<CRelativeGraph*> bentLinks;
    for (const auto& graph : list.GetGraphs())
    {
        // // The layer decides the casts: what is not a line is taken for an attached graph. A
        // line's own shift is passed over, so a selection may hold links.
        if (graph->GetLayer() == GraphLayer::Line)
        {
            if (auto* link = static_cast<CRelativeGraph*>(graph.get()); !link->GetBends().empty())
                bentLinks.push_back(link);
        }
        else if (const auto shift = shifts.find(graph.get()); shift != shifts.end())
        {
            auto* box = static_cast<CAttachedGraph*>(graph.get());
            if (box->IsThisObjectMoveable())
                (box->GetOwner() ? labels : boxes).emplace_back(box, box->GetPosition() + shift->second);
        }
    }

    for (const auto& [box, position] : boxes)
        box->SetPosition(position);
    // // The travel is worked out from the shifts and not from positions, so it does not matter
    // that the boxes have moved already.
    for (CRelativeGraph* link : bentLinks)
        link->FollowEnds(TravelOf(link->GetEnd(LinkEnd::First), shifts),
                         TravelOf(link->GetEnd(LinkEnd::Second), shifts));
    for (const auto& [label, position] : labels)
    {
        // // With owner and label both shifted by (10, 0), a label carried from (50, 20) to (60,
        // 20) is already in place and is left alone.
        if (label->GetPosition() != position)
            label->SetPosition(position);
    }
}

void MoveSelection(CGraphList& list, Point shift)
{
    GraphShifts shifts;
    for (const CBaseGraph* graph : list.GetSelection())
        shifts.emplace(graph, shift);
    MoveObjects(list, shifts);
}

void AlignSelection(CGraphList& list, Alignment alignment)
{
    const auto boxes = list.GetSelected<CAttachedGraph>();
    GraphShifts shifts;
    // // The last box is measured against itself and gets no shift. With nothing selected the loop
    // does not run, so `back` is not called on an empty list.
    for (const CAttachedGraph* box : boxes)
        shifts.emplace(box, AlignedPosition(box->GetRect(), boxes.back()->GetRect(), alignment) - box->GetPosition());
    MoveObjects(list, shifts);
}

void EnsureLinksSquare(CGraphList& list)
{
    for (CSquareRelativeGraph* link : list.GetAll<CSquareRelativeGraph>())
        link->EnsureSquareOk();
}

} // namespace pwk
