#pragma once

#include "platform/graph/geometry.h"

#include <string>
#include <string_view>

namespace pwk {

/// Names a graph within its diagram, also across saves. 0 names none.
using GraphId = int;
constexpr GraphId kMaxGraphId = 999'999'999;

/// The repository cuts a text at this length. A link takes no more bends than always fit.
constexpr std::size_t kMaxLayoutTextLength = 765;
constexpr std::size_t kMaxBends = 32;

/// Where a label hangs on its owner.
struct Anchor
{
    enum class Place
    {
        Middle,
        FirstEnd,
        SecondEnd,
        Below,
        Above
    };
    /// Of a line: the near side is above it or to its right.
    enum class Side
    {
        Near,
        Far
    };

    Place place = Place::Middle;
    Side side = Side::Near;
    Point offset; ///< How far the user has dragged the label from there.

    bool operator==(const Anchor&) const = default;
};

/// All that moving, sizing and rerouting can change of a graph; each kind of graph uses its share.
struct GraphGeometry
{
    Point position;
    Size size;
    Path bends;
    Anchor anchor;

    bool operator==(const GraphGeometry&) const = default;
};

/// What a layout text says of one graph.
struct GraphLayout
{
    int type = 0;
    GraphId id = 0;
    GraphId first = 0; ///< The first end of a link, or the owner of a label.
    GraphId second = 0;
    int part = 0;
    GraphGeometry geometry;
    std::string constructionText; ///< The graph's own information: printable ASCII without square brackets.

    bool operator==(const GraphLayout&) const = default;
};

/// One ASCII line: the tag "PWK1" and 22 fields in square brackets.
///
///     1 type   2 id   3 first end or owner   4 second end   5 part   6, 7 position   8, 9 size
///     10 anchor place   11 anchor side   12, 13 anchor offset   14 bends, as "x,y x,y"   15 to 21 empty
///     22 construction text
std::string FormatLayoutText(const GraphLayout& layout);

/// Nothing for a text that is empty, foreign, cut or absurd.
std::optional<GraphLayout> ParseLayoutText(std::string_view text);

} // namespace pwk
