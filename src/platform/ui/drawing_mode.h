#pragma once

namespace pwk {

/// How much of a diagram's picture is given up for speed.
enum class DrawingMode
{
    Fast = 0,   ///< As Normal, and the boxes being moved or sized are outlines.
    Normal = 1, ///< Nothing is smoothed during a drag.
    Medium = 2, ///< Always smooth.
    Slow = 3    ///< Always smooth, and in full detail even from afar.
};

} // namespace pwk
