#pragma once

#include "platform/graph/graph_context.h"
#include "platform/graph/page_layout.h"
#include "platform/ui/drawing_mode.h"
#include "platform/ui/idle_blocker.h"
#include "platform/ui/printing.h"
#include "platform/ui/view.h"

#include <QAbstractScrollArea>
#include <QTimer>

namespace pwk {

class CGrBaseDoc;
class LabelEditor;

/// Shows a graph list: scrolls, zooms, prints, and feeds mouse and keys to its graph context.
class CGrBaseView : public QAbstractScrollArea, public View, public Printable, protected GraphListener
{
public:
    /// Zoom factors are in thousandths.
    static constexpr int kMinZoom = 20;
    static constexpr int kNormalZoom = 1000;
    static constexpr int kMaxZoom = 5000;

    explicit CGrBaseView(CGrBaseDoc& document);
    ~CGrBaseView() override;

    CGraphList& GetGraphList() const { return m_list; }
    const GraphTool& GetTool() const { return m_context.GetTool(); }

    int GetZoomFactor() const { return m_zoom; }
    /// Keeps the middle of the window where it is.
    void SetZoomFactor(int zoom);
    void ZoomAll();
    /// Fits the whole diagram into the window, and again whenever the window changes size, until the user scrolls,
    /// zooms or works in it: a window that is still being sized and placed shows it all once it has its size.
    void FitUntilTouched();
    /// Scrolls so that the point lies in the middle of the window.
    void CentreOnPoint(Point point);
    /// Scrolls no further than needed to show the rectangle.
    void ScrollIntoView(const Rect& rect);
    Point ToDiagram(QPointF inViewport) const;
    QPointF ToViewport(Point point) const;
    Rect GetVisibleRect() const;

    /// Stores what is being typed into a label.
    void EndLabelEdit();
    void OnUpdate() override;

    std::string GetPrintTitle() const override;
    int OnBeginPrinting(QPrinter& printer) override;
    void OnPrint(QPainter& painter, QPrinter& printer, int page) override;

protected:
    virtual DrawingMode GetDrawingMode() const = 0;
    /// Printed at the foot of each page; may be empty.
    virtual std::string GetFooterText() const = 0;
    /// The selection has been settled: it is the graph alone, or several that include it.
    virtual void ShowGraphMenu(CBaseGraph& graph, const QPoint& screenPosition) = 0;

    void SetTool(const GraphTool& tool);
    /// Runs a change of layout as one step of the undo list.
    void Perform(LayoutOperation operation, const std::function<void()>& change)
    {
        m_context.Perform(operation, change);
    }
    /// Ends whatever the user has half done, before a command works on the graphs.
    void FinishInput();
    bool HasSelection() const { return !m_list.GetSelection().empty(); }

    void OnLayoutChanged() override;
    void OnZoomDrawn(const Rect& rect) override;
    void OnEditLabel(CAttachedText& label) override;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void BindZoomCommands();
    void BindLayoutCommands();
    void BindUndoCommands();
    void BindPrintCommands();
    void GlobalPrint(void (*print)(Printable&, QWidget*));
    PageLayout LayOutPages(const QPrinter& printer, std::optional<PageCount> fit) const;

    double GetPixelsPerUnit() const;
    QPoint GetScrollPosition() const;
    /// Any position can be reached: the scroll range grows to hold it.
    void ScrollTo(QPoint position);
    void ZoomAround(int zoom, QPointF inViewport);
    void ZoomToRect(const Rect& rect, int greatestZoom);
    void DrawGrid(QPainter& painter, const Rect& area) const;

    void Press(const QMouseEvent& event);
    void CancelGesture();
    /// Brings the cursor, the picture and the hold on the idle pass in line with the context.
    void FollowGesture();
    void AutoScroll();
    void RightClick(QPointF inViewport);

    CGraphList& m_list;
    CGraphContext m_context;
    int m_zoom = kNormalZoom;
    bool m_keepFitted = false;
    std::optional<IdleBlocker> m_gestureBlocker;
    std::optional<QPoint> m_panGrip; ///< Where the middle button holds the diagram.
    QPointF m_mouse;
    QTimer m_autoScroll;
    LabelEditor* m_labelEditor = nullptr;

    PageCount m_lastGlobalPages;
    std::optional<PageCount> m_globalPages; ///< Set during a global print.
    std::string m_footer;
};

} // namespace pwk
