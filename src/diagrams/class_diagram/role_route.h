#pragma once

#include "platform/graph/geometry.h"

namespace pwk {

/// The bends of a role line that the user has not rerouted, from the class box to the node.
class RoleRoute
{
public:
    /// The line keeps `margin` away from both.
    RoleRoute(const Rect& box, const Rect& node, int margin) : m_box(box), m_node(node), m_margin(margin) {}

    /// To the middle of a diamond or a cross, from whichever side is free.
    Path RouteBetweenBoxes() const;
    /// To the tip of a triangle, from above.
    Path ToTip() const;
    /// From the left or the right, at one level: the base of a triangle or the top of an arch.
    Path ToLevel(int level) const;

private:
    /// A line joins a side of the box where it reaches it, or else in its middle rather than at a corner.
    int JoinX(int x) const { return m_box.left < x && x < m_box.right ? x : m_box.Centre().x; }
    int JoinY(int y) const { return m_box.top < y && y < m_box.bottom ? y : m_box.Centre().y; }
    std::optional<Point> Straight() const;
    /// One bend at that level, above or below the box.
    std::optional<Point> BendBesideNode(int level) const;

    Rect m_box;
    Rect m_node;
    int m_margin;
};

} // namespace pwk
