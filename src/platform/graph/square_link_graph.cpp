/*
 * Routes links in level and upright segments. ComputePath takes the stored bends or the points of
 * GetDefaultPoints, squares them, drops corners hidden in the end boxes and cuts the line at the
 * outlines. For a default route each end gets a slot, its share of a side of the box, which
 * ShareOutSides deals out to all lines of that box and which holds for one route epoch. Dragging
 * slides segments of the finished path, and SetBendsFromPath turns the result back into bends.
 */
#include "platform/graph/square_link_graph.h"

#include "platform/graph/graph_list.h"

#include <cstdlib>
#include <tuple>

namespace pwk {

namespace {

constexpr int kChannelWidth = 40;
/// Sides that face each other over less than this are joined with two bends.
constexpr int kLeastOverlap = 10;

bool AreAligned(Point a, Point b)
{
    return a.x == b.x || a.y == b.y;
}

Point Transposed(Point p)
{
    return {p.y, p.x};
}

Rect Transposed(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

/// The corner that joins `from` to `to`. It lies in line with `to` and `next`, so the line gains no needless step.
Point Elbow(Point from, Point to, Point next)
{
    return to.x == next.x && to.y != next.y ? Point{to.x, from.y} : Point{from.x, to.y};
}

/// Adds a point to a square path, dropping the corners that it puts in a straight line.
void Extend(Path& path, Point point)
{
    // A loop, because dropping one corner can put the one before it in line as well. A point that
    // doubles back is treated alike: (0,0), (10,0) and then (5,0) leave (0,0), (5,0).
    while (path.size() >= 2)
    {
        const Point last = path.back();
        const Point before = path[path.size() - 2];
        if (!(before.x == last.x && last.x == point.x) && !(before.y == last.y && last.y == point.y))
            break;
        path.pop_back();
    }
    if (path.empty() || path.back() != point)
        path.push_back(point);
}

Path Squared(Path points)
{
    points.erase(std::ranges::unique(points).begin(), points.end());
    Path path{points.front()};
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        const Point from = path.back();
        const Point to = points[i];
        if (!AreAligned(from, to))
        {
            // The last point has no next one to line up with, so the corner is chosen to carry on
            // the segment before it. After (0,0), (0,50) a last point (80,90) gets the corner
            // (0,90), and Extend then drops (0,50).
            const bool followsBack = i + 1 == points.size() && path.size() >= 2;
            Extend(path, followsBack ? Elbow(to, from, path[path.size() - 2])
                                     : Elbow(from, to, points[std::min(i + 1, points.size() - 1)]));
        }
        Extend(path, to);
    }
    // Callers read path[1] and the last point but one, so a path that shrank to one point is given
    // a second.
    if (path.size() == 1)
        path.push_back(path.front());
    return path;
}

/// Moves the segment between two points of a square path sideways, so that its line passes through `to`.
void Slide(Point& a, Point& b, bool vertical, Point to)
{
    if (vertical)
        a.x = b.x = to.x;
    else
        a.y = b.y = to.y;
}

} // namespace

Path CSquareRelativeGraph::ComputePath() const
{
    Path points = GetBends().empty() ? GetDefaultPoints() : GetBends();
    // The end takes the port point nearest to the neighbouring bend, so a bend level with the
    // ports is reached without a further corner.
    const Point first = GetEnd(LinkEnd::First).GetPorts(*this).Clamp(points.front());
    const Point second = GetEnd(LinkEnd::Second).GetPorts(*this).Clamp(points.back());
    points.insert(points.begin(), first);
    points.push_back(second);

    Path path = Squared(std::move(points));
    const auto isHidden = [this](LinkEnd end, Point corner) {
        return GetEnd(end).GetLayer() == GraphLayer::Box && GetEnd(end).GetIncludingRect().Contains(corner);
    };
    // The first point moves on to the last corner in the unbroken run inside the box, so the line
    // leaves from there instead of wandering under it. Two points must remain for the cuts below.
    while (path.size() > 2 && isHidden(LinkEnd::First, path[1]))
        path.erase(path.begin());
    while (path.size() > 2 && isHidden(LinkEnd::Second, path[path.size() - 2]))
        path.pop_back();
    path.front() = MeetEnd(LinkEnd::First, path[1], path.front());
    path.back() = MeetEnd(LinkEnd::Second, path[path.size() - 2], path.back());
    return path;
}

Rect CSquareRelativeGraph::GetEndRect(LinkEnd end) const
{
    const Size cap = GetEndCapSize(end);
    // Growing by the cap moves the edge from which the channels are measured, so the bends are
    // laid out beyond the cap.
    return GetEnd(end).GetIncludingRect().Grown(cap.width, cap.height);
}

CSquareRelativeGraph::Side CSquareRelativeGraph::GetSide(LinkEnd end) const
{
    const Rect own = GetEnd(end).GetIncludingRect();
    const Rect other = GetEnd(Opposite(end)).GetIncludingRect();
    // A gap is negative where the boxes overlap on that axis. Gaps of 50 across and 20 down choose
    // left or right, and a tie does too. Both ends find the same two gaps, so they agree on the
    // axis.
    const int gapAcross = std::max(other.left - own.right, own.left - other.right);
    const int gapDown = std::max(other.top - own.bottom, own.top - other.bottom);
    if (gapAcross >= gapDown)
        return other.Centre().x < own.Centre().x ? Side::Left : Side::Right;
    return other.Centre().y < own.Centre().y ? Side::Top : Side::Bottom;
}

CSquareRelativeGraph::Slot CSquareRelativeGraph::GetSlot(LinkEnd end) const
{
    // A reference, so that it shows what ShareOutSides has just written into this link's own
    // slots.
    const Slot& slot = m_slots[static_cast<std::size_t>(end)];
    if (slot.epoch != GetList().GetRouteEpoch())
        ShareOutSides(GetEnd(end));
    return slot;
}

// All lines of a box are served at once, which keeps a box with many of them linear.
void CSquareRelativeGraph::ShareOutSides(const CBaseGraph& box) const
{
    struct Claim
    {
        Side side;
        int partnerPosition;
        GraphId id;
        Slot* slot;
    };

    std::vector<Claim> claims;
    for (const CBaseGraph* graph : box.GetAttached())
    {
        const auto* link = dynamic_cast<const CSquareRelativeGraph*>(graph);
        if (!link || !link->SharesSides())
            continue;
        const LinkEnd end = &link->GetEnd(LinkEnd::First) == &box ? LinkEnd::First : LinkEnd::Second;
        const Side side = link->GetSide(end);
        const Point partner = link->GetEnd(Opposite(end)).GetIncludingRect().Centre();
        // The place of the partner along the side decides the order, so lines leave a side in the
        // order in which their partners lie. The id settles ties and keeps the order steady.
        claims.push_back({side, side == Side::Left || side == Side::Right ? partner.y : partner.x, link->GetObjectID(),
                          &link->m_slots[static_cast<std::size_t>(end)]});
    }
    std::ranges::sort(claims, {},
                      [](const Claim& claim) { return std::tuple(claim.side, claim.partnerPosition, claim.id); });

    // After the sort each side is one unbroken run, so the distance from its start is the index
    // and its length is the count.
    for (auto first = claims.begin(); first != claims.end();)
    {
        const auto last =
            std::find_if(first, claims.end(), [&](const Claim& claim) { return claim.side != first->side; });
        for (auto claim = first; claim != last; ++claim)
            *claim->slot = {static_cast<int>(claim - first), static_cast<int>(last - first), GetList().GetRouteEpoch()};
        first = last;
    }
}

Path CSquareRelativeGraph::GetDefaultPoints() const
{
    if (IsSelfLink())
        return GetSelfLinkPoints();

    // Worked out for a line that runs across; one that runs down is the same with x and y exchanged.
    const Side side = GetSide(LinkEnd::First);
    // Exchanging x and y twice restores the original, so the same function turns the input and
    // turns the result back.
    const auto turned = [down = side == Side::Top || side == Side::Bottom](auto value) {
        return down ? Transposed(value) : value;
    };

    struct End
    {
        Rect rect;
        int from, to; // the share of the side that is this line's
        Slot slot;
        int Middle() const { return (from + to) / 2; }
    };
    const auto describe = [&](LinkEnd end) {
        const Rect ports = turned(GetEnd(end).GetPorts(*this));
        const Slot slot = GetSlot(end);
        // Neighbouring shares are kept apart, but the outer ends are not trimmed. Ports of height
        // 100 with two slots have a gap of 12, so the shares are 0 to 38 and 62 to 100.
        const int gap = slot.count > 1 ? ports.Height() / slot.count / 4 : 0;
        return End{
            turned(GetEndRect(end)), ports.top + ports.Height() * slot.index / slot.count + (slot.index > 0 ? gap : 0),
            ports.top + ports.Height() * (slot.index + 1) / slot.count - (slot.index + 1 < slot.count ? gap : 0), slot};
    };
    const End first = describe(LinkEnd::First);
    const End second = describe(LinkEnd::Second);

    const bool rightwards = side == Side::Right || side == Side::Bottom;
    const int start = rightwards ? first.rect.right : first.rect.left;
    const int stop = rightwards ? second.rect.left : second.rect.right;
    int x = (start + stop) / 2;

    const int top = std::max(first.from, second.from);
    const int bottom = std::min(first.to, second.to);
    // Shares of 0 to 38 and 20 to 58 overlap by 18, so the line runs straight at 29. The one point
    // returned vanishes in Squared because it lies in line with both ends. A share shorter than
    // kLeastOverlap lowers the limit to its own length.
    if (bottom - top >= std::min({kLeastOverlap, first.to - first.from, second.to - second.from}))
        return {turned(Point{x, (top + bottom) / 2})};

    // Lines that fan out from one side each take a channel of their own, the outer ones nearest, so that none cross.
    const Slot crowded = first.slot.count >= second.slot.count ? first.slot : second.slot;
    // The channels together take at most half the gap. Three lines over a gap of 120 get min(40,
    // 120 / 6) = 20, so their bends lie at -20, 0 and 20 from the middle.
    const int channel = std::min(kChannelWidth, std::abs(stop - start) / (2 * crowded.count));
    const int sense = (second.Middle() < first.Middle()) == rightwards ? 1 : -1;
    x += sense * (2 * crowded.index - (crowded.count - 1)) * channel / 2;
    return {turned(Point{x, first.Middle()}), turned(Point{x, second.Middle()})};
}

void CSquareRelativeGraph::MoveBend(std::size_t index, Point to)
{
    Path path = GetPath();
    // In a square path the two segments at a corner cross at right angles, so one takes the x of
    // the target and the other its y. Dragging the corner of (0,0), (50,0), (50,80) to (60,10)
    // gives (0,10), (60,10), (60,80).
    const bool arrivesVertically = path[index - 1].x == path[index].x;
    Slide(path[index - 1], path[index], arrivesVertically, to);
    Slide(path[index], path[index + 1], !arrivesVertically, to);
    SetBendsFromPath(std::move(path));
}

void CSquareRelativeGraph::DragSegment(std::size_t index, Point to)
{
    Path path = GetPath();
    // Just the coordinate across the segment counts; a pull along it changes nothing.
    Slide(path[index], path[index + 1], path[index].x == path[index + 1].x, to);
    SetBendsFromPath(std::move(path));
}

void CSquareRelativeGraph::SetBendsFromPath(Path path)
{
    // The two end points are left out, since ComputePath finds them again from the ends.
    Path bends(path.begin() + 1, path.end() - 1);
    const Point middle = MiddleOf(path).point;

    // An end segment that was pushed off its graph comes back round to the middle of the next side.
    const auto wayBack = [&](LinkEnd end, Point point, Point neighbour) -> std::optional<Point> {
        const Rect ports = GetEnd(end).GetPorts(*this);
        // Up to kChannelWidth beyond the box no corner is added; ComputePath then leads the line
        // back to the nearest port.
        const Rect box = GetEnd(end).GetIncludingRect().Grown(kChannelWidth);
        if (point.x == neighbour.x)
            return point.x < box.left || point.x > box.right ? std::optional(Point{point.x, ports.Centre().y})
                                                             : std::nullopt;
        return point.y < box.top || point.y > box.bottom ? std::optional(Point{ports.Centre().x, point.y})
                                                         : std::nullopt;
    };
    const auto first = wayBack(LinkEnd::First, path.front(), path[1]);
    const auto second = wayBack(LinkEnd::Second, path.back(), path[path.size() - 2]);
    if (first)
        bends.insert(bends.begin(), *first);
    if (second)
        bends.push_back(*second);

    // Empty bends would mean the default route, so a straight line that was dragged needs one bend
    // to hold its place.
    if (bends.empty())
    {
        // A straight line stays straight: it goes no further than both ends allow.
        const Point onFirst = GetEnd(LinkEnd::First).GetPorts(*this).Clamp(middle);
        const Point onBoth = GetEnd(LinkEnd::Second).GetPorts(*this).Clamp(onFirst);
        bends.push_back(path[0].x == path[1].x ? Point{onBoth.x, middle.y} : Point{middle.x, onBoth.y});
    }
    SetBends(std::move(bends));
}

void CSquareRelativeGraph::FollowEnds(Point firstShift, Point secondShift)
{
    Path bends = GetBends();
    // With equal shifts the whole line moves along. A single bend has no neighbouring bend to
    // slide towards, so the base class leaves it in place when the shifts differ.
    if (firstShift == secondShift || bends.size() < 2)
    {
        CRelativeGraph::FollowEnds(firstShift, secondShift);
        return;
    }

    // The outer bends slide along the segments next to them, so the line keeps its place on each end.
    const auto slide = [](Point& bend, Point neighbour, Point shift) {
        // An end that moves by (30,10) takes the outer bend (50,0) with the neighbour (50,80) to
        // (50,10); the 30 is left to the end segment, which just changes length.
        bend = bend + (bend.y == neighbour.y ? Point{shift.x, 0} : Point{0, shift.y});
    };
    // The neighbours come from the stored bends, not from the copy, so with two bends the second
    // is not judged by a bend that has already moved.
    slide(bends.front(), GetBends()[1], firstShift);
    slide(bends.back(), GetBends()[bends.size() - 2], secondShift);
    SetBends(std::move(bends));
}

void CSquareRelativeGraph::EnsureSquareOk()
{
    if (GetBends().empty())
        return;

    // Taken from the finished path, the corners no longer include those that were in line or
    // hidden at an end.
    Path bends = GetCorners();
    const auto covered = [&](Point bend) {
        // Shrinking by 1 lets a corner on the very edge of an end pass.
        return std::ranges::any_of(
            kLinkEnds, [&](LinkEnd end) { return GetEnd(end).GetIncludingRect().Grown(-1).Contains(bend); });
    };
    if (bends.empty())
        bends.push_back(MiddleOf(GetPath()).point);
    // One covered corner is enough to give up all the user's bends and return to the default
    // route.
    SetBends(std::ranges::any_of(bends, covered) ? Path{} : bends);
}

} // namespace pwk
