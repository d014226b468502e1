/*
 * Turns mouse, key and focus events into calls on the graph context, with positions converted by
 * ToDiagram first. After a change of gesture, FollowGesture reads the context's state back and
 * sets the cursor, the idle blocker and the scroll timer by it. FinishInput clears the way for new
 * input: it stores an open label edit, then cancels the gesture. Panning with the middle button
 * bypasses the context and lives in m_panGrip alone.
 */
#include "platform/graph/text_graph.h"
#include "platform/ui/document.h"
#include "platform/ui/graph_view.h"
#include "platform/ui/label_editor.h"
#include "platform/ui/qt_canvas.h"
#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QMouseEvent>

#include <cmath>

namespace pwk {

namespace {

Qt::CursorShape ShapeOf(GraphCursor cursor)
{
    switch (cursor)
    {
    case GraphCursor::Arrow: break;
    case GraphCursor::Move: return Qt::SizeAllCursor;
    case GraphCursor::SizeAcross: return Qt::SizeHorCursor;
    case GraphCursor::SizeDown: return Qt::SizeVerCursor;
    case GraphCursor::SizeFalling: return Qt::SizeFDiagCursor;
    case GraphCursor::SizeRising: return Qt::SizeBDiagCursor;
    case GraphCursor::Cross: return Qt::CrossCursor;
    case GraphCursor::Refuse: return Qt::ForbiddenCursor;
    case GraphCursor::Zoom: return Qt::PointingHandCursor;
    }
    return Qt::ArrowCursor;
}

// Left gives {-1, 0} and Down {0, 1}; a key that is no arrow gives {0, 0}, which keyPressEvent
// takes as no step.
Point StepOf(int key)
{
    return {(key == Qt::Key_Right) - (key == Qt::Key_Left), (key == Qt::Key_Down) - (key == Qt::Key_Up)};
}

/// How far to scroll for a mouse at `position` on an axis of that length: the further out, the faster.
int AutoScrollStep(double position, int length)
{
    constexpr int kEdge = 4;
    constexpr int kFastest = 20;
    // Counts from 4 pixels inside either end. On a length of 300, position 298 is 2 beyond and
    // scrolls by 1, -5 scrolls by -3, and 400 would give 35 but is held to 20.
    const double beyond = position < kEdge ? position - kEdge : std::max(0.0, position - (length - kEdge));
    return std::clamp(qRound(beyond / 3), -kFastest, kFastest);
}

} // namespace

void CGrBaseView::SetTool(const GraphTool& tool)
{
    // Whatever was begun with the old tool has to end while that tool is still set.
    FinishInput();
    m_context.SetTool(tool);
    FollowGesture();
}

void CGrBaseView::FinishInput()
{
    EndLabelEdit();
    CancelGesture();
}

void CGrBaseView::CancelGesture()
{
    m_context.Cancel();
    m_panGrip.reset();
    FollowGesture();
}

void CGrBaseView::FollowGesture()
{
    // Runs on each move of a gesture, so the blocker is made once and then kept until the press is
    // over.
    if (!m_context.IsPressed())
        m_gestureBlocker.reset();
    else if (!m_gestureBlocker)
        m_gestureBlocker.emplace();

    // Starting a running timer would set it back, and steady mouse moves could then keep it from
    // firing.
    if (!m_context.IsDragging())
        m_autoScroll.stop();
    else if (!m_autoScroll.isActive())
        m_autoScroll.start();

    viewport()->setCursor(ShapeOf(m_context.GetCursor()));
    GetDocument().RepaintAllViews();
}

void CGrBaseView::AutoScroll()
{
    // A resting mouse sends no events, so the last known position drives the scrolling.
    const QPoint step(AutoScrollStep(m_mouse.x(), viewport()->width()),
                      AutoScrollStep(m_mouse.y(), viewport()->height()));
    if (step.isNull())
        return;
    ScrollTo(GetScrollPosition() + step);
    // The same pixel now shows another part of the diagram, and what is being dragged must keep up
    // with it.
    m_context.Move(ToDiagram(m_mouse));
    FollowGesture();
}

void CGrBaseView::Press(const QMouseEvent& event)
{
    m_mouse = event.position();
    m_context.Press(ToDiagram(m_mouse), event.modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
    FollowGesture();
}

void CGrBaseView::mousePressEvent(QMouseEvent* event)
{
    m_keepFitted = false;
    // Read before FinishInput cancels the press: a right click during a drag only ends the drag
    // and opens no menu.
    const bool interrupts = m_context.IsPressed();
    FinishInput();
    if (event->button() == Qt::LeftButton)
    {
        Press(*event);
    }
    else if (event->button() == Qt::MiddleButton)
    {
        // The grip is scroll position plus mouse. Pressed at 50 with the bar at 100 it is 150; a
        // move to 30 then scrolls to 120, and the diagram follows the hand.
        m_panGrip = GetScrollPosition() + event->position().toPoint();
        viewport()->setCursor(Qt::ClosedHandCursor);
    }
    else if (event->button() == Qt::RightButton && !interrupts)
    {
        RightClick(event->position());
    }
}

void CGrBaseView::mouseMoveEvent(QMouseEvent* event)
{
    m_mouse = event->position();
    if (m_panGrip)
        return ScrollTo(*m_panGrip - m_mouse.toPoint());

    m_context.Move(ToDiagram(m_mouse));
    // Link mode is followed in full even with no button down. Otherwise a hovering mouse changes
    // just the cursor, which spares the views a repaint.
    if (m_context.IsPressed() || GetTool().mode == GraphTool::Mode::Link)
        FollowGesture();
    else
        viewport()->setCursor(ShapeOf(m_context.GetCursor()));
}

void CGrBaseView::mouseReleaseEvent(QMouseEvent* event)
{
    m_panGrip.reset();
    if (event->button() == Qt::LeftButton)
    {
        // The hold on the idle pass lasts through any dialog that the release brings up.
        const IdleBlocker blocker;
        // Stopped before the release, or its ticks would go on moving the context while a dialog
        // is open.
        m_autoScroll.stop();
        m_context.Release(ToDiagram(event->position()));
    }
    // Needed for the middle button too, as it replaces the closed hand with the context's cursor.
    FollowGesture();
}

void CGrBaseView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends this event in place of the second press, so a double click that has no meaning of
    // its own is handled as a press and quick clicks are not lost.
    if (event->button() != Qt::LeftButton || event->modifiers() != Qt::NoModifier ||
        GetTool().mode != GraphTool::Mode::Select)
        return mousePressEvent(event);
    m_context.DoubleClick(ToDiagram(event->position()));
    FollowGesture();
}

void CGrBaseView::RightClick(QPointF inViewport)
{
    CBaseGraph* graph = m_context.HitTest(ToDiagram(inViewport));
    if (!graph)
        return;
    // With several graphs selected the selection is left alone, and the menu opens only if the
    // graph that was hit is one of them.
    if (m_list.GetSelection().size() <= 1)
        m_list.SelectAlone(*graph);
    if (graph->IsSelected())
        ShowGraphMenu(*graph, viewport()->mapToGlobal(inViewport.toPoint()));
}

void CGrBaseView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    // The mouse's menu already comes from mousePressEvent; answering here as well would open it
    // twice.
    if (event->reason() != QContextMenuEvent::Keyboard || !HasSelection())
        return;
    FinishInput();
    CBaseGraph& graph = *m_list.GetSelection().back();
    // A selected graph may be scrolled out of sight; the clamp opens the menu inside the window
    // all the same.
    const Point place = GetVisibleRect().Clamp(graph.GetIncludingRect().Centre());
    ShowGraphMenu(graph, viewport()->mapToGlobal(ToViewport(place).toPoint()));
}

