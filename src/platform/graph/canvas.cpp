/*
 * Composes lines and arrows from the polyline and polygon calls that each canvas implements.
 */
#include "platform/graph/canvas.h"

#include <array>

namespace pwk {

void Canvas::DrawLine(Point from, Point to, const Pen& pen)
{
    DrawPolyline(std::array{from, to}, pen);
}

void Canvas::DrawLineArrow(std::span<const Point> points, const Pen& pen)
{
    constexpr int kHeadLength = 36;
    constexpr int kHeadHalfWidth = 12;

    DrawPolyline(points, pen);
    // // A single point gives the head no direction.
    if (points.size() < 2)
        return;
    const Point tip = points.back();
    const Direction back = Direction::From(tip, points[points.size() - 2]);
    // // For a line that reaches (100, 0) from the left, the base is (64, 0) and the wings end at
    // (64, 12) and (64, -12).
    const Point base = tip + back * kHeadLength;
    const Point wing = back.Left() * kHeadHalfWidth;
    DrawPolygon(std::array{tip, base + wing, base - wing}, Pen{pen.colour}, pen.colour);
}

} // namespace pwk
