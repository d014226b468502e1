#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pwk {

/// 0xBBGGRR.
using EditColour = std::uint32_t;

/// In pixels from the top left corner of the text rectangle.
struct EditPoint
{
    double x = 0;
    double y = 0;
};

/// All that the text engine asks of its window.
class EditSurface
{
public:
    virtual ~EditSurface() = default;

    /// A text is as wide as its characters together: DrawText neither kerns nor joins them.
    virtual double GetCharWidth(char32_t character) const = 0;
    virtual int GetLineHeight() const = 0;

    // Only within Paint. Both cover one line's height from `at`.
    virtual void FillStrip(EditPoint at, double width, EditColour colour) = 0;
    virtual void DrawText(EditPoint at, std::u32string_view text, EditColour colour) = 0;

    /// The text, the selection or the scroll position has changed.
    virtual void Invalidate() = 0;
    virtual void Beep() = 0;
    virtual std::string GetClipboardText() const = 0;
    virtual void SetClipboardText(const std::string& text) = 0;
};

} // namespace pwk
