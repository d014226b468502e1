/*
 * Computes and paints one percentage over several passes that count equally, however many units
 * each has. SetPasses comes first, then StartPass before each pass, and Advance adds to the
 * current one.
 */
#include "shell/windows/progress_bar.h"

#include <QPainter>

#include <algorithm>

namespace pwk {

namespace {

constexpr QColor kDoneColour(0, 192, 0);
constexpr QColor kRemainingColour(128, 128, 128);
constexpr long long kFull = 100;

} // namespace

CProgressBar::CProgressBar()
{
    setFixedHeight(fontMetrics().height() + 8);
}

void CProgressBar::SetPasses(int passes)
{
    m_passes = passes;
    m_pass = -1;
    m_done = 0;
}

// m_pass starts at -1, so the first call makes it 0. It stops at m_passes, where GetPercent gives
// 100.
void CProgressBar::StartPass(int total)
{
    m_total = total;
    m_done = 0;
    if (m_pass < m_passes)
        ++m_pass;
}

int CProgressBar::GetPercent() const
{
    // In the second of two passes, 5 of 20 units give 25, and (25 + 100) / 2 shows 62. The max
    // calls prevent a division by zero.
    const long long ofPass = std::min(m_done * kFull / std::max(m_total, 1), kFull);
    return static_cast<int>(std::min((ofPass + std::max(m_pass, 0) * kFull) / std::max(m_passes, 1), kFull));
}

void CProgressBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // White stays visible along the right and bottom edges, black along the left and top.
    painter.fillRect(rect().adjusted(0, 0, -1, -1), Qt::black);

    QRect inside = rect().adjusted(1, 1, -1, -1);
    painter.fillRect(inside, kRemainingColour);
    inside.setWidth(static_cast<int>(inside.width() * GetPercent() / kFull));
    painter.fillRect(inside, kDoneColour);

    painter.setPen(Qt::white);
    painter.drawText(rect(), Qt::AlignCenter, QString::number(GetPercent()) + '%');
}

} // namespace pwk
