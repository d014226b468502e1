#pragma once

#include <QIcon>
#include <QMdiArea>

namespace pwk {

/// The area of the document windows, with the product's emblem on its background.
class CMdiClientWnd : public QMdiArea
{
public:
    CMdiClientWnd();

    // All three leave the minimised windows in sight.
    void Cascade();
    /// Horizontal tiles lie one above the other.
    void Tile(Qt::Orientation orientation);
    void ArrangeIcons();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    /// Restores the maximised windows, and answers all that are not minimised, the active one last.
    QList<QMdiSubWindow*> WindowsToArrange();
    QRect RoomAboveIcons() const;

    QIcon m_emblem;
};

} // namespace pwk
