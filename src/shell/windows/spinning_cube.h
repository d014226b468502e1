#pragma once

#include <QWidget>

namespace pwk {

/// The ornament of the About box.
class SpinningCube : public QWidget
{
public:
    SpinningCube();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    float m_degrees = 30;
};

} // namespace pwk
