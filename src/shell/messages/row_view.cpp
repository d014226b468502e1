/*
 * Draws the rows that a subclass supplies and turns keys and clicks into calls back to it. The
 * subclass owns the rows and the current one; this class holds only scroll positions, in pixels.
 * Input goes through SelectRow or ActivateRow, and OnUpdate then refits the scroll ranges, brings
 * the current row into sight and repaints. GetRowRect and RowAt convert between rows and viewport
 * positions, and both rest on the one line height.
 */
#include "shell/messages/row_view.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace pwk {

namespace {

constexpr int kFontPixels = 14;

} // namespace

CMMRowView::CMMRowView(Document& document) : View(document, *this)
{
    QFont font("Courier New");
    font.setStyleHint(QFont::TypeWriter);
    font.setPixelSize(kFontPixels);
    setFont(font);
    // The height is measured in the font set above, so this has to come after setFont.
    setMinimumHeight(GetLineHeight());
}

void CMMRowView::OnUpdate()
{
    // Ranges come first: a scroll bar clamps its value to its range, so a row just added could not
    // be reached otherwise.
    UpdateScrollSizes();
    ScrollToRow(GetCurrentRow());
    viewport()->update();
}

QRect CMMRowView::GetRowRect(int row) const
{
    return {0, row * GetLineHeight() - verticalScrollBar()->value(), viewport()->width(), GetLineHeight()};
}

void CMMRowView::paintEvent(QPaintEvent* event)
{
    const QStringList rows = GetRows();
    // Rows may end above the bottom of the area to paint. With no rows this is -1 and the loop
    // does not run.
    const int lastRow = std::min(RowAt(event->rect().bottom()), static_cast<int>(rows.size()) - 1);
    QPainter painter(viewport());
    for (int row = RowAt(event->rect().top()); row <= lastRow; ++row)
    {
        const bool current = row == GetCurrentRow();
        const QRect band = GetRowRect(row);
        if (current)
            painter.fillRect(band, palette().highlight());
        painter.setPen(palette().color(current ? QPalette::HighlightedText : QPalette::Text));
        painter.drawText(-horizontalScrollBar()->value(), band.top() + fontMetrics().ascent(), rows[row]);
    }
}

void CMMRowView::resizeEvent(QResizeEvent*)
{
    OnUpdate();
}

void CMMRowView::keyPressEvent(QKeyEvent* event)
{
    switch (event->key())
    {
    case Qt::Key_Return:
    case Qt::Key_Enter: return ActivateRow();
    case Qt::Key_Home: return SelectRow(0);
    // An empty list gives -1 here, as Up does on row 0. SelectRow has to ignore such rows.
    case Qt::Key_End: return SelectRow(static_cast<int>(GetRows().size()) - 1);
    case Qt::Key_Up: return SelectRow(GetCurrentRow() - 1);
    case Qt::Key_Down: return SelectRow(GetCurrentRow() + 1);
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
}

void CMMRowView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        SelectRow(RowAt(event->pos().y()));
}

void CMMRowView::mouseDoubleClickEvent(QMouseEvent* event)
{
    const int row = RowAt(event->pos().y());
    SelectRow(row);
    // A double click below the last row selects nothing, and must not act on the row that was
    // current before.
    if (row != GetCurrentRow())
        return;
    if (event->button() == Qt::LeftButton)
        ActivateRow();
    else if (event->button() == Qt::RightButton)
        ShowRowHelp();
}

int CMMRowView::RowAt(int y) const
{
    return (y + verticalScrollBar()->value()) / GetLineHeight();
}

void CMMRowView::UpdateScrollSizes()
{
    const QStringList rows = GetRows();
    const int lineHeight = GetLineHeight();
    const QSize room = viewport()->size();
    // When all rows fit, the maximum is negative and Qt makes 0 the only position.
    verticalScrollBar()->setRange(0, static_cast<int>(rows.size()) * lineHeight - room.height());
    verticalScrollBar()->setSingleStep(lineHeight);
    // A page keeps one row of the last one in sight: 100 pixels at 16 a row hold 6 rows, so it
    // moves 5.
    verticalScrollBar()->setPageStep(lineHeight * std::max(1, room.height() / lineHeight - 1));

    // The most characters also means the widest row, as the font has a fixed pitch.
    const auto longest = std::ranges::max_element(rows, {}, &QString::size);
    const int width = longest == rows.end() ? 0 : fontMetrics().horizontalAdvance(*longest);
    horizontalScrollBar()->setRange(0, width - room.width());
    horizontalScrollBar()->setSingleStep(4 * fontMetrics().averageCharWidth());
    horizontalScrollBar()->setPageStep(room.width());
}

void CMMRowView::ScrollToRow(int row)
{
    const int top = row * GetLineHeight();
    QScrollBar* bar = verticalScrollBar();
    // Moves no further than needed. With rows of 16 in a height of 100, row 10 spans 160 to 176: a
    // value of 0 becomes 76, 200 becomes 160, and 100 stays.
    bar->setValue(std::min(top, std::max(bar->value(), top + GetLineHeight() - viewport()->height())));
}

} // namespace pwk
