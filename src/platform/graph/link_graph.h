#pragma once

#include "platform/graph/graph.h"

#include <array>
#include <cstdint>

namespace pwk {

enum class LinkEnd
{
    First,
    Second
};

inline constexpr std::array kLinkEnds{LinkEnd::First, LinkEnd::Second};

constexpr LinkEnd Opposite(LinkEnd end)
{
    return end == LinkEnd::First ? LinkEnd::Second : LinkEnd::First;
}

/// A line between two graphs, either of which may be a link.
///
/// Only the bends that the user has made are stored. The path is worked out from them and from the ends whenever
/// something has moved, so a link cannot come loose.
class CRelativeGraph : public CBaseGraph
{
public:
    using CBaseGraph::CBaseGraph;

    void AttachToTwoObjects(CBaseGraph& first, CBaseGraph& second);
    CBaseGraph& GetEnd(LinkEnd end) const { return *m_ends[static_cast<std::size_t>(end)]; }
    bool IsSelfLink() const { return m_ends[0] == m_ends[1]; }

    /// At least two points, from the outline of the first end to that of the second.
    const Path& GetPath() const;
    /// Where the link leaves an end, and in which direction.
    PathPoint GetEndPoint(LinkEnd end) const;
    /// The same beyond the end's cap, when it has one.
    PathPoint GetFreeEndPoint(LinkEnd end) const;
    /// The place of a label in the middle, with the direction that leads away from the line on its near side.
    PathPoint GetLabelPoint() const;
    /// What stands between the end graph and the free line, such as a qualifier; no size when nothing does.
    Size GetEndCapSize(LinkEnd end) const;

    const Path& GetBends() const { return m_bends; }
    /// Forgets the user's bends.
    void SetDefaultShape() { SetBends({}); }
    /// `index` counts the points of the path.
    virtual void MoveBend(std::size_t index, Point to);
    virtual void RemoveBend(std::size_t index);
    /// Pulls the segment that starts at point `index` of the path towards `to`.
    virtual void DragSegment(std::size_t index, Point to);
    /// The ends have moved by these amounts.
    virtual void FollowEnds(Point firstShift, Point secondShift);
    /// Drops the bends that no longer turn the line.
    virtual void TidyBends(int tolerance);

    std::optional<std::size_t> FindSegment(Point point, int tolerance) const;

    GraphLayer GetLayer() const override { return GraphLayer::Line; }
    Rect GetIncludingRect() const override;
    Rect GetPorts(const CBaseGraph&) const override { return Rect::At(MiddleOf(GetPath()).point); }
    bool IsHit(Point point, int tolerance) const override { return FindSegment(point, tolerance).has_value(); }
    bool IsObjectInRect(const Rect& rect) const override;
    bool IsMultipleSelectionAvailable() const override { return !IsSelfLink(); }
    GraphGeometry GetGeometry() const override { return {{}, {}, m_bends, {}}; }
    void SetGeometry(const GraphGeometry& geometry) override { SetBends(geometry.bends); }

protected:
    virtual Path ComputePath() const;
    /// The three corners of a loop round the upper right corner of the end, outside any earlier loop.
    Path GetSelfLinkPoints() const;
    /// The path's points between its ends.
    Path GetCorners() const;
    /// Ignores more bends than a layout text holds.
    void SetBends(Path bends);
    /// Where the way from `from` to `aim` meets the end's outline.
    Point MeetEnd(LinkEnd end, Point from, Point aim) const;

    void DescribeAttachment(GraphLayout& layout) const override;
    void DetachObject() override;

private:
    /// How far a line without bends is pushed aside to keep clear of others between the same two graphs.
    Point GetLaneOffset() const;

    std::array<CBaseGraph*, 2> m_ends{};
    Path m_bends;
    mutable Path m_path;
    mutable std::uint64_t m_pathEpoch = 0;
};

} // namespace pwk
