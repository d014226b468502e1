/*
 * Turns the place of a toolbar into a line of eight numbers and back, with the docking side held
 * in a few bits of the style. Parse and Format must keep the same fields in the same order, or
 * saved layouts are misread.
 */
#include "shell/frames/tool_bar_state.h"

#include <fmt/format.h>

#include <cstdio>

namespace pwk {

namespace {

constexpr int kFloatingFrame = 20;
constexpr int kFarthest = 100'000;

constexpr unsigned kSideBits = 0xf000;
constexpr std::pair<unsigned, Qt::ToolBarArea> kSides[] = {{0x2000, Qt::TopToolBarArea},
                                                           {0x1000, Qt::LeftToolBarArea},
                                                           {0x4000, Qt::RightToolBarArea},
                                                           {0x8000, Qt::BottomToolBarArea}};

} // namespace

void CToolBarState::Parse(const std::string& text)
{
    if (text.empty())
    {
        pendingDefault = visible = true;
        return;
    }
    int isFloating = 0, left = 0, top = 0, right = 0, bottom = 0, isVisible = 0;
    std::sscanf(text.c_str(), "%d,%d,%d,%d,%d,%d,%d,%u", &isFloating, &left, &top, &right, &bottom, &isVisible,
                &floatingWidth, &style);
    // Keeps the sums and differences below far from the limits of an int.
    for (int* value : {&left, &top, &right, &bottom, &floatingWidth})
        *value = std::clamp(*value, -kFarthest, kFarthest);
    floating = isFloating != 0;
    visible = isVisible != 0;
    if (floating && !visible)
        right = std::max(right, left + floatingWidth + kFloatingFrame);
    rectangle = QRect(left, top, right - left, bottom - top);
}

std::string CToolBarState::Format() const
{
    // Writes x plus width, not QRect::right(), which is one less. Parse subtracts again: x 10 and
    // width 200 give 210, and then 200.
    return fmt::format("{:d},{},{},{},{},{:d},{},{}", floating, rectangle.x(), rectangle.y(),
                       rectangle.x() + rectangle.width(), rectangle.y() + rectangle.height(), visible, floatingWidth,
                       style);
}

Qt::ToolBarArea CToolBarState::GetArea() const
{
    for (const auto& [bit, area] : kSides)
    {
        // The first match in the table wins, and a style without any side bit means the top.
        if (style & bit)
            return area;
    }
    return Qt::TopToolBarArea;
}

void CToolBarState::SetArea(Qt::ToolBarArea area)
{
    for (const auto& [bit, side] : kSides)
    {
        // Replaces the side alone: 0x2800 set to the left becomes 0x1800.
        if (side == area)
            style = (style & ~kSideBits) | bit;
    }
}

} // namespace pwk
