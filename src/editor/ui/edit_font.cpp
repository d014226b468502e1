/*
 * Places each character by its own advance width, so that a text is as wide as the sum of its
 * parts. GlyphOf measures a character once and keeps the result for the life of the object; Draw
 * and GetCharWidth both rely on it.
 */
#include "editor/ui/edit_font.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>

namespace pwk {

EditFont::EditFont(const QFont& font)
    : m_font(font), m_rawFont(QRawFont::fromFont(font)), m_ascent(QFontMetrics(font).ascent()),
      m_lineHeight(std::max(QFontMetrics(font).lineSpacing(), 1))
{}

const EditFont::Glyph& EditFont::GlyphOf(char32_t character) const
{
    // References to elements of an unordered_map survive later insertions, so a returned glyph
    // stays valid while others are added.
    const auto [entry, isNew] = m_glyphs.try_emplace(character);
    if (isNew)
    {
        const QString text = QString::fromUcs4(&character, 1);
        entry->second = {m_rawFont.glyphIndexesForString(text).value(0), QFontMetricsF(m_font).horizontalAdvance(text)};
    }
    return entry->second;
}

void EditFont::Draw(QPainter& painter, const QPointF& topLeft, std::u32string_view text) const
{
    QList<quint32> indexes;
    QList<QPointF> positions;
    QPointF at = topLeft + QPointF(0, m_ascent);
    for (const char32_t character : text)
    {
        const Glyph& glyph = GlyphOf(character);
        // Characters the raw font has are gathered into one run, drawn last. The others go through
        // drawText, which can fall back on another font.
        if (glyph.index != 0)
        {
            indexes += glyph.index;
            positions += at;
        }
        else
        {
            painter.setFont(m_font);
            painter.drawText(at, QString::fromUcs4(&character, 1));
        }
        at.rx() += glyph.width;
    }

    QGlyphRun run;
    run.setRawFont(m_rawFont);
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    painter.drawGlyphRun({}, run);
}

QFont MakeFixedFont(int pixelSize)
{
    QFont font;
    font.setFamilies({"Liberation Mono", "Courier New", "monospace"});
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    font.setPixelSize(pixelSize);
    return font;
}

} // namespace pwk
