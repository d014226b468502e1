#pragma once

#include "platform/graph/canvas.h"

#include <QFont>

class QPainter;

namespace pwk {

/// Fonts are laid out once at one pixel to the diagram unit, unhinted, and scaled with the rest of the picture.
const TextMeasurer& GetTextMeasurer();
QFont ToQt(const Font& font, double pixelsPerUnit);

/// Draws with a painter whose transformation already maps diagram units to its device.
class QtCanvas : public Canvas
{
public:
    enum class Device
    {
        Screen,
        Paper
    };

    QtCanvas(QPainter& painter, Device device);

    void DrawPolyline(std::span<const Point> points, const Pen& pen) override;
    void DrawPolygon(std::span<const Point> points, const Pen& pen, Brush brush) override;
    void DrawRect(const Rect& rect, const Pen& pen, Brush brush, Size radii = {}) override;
    void DrawEllipse(const Rect& rect, const Pen& pen, Brush brush) override;
    void DrawText(const Rect& rect, const std::string& text, const Font& font, Rgb colour) override;
    void PushClip(const Rect& rect) override;
    void PopClip() override;

private:
    void Select(const Pen& pen, Brush brush);
    /// On the screen, fitted to the pixels: upright and level lines stay sharp though they are smoothed.
    QPointF Place(Point point) const;
    QRectF Place(const Rect& rect) const;
    QPolygonF Place(std::span<const Point> points) const;

    QPainter& m_painter;
    Device m_device;
    double m_scale;
    double m_inPixel = 0; ///< Lines of an odd width run through the middle of pixels, the others between them.
};

} // namespace pwk