void CGrBaseView::wheelEvent(QWheelEvent* event)
{
    constexpr double kZoomPerNotch = 1.2;

    if (event->modifiers() & Qt::ControlModifier)
    {
        // A notch is a delta of 120 and takes zoom 1000 to 1200. Finer wheels give fractions: 60
        // is half a notch, a factor of about 1.095.
        const double notches = 1.0 * event->angleDelta().y() / int{QWheelEvent::DefaultDeltasPerStep};
        ZoomAround(qRound(m_zoom * std::pow(kZoomPerNotch, notches)), event->position());
    }
    else
    {
        QAbstractScrollArea::wheelEvent(event);
    }
    // Keeps the event from going on to the parent when the bars are already at their end.
    event->accept();
}

void CGrBaseView::keyPressEvent(QKeyEvent* event)
{
    m_keepFitted = false;
    const Point step = StepOf(event->key());
    auto* label = m_list.GetOnlySelected<CAttachedText>();
    if (event->key() == Qt::Key_Escape)
    {
        // Escape works in stages: it cancels a gesture, else returns to the select tool, and
        // clears the selection only if that tool was already in use.
        if (!m_context.IsPressed() && GetTool().mode == GraphTool::Mode::Select)
            m_list.FreeSelectList();
        m_context.IsPressed() ? CancelGesture() : SetTool({});
    }
    else if (m_context.IsPressed())
    {
        // Other keys are swallowed during a gesture, so none can nudge or edit what is being
        // dragged.
        event->accept();
    }
    else if (step != Point{} && HasSelection())
    {
        m_context.Nudge(step);
        ScrollIntoView(m_list.GetSelection().back()->GetIncludingRect());
    }
    else if (label && label->IsEditable() && event->key() == Qt::Key_F2)
    {
        OnEditLabel(*label);
    }
    else if (label && label->IsEditable() && !event->text().isEmpty() && event->text().front().isLetterOrNumber())
    {
        OnEditLabel(*label);
        // The key that opened the editor was sent to the view, so its character has to be passed
        // on by hand.
        m_labelEditor->insert(event->text());
    }
    else
    {
        QAbstractScrollArea::keyPressEvent(event);
    }
}

void CGrBaseView::focusOutEvent(QFocusEvent* event)
{
    // The release may never arrive, and the idle pass would be held back for good.
    CancelGesture();
    QAbstractScrollArea::focusOutEvent(event);
}

void CGrBaseView::OnEditLabel(CAttachedText& label)
{
    EndLabelEdit();
    // The scale at normal zoom is the least the editor's font uses: at zoom 500 it stays at that
    // size, at 2000 it grows with the diagram.
    const double legibleScale = 1.0 * logicalDpiX() / kUnitsPerInch;
    m_labelEditor =
        new LabelEditor(label.GetObjectID(), ToQt(label.GetText()),
                        ToQt(CAttachedText::GetFont(), std::max(GetPixelsPerUnit(), legibleScale)),
                        ToViewport(label.GetTextRect().Centre()).toPoint(), viewport(), [this] { EndLabelEdit(); });
}

void CGrBaseView::EndLabelEdit()
{
    // Cleared first because the editor calls back here when it is done, which moving the focus or
    // closing it can bring about; the nested call then finds null and returns.
    LabelEditor* editor = std::exchange(m_labelEditor, nullptr);
    if (!editor)
        return;
    if (editor->hasFocus())
        setFocus();
    // Looked up by its id, since the label may have left the list during the edit; the typed text
    // is then dropped.
    auto* label = dynamic_cast<CAttachedText*>(m_list.Find(editor->GetLabel()));
    if (const auto typed = editor->Close(); typed && label)
        label->DoHideCaret(*typed);
    GetDocument().RepaintAllViews();
}

} // namespace pwk
