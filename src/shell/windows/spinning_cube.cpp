/*
 * Draws a shaded cube that turns about a tilted axis. A timer advances the angle and asks for a
 * repaint; paintEvent works out the three visible faces from that angle alone.
 */
#include "shell/windows/spinning_cube.h"

#include <QPainter>
#include <QQuaternion>

#include <cmath>

namespace pwk {

namespace {

constexpr int kSize = 116;
constexpr float kHalfEdge = 31;
constexpr int kFrameMs = 40;
// A full turn is 240 frames, or 9.6 seconds at 40 ms each.
constexpr float kDegreesPerFrame = 1.5F;
constexpr float kTiltDegrees = -25;
constexpr QColor kFaceColour(47, 111, 176);

} // namespace

SpinningCube::SpinningCube()
{
    setFixedSize(kSize, kSize);
    startTimer(kFrameMs);
}

void SpinningCube::timerEvent(QTimerEvent*)
{
    m_degrees = std::fmod(m_degrees + kDegreesPerFrame, 360.0F);
    update();
}

void SpinningCube::paintEvent(QPaintEvent*)
{
    // The right factor applies first: the cube spins about its own upright axis and is then
    // tilted, so the axis itself stays still.
    const QQuaternion turn =
        QQuaternion::fromAxisAndAngle(1, 0, 0, kTiltDegrees) * QQuaternion::fromAxisAndAngle(0, 1, 0, m_degrees);
    const QVector3D axes[] = {turn * QVector3D(1, 0, 0), turn * QVector3D(0, 1, 0), turn * QVector3D(0, 0, 1)};

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(rect().center());
    painter.setPen(QPen(kFaceColour.darker(), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));

    // Of each two opposite faces, the one that looks at the viewer is seen.
    for (int axis = 0; axis < 3; ++axis)
    {
        const QVector3D normal = axes[axis].z() < 0 ? -axes[axis] : axes[axis];
        const QVector3D u = axes[(axis + 1) % 3];
        const QVector3D v = axes[(axis + 2) % 3];
        QPolygonF face;
        // The corners go round the square; another order would cross its edges. toPointF drops z,
        // which gives a parallel projection.
        for (const QVector3D& corner : {u + v, u - v, -u - v, v - u})
            face << ((normal + corner) * kHalfEdge).toPointF();
        // Brightness runs from 80 percent for a face seen edge-on to 160 for one facing the
        // viewer.
        painter.setBrush(kFaceColour.lighter(static_cast<int>(80 + 80 * normal.z())));
        painter.drawPolygon(face);
    }
}

} // namespace pwk
