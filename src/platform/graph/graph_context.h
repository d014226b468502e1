#pragma once

#include "platform/graph/graph_list.h"
#include "platform/graph/handles.h"

namespace pwk {

class CAttachedText;

/// What the left mouse button does.
struct GraphTool
{
    enum class Mode
    {
        Select,
        Zoom,
        Box,
        Link
    };

    Mode mode = Mode::Select;
    GraphType type{}; ///< What the box and link modes make.
};

enum class GraphCursor
{
    Arrow,
    Move,
    SizeAcross,
    SizeDown,
    SizeFalling,
    SizeRising,
    Cross,
    Refuse,
    Zoom
};

/// What a context asks of the window that it works for. When one of the requests that end a gesture comes, the
/// gesture is over: the listener may run a dialog, and add or delete graphs.
class GraphListener
{
public:
    virtual ~GraphListener() = default;

    /// May a link start at `first`, or with `second` given, join the two?
    virtual bool AcceptLink(CBaseGraph& first, CBaseGraph* second) = 0;
    /// The rectangle is empty after a click.
    virtual void OnBoxDrawn(const Rect& rect) = 0;
    virtual void OnLinkDrawn(CBaseGraph& first, CBaseGraph& second) = 0;
    /// The rectangle is empty after a click.
    virtual void OnZoomDrawn(const Rect& rect) = 0;
    virtual void OnEditLabel(CAttachedText& label) = 0;
    virtual void OnOpenGraph(CBaseGraph& graph) = 0;
    virtual void OnLayoutChanged() = 0;
};

/// Turns what the user does in one window into selections, layout operations and requests to create.
///
/// A gesture names its graphs by id, so it ends quietly when one of them is deleted under it.
class CGraphContext
{
public:
    CGraphContext(CGraphList& list, GraphListener& listener) : m_list(list), m_listener(listener) {}

    const GraphTool& GetTool() const { return m_tool; }
    void SetTool(const GraphTool& tool);
    /// Handles and tolerances keep their size on the screen.
    void SetUnitsPerPixel(double units) { m_unitsPerPixel = units; }

    /// The left button. With `toggle` (Shift or Ctrl) a graph joins or leaves the selection.
    void Press(Point point, bool toggle);
    /// The mouse has moved, with or without the button.
    void Move(Point point);
    void Release(Point point);
    void DoubleClick(Point point);
    /// Undoes and ends the gesture.
    void Cancel();
    bool IsPressed() const { return m_gesture != Gesture::None; }
    /// Whether the mouse has gone far enough for the press to be more than a click.
    bool IsDragging() const { return m_dragging; }
    /// Whether boxes are being moved or sized.
    bool IsReshaping() const { return m_dragging && (m_gesture == Gesture::Move || m_gesture == Gesture::Size); }

    /// Moves the selection by whole steps of the grid, or of a small distance without one.
    void Nudge(Point steps);
    /// Runs `change` as one step of the undo list.
    void Perform(LayoutOperation operation, const std::function<void()>& change);

    CBaseGraph* HitTest(Point point) const { return m_list.HitTest(point, Tolerance()); }
    GraphCursor GetCursor() const;
    /// The selection marks and the feedback of the gesture, to be drawn over the graphs.
    void DrawOverlay(Canvas& canvas, const Rect& area) const;

private:
    enum class Gesture
    {
        None,
        Band,
        Move,
        Size,
        Bend,
        Segment,
        Rectangle,
        Link
    };

    struct Grip
    {
        CBaseGraph* graph = nullptr;
        GraphHandle handle;
    };

    int Pixels(double count) const;
    int Tolerance() const;
    Grip FindGrip(Point point) const;
    CBaseGraph* FindLinkEnd(Point point) const;
    void PressToSelect(Point point, bool toggle);
    void Begin(Gesture gesture, const CBaseGraph* graph = nullptr);
    void TrackLinkEnd();
    void Reshape();
    void FinishClick(CBaseGraph& graph);
    void SelectInBand();
    void Commit(LayoutOperation operation, LayoutSnapshot before);
    Rect GetDrawnRect() const;
    void DrawSelectionMark(Canvas& canvas, const CBaseGraph& graph) const;
    void DrawLinkFeedback(Canvas& canvas) const;

    CGraphList& m_list;
    GraphListener& m_listener;
    GraphTool m_tool;
    double m_unitsPerPixel = 1;

    Gesture m_gesture = Gesture::None;
    bool m_dragging = false;
    Point m_start;
    Point m_current;
    GraphId m_pressed = 0;
    bool m_toggle = false;
    bool m_wasSelectedAlone = false;
    GraphHandle m_handle; ///< Of a segment, `bend` is the point at which it starts.
    std::optional<LayoutSnapshot> m_before;
    GraphId m_linkEnd = 0; ///< Under the mouse while the link tool is chosen.
    bool m_linkAccepted = false;
};

} // namespace pwk
