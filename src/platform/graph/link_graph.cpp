/*
 * Works out the course of a link between two graphs and edits the bends that the user gave it. End
 * points, labels, hit tests and bounds all start from GetPath, which computes the path anew only
 * when the route epoch of the list has changed. Edits hand a full set of bends to SetBends, which
 * stores them and invalidates the routes. Without stored bends a link runs straight, in a lane
 * beside its siblings, or as a loop if both ends are the same graph. Both ends must be attached
 * before a path is asked for.
 */
#include "platform/graph/link_graph.h"

#include "platform/graph/graph_list.h"
#include "platform/graph/text_graph.h"

#include <cmath>

namespace pwk {

namespace {

constexpr int kDecorationMargin = 40;
constexpr int kLaneWidth = 56;
constexpr int kLoopReach = 110;
constexpr int kLoopStep = 70;

/// The links between the same two graphs as `link` that match, `link` included, in the order of their ids.
std::vector<const CRelativeGraph*> FindSiblings(const CRelativeGraph& link, auto matches)
{
    // A sibling is attached to both ends, so the shorter of the two lists is enough to search.
    const CBaseGraph* few = &link.GetEnd(LinkEnd::First);
    const CBaseGraph* many = &link.GetEnd(LinkEnd::Second);
    if (few->GetAttached().size() > many->GetAttached().size())
        std::swap(few, many);

    std::vector<const CRelativeGraph*> siblings;
    for (const CBaseGraph* graph : few->GetAttached())
    {
        if (graph->GetLayer() != GraphLayer::Line)
            continue;
        const auto* other = static_cast<const CRelativeGraph*>(graph);
        const CBaseGraph* first = &other->GetEnd(LinkEnd::First);
        if ((first == few ? &other->GetEnd(LinkEnd::Second) : first) == many && matches(*other))
            siblings.push_back(other);
    }
    // The order by id keeps lane and loop numbers steady. It also brings a link that is listed
    // twice next to itself, which unique needs to drop it.
    std::ranges::sort(siblings, {}, &CBaseGraph::GetObjectID);
    siblings.erase(std::ranges::unique(siblings).begin(), siblings.end());
    return siblings;
}

int IndexOf(const std::vector<const CRelativeGraph*>& links, const CRelativeGraph* link)
{
    return static_cast<int>(std::ranges::find(links, link) - links.begin());
}

} // namespace

void CRelativeGraph::AttachToTwoObjects(CBaseGraph& first, CBaseGraph& second)
{
    Rehang(m_ends[0], &first);
    Rehang(m_ends[1], &second);
}

void CRelativeGraph::DetachObject()
{
    for (CBaseGraph*& end : m_ends)
        Rehang(end, nullptr);
}

void CRelativeGraph::DescribeAttachment(GraphLayout& layout) const
{
    layout.first = m_ends[0]->GetObjectID();
    layout.second = m_ends[1]->GetObjectID();
}

const Path& CRelativeGraph::GetPath() const
{
    // The epoch belongs to the list, not to the link, so a change elsewhere also renews this path.
    // That matters because the path depends on the ends, their caps and the sibling links.
    if (m_pathEpoch != GetList().GetRouteEpoch())
    {
        m_path = ComputePath();
        m_pathEpoch = GetList().GetRouteEpoch();
    }
    return m_path;
}

Path CRelativeGraph::ComputePath() const
{
    // Stored bends win over the default loop. The path stays empty just for a link between two
    // different graphs without bends, which is the straight case below.
    Path path = m_bends.empty() && IsSelfLink() ? GetSelfLinkPoints() : m_bends;
    const Rect firstPorts = m_ends[0]->GetPorts(*this);
    const Rect secondPorts = m_ends[1]->GetPorts(*this);
    if (path.empty())
    {
        const Point lane = GetLaneOffset();
        // The lane shifts both aims alike, which keeps the line parallel to its siblings unless
        // Clamp has to hold an aim within the ports.
        const Point first = firstPorts.Clamp(firstPorts.Centre() + lane);
        const Point second = secondPorts.Clamp(secondPorts.Centre() + lane);
        return {MeetEnd(LinkEnd::First, second, first), MeetEnd(LinkEnd::Second, first, second)};
    }

    // Both ends of a loop would meet in the centre, so they take the shortest way instead.
    const Point first = IsSelfLink() ? firstPorts.Clamp(path.front()) : firstPorts.Centre();
    const Point second = IsSelfLink() ? secondPorts.Clamp(path.back()) : secondPorts.Centre();
    path.push_back(MeetEnd(LinkEnd::Second, path.back(), second));
    path.insert(path.begin(), MeetEnd(LinkEnd::First, path.front(), first));
    return path;
}

Point CRelativeGraph::MeetEnd(LinkEnd end, Point from, Point aim) const
{
    // If the way does not cross the outline, the aim itself becomes the end point.
    return FirstCrossing(from, aim, GetEnd(end).GetOutline()).value_or(aim);
}

Point CRelativeGraph::GetLaneOffset() const
{
    const auto lanes = FindSiblings(*this, [](const CRelativeGraph& link) { return link.GetBends().empty(); });
    const int count = static_cast<int>(lanes.size());
    // A single lane needs no shift, and the division by count - 1 below relies on this exit. A
    // link with bends is not among the lanes at all.
    if (count < 2 || !m_bends.empty())
        return {};

    // The first link gives the direction for all, so that opposite links count their lanes from the same side.
    const Rect from = lanes.front()->GetEnd(LinkEnd::First).GetPorts(*this);
    const Rect to = lanes.front()->GetEnd(LinkEnd::Second).GetPorts(*this);
    const int room = std::max(std::min(from.Width(), from.Height()), std::min(to.Width(), to.Height()));
    // Three links with a room of 80 get a width of min(56, 80 / 2) = 40 and so the offsets -40, 0
    // and 40. Two links with the same room get 56, hence -28 and 28.
    const double width = std::min<double>(kLaneWidth, static_cast<double>(room) / (count - 1));
    return Direction::From(from.Centre(), to.Centre()).Left() * ((IndexOf(lanes, this) - (count - 1) / 2.0) * width);
}

Path CRelativeGraph::GetSelfLinkPoints() const
{
    const auto loops = FindSiblings(*this, [](const CRelativeGraph&) { return true; });
    const int index = IndexOf(loops, this);
    const int count = static_cast<int>(loops.size());
    const Rect box = m_ends[0]->GetIncludingRect();
    const int reach = kLoopReach + index * kLoopStep;
    // Later loops start further left, end lower and reach further out, so they enclose the earlier
    // ones. With two loops on a box 80 wide and 60 high, the first starts 20 from the right edge
    // and ends 20 below the top; the second has 30 and 30.
    const int x = box.right - box.Width() * (index + 2) / (2 * count + 4);
    const int y = box.top + box.Height() * (index + 2) / (count + 4);
    const int top = box.top - reach - GetEndCapSize(LinkEnd::First).height;
    const int right = box.right + reach + GetEndCapSize(LinkEnd::Second).width;
    return {{x, top}, {right, top}, {right, y}};
}

PathPoint CRelativeGraph::GetEndPoint(LinkEnd end) const
{
    const Path& path = GetPath();
    const Point point = end == LinkEnd::First ? path.front() : path.back();
    return {point, Direction::From(point, end == LinkEnd::First ? path[1] : path[path.size() - 2])};
}

PathPoint CRelativeGraph::GetFreeEndPoint(LinkEnd end) const
{
    const auto [point, direction] = GetEndPoint(end);
    const Size cap = GetEndCapSize(end);
    // The cap is an upright rectangle, so its width counts along a level line and its height along
    // any other.
    return {point + direction * (direction.y == 0 ? cap.width : cap.height), direction};
}

PathPoint CRelativeGraph::GetLabelPoint() const
{
    const Path& path = GetPath();
    // A loop carries its label on the segment between its first two bends, which by default is the
    // level one above the box.
    const bool onLoop = IsSelfLink() && path.size() > 3;
    const PathPoint middle = MiddleOf(onLoop ? std::span(path).subspan(1, 2) : std::span(path));
    const Direction left = middle.direction.Left();
    const Point lane = IsSelfLink() ? Point{} : GetLaneOffset();
    // In a shifted lane the label goes to the side to which the lane is pushed, away from the
    // siblings. The middle one of three lanes has no shift and falls back to above or to the
    // right.
    const Point outwards = lane != Point{} ? lane : std::abs(left.y) > std::abs(left.x) ? Point{0, -1} : Point{1, 0};
    // The sign of the dot product tells whether the left side points outwards; if not, the
    // opposite side is taken.
    return {middle.point, left.x * outwards.x + left.y * outwards.y >= 0 ? left : -left};
}

Size CRelativeGraph::GetEndCapSize(LinkEnd end) const
{
    for (const CBaseGraph* graph : GetAttached())
    {
        const auto* label = graph->GetLayer() == GraphLayer::Label ? static_cast<const CAttachedText*>(graph) : nullptr;
        if (label && label->GetCappedEnd() == end)
            return label->GetSize();
    }
    return {};
}

Path CRelativeGraph::GetCorners() const
{
    const Path& path = GetPath();
    // Corner i is point i + 1 of the path, which is why the edits below convert their index.
    return {path.begin() + 1, path.end() - 1};
}

void CRelativeGraph::SetBends(Path bends)
{
    // Too many bends make the whole call void: the old bends stay and the routes are not
    // invalidated.
    if (bends.size() > kMaxBends)
        return;
    for (Point& bend : bends)
        bend = kWorld.Clamp(bend);
    m_bends = std::move(bends);
    GetList().InvalidateRoutes();
}

void CRelativeGraph::MoveBend(std::size_t index, Point to)
{
    // Starting from the corners of the path rather than from m_bends turns a default loop into
    // stored bends at its first edit.
    Path bends = GetCorners();
    bends.at(index - 1) = to;
    SetBends(std::move(bends));
}

void CRelativeGraph::RemoveBend(std::size_t index)
{
    Path bends = GetCorners();
    bends.erase(bends.begin() + static_cast<std::ptrdiff_t>(index) - 1);
    // A loop with one bend would run out and back along the same way, so it returns to its default
    // shape.
    if (IsSelfLink() && bends.size() < 2)
        bends.clear();
    SetBends(std::move(bends));
}

void CRelativeGraph::DragSegment(std::size_t index, Point to)
{
    Path bends = GetCorners();
    // Segment 1 runs from corner 0 to corner 1, so inserting at position 1 puts the new bend
    // between them.
    bends.insert(bends.begin() + static_cast<std::ptrdiff_t>(index), to);
    SetBends(std::move(bends));
}

void CRelativeGraph::FollowEnds(Point firstShift, Point secondShift)
{
    // When the ends move differently, the bends stay where they are and just the outer segments
    // follow.
    if (firstShift != secondShift)
        return;
    Path bends = m_bends;
    for (Point& bend : bends)
        bend = bend + firstShift;
    SetBends(std::move(bends));
}

void CRelativeGraph::TidyBends(int tolerance)
{
    // Going backwards keeps the lower indexes valid after a removal. The second condition is
    // needed because RemoveBend can clear all bends of a loop at once.
    for (std::size_t index = m_bends.size(); index > 0 && !m_bends.empty(); --index)
    {
        const Path& path = GetPath();
        // The outer segments aim at the centre of the ports, and their points on the outline would
        // shift once the bend is gone, so the test measures against the centre.
        const Point before = index == 1 && !IsSelfLink() ? m_ends[0]->GetPorts(*this).Centre() : path[index - 1];
        const Point after =
            index == m_bends.size() && !IsSelfLink() ? m_ends[1]->GetPorts(*this).Centre() : path[index + 1];
        if (DistanceToSegment(path[index], before, after) <= tolerance)
            RemoveBend(index);
    }
}

std::optional<std::size_t> CRelativeGraph::FindSegment(Point point, int tolerance) const
{
    const Path& path = GetPath();
    std::optional<std::size_t> found;
    double nearest = tolerance;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
    {
        const double distance = DistanceToSegment(point, path[i], path[i + 1]);
        // With "<=" a distance equal to the tolerance still counts, and the later of two equally
        // near segments wins, as at a shared corner.
        if (distance <= nearest)
        {
            nearest = distance;
            found = i;
        }
    }
    return found;
}

Rect CRelativeGraph::GetIncludingRect() const
{
    return BoundsOf(GetPath()).Grown(kDecorationMargin);
}

bool CRelativeGraph::IsObjectInRect(const Rect& rect) const
{
    constexpr int kLoopMargin = 20;
    // A loop is caught as soon as the rectangle touches its widened surroundings; any other link
    // must lie wholly inside.
    return IsSelfLink() ? rect.Overlaps(GetIncludingRect().Grown(kLoopMargin)) : rect.Contains(BoundsOf(GetPath()));
}

} // namespace pwk
