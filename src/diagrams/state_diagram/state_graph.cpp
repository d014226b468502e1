/*
 * Draws and sizes the boxes of states and the arrows of events. A box remembers the kind whose
 * shape it last took, and its outline and drawing follow that kind, while name and actions are
 * read from the model object at each draw. DrawActions and AdjustSize walk the same action text
 * with the same constants, so they must change together, or fitted boxes would cut their text.
 */
#include "diagrams/state_diagram/state_graph.h"

#include "diagrams/box_style.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "platform/base/string_tool.h"
#include "platform/graph/graph_list.h"
#include "platform/graph/text_graph.h"
#include "workbench/workbench.h"

#include <cmath>

namespace pwk {

namespace {

using Kind = CMMState::Kind;
using SizeRules = CAttachedGraph::SizeRules;

constexpr SizeRules kPlainRules{{150, 150}, {10000, 10000}, {300, 200}};
constexpr int kBottomMargin = 10;
constexpr int kGreatestEndRadius = 150;
constexpr int kActionsTop = 15;
/// With less than this left below a line, no two more fit.
constexpr int kRoomForTwoLines = 135;

// Each round kind has three equal sizes, which fixes its box: 100 by 100 for Initial, 150 by 150
// for Final. An empty result makes ApplyKindShape and TakeKindSize leave the box alone.
std::optional<SizeRules> RulesOf(Kind kind)
{
    switch (kind)
    {
    case Kind::Initial: return SizeRules{{100, 100}, {100, 100}, {100, 100}};
    case Kind::Simple: return SizeRules{{150, 150}, {10000, 10000}, {300, 220}};
    case Kind::Final: return SizeRules{{150, 150}, {150, 150}, {150, 150}};
    default: return std::nullopt;
    }
}

} // namespace

// Round kinds take their fixed size at once. Other boxes start from kPlainRules, and a Simple one
// gets its own rules when TakeKindSize is called.
CStateGraph::CStateGraph(CGraphList& list, CMMState& state)
    : GraphOf(list, state, kPlainRules), m_shownKind(state.GetKind())
{
    if (IsRound())
        TakeKindSize();
}

void CStateGraph::TakeKindSize()
{
    if (const auto rules = RulesOf(m_shownKind))
        SetSizeRules(*rules);
}

void CStateGraph::ApplyKindShape()
{
    const Kind kind = GetObject()->GetKind();
    if (kind == m_shownKind || !RulesOf(kind))
        return;
    // TakeKindSize reads m_shownKind, so the new kind has to be stored first.
    m_shownKind = kind;
    TakeKindSize();
}

// Do and Exit bring their own leading line break, so a state without an entry yields an empty
// first line: a Do of "a\nb" alone gives "\rDo: ab". The loops that cut this text into lines skip
// empty ones.
std::string CStateGraph::BuildActionText() const
{
    const CMMState& state = *GetObject();
    std::string text;
    if (!state.GetEntry().empty())
        text += "Entry: " + state.GetEntry();
    if (!state.GetDo().empty())
        text += "\rDo: " + CStringTool::ReplaceAll(state.GetDo(), "\n", "");
    if (!state.GetExit().empty())
        text += "\rExit: " + state.GetExit();
    return text;
}

Rect CStateGraph::GetShapeRect() const
{
    Rect rect = GetRect();
    rect.bottom -= IsRound() ? 0 : kBottomMargin;
    return rect;
}

// The width is capped by 150 and by both halves of the shape, so the two ends cannot overlap. A
// box of 300 by 220 has a shape 210 high and radii of 105 and 105; at a height of 400 they are 150
// and 195.
Size CStateGraph::GetEndRadii() const
{
    const Point half = GetShapeRect().GetSize().Half();
    return {std::min({kGreatestEndRadius, half.x, half.y}), half.y};
}

int CStateGraph::GetNameBandHeight() const
{
    const auto bold = GetList().GetMeasurer().GetMetrics(BoxStyle::Get().boldFont);
    return bold.ascent + 2 * bold.descent + 10;
}

Path CStateGraph::GetOutline() const
{
    return RoundedOutline(GetShapeRect(), GetEndRadii());
}

void CStateGraph::DrawInDC(Canvas& canvas, DrawCode code)
{
    if (!IsModelObjectAlive())
        return;
    if (IsRound())
        return DrawRound(canvas, code);
    if (code == DrawCode::Large)
        return DrawLarge(canvas);

    // The frame comes after both fills, which would otherwise paint over its line.
    canvas.DrawRect(GetShapeRect(), kNoPen, kWhite, GetEndRadii());
    DrawNameBand(canvas);
    canvas.DrawRect(GetShapeRect(), BoxStyle::Get().framePen, std::nullopt, GetEndRadii());
    DrawActions(canvas);
}

void CStateGraph::DrawRound(Canvas& canvas, DrawCode code) const
{
    const BoxStyle& style = BoxStyle::Get();
    const Rect rect = GetRect();
    if (m_shownKind == Kind::Initial)
        return canvas.DrawEllipse(rect, style.pen, style.brush);

    const bool filled = code == DrawCode::Normal;
    canvas.DrawEllipse(rect, style.pen, filled ? Brush(kWhite) : std::nullopt);
    canvas.DrawEllipse(rect.Grown(-rect.Width() / 4), style.pen, filled ? Brush(style.brush) : std::nullopt);
}

void CStateGraph::DrawLarge(Canvas& canvas) const
{
    const BoxStyle& style = BoxStyle::Get();
    const TextMeasurer& measurer = GetList().GetMeasurer();
    const Rect shape = GetShapeRect();
    canvas.DrawRect(shape, style.pen, kWhite, GetEndRadii());

    const std::string name(CStringTool::Trim(GetObject()->GetName()));
    Rect area = shape.Grown(-GetEndRadii().width / 4, 0);
    area.top = shape.Centre().y - measurer.GetMetrics(style.largeNameFont).lineHeight / 2;
    canvas.DrawText(CentredFrom(area, shape.Centre().x, measurer.GetTextWidth(style.largeNameFont, name)), name,
                    style.largeNameFont, style.textColour);
}

void CStateGraph::DrawNameBand(Canvas& canvas) const
{
    const BoxStyle& style = BoxStyle::Get();
    const Rect shape = GetShapeRect();
    const Size radii = GetEndRadii();
    const int bandBottom = shape.top + GetNameBandHeight();
    {
        // The whole rounded shape is filled through a clip, so the band follows the upper curves
        // without an outline of its own. The block ends the clip before the line and the name are
        // drawn.
        const ClipScope band(canvas, {shape.left, shape.top, shape.right, bandBottom});
        canvas.DrawRect(shape, kNoPen, style.brush, radii);
    }

    // Finds where the band's lower edge meets the elliptical ends. The distance from the centre,
    // as a share of the vertical radius, gives the half chord by Pythagoras. With radii of 105 and
    // a band of 50, height is 55 / 105, the root about 0.852, and the line starts 105 - 89 = 16 in
    // from each side.
    const double height = 1.0 * (radii.height - GetNameBandHeight()) / radii.height;
    const int inset = radii.width - static_cast<int>(radii.width * std::sqrt(1 - height * height));
    canvas.DrawLine({shape.left + inset, bandBottom}, {shape.right - inset, bandBottom}, style.framePen);

    const TextMeasurer& measurer = GetList().GetMeasurer();
    const std::string& name = GetObject()->GetName();
    const Rect area{shape.left + radii.width / 2, bandBottom - measurer.GetMetrics(style.nameFont).lineHeight,
                    shape.right - radii.width / 2, bandBottom};
    canvas.DrawText(CentredFrom(area, shape.Centre().x, measurer.GetTextWidth(style.nameFont, name)), name,
                    style.nameFont, kBlack);
}

void CStateGraph::DrawActions(Canvas& canvas) const
{
    constexpr Rgb kActionColour = Rgb::FromValue(0xFF0000);

    const BoxStyle& style = BoxStyle::Get();
    Rect area = GetShapeRect();
    area.left += GetEndRadii().width / 2;
    area.top += kActionsTop;
    for (std::string rest = BuildActionText(); !rest.empty();)
    {
        std::string line = CutFirstLine(rest);
        if (line.empty())
            continue;
        // The mark goes on the current line, and only if more text follows. In a shape 210 high
        // with a line step of 70, the first line passes (15 + 135), but the second (85 + 135) is
        // marked when there is a third.
        if (area.top + kRoomForTwoLines > area.bottom && !rest.empty())
        {
            line += "  ../..";
            rest.clear();
        }
        area.top += BoxStyle::LineStep(style.nameFont);
        canvas.DrawText(area, line, style.bodyFont, kActionColour);
    }
}

void CStateGraph::AdjustSize()
{
    constexpr int kActionPadding = 110;
    constexpr int kNamePadding = 70;
    constexpr int kHeightPadding = 40;

    if (!IsModelObjectAlive() || GetObject()->GetKind() != Kind::Simple)
        return;
    const BoxStyle& style = BoxStyle::Get();
    const TextMeasurer& measurer = GetList().GetMeasurer();
    std::string rest = BuildActionText();
    int height =
        GetNameBandHeight() + kHeightPadding + CountLines(rest) * measurer.GetMetrics(style.bodyFont).lineHeight;
    int width = RulesOf(Kind::Simple)->initial.width;
    for (int top = kActionsTop; !rest.empty();)
    {
        const std::string line = CutFirstLine(rest);
        width = std::max(width, measurer.GetTextWidth(style.bodyFont, line) + kActionPadding);
        if (line.empty() || rest.empty())
            continue;
        // Keeps DrawActions from shortening this line: its test needs top + 135 within the shape,
        // which ends kBottomMargin above the box. The first of several lines therefore asks for 15
        // + 135 + 10 = 160.
        height = std::max(height, top + kRoomForTwoLines + kBottomMargin);
        top += BoxStyle::LineStep(style.nameFont);
    }

    // The rounded ends take their room from the name.
    const int ends = std::min(kGreatestEndRadius, height / 2);
    // The height must be final by now, because ends depends on it. A height of 220 gives 110, more
    // than kNamePadding; from 300 upwards it stays at 150.
    SetSize(
        {std::max(width, measurer.GetTextWidth(style.nameFont, GetObject()->GetName()) + std::max(kNamePadding, ends)),
         height});
}

void CStateGraph::OpenProperties() const
{
    GetWorkbench().OpenDialog(DialogKey::State, *GetObject());
}

void CStateGraph::DeleteModelObject() const
{
    GetObject()->GetProject()->GetDynamicModel()->DeleteState(GetObject()->GetId());
}

void CEventGraph::DrawInDC(Canvas& canvas, DrawCode)
{
    // The path starts at the target state, so it is reversed to make the arrow run towards the
    // target.
    if (IsModelObjectAlive())
        canvas.DrawLineArrow(Path(GetPath().rbegin(), GetPath().rend()), Pen{});
}

void CEventGraph::OpenProperties() const
{
    GetWorkbench().OpenDialog(DialogKey::Event, *GetObject());
}

void CEventGraph::DeleteModelObject() const
{
    GetObject()->GetProject()->GetDynamicModel()->DeleteEvent(GetObject()->GetId());
}

} // namespace pwk
