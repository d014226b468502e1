#pragma once

#include "platform/graph/link_graph.h"

namespace pwk {

/// A link whose segments are all horizontal or vertical, whatever its bends and wherever its ends move.
class CSquareRelativeGraph : public CRelativeGraph
{
public:
    using CRelativeGraph::CRelativeGraph;

    void MoveBend(std::size_t index, Point to) override;
    /// No corner of a square line can go alone: the line takes its default route.
    void RemoveBend(std::size_t) override { SetDefaultShape(); }
    void DragSegment(std::size_t index, Point to) override;
    void FollowEnds(Point firstShift, Point secondShift) override;
    void TidyBends(int) override { EnsureSquareOk(); }
    /// Makes the stored bends those that are drawn, or forgets them when an end has come to cover one.
    void EnsureSquareOk();

protected:
    /// The bends of a line that the user has not rerouted. They need not be exact: the path is squared afterwards.
    virtual Path GetDefaultPoints() const;
    /// Whether the line follows this class's default route, and so shares out the sides of its ends with others.
    virtual bool SharesSides() const { return GetBends().empty() && !IsSelfLink(); }
    /// The end's rectangle with room for its cap on every side.
    Rect GetEndRect(LinkEnd end) const;

    Path ComputePath() const override;

private:
    enum class Side
    {
        Left,
        Right,
        Top,
        Bottom
    };

    /// The link's place among those that leave an end on the same side.
    struct Slot
    {
        int index = 0;
        int count = 1;
        std::uint64_t epoch = 0;
    };

    Side GetSide(LinkEnd end) const;
    Slot GetSlot(LinkEnd end) const;
    void ShareOutSides(const CBaseGraph& box) const;
    /// Takes the bends from a path whose end points may have been pushed along or off their graphs.
    void SetBendsFromPath(Path path);

    mutable std::array<Slot, 2> m_slots;
};

} // namespace pwk
