/*
 * Draws what lies over the diagram: a mark and handles for each selected graph, then either the
 * feedback of the link tool or the dashed rectangle of a drag. It only reads the selection and the
 * gesture state that the mouse methods keep. Sizes in pixels go through Pixels, so they hold on
 * the screen when the zoom changes.
 */
#include "platform/graph/graph_context.h"
#include "platform/graph/text_graph.h"

namespace pwk {

namespace {

constexpr Rgb kSelectionColour{0, 112, 224};
constexpr Rgb kAcceptColour{0, 160, 70};
constexpr Rgb kRefuseColour{220, 40, 40};
constexpr std::uint8_t kGlowAlpha = 80;
constexpr std::uint8_t kTintAlpha = 24;
constexpr int kGlowPixels = 6;

void DrawGlow(Canvas& canvas, const CBaseGraph& graph, Rgb colour, int width)
{
    const Pen glow{colour.WithAlpha(kGlowAlpha), width};
    if (const auto* link = dynamic_cast<const CRelativeGraph*>(&graph))
    {
        canvas.DrawPolyline(link->GetPath(), glow);
    }
    else
    {
        // An empty outline, the default of the base class, is replaced by the including rectangle.
        const Path outline = graph.GetOutline();
        canvas.DrawPolygon(outline.empty() ? CornersOf(graph.GetIncludingRect()) : outline, glow, std::nullopt);
    }
}

} // namespace

void CGraphContext::DrawOverlay(Canvas& canvas, const Rect& area) const
{
    // The glow reaches beyond the graph's own rectangle, so a graph just outside the area may
    // still have to be marked.
    const Rect reach = area.Grown(Pixels(kGlowPixels));
    for (const CBaseGraph* graph : m_list.GetSelection())
    {
        if (graph->GetIncludingRect().Overlaps(reach))
            DrawSelectionMark(canvas, *graph);
    }
    if (m_tool.mode == GraphTool::Mode::Link)
        DrawLinkFeedback(canvas);
    else if (m_dragging && (m_gesture == Gesture::Band || m_gesture == Gesture::Rectangle))
        canvas.DrawRect(GetDrawnRect(), {kSelectionColour, 0, Pen::Style::Dash},
                        kSelectionColour.WithAlpha(kTintAlpha));
}

// Call it only for a selected graph, as `back()` needs a selection that is not empty.
void CGraphContext::DrawSelectionMark(Canvas& canvas, const CBaseGraph& graph) const
{
    if (graph.GetLayer() == GraphLayer::Label)
        canvas.DrawRect(graph.GetIncludingRect(), {kSelectionColour, 0, Pen::Style::Dot},
                        kSelectionColour.WithAlpha(kTintAlpha));
    else
        DrawGlow(canvas, graph, kSelectionColour,
                 Pixels(graph.GetLayer() == GraphLayer::Line ? kGlowPixels : kGlowPixels / 2));

    // Filled handles tell which graph the others would be aligned with.
    const Rgb fill = &graph == m_list.GetSelection().back() ? kSelectionColour : kWhite;
    for (const GraphHandle& handle : GetHandles(graph))
        canvas.DrawRect(Rect::At(handle.point).Grown(Pixels(kHandleRadiusPixels - 1)), {kSelectionColour}, fill);
}

void CGraphContext::DrawLinkFeedback(Canvas& canvas) const
{
    const CBaseGraph* end = m_list.Find(m_linkEnd);
    // Asking GetCursor keeps colour and cursor in agreement, also while the mouse is still leaving
    // the start.
    const bool refused = GetCursor() == GraphCursor::Refuse;
    const bool accepted = end && m_linkAccepted;
    const Rgb colour = refused ? kRefuseColour : accepted ? kAcceptColour : kSelectionColour;
    // Before a drag, a refused graph gets no glow, and only the cursor shows the refusal.
    if (end && (accepted || (refused && m_dragging)))
        DrawGlow(canvas, *end, colour, Pixels(kGlowPixels));
    if (m_dragging)
        canvas.DrawLineArrow(std::array{m_start, m_current},
                             {colour, 0, accepted ? Pen::Style::Solid : Pen::Style::Dash});
}

} // namespace pwk
