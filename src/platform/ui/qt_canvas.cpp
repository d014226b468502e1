/*
 * Draws the diagram's shapes and text with QPainter and measures text for its layout. Measuring
 * and screen drawing share one cache of shaped lines, so a text takes the room that was measured
 * for it. Shapes go through Select, which sets pen and brush, and Place, which converts
 * coordinates. On the screen Place depends on the m_inPixel that Select leaves behind, so Select
 * has to run first; on paper coordinates pass unchanged.
 */
#include "platform/ui/qt_canvas.h"

#include "platform/ui/qt_text.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <deque>
#include <unordered_map>

namespace pwk {

namespace {

using pwk::ToQt;

// In diagram units: on paper a pen of width 1 is drawn 2 wide.
constexpr int kFinestLineOnPaper = 2;
constexpr double kSmallestLegiblePixels = 2.5;

/// Shaping a text costs many times what drawing it does, so each is shaped once.
class TextCache : public TextMeasurer
{
public:
    struct Line
    {
        QList<QGlyphRun> runs;
        int width = 0;
    };

    struct Face
    {
        Font font;
        QFont qtFont;
        Metrics metrics;
        std::unordered_map<std::string, Line> lines;
    };

    int GetTextWidth(const Font& font, const std::string& text) const override { return Shape(font, text).width; }
    Metrics GetMetrics(const Font& font) const override { return GetFace(font).metrics; }

    // Finds the font's entry or adds it, with metrics rounded to whole units. The list is searched
    // from the front, which suits a small number of fonts.
    Face& GetFace(const Font& font) const
    {
        if (const auto known = std::ranges::find(m_faces, font, &Face::font); known != m_faces.end())
            return *known;
        const QFont qtFont = ToQt(font, 1);
        const QFontMetricsF metrics(qtFont);
        return m_faces.emplace_back(Face{
            font, qtFont, {qRound(metrics.ascent()), qRound(metrics.descent()), qRound(metrics.lineSpacing())}, {}});
    }

    // The reference holds until a later call for the same font finds the table full and empties
    // it, or until Clear.
    const Line& Shape(const Font& font, const std::string& text) const
    {
        constexpr std::size_t kMostLines = 20'000;

        Face& face = GetFace(font);
        if (const auto known = face.lines.find(text); known != face.lines.end())
            return known->second;
        if (face.lines.size() >= kMostLines)
            face.lines.clear();

        QTextLayout layout(OneLine(text), face.qtFont);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        layout.endLayout();
        // Puts the baseline at the face's rounded ascent, whatever this line's own ascent is: 9
        // against 9.3 moves the line to -0.3. It must come before glyphRuns(), whose positions
        // include it.
        line.setPosition({0, face.metrics.ascent - line.ascent()});
        // Rounded up, 41.2 to 42, so that a box of the measured width does not clip its text.
        return face.lines[text] = {layout.glyphRuns(), static_cast<int>(std::ceil(line.horizontalAdvance()))};
    }

    static QString OneLine(const std::string& text)
    {
        // Caps the cost of shaping one text. Removing '\r' first turns a "\r\n" into one space,
        // not two.
        constexpr qsizetype kLongestLine = 2000;
        return ToQt(text).left(kLongestLine).remove('\r').replace('\n', ' ').replace('\t', ' ');
    }

