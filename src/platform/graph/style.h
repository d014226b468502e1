#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pwk {

struct Rgb
{
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    std::uint8_t alpha = 255;

    /// From a colour value 0xBBGGRR.
    static constexpr Rgb FromValue(std::uint32_t value)
    {
        return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value >> 16)};
    }
    constexpr Rgb WithAlpha(std::uint8_t value) const { return {red, green, blue, value}; }
    bool operator==(const Rgb&) const = default;
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

struct Pen
{
    enum class Style
    {
        Solid,
        Dash,
        Dot,
        None
    };

    Rgb colour = kBlack;
    int width = 0; ///< In diagram units; 0 is the finest line that the device shows well.
    Style style = Style::Solid;

    bool operator==(const Pen&) const = default;
};

constexpr Pen kNoPen{kBlack, 0, Pen::Style::None};

/// A fill colour, or none.
using Brush = std::optional<Rgb>;

struct Font
{
    std::string face;
    int points = 10;
    bool bold = false;
    bool italic = false;
    bool underline = false;

    /// The character height in diagram units.
    int Height() const;
    bool operator==(const Font&) const = default;
};

/// "BBGGRR,width,style": "FF0000,0" is a fine blue line. Missing numbers are 0.
Pen GetPenFromString(std::string_view description);
/// "BBGGRR"; leading zeros may be left out.
Rgb GetBrushFromString(std::string_view description);
/// "face,points,bold,italic,underline". Missing numbers are 0.
Font GetFontFromString(std::string_view description);

} // namespace pwk
