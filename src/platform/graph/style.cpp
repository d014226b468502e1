#include "platform/graph/style.h"

#include "platform/graph/geometry.h"

#include <charconv>

namespace pwk {

namespace {

constexpr int kPointsPerInch = 72;

std::string_view CutField(std::string_view& text)
{
    const std::string_view field = text.substr(0, text.find(','));
    text.remove_prefix(std::min(text.size(), field.size() + 1));
    return field;
}

int CutNumber(std::string_view& text, int base = 10)
{
    const std::string_view field = CutField(text);
    int value = 0;
    std::from_chars(field.data(), field.data() + field.size(), value, base);
    return value;
}

Rgb CutColour(std::string_view& text)
{
    return Rgb::FromValue(static_cast<std::uint32_t>(CutNumber(text, 16)));
}

} // namespace

int Font::Height() const
{
    return (points * kUnitsPerInch + kPointsPerInch / 2) / kPointsPerInch;
}

Pen GetPenFromString(std::string_view description)
{
    return {CutColour(description), CutNumber(description), static_cast<Pen::Style>(CutNumber(description))};
}

Rgb GetBrushFromString(std::string_view description)
{
    return CutColour(description);
}

Font GetFontFromString(std::string_view description)
{
    return {std::string(CutField(description)), CutNumber(description), CutNumber(description) != 0,
            CutNumber(description) != 0, CutNumber(description) != 0};
}

} // namespace pwk
