/*
 * Binds the commands of a graph view and does its scrolling, zooming and painting. The zoom factor
 * and the scroll bar values together map diagram units to viewport pixels, so ToDiagram,
 * ToViewport and the painter's transform have to agree. The view scrolls itself through ScrollTo,
 * which silences the bars, and scrollContentsBy is left to deal with the user's own scrolling.
 * Zoom changes go through ZoomAround, which also tells the graph context the new size of a pixel.
 */
#include "platform/ui/graph_view.h"

#include "platform/graph/arrange.h"
#include "platform/graph/box_graph.h"
#include "platform/ui/graph_document.h"
#include "platform/ui/label_editor.h"
#include "platform/ui/qt_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <array>
#include <cmath>

namespace pwk {

namespace {

// Must stay in ascending order for the binary searches, with kMinZoom first and kMaxZoom last, so
// that a zoom between the two has a step on either side.
constexpr std::array kZoomSteps{20, 50, 100, 150, 250, 350, 500, 750, 1000, 1200, 1500, 2000, 3000, 4000, 5000};
/// At this zoom and below, boxes show their names only, in large letters.
constexpr int kLargeTextZoom = 500;
constexpr int kDiagramMargin = 100;
constexpr int kScrollStepPixels = 24;

// Without an operation the text is the bare verb, "&Undo"; a move gives "&Undo move". AdjustSize
// leaves the switch and gets a text without a mnemonic.
std::string UndoText(const std::string& verb, std::optional<LayoutOperation> operation)
{
    if (!operation)
        return '&' + verb;
    switch (*operation)
    {
    case LayoutOperation::Move: return '&' + verb + " move";
    case LayoutOperation::Size: return '&' + verb + " size";
    case LayoutOperation::Reroute: return '&' + verb + " reroute";
    case LayoutOperation::Align: return '&' + verb + " align";
    case LayoutOperation::AdjustSize: break;
    }
    return verb + " adjust objects size";
}

} // namespace

CGrBaseView::CGrBaseView(CGrBaseDoc& document)
    : View(document, *this), m_list(document.GetGraphList()), m_context(m_list, *this)
{
    constexpr int kAutoScrollMilliseconds = 16;

    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    // Bars that came and went would resize the window under a drag.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Moves must arrive with no button down too, so that the cursor can follow what lies under the
    // mouse.
    viewport()->setMouseTracking(true);
    // paintEvent fills the whole dirty area itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // The context works in diagram units and needs this to judge distances on screen; ZoomAround
    // repeats it at each change of zoom.
    m_context.SetUnitsPerPixel(1 / GetPixelsPerUnit());
    // About 60 steps a second; FollowGesture starts and stops the timer.
    m_autoScroll.setInterval(kAutoScrollMilliseconds);
    connect(&m_autoScroll, &QTimer::timeout, this, &CGrBaseView::AutoScroll);

    BindZoomCommands();
    BindLayoutCommands();
    BindUndoCommands();
    BindPrintCommands();
}

CGrBaseView::~CGrBaseView()
{
    // The field would report its loss of focus to a view that is half gone.
    if (LabelEditor* editor = std::exchange(m_labelEditor, nullptr))
        editor->Close();
}

void CGrBaseView::BindZoomCommands()
{
    for (const auto& [id, mode] :
         {std::pair{Command::SelectTool, GraphTool::Mode::Select}, {Command::ZoomTool, GraphTool::Mode::Zoom}})
        Bind(id, [this, mode = mode] { SetTool({mode}); }).CheckedWhen([this, mode = mode] {
            return GetTool().mode == mode;
        });

    // Finds the first step strictly above the zoom: both 500 and 600 go to 750. At kMaxZoom there
    // would be none to dereference, which is why the command is disabled there.
    Bind(Command::ZoomIn, [this] { SetZoomFactor(*std::ranges::upper_bound(kZoomSteps, m_zoom)); }).EnabledWhen([this] {
        return m_zoom < kMaxZoom;
    });
    // The step before the first one that is not below the zoom: 600 and 750 both go to 500. At
    // kMinZoom nothing comes before, so the command is disabled there.
    Bind(Command::ZoomOut, [this] {
        SetZoomFactor(*std::prev(std::ranges::lower_bound(kZoomSteps, m_zoom)));
    }).EnabledWhen([this] { return m_zoom > kMinZoom; });
    Bind(Command::ZoomNormal, [this] { SetZoomFactor(kNormalZoom); });
    Bind(Command::ZoomAll, [this] { ZoomAll(); });
}

void CGrBaseView::BindLayoutCommands()
{
    Bind(Command::SelectAll, [this] {
        FinishInput();
        m_list.FreeSelectList();
        for (const auto& graph : m_list.GetGraphs())
        {
            if (graph->IsMultipleSelectionAvailable())
                m_list.Select(*graph);
        }
        // The selection belongs to the document's list, so its other views show it too.
        GetDocument().UpdateAllViews();
    });

    for (const auto& [id, alignment] : {std::pair{Command::AlignLeft, Alignment::Left},
                                        {Command::AlignRight, Alignment::Right},
                                        {Command::AlignTop, Alignment::Top},
                                        {Command::AlignBottom, Alignment::Bottom}})
    {
        Bind(id, [this, alignment = alignment] {
            FinishInput();
            Perform(LayoutOperation::Align, [&] { AlignSelection(m_list, alignment); });
        });
    }

    for (const auto& [id, grid] : {std::pair{Command::GridNone, 0},
                                   {Command::GridFine, 20},
                                   {Command::GridMedium, 50},
                                   {Command::GridCoarse, 100}})
    {
        Bind(id, [this, grid = grid] {
            // Choosing the current grid again must not mark the document as modified.
            if (m_list.GetGridValue() == grid)
                return;
            m_list.SetGridValue(grid);
            OnLayoutChanged();
        }).CheckedWhen([this, grid = grid] { return m_list.GetGridValue() == grid; });
    }
}

void CGrBaseView::BindUndoCommands()
{
    // Undo and Redo differ only in the two member functions passed in: `replay` does the step, and
    // `next` names the operation it would affect, which also decides whether the command is
    // enabled.
    const auto bind = [this](Command id, const char* verb, auto replay, auto next) {
        UndoList* undoList = &m_list.GetUndoList();
        Bind(id, [=, this] {
            // Stores a label still being typed and drops a half-done drag before the graphs change
            // beneath them.
            FinishInput();
            if ((undoList->*replay)(m_list))
                OnLayoutChanged();
        }).EnabledWhen([=] {
              return (undoList->*next)().has_value();
          }).TextFrom([=] { return UndoText(verb, (undoList->*next)()); });
    };
    bind(Command::Undo, "Undo", &UndoList::Undo, &UndoList::NextUndo);
    bind(Command::Redo, "Redo", &UndoList::Redo, &UndoList::NextRedo);
}

void CGrBaseView::OnLayoutChanged()
{
    GetDocument().SetModifiedFlag();
    GetDocument().UpdateAllViews();
}

void CGrBaseView::OnUpdate()
{
    // The position stays, but the scroll ranges are worked out anew from the list's present
    // bounds.
    ScrollTo(GetScrollPosition());
}

double CGrBaseView::GetPixelsPerUnit() const
{
    // At 96 dpi an inch of the diagram takes 96 pixels at zoom 1000 and 48 at zoom 500. The
    // leading 1.0 keeps the division out of integers.
    return 1.0 * m_zoom / kNormalZoom * logicalDpiX() / kUnitsPerInch;
}

QPoint CGrBaseView::GetScrollPosition() const
{
    return {horizontalScrollBar()->value(), verticalScrollBar()->value()};
}

Point CGrBaseView::ToDiagram(QPointF inViewport) const
{
    // Rounds to whole units, so a trip through ToViewport and back can be inexact when a pixel
    // spans several units. With 0.5 pixels per unit and the bar at 100, pixel 20 is unit 240.
    const QPoint point = ((inViewport + GetScrollPosition()) / GetPixelsPerUnit()).toPoint();
    return {point.x(), point.y()};
}

QPointF CGrBaseView::ToViewport(Point point) const
{
    return QPointF(point.x, point.y) * GetPixelsPerUnit() - GetScrollPosition();
}

Rect CGrBaseView::GetVisibleRect() const
{
    return Rect::Between(ToDiagram({0, 0}), ToDiagram(QPointF(viewport()->width(), viewport()->height())));
}

void CGrBaseView::ScrollTo(QPoint position)
{
    const double scale = GetPixelsPerUnit();
    const Rect bounds = m_list.GetBounds().value_or(Rect{});
    const auto fit = [scale](QScrollBar& bar, int value, int low, int high, int page) {
        // Half a window of free space beyond the last graph leaves room to draw the next.
        const int least = low < 0 ? qRound((low - kDiagramMargin) * scale) : 0;
        // Otherwise the bars would call scrollContentsBy, which ends a label edit and gives up the
        // fitted zoom.
        const QSignalBlocker quiet(bar);
        // The range stretches to hold the value itself. With a scale of 0.1, a last edge at 5000
        // and a page of 300, it ends at 500 - 150 = 350, but a value of 400 moves the end to 400.
        bar.setRange(std::min(value, least), std::max({value, least, qRound(high * scale) - page / 2}));
        bar.setPageStep(page);
        bar.setSingleStep(kScrollStepPixels);
        bar.setValue(value);
    };
    fit(*horizontalScrollBar(), position.x(), bounds.left, bounds.right, viewport()->width());
    fit(*verticalScrollBar(), position.y(), bounds.top, bounds.bottom, viewport()->height());
    // The silenced bars trigger no repaint of their own.
    viewport()->update();
}

void CGrBaseView::CentreOnPoint(Point point)
{
    ScrollTo(GetScrollPosition() + (ToViewport(point) - QRectF(viewport()->rect()).center()).toPoint());
}

void CGrBaseView::ScrollIntoView(const Rect& rect)
{
    const Rect visible = GetVisibleRect();
    // Gives the signed shift along one axis. For a window from 0 to 100, a span from 80 to 130
    // shifts by 30. One from 20 to 200 is too long to fit and shifts by 20, not 100, so that its
    // start stays in sight. The first test keeps the upper limit of the clamp from falling below
    // 0.
    const auto shift = [](int low, int high, int from, int to) {
        return low < from ? low - from : std::clamp(high - to, 0, low - from);
    };
    const QPointF by(shift(rect.left, rect.right, visible.left, visible.right),
                     shift(rect.top, rect.bottom, visible.top, visible.bottom));
    ScrollTo(GetScrollPosition() + (by * GetPixelsPerUnit()).toPoint());
}

void CGrBaseView::SetZoomFactor(int zoom)
{
    ZoomAround(zoom, QRectF(viewport()->rect()).center());
}

void CGrBaseView::ZoomAround(int zoom, QPointF inViewport)
{
    // The label editor was placed and sized for the old zoom.
    EndLabelEdit();
    m_keepFitted = false;
    // The diagram point under the given position, taken before the zoom changes. At 0.1 pixels per
    // unit, with the bar at 100 and the position at 50, it is 1500; at 0.2 the bar must go to 300
    // - 50 = 250 to keep it there.
    const QPointF fixed = (inViewport + GetScrollPosition()) / GetPixelsPerUnit();
    m_zoom = std::clamp(zoom, kMinZoom, kMaxZoom);
    m_context.SetUnitsPerPixel(1 / GetPixelsPerUnit());
    ScrollTo((fixed * GetPixelsPerUnit() - inViewport).toPoint());
}

void CGrBaseView::ZoomToRect(const Rect& rect, int greatestZoom)
{
    // Divides by the rectangle's size, so it must have an area: ZoomAll adds a margin, and
    // OnZoomDrawn checks for emptiness.
    const double fit = std::min(1.0 * viewport()->width() / rect.Width(), 1.0 * viewport()->height() / rect.Height());
    // Turns pixels per unit back into a zoom factor: at zoom 1000 and 0.1 pixels per unit, a fit
    // of 0.05 gives 500. The cast rounds down, so the rectangle does not outgrow the window.
    SetZoomFactor(static_cast<int>(std::min<double>(greatestZoom, m_zoom * fit / GetPixelsPerUnit())));
    CentreOnPoint(rect.Centre());
}

void CGrBaseView::ZoomAll()
{
    if (const auto bounds = m_list.GetBounds())
        ZoomToRect(bounds->Grown(kDiagramMargin), kNormalZoom);
}

void CGrBaseView::FitUntilTouched()
{
    ZoomAll();
    // Set last, because ZoomAll clears it on its way through ZoomAround.
    m_keepFitted = true;
}

void CGrBaseView::OnZoomDrawn(const Rect& rect)
{
    // An empty rectangle has no size to fit, so the view goes to the next zoom step and keeps the
    // rectangle's corner where it is on screen.
    if (!rect.IsEmpty())
        ZoomToRect(rect, kMaxZoom);
    else if (m_zoom < kMaxZoom)
        ZoomAround(*std::ranges::upper_bound(kZoomSteps, m_zoom), ToViewport(rect.TopLeft()));
}

void CGrBaseView::resizeEvent(QResizeEvent*)
{
    if (m_keepFitted)
        FitUntilTouched();
    else
        OnUpdate();
}

// Only the user moves the bars: the view's own scrolling keeps them quiet.
void CGrBaseView::scrollContentsBy(int, int)
{
    m_keepFitted = false;
    EndLabelEdit();
    // The diagram has moved under a resting mouse, so the gesture needs its new place in the
    // diagram.
    if (m_context.IsPressed())
        m_context.Move(ToDiagram(m_mouse));
    viewport()->update();
}

void CGrBaseView::paintEvent(QPaintEvent* event)
{
    const DrawingMode mode = GetDrawingMode();
    const QRectF dirty = event->rect();
    const Rect area = Rect::Between(ToDiagram(dirty.topLeft()), ToDiagram(dirty.bottomRight()));

    QPainter painter(viewport());
    painter.fillRect(dirty, Qt::white);
    // Comes before the painter is transformed, because the dots are computed in viewport pixels.
    DrawGrid(painter, area);
    // Fast and Normal give up smoothing only during a drag; the comparison depends on the order of
    // the enumerators.
    painter.setRenderHint(QPainter::Antialiasing, mode >= DrawingMode::Medium || !m_context.IsDragging());
    painter.translate(-GetScrollPosition());
    painter.scale(GetPixelsPerUnit(), GetPixelsPerUnit());

    // Left out, a selected box still shows as the outline that marks its selection.
    const bool outlines = mode == DrawingMode::Fast && m_context.IsReshaping();
    const DrawCode code = m_zoom <= kLargeTextZoom && mode != DrawingMode::Slow ? DrawCode::Large : DrawCode::Normal;
    QtCanvas canvas(painter, QtCanvas::Device::Screen);
    m_list.Draw(canvas, area, code, [outlines](const CBaseGraph& graph) {
        return !(outlines && graph.IsSelected() && graph.GetLayer() == GraphLayer::Box);
    });
    // Drawn last, to lie on top of the graphs.
    m_context.DrawOverlay(canvas, area);
}

void CGrBaseView::DrawGrid(QPainter& painter, const Rect& area) const
{
    constexpr int kLeastDotDistancePixels = 12;

    int step = m_list.GetGridValue();
    // Besides having nothing to draw, a step of 0 would keep the doubling below from ever ending.
    if (step == 0)
        return;
    // Doubling keeps the dots on true grid places: a grid of 20 at 0.1 pixels per unit grows to
    // 160, which is 16 pixels.
    while (step * GetPixelsPerUnit() < kLeastDotDistancePixels)
        step *= 2;
    QPolygon dots;
    for (int y = SnapToGrid(area.top, step); y <= area.bottom; y += step)
    {
        for (int x = SnapToGrid(area.left, step); x <= area.right; x += step)
        {
            const QPointF dot = ToViewport({x, y});
            dots.append(QPoint(qFloor(dot.x()), qFloor(dot.y())));
        }
    }
    painter.setPen(Qt::gray);
    painter.drawPoints(dots);
}

} // namespace pwk
