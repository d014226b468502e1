#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <vector>

namespace pwk {

/// Diagram units are tenths of a millimetre, with y growing downwards.
constexpr int kUnitsPerInch = 254;

/// Nothing lies further from the origin, so sums cannot overflow and a layout text has a known greatest length.
constexpr int kMaxCoordinate = 999'999;

struct Point
{
    int x = 0;
    int y = 0;

    bool operator==(const Point&) const = default;
    Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    Point operator-(Point other) const { return {x - other.x, y - other.y}; }
};

struct Size
{
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
    Point Half() const { return {width / 2, height / 2}; }
};

struct Rect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    static Rect At(Point position, Size size = {})
    {
        return {position.x, position.y, position.x + size.width, position.y + size.height};
    }
    static Rect Between(Point a, Point b)
    {
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    bool operator==(const Rect&) const = default;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    Size GetSize() const { return {Width(), Height()}; }
    Point TopLeft() const { return {left, top}; }
    Point Centre() const { return TopLeft() + GetSize().Half(); }
    bool IsEmpty() const { return right <= left || bottom <= top; }

    bool Contains(Point p) const { return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom; }
    bool Contains(const Rect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    bool Overlaps(const Rect& r) const { return left < r.right && r.left < right && top < r.bottom && r.top < bottom; }

    Rect Grown(int dx, int dy) const { return {left - dx, top - dy, right + dx, bottom + dy}; }
    Rect Grown(int margin) const { return Grown(margin, margin); }
    Rect Moved(Point by) const { return {left + by.x, top + by.y, right + by.x, bottom + by.y}; }
    Rect United(const Rect& r) const
    {
        return {std::min(left, r.left), std::min(top, r.top), std::max(right, r.right), std::max(bottom, r.bottom)};
    }
    /// The point of the rectangle that is nearest to `p`.
    Point Clamp(Point p) const { return {std::clamp(p.x, left, right), std::clamp(p.y, top, bottom)}; }
};

constexpr Rect kWorld{-kMaxCoordinate, -kMaxCoordinate, kMaxCoordinate, kMaxCoordinate};

using Path = std::vector<Point>;

/// A direction of length one.
struct Direction
{
    double x = 1;
    double y = 0;

    /// Points to the right when the two points are the same.
    static Direction From(Point from, Point to);
    /// A quarter turn anticlockwise, as seen on the screen.
    Direction Left() const { return {y, -x}; }
    Direction operator-() const { return {-x, -y}; }
    Point operator*(double length) const;
};

/// A point of a path with the direction in which the path runs there.
struct PathPoint
{
    Point point;
    Direction direction;
};

double Distance(Point a, Point b);
double DistanceToSegment(Point p, Point a, Point b);
Rect BoundsOf(std::span<const Point> points);
PathPoint MiddleOf(std::span<const Point> path);
Path CornersOf(const Rect& rect);
/// A polygon close to the rectangle whose corners are quarter ellipses of the given radii.
Path RoundedOutline(const Rect& rect, Size radii);
/// Where the way from `from` to `to` first meets the closed polygon.
std::optional<Point> FirstCrossing(Point from, Point to, std::span<const Point> polygon);
/// The nearest multiple of the grid; the value itself when the grid is 0.
int SnapToGrid(int value, int grid);

} // namespace pwk
