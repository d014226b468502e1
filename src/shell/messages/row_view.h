#pragma once

#include "platform/ui/view.h"

#include <QAbstractScrollArea>

namespace pwk {

/// A list of one-line rows in a fixed-pitch font, one of which is current.
class CMMRowView : public QAbstractScrollArea, public View
{
public:
    explicit CMMRowView(Document& document);

    /// Brings the current row into sight.
    void OnUpdate() override;
    /// In the viewport.
    QRect GetRowRect(int row) const;

protected:
    virtual QStringList GetRows() const = 0;
    virtual int GetCurrentRow() const = 0;
    /// Gets rows that are not there too, and ignores them.
    virtual void SelectRow(int row) = 0;
    virtual void ActivateRow() = 0;
    virtual void ShowRowHelp() = 0;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    int GetLineHeight() const { return fontMetrics().height(); }
    int RowAt(int y) const;
    void UpdateScrollSizes();
    void ScrollToRow(int row);
};

} // namespace pwk
