/*
 * Measures distances, builds outlines and finds crossings for points in whole diagram units. The
 * work is done in doubles and Round brings the results back to integers, with Cross and Dot
 * underneath the distance and crossing tests.
 */
#include "platform/graph/geometry.h"

#include <cmath>
#include <numbers>

namespace pwk {

namespace {

// /// Halves go away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

double Cross(Point a, Point b)
{
    // // Converted before multiplying, since products of coordinates near 999,999 do not fit an
    // int.
    return static_cast<double>(a.x) * b.y - static_cast<double>(a.y) * b.x;
}

double Dot(Point a, Point b)
{
    return static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y;
}

} // namespace

Direction Direction::From(Point from, Point to)
{
    const double length = Distance(from, to);
    return length == 0 ? Direction{} : Direction{(to.x - from.x) / length, (to.y - from.y) / length};
}

Point Direction::operator*(double length) const
{
    return {Round(x * length), Round(y * length)};
}

double Distance(Point a, Point b)
{
    return std::sqrt(Dot(b - a, b - a));
}

double DistanceToSegment(Point p, Point a, Point b)
{
    // // The nearest point is `a` itself when `p` lies behind it. Equal ends also stop here, which
    // keeps the division below from a length of zero.
    if (Dot(p - a, b - a) <= 0)
        return Distance(p, a);
    if (Dot(p - b, a - b) <= 0)
        return Distance(p, b);
    return std::abs(Cross(b - a, p - a)) / Distance(a, b);
}

Rect BoundsOf(std::span<const Point> points)
{
    // // Starts at the first point, as an empty Rect would pull the origin into the bounds.
    Rect bounds = points.empty() ? Rect{} : Rect::At(points.front());
    for (const Point point : points)
        bounds = bounds.United(Rect::At(point));
    return bounds;
}

PathPoint MiddleOf(std::span<const Point> path)
{
    // // Half the whole length. For (0, 0), (10, 0), (10, 30) that is 20: the first leg uses 10,
    // and the middle is (10, 10).
    double rest = 0;
    for (std::size_t i = 1; i < path.size(); ++i)
        rest += Distance(path[i - 1], path[i]) / 2;
    for (std::size_t i = 1; i < path.size(); ++i)
    {
        const double length = Distance(path[i - 1], path[i]);
        if (rest <= length)
        {
            const Direction direction = Direction::From(path[i - 1], path[i]);
            return {path[i - 1] + direction * rest, direction};
        }
        rest -= length;
    }
    // // Reached with fewer than two points, or if rounding leaves a little over after the last
    // leg.
    return {path.empty() ? Point{} : path.back(), {}};
}

Path CornersOf(const Rect& rect)
{
    // // Clockwise on the screen from the top left; RoundedOutline turns its arc in step with this
    // order.
    return {{rect.left, rect.top}, {rect.right, rect.top}, {rect.right, rect.bottom}, {rect.left, rect.bottom}};
}

Path RoundedOutline(const Rect& rect, Size radii)
{
    constexpr int kStepsPerCorner = 6;
    // // The arc of the top left corner, from its left end to its top in steps of 15 degrees,
    // worked out once.
    static const auto arc = [] {
        std::vector<Direction> steps;
        for (int step = 0; step <= kStepsPerCorner; ++step)
        {
            const double angle = std::numbers::pi / 2 * step / kStepsPerCorner;
            steps.push_back({-std::cos(angle), -std::sin(angle)});
        }
        return steps;
    }();

    Path outline;
    outline.reserve(4 * arc.size());
    int turns = 0;
    // // The centres are the corners of the rectangle shrunk by the radii. Each next corner turns
    // the arc a quarter further clockwise, so the 28 points join up in order.
    for (const Point centre : CornersOf(rect.Grown(-radii.width, -radii.height)))
    {
        for (Direction direction : arc)
        {
            for (int turn = 0; turn < turns; ++turn)
                direction = -direction.Left();
            outline.push_back(centre + Point{Round(direction.x * radii.width), Round(direction.y * radii.height)});
        }
        ++turns;
    }
    return outline;
}

std::optional<Point> FirstCrossing(Point from, Point to, std::span<const Point> polygon)
{
    const Point way = to - from;
    std::optional<double> nearest;
    for (std::size_t i = 0; i < polygon.size(); ++i)
    {
        const Point corner = polygon[i];
        const Point edge = polygon[(i + 1) % polygon.size()] - corner;
        // // Solves from + way * onWay = corner + edge * onEdge. A determinant of zero means
        // parallel lines or no length, and the edge is skipped.
        const double determinant = Cross(way, edge);
        if (determinant == 0)
            continue;
        const double onWay = Cross(corner - from, edge) / determinant;
        const double onEdge = Cross(corner - from, way) / determinant;
        // // Until something is found the limit is 1, the end of the way; after that only a
        // crossing as near or nearer counts. From (0, 0) to (10, 0), an edge crossed at x = 4
        // gives 0.4.
        if (onWay >= 0 && onWay <= nearest.value_or(1) && onEdge >= 0 && onEdge <= 1)
            nearest = onWay;
    }
    if (!nearest)
        return std::nullopt;
    return from + Point{Round(way.x * *nearest), Round(way.y * *nearest)};
}

int SnapToGrid(int value, int grid)
{
    // // With a grid of 50, 130 gives 2.6, rounded to 3, and so 150. A negative grid leaves the
    // value alone too.
    return grid > 0 ? Round(static_cast<double>(value) / grid) * grid : value;
}

} // namespace pwk
