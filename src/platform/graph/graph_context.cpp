/*
 * Runs one mouse gesture at a time as a small state machine. Press picks the gesture and notes the
 * pressed graph by id, Move reshapes the live graphs, and Release either commits the result as an
 * undo step or passes a request to the listener. The snapshot in `m_before` ties these together:
 * it is taken at the first real drag step, restored before each later one, and given to the undo
 * list at the end. Cancel puts it back, and Press, SetTool and Perform start with that.
 */
#include "platform/graph/graph_context.h"

#include "platform/graph/arrange.h"
#include "platform/graph/text_graph.h"

#include <cmath>
#include <utility>

namespace pwk {

namespace {

constexpr int kHitTolerancePixels = 4;
constexpr int kDragThresholdPixels = 4;
constexpr int kNudgeStep = 10;

GraphCursor CursorOf(const GraphHandle& handle)
{
    if (handle.edges == Point{})
        return GraphCursor::Move;
    if (handle.edges.x == 0 || handle.edges.y == 0)
        return handle.edges.y == 0 ? GraphCursor::SizeAcross : GraphCursor::SizeDown;
    // With both axes set, equal values such as {1, 1} give the falling diagonal, and unequal ones
    // such as {1, -1} the rising one.
    return handle.edges.x == handle.edges.y ? GraphCursor::SizeFalling : GraphCursor::SizeRising;
}

} // namespace

int CGraphContext::Pixels(double count) const
{
    // At least one unit, so that zooming in cannot shrink a tolerance to nothing: 4 pixels at 0.1
    // units each round to 0 and become 1.
    return std::max(1, static_cast<int>(std::lround(count * m_unitsPerPixel)));
}

int CGraphContext::Tolerance() const
{
    return Pixels(kHitTolerancePixels);
}

void CGraphContext::SetTool(const GraphTool& tool)
{
    Cancel();
    m_tool = tool;
    // Otherwise the cursor would judge the old target until the mouse moves again.
    m_linkEnd = 0;
}

CGraphContext::Grip CGraphContext::FindGrip(Point point) const
{
    const int reach = Pixels(kHandleRadiusPixels + 1);
    for (CBaseGraph* graph : m_list.GetSelection())
    {
        for (const GraphHandle& handle : GetHandles(*graph))
        {
            if (Rect::At(handle.point).Grown(reach).Contains(point))
                return {graph, handle};
        }
    }
    return {};
}

CBaseGraph* CGraphContext::FindLinkEnd(Point point) const
{
    // Labels are passed over, so one that lies on a box does not hide the box from the link.
    return m_list.HitTest(point, Tolerance(),
                          [](const CBaseGraph& graph) { return graph.GetLayer() != GraphLayer::Label; });
}

void CGraphContext::Begin(Gesture gesture, const CBaseGraph* graph)
{
    m_gesture = gesture;
    m_pressed = graph ? graph->GetObjectID() : 0;
}

void CGraphContext::Press(Point point, bool toggle)
{
    Cancel();
    m_start = m_current = point;
    m_toggle = toggle;
    switch (m_tool.mode)
    {
    case GraphTool::Mode::Select: PressToSelect(point, toggle); break;
    case GraphTool::Mode::Zoom:
    case GraphTool::Mode::Box: Begin(Gesture::Rectangle); break;
    case GraphTool::Mode::Link:
        // Cancel has just ended any gesture, so this asks whether a link may start here; a refused
        // press begins nothing.
        TrackLinkEnd();
        if (m_linkAccepted)
            Begin(Gesture::Link, m_list.Find(m_linkEnd));
        break;
    }
}

void CGraphContext::PressToSelect(Point point, bool toggle)
{
    // With `toggle` the handles are ignored, and the press goes to the graph under the point.
    if (const Grip grip = FindGrip(point); grip.graph && !toggle)
    {
        m_handle = grip.handle;
        Begin(grip.handle.bend ? Gesture::Bend : Gesture::Size, grip.graph);
        return;
    }

    CBaseGraph* graph = HitTest(point);
    if (!graph)
    {
        if (!toggle)
            m_list.FreeSelectList();
        Begin(Gesture::Band);
        return;
    }

    // Noted before the selection changes, because FinishClick edits a label only when the click
    // found it already selected alone.
    m_wasSelectedAlone = m_list.GetOnlySelected() == graph;
    if (toggle && graph->IsSelected())
    {
        m_list.Deselect(*graph);
        // No gesture begins, so dragging on after this moves nothing.
        return;
    }
    if (toggle)
        m_list.Select(*graph);
    else if (!graph->IsSelected())
        m_list.SelectAlone(*graph);

    if (const auto* link = m_list.GetOnlySelected<CRelativeGraph>(); link == graph)
    {
        m_handle.bend = link->FindSegment(point, Tolerance()).value_or(0);
        Begin(Gesture::Segment, graph);
    }
    else if (graph->IsSelected())
    {
        // Select may have refused a graph that can only be selected alone; such a graph is not
        // moved.
        Begin(Gesture::Move, graph);
    }
}

void CGraphContext::Move(Point point)
{
    m_current = kWorld.Clamp(point);
    // Once past the threshold the drag stays on, so coming back to the start does not turn it into
    // a click again.
    m_dragging = IsPressed() && (m_dragging || Distance(m_start, point) >= Pixels(kDragThresholdPixels));
    // Tracking runs without the button too, so that the cursor can refuse a graph before it is
    // pressed.
    if (m_tool.mode == GraphTool::Mode::Link)
        TrackLinkEnd();
    else if (m_dragging && m_pressed)
        Reshape();
}

void CGraphContext::TrackLinkEnd()
{
    CBaseGraph* end = FindLinkEnd(m_current);
    // Outside a link gesture there is no start, and the graph under the mouse is itself judged as
    // one.
    CBaseGraph* start = m_gesture == Gesture::Link ? m_list.Find(m_pressed) : nullptr;
    m_linkEnd = end ? end->GetObjectID() : 0;
    m_linkAccepted = end && (start ? m_listener.AcceptLink(*start, end) : m_listener.AcceptLink(*end, nullptr));
}

// Every step starts again from the layout at the press, so that nothing adds up over a long drag.
void CGraphContext::Reshape()
{
    CBaseGraph* graph = m_list.Find(m_pressed);
    if (!graph)
        return Cancel();
    // Filled only by a real drag step. Release relies on this to tell a click from a move.
    if (m_before)
        m_before->Restore(m_list);
    else
        m_before.emplace(m_list);

    const Point shift = m_current - m_start;
    if (m_gesture == Gesture::Move)
    {
        const bool snaps = graph->GetLayer() == GraphLayer::Box || graph->GetLayer() == GraphLayer::Symbol;
        const Point corner = graph->GetIncludingRect().TopLeft();
        // The corner of the pressed graph is snapped, and the whole selection gets that one shift.
        // With a grid of 10, a corner at 23 and a shift of 9 reach 32, which snaps to 30, so the
        // shift becomes 7.
        MoveSelection(m_list, snaps ? m_list.Snap(corner + shift) - corner : shift);
    }
    else if (m_gesture == Gesture::Size)
    {
        // The handle's own point is shifted and snapped, not the mouse position, so gripping a
        // handle off its centre does not make it jump.
        DragHandle(static_cast<CAttachedGraph&>(*graph), m_handle, m_list.Snap(m_handle.point + shift));
    }
    else if (auto& link = static_cast<CRelativeGraph&>(*graph); m_handle.bend + 1 >= link.GetPath().size())
    {
        // The stored index must still start a segment: in a path of 4 points, 0 to 2 pass and 3
        // ends the gesture.
        Cancel();
    }
    else if (m_gesture == Gesture::Bend)
    {
        link.MoveBend(m_handle.bend, m_list.Snap(m_handle.point + shift));
    }
    else
    {
        link.DragSegment(m_handle.bend, m_list.Snap(m_current));
    }
}

void CGraphContext::Release(Point point)
{
    Move(point);
    // Read before the drag flag is cleared, since without it the rectangle shrinks to the start
    // point.
    const Rect drawn = GetDrawnRect();
    // The gesture is taken apart before the switch, so a listener that opens a dialog or deletes
    // graphs finds none in progress.
    const Gesture gesture = std::exchange(m_gesture, Gesture::None);
    const bool dragged = std::exchange(m_dragging, false);
    CBaseGraph* graph = m_list.Find(std::exchange(m_pressed, 0));
    auto before = std::exchange(m_before, std::nullopt);

    switch (gesture)
    {
    case Gesture::None: break;
    case Gesture::Band:
        if (dragged)
            SelectInBand();
        break;
    case Gesture::Rectangle:
        m_tool.mode == GraphTool::Mode::Zoom ? m_listener.OnZoomDrawn(drawn) : m_listener.OnBoxDrawn(drawn);
        break;
    case Gesture::Link:
        if (CBaseGraph* end = m_list.Find(std::exchange(m_linkEnd, 0)); dragged && graph && end && m_linkAccepted)
            m_listener.OnLinkDrawn(*graph, *end);
        break;
    case Gesture::Move:
    case Gesture::Size:
        if (before)
            Commit(gesture == Gesture::Move ? LayoutOperation::Move : LayoutOperation::Size, std::move(*before));
        else if (graph && gesture == Gesture::Move)
            FinishClick(*graph);
        break;
    case Gesture::Bend:
    case Gesture::Segment:
        if (before && graph)
        {
            // Tidied before the commit, so that one undo takes back both the drag and the tidying.
            static_cast<CRelativeGraph&>(*graph).TidyBends(Tolerance());
            Commit(LayoutOperation::Reroute, std::move(*before));
        }
        break;
    }
}

void CGraphContext::FinishClick(CBaseGraph& graph)
{
    if (m_toggle)
        return;
    // The press kept a group selected in case a drag followed; a plain click narrows it to this
    // graph.
    m_list.SelectAlone(graph);
    if (auto* label = dynamic_cast<CAttachedText*>(&graph); label && label->IsEditable() && m_wasSelectedAlone)
        m_listener.OnEditLabel(*label);
}

void CGraphContext::SelectInBand()
{
    const Rect band = Rect::Between(m_start, m_current);
    CBaseGraph* loner = nullptr;
    for (const auto& graph : m_list.GetGraphs())
    {
        if (!graph->IsObjectInRect(band))
            continue;
        if (graph->IsMultipleSelectionAvailable())
            m_list.Select(*graph);
        else
            loner = graph.get();
    }
    // Graphs that can share a selection go first. One that cannot is taken only if the selection
    // is still empty, and of several the last in the list is tried.
    if (loner)
        m_list.Select(*loner);
}

void CGraphContext::DoubleClick(Point point)
{
    if (m_tool.mode != GraphTool::Mode::Select)
        return;
    Cancel();
    // Only a bend handle takes this branch; a double click on a sizing handle goes to the graph
    // under it.
    if (const Grip grip = FindGrip(point); grip.handle.bend)
    {
        Perform(LayoutOperation::Reroute,
                [&] { static_cast<CRelativeGraph*>(grip.graph)->RemoveBend(grip.handle.bend); });
    }
    else if (CBaseGraph* graph = HitTest(point))
    {
        m_list.SelectAlone(*graph);
        auto* label = dynamic_cast<CAttachedText*>(graph);
        label && label->IsEditable() ? m_listener.OnEditLabel(*label) : m_listener.OnOpenGraph(*graph);
    }
}

void CGraphContext::Cancel()
{
    if (m_before)
        m_before->Restore(m_list);
    m_before.reset();
    m_dragging = false;
    // This clears the pressed id as well, so later moves find nothing to reshape.
    Begin(Gesture::None);
}

void CGraphContext::Nudge(Point steps)
{
    // With a grid of 25, two steps move 50 units; without a grid they move 20.
    const int step = m_list.GetGridValue() > 0 ? m_list.GetGridValue() : kNudgeStep;
    Perform(LayoutOperation::Move, [&] { MoveSelection(m_list, {steps.x * step, steps.y * step}); });
}

void CGraphContext::Perform(LayoutOperation operation, const std::function<void()>& change)
{
    // Ends a running drag first, so that the snapshot holds the layout at rest.
    Cancel();
    LayoutSnapshot before(m_list);
    change();
    Commit(operation, std::move(before));
}

void CGraphContext::Commit(LayoutOperation operation, LayoutSnapshot before)
{
    // Must precede the comparison with `before`, so that whatever it changes belongs to the same
    // undo step.
    EnsureLinksSquare(m_list);
    if (m_list.RegisterOperation(operation, std::move(before)))
        m_listener.OnLayoutChanged();
}

Rect CGraphContext::GetDrawnRect() const
{
    const Point end = m_dragging ? m_current : m_start;
    return m_tool.mode == GraphTool::Mode::Box ? Rect::Between(m_list.Snap(m_start), m_list.Snap(end))
                                               : Rect::Between(m_start, end);
}

GraphCursor CGraphContext::GetCursor() const
{
    switch (m_tool.mode)
    {
    case GraphTool::Mode::Zoom: return GraphCursor::Zoom;
    case GraphTool::Mode::Box: return GraphCursor::Cross;
    case GraphTool::Mode::Link:
    {
        // A refusal is not shown while the mouse is still on the graph where the link starts.
        const bool leavingStart = m_gesture == Gesture::Link && m_linkEnd == m_pressed;
        return m_linkEnd && !m_linkAccepted && !leavingStart ? GraphCursor::Refuse : GraphCursor::Cross;
    }
    case GraphTool::Mode::Select: break;
    }
    if (m_gesture == Gesture::Size)
        return CursorOf(m_handle);
    // A band or rectangle has no pressed graph, so it keeps the arrow.
    if (IsPressed())
        return m_dragging && m_pressed ? GraphCursor::Move : GraphCursor::Arrow;
    const Grip grip = FindGrip(m_current);
    return grip.graph ? CursorOf(grip.handle) : GraphCursor::Arrow;
}

} // namespace pwk
