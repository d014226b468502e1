#pragma once

#include "platform/graph/geometry.h"
#include "platform/graph/style.h"

namespace pwk {

/// Measures text in diagram units, the same at every zoom and on every device.
class TextMeasurer
{
public:
    struct Metrics
    {
        int ascent = 0;
        int descent = 0;
        int lineHeight = 0;
    };

    virtual ~TextMeasurer() = default;
    virtual int GetTextWidth(const Font& font, const std::string& text) const = 0;
    virtual Metrics GetMetrics(const Font& font) const = 0;
};

/// Everything that graphs draw with, in diagram units: the screen, a printer and a test all stand behind it.
class Canvas
{
public:
    virtual ~Canvas() = default;

    virtual void DrawPolyline(std::span<const Point> points, const Pen& pen) = 0;
    virtual void DrawPolygon(std::span<const Point> points, const Pen& pen, Brush brush) = 0;
    /// The corners are quarter ellipses of the given radii.
    virtual void DrawRect(const Rect& rect, const Pen& pen, Brush brush, Size radii = {}) = 0;
    virtual void DrawEllipse(const Rect& rect, const Pen& pen, Brush brush) = 0;
    /// One line of text that starts at the top left corner of `rect` and is cut off at its edges.
    virtual void DrawText(const Rect& rect, const std::string& text, const Font& font, Rgb colour) = 0;
    /// Limits drawing to `rect` until the matching `PopClip`.
    virtual void PushClip(const Rect& rect) = 0;
    virtual void PopClip() = 0;

    void DrawLine(Point from, Point to, const Pen& pen);
    /// A line through the points with an arrow head at the last one.
    void DrawLineArrow(std::span<const Point> points, const Pen& pen);
};

class ClipScope
{
public:
    ClipScope(Canvas& canvas, const Rect& rect) : m_canvas(canvas) { m_canvas.PushClip(rect); }
    ~ClipScope() { m_canvas.PopClip(); }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    Canvas& m_canvas;
};

} // namespace pwk
