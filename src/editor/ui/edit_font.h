#pragma once

#include <QFont>
#include <QRawFont>

#include <string_view>
#include <unordered_map>

class QPainter;
class QPointF;

namespace pwk {

/// Measures and draws a character at a time. The toolkit's own layout kerns and joins characters, after which a text
/// is no longer as wide as its parts, and the caret drifts from what is painted.
class EditFont
{
public:
    explicit EditFont(const QFont& font);

    double GetCharWidth(char32_t character) const { return GlyphOf(character).width; }
    int GetLineHeight() const { return m_lineHeight; }
    /// In the colour of the painter's pen.
    void Draw(QPainter& painter, const QPointF& topLeft, std::u32string_view text) const;

private:
    struct Glyph
    {
        quint32 index; ///< 0 when another font must stand in.
        double width;
    };

    const Glyph& GlyphOf(char32_t character) const;

    QFont m_font;
    QRawFont m_rawFont;
    int m_ascent;
    int m_lineHeight;
    mutable std::unordered_map<char32_t, Glyph> m_glyphs;
};

/// A font whose characters are all equally wide, as box selection and block indent require.
QFont MakeFixedFont(int pixelSize);

} // namespace pwk
