/*
 * Works out the bends of a line from a class box to a node out of their rectangles and a margin,
 * with y growing downwards. Each public method tries the simpler shapes first and falls back to
 * two bends, so the order of the tests is the order of preference.
 */
#include "diagrams/class_diagram/role_route.h"

namespace pwk {

std::optional<Point> RoleRoute::Straight() const
{
    const Point centre = m_node.Centre();
    const int gap = 2 * m_margin;
    if (m_box.left < centre.x && centre.x < m_box.right)
    {
        // The point lies halfway on a straight line and is no corner. With margin 30, a node
        // bottom of 110 and a box top of 300 pass the test (170 < 300) and give y = 205.
        if (m_node.bottom + gap < m_box.top)
            return Point{centre.x, (m_node.bottom + m_box.top) / 2};
        if (m_box.bottom + gap < m_node.top)
            return Point{centre.x, (m_box.bottom + m_node.top) / 2};
    }
    if (m_box.top < centre.y && centre.y < m_box.bottom)
    {
        if (m_node.right + gap < m_box.left)
            return Point{(m_node.right + m_box.left) / 2, centre.y};
        if (m_box.right + gap < m_node.left)
            return Point{(m_box.right + m_node.left) / 2, centre.y};
    }
    return std::nullopt;
}

std::optional<Point> RoleRoute::BendBesideNode(int level) const
{
    // The right side of the node is tried first. For a box from 0 to 200, a node from 150 to 210
    // and margin 30, x = 240 is past the box, so the left side is taken with x = 120.
    if (const int x = m_node.right + m_margin; x < m_box.right)
        return Point{JoinX(x), level};
    if (const int x = m_node.left - m_margin; x > m_box.left)
        return Point{JoinX(x), level};
    return std::nullopt;
}

Path RoleRoute::RouteBetweenBoxes() const
{
    const auto [cx, cy] = m_node.Centre();
    const int gap = 2 * m_margin;
    if (const auto bend = Straight())
        return {*bend};

    if (m_box.top - cy > m_margin || cy - m_box.bottom > m_margin)
    {
        if (const auto bend = BendBesideNode(cy))
            return {*bend};
    }
    if (m_box.left - cx > m_margin || cx - m_box.right > m_margin)
    {
        if (const int y = m_node.bottom + m_margin; y < m_box.bottom)
            return {{cx, JoinY(y)}};
        if (const int y = m_node.top - m_margin; y > m_box.top)
            return {{cx, JoinY(y)}};
    }

    const auto across = [&](int x) { return Path{{x, JoinY(m_node.Centre().y)}, {x, m_node.Centre().y}}; };
    if (m_node.left - gap > m_box.right)
        return across((m_box.right + m_node.left) / 2);
    if (m_node.right + gap < m_box.left)
        return across((m_node.right + m_box.left) / 2);

    // For a box from 100 to 200, a node from 150 to 180 and margin 30, the first y is 175. That is
    // less than 230, so the line passes above both at 70.
    int y = (m_box.bottom + m_node.top) / 2;
    if (m_node.bottom + gap < m_box.top)
        y = (m_node.bottom + m_box.top) / 2;
    else if (y < m_box.bottom + m_margin)
        y = std::min(m_box.top, m_node.top) - m_margin;
    return {{JoinX(cx), y}, {cx, y}};
}

Path RoleRoute::ToTip() const
{
    constexpr int kStem = 10;

    const int cx = m_node.Centre().x;
    const int lowest = m_node.top - m_margin - kStem;
    if (lowest >= m_box.top && (cx + m_margin <= m_box.left || cx - m_margin >= m_box.right))
        return {{cx, JoinY(lowest)}};

    const bool below = m_node.top > m_box.bottom + 2 * m_margin;
    // A box bottom of 100, a node top of 200 and margin 30 leave room between the two, and y
    // becomes 150 - 10 = 140.
    const int y = (below ? (m_node.top + m_box.bottom) / 2 : std::min(m_box.top, m_node.top) - m_margin) - kStem;
    return {{JoinX(cx), y}, {cx, y}};
}

Path RoleRoute::ToLevel(int level) const
{
    const bool levelMeetsBox = m_box.top <= level && level <= m_box.bottom;
    if (!levelMeetsBox && (m_box.top - m_node.bottom > m_margin || m_node.top - m_box.top > m_margin))
    {
        if (const auto bend = BendBesideNode(level))
            return {*bend};
    }

    int x = (m_node.right + m_box.left) / 2;
    if (m_node.left - 2 * m_margin > m_box.right)
        x = (m_box.right + m_node.left) / 2;
    else if (x < m_node.right + m_margin)
        x = std::min(m_box.left, m_node.left) - m_margin;
    // If the level lies strictly within the box's height, both points coincide and the line runs
    // straight at that level.
    return {{x, JoinY(level)}, {x, level}};
}

} // namespace pwk