    void Clear() { m_faces.clear(); }

private:
    // A deque, because adding a face at the end leaves references to the earlier ones valid.
    // Mutable, because the const measuring calls fill it.
    mutable std::deque<Face> m_faces;
};

TextCache& GetTextCache()
{
    // Both objects are static, so the clean-up routine is registered once, on the first call.
    static TextCache cache;
    // Fonts must be gone before the application object is.
    [[maybe_unused]] static const bool registered = (qAddPostRoutine([] { cache.Clear(); }), true);
    return cache;
}

QColor ToQt(Rgb colour)
{
    return {colour.red, colour.green, colour.blue, colour.alpha};
}

Qt::PenStyle ToQt(Pen::Style style)
{
    switch (style)
    {
    case Pen::Style::Dash: return Qt::DashLine;
    // The dash pattern itself is set in Select.
    case Pen::Style::Dot: return Qt::CustomDashLine;
    case Pen::Style::None: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}

} // namespace

const TextMeasurer& GetTextMeasurer()
{
    return GetTextCache();
}

QFont ToQt(const Font& font, double pixelsPerUnit)
{
    QFont qtFont(ToQt(font.face));
    qtFont.setStyleHint(QFont::SansSerif, QFont::NoSubpixelAntialias);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    // Qt takes no pixel size of 0, so tiny fonts stop at 1.
    qtFont.setPixelSize(std::max(1, qRound(font.Height() * pixelsPerUnit)));
    qtFont.setBold(font.bold);
    qtFont.setItalic(font.italic);
    qtFont.setUnderline(font.underline);
    return qtFont;
}

// The scale is read once, so the painter must be scaled before the canvas is made and keep that
// scale while it is used. One factor serves both directions.
QtCanvas::QtCanvas(QPainter& painter, Device device)
    : m_painter(painter), m_device(device), m_scale(painter.worldTransform().m11())
{}

QPointF QtCanvas::Place(Point point) const
{
    if (m_device == Device::Paper)
        return QPointF(point.x, point.y);
    // Rounds down to a device pixel, adds the pen's offset and converts back. With scale 1.25 and
    // an odd pen, 3 becomes 3.75, then 3 + 0.5 = 3.5, and returns 2.8, which the painter maps to
    // 3.5 again.
    return QPointF(std::floor(point.x * m_scale) + m_inPixel, std::floor(point.y * m_scale) + m_inPixel) / m_scale;
}

QRectF QtCanvas::Place(const Rect& rect) const
{
    return {Place(rect.TopLeft()), Place(Point{rect.right, rect.bottom})};
}

QPolygonF QtCanvas::Place(std::span<const Point> points) const
{
    QPolygonF polygon;
    polygon.reserve(static_cast<qsizetype>(points.size()));
    for (const Point point : points)
        polygon.append(Place(point));
    return polygon;
}

void QtCanvas::Select(const Pen& pen, Brush brush)
{

    QPen qtPen(ToQt(pen.colour), pen.width, ToQt(pen.style), Qt::FlatCap, Qt::RoundJoin);
    // Counted in pen widths: a pen 2 pixels wide draws 4 and skips 6.
    if (pen.style == Pen::Style::Dot)
        qtPen.setDashPattern({2, 3});
    if (m_device == Device::Paper)
    {
        qtPen.setWidth(std::max(pen.width, kFinestLineOnPaper));
    }
    else
    {
        // Rounded up, so that a pen of some width is heavier than the finest one at normal size already.
        const int pixels = std::max(1, static_cast<int>(std::ceil(pen.width * m_scale)));
        // A cosmetic pen ignores the painter's transformation, so its width is given in device
        // pixels. Width 1 at scale 1.25 makes 2 pixels, or 4 where the device pixel ratio is 2.
        qtPen.setCosmetic(true);
        qtPen.setWidthF(pixels * m_painter.device()->devicePixelRatioF());
        m_inPixel = pixels % 2 == 0 ? 0 : 0.5;
    }
    m_painter.setPen(qtPen);
    m_painter.setBrush(brush ? QBrush(ToQt(*brush)) : QBrush());
}

void QtCanvas::DrawPolyline(std::span<const Point> points, const Pen& pen)
{
    Select(pen, std::nullopt);
    m_painter.drawPolyline(Place(points));
}

void QtCanvas::DrawPolygon(std::span<const Point> points, const Pen& pen, Brush brush)
{
    Select(pen, brush);
    m_painter.drawPolygon(Place(points));
}

void QtCanvas::DrawRect(const Rect& rect, const Pen& pen, Brush brush, Size radii)
{
    if (radii != Size{})
    {
        Select(pen, brush);
        m_painter.drawRoundedRect(Place(rect), radii.width, radii.height);
        return;
    }

    // An upright rectangle needs no smoothing, and fills several times faster without it.
    const bool smooth = m_painter.testRenderHint(QPainter::Antialiasing);
    if (brush)
    {
        // A fill should end on pixel edges; the half pixel left by an earlier odd pen would shift
        // it. Select sets the offset anew for the outline, which is drawn last so that the fill
        // does not cover it.
        m_inPixel = 0;
        m_painter.setRenderHint(QPainter::Antialiasing, false);
        m_painter.fillRect(Place(rect), ToQt(*brush));
        m_painter.setRenderHint(QPainter::Antialiasing, smooth);
    }
    if (pen.style != Pen::Style::None)
    {
        Select(pen, std::nullopt);
        m_painter.drawRect(Place(rect));
    }
}

void QtCanvas::DrawEllipse(const Rect& rect, const Pen& pen, Brush brush)
{
    Select(pen, brush);
    // Only the centre is fitted to pixels. Dividing as QPointF keeps halves: a width of 15 gives a
    // radius of 7.5.
    const QPointF radii = QPointF(rect.Width(), rect.Height()) / 2;
    m_painter.drawEllipse(Place(rect.Centre()), radii.x(), radii.y());
}

void QtCanvas::DrawText(const Rect& rect, const std::string& text, const Font& font, Rgb colour)
{
    // A font 10 units high at scale 0.2 would be 2 pixels high and is skipped on the screen; paper
    // has no such limit.
    if (text.empty() || rect.IsEmpty() ||
        (m_device == Device::Screen && font.Height() * m_scale < kSmallestLegiblePixels))
        return;
    const TextCache::Line& line = GetTextCache().Shape(font, text);
    const TextCache::Face& face = GetTextCache().GetFace(font);
    std::optional<ClipScope> clip;
    // Clipping is set up just for text that overflows. One unit of height is tolerated for
    // rounding: 9 + 3 in a box of 11 is not clipped. The scope ends the clip on the early return
    // too.
    if (line.width > rect.Width() || face.metrics.ascent + face.metrics.descent > rect.Height() + 1)
        clip.emplace(*this, rect);

    m_painter.setPen(ToQt(colour));
    if (m_device == Device::Paper)
    {
        // As text rather than glyphs, so that a PDF can be searched.
        m_painter.setFont(face.qtFont);
        m_painter.drawText(QPointF(rect.left, rect.top + face.metrics.ascent), TextCache::OneLine(text));
        return;
    }
    // The runs already hold the baseline offset, so they start at the top of the box, where
    // drawText above needs the ascent added.
    for (const QGlyphRun& run : line.runs)
        m_painter.drawGlyphRun(QPointF(rect.left, rect.top), run);
}

void QtCanvas::PushClip(const Rect& rect)
{
    // Saves the painter's whole state, so PopClip also brings back the earlier pen and brush, and
    // each push needs its pop. Intersecting means that a nested clip can only narrow the outer
    // one.
    m_painter.save();
    m_painter.setClipRect(QRectF(rect.left, rect.top, rect.Width(), rect.Height()), Qt::IntersectClip);
}

void QtCanvas::PopClip()
{
    m_painter.restore();
}

} // namespace pwk
