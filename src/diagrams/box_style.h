#pragma once

#include "platform/graph/canvas.h"

namespace pwk {

/// The look that class boxes and states share.
struct BoxStyle
{
    Font largeNameFont = GetFontFromString("Arial,20,0,0");
    Font nameFont = GetFontFromString("Arial,12,0,0");
    Font bodyFont = GetFontFromString("Arial,10,0,0");
    Font boldFont = GetFontFromString("Arial,10,1,0");
    Pen framePen = GetPenFromString("FF0000,0");
    Pen pen = GetPenFromString("008000,0");
    Rgb brush = GetBrushFromString("00C000");
    Rgb textColour = Rgb::FromValue(0x008000);

    static const BoxStyle& Get()
    {
        static const BoxStyle style;
        return style;
    }

    /// The distance between lines of that font.
    static int LineStep(const Font& font) { return font.Height() + 5; }
};

/// The part of `area` from which a text of that width is centred on `centre`, or all of it for one too wide for that.
inline Rect CentredFrom(Rect area, int centre, int textWidth)
{
    area.left = std::max(area.left, centre - textWidth / 2);
    return area;
}

} // namespace pwk
