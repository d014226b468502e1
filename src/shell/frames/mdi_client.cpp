/*
 * Arranges the document windows and paints the emblem behind them. Cascade and Tile first call
 * WindowsToArrange, which lines up the minimised windows along the bottom, and only then
 * RoomAboveIcons, which measures the space left above them; the other order would measure icons
 * that are about to move.
 */
#include "shell/frames/mdi_client.h"

#include "platform/ui/command_menu.h"
#include "shell/product.h"

#include <QMdiSubWindow>
#include <QPainter>

namespace pwk {

namespace {

constexpr QColor kWorkspaceColour(0x9a, 0xa5, 0xb1);
constexpr int kEmblemSize = 144;
constexpr qreal kEmblemOpacity = 0.25;
constexpr int kCascadeStep = 26;

} // namespace

CMdiClientWnd::CMdiClientWnd() : m_emblem(LoadIcon(kProductIcon))
{
    setBackground(kWorkspaceColour);
    setActivationOrder(ActivationHistoryOrder);
    // The messages window comes up over a maximised diagram, and must not fill the area in its turn.
    setOption(DontMaximizeSubWindowOnActivation);
}

void CMdiClientWnd::Cascade()
{
    const auto windows = WindowsToArrange();
    const QRect room = RoomAboveIcons();
    const int spread = kCascadeStep * static_cast<int>(windows.size() - 1);
    // Each window is smaller than the room by the total offset, but not below half the room. In a
    // room 600 high, 5 windows are 496 high, with offsets from 0 to 104; 20 windows would get 106
    // and so are 300 high.
    const QSize size = (room.size() - QSize(spread, spread)).expandedTo(room.size() / 2);
    int offset = 0;
    for (QMdiSubWindow* window : windows)
    {
        window->setGeometry({QPoint(offset, offset), size});
        window->raise();
        // Goes back to the corner when the next window would pass the bottom: at 300 high in a
        // room of 600, after the offset 286.
        offset = offset + kCascadeStep + size.height() > room.height() ? 0 : offset + kCascadeStep;
    }
}

void CMdiClientWnd::Tile(Qt::Orientation orientation)
{
    const auto windows = WindowsToArrange();
    const QRect room = RoomAboveIcons();
    const int count = static_cast<int>(windows.size());
    for (int index = 0; index < count; ++index)
    {
        const int width = room.width() / count;
        const int height = room.height() / count;
        // Counts from the end of the list, so that the active window gets the top or left tile.
        // Without windows the loop does not run, and nothing is divided by zero.
        windows[count - 1 - index]->setGeometry(orientation == Qt::Horizontal
                                                    ? QRect(0, index * height, room.width(), height)
                                                    : QRect(index * width, 0, width, room.height()));
    }
}

void CMdiClientWnd::ArrangeIcons()
{
    QPoint corner(0, viewport()->height());
    for (QMdiSubWindow* window : subWindowList())
    {
        if (!window->isMinimized())
            continue;
        // A full row continues above itself. The test for x > 0 lets a window wider than the area
        // still take a row of its own.
        if (corner.x() > 0 && corner.x() + window->width() > viewport()->width())
            corner = {0, corner.y() - window->height()};
        window->move(corner.x(), corner.y() - window->height());
        corner.rx() += window->width();
    }
}

void CMdiClientWnd::paintEvent(QPaintEvent* event)
{
    QMdiArea::paintEvent(event);

    QRect place(0, 0, kEmblemSize, kEmblemSize);
    place.moveCenter(viewport()->rect().center());
    QPainter painter(viewport());
    painter.setOpacity(kEmblemOpacity);
    m_emblem.paint(&painter, place);
}

QList<QMdiSubWindow*> CMdiClientWnd::WindowsToArrange()
{
    ArrangeIcons();
    QMdiSubWindow* active = currentSubWindow();
    auto windows = subWindowList(StackingOrder);
    windows.removeIf([](const QMdiSubWindow* window) { return window->isMinimized(); });
    for (QMdiSubWindow* window : windows)
    {
        if (window->isMaximized())
            window->showNormal();
    }
    // Restoring a window can change which one is active, so the earlier choice is set again.
    setActiveSubWindow(active);
    return windows;
}

QRect CMdiClientWnd::RoomAboveIcons() const
{
    QRect room = viewport()->rect();
    for (const QMdiSubWindow* window : subWindowList())
    {
        if (window->isMinimized())
            room.setBottom(std::min(room.bottom(), window->y() - 1));
    }
    return room;
}

} // namespace pwk
