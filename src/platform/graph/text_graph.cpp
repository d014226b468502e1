#include "platform/graph/text_graph.h"

#include "platform/graph/graph_list.h"

#include <cmath>

namespace pwk {

namespace {

/// Clear of the dots and diamonds that decorate a line.
constexpr int kGapToLine = 20;
constexpr int kGapToEnd = 18;

/// How far the edge of a rectangle of that size lies from its centre, seen in the given direction.
double Reach(Size size, Direction direction)
{
    return (std::abs(direction.x) * size.width + std::abs(direction.y) * size.height) / 2;
}

} // namespace

std::string CutFirstLine(std::string& text)
{
    const auto end = text.find('\r');
    std::string line = text.substr(0, end);
    text.erase(0, end == text.npos ? end : text.find_first_not_of('\n', end + 1));
    return line;
}

int CountLines(std::string_view text)
{
    return static_cast<int>(std::ranges::count(text, '\r')) + (text.empty() || text.ends_with('\r') ? 0 : 1);
}

const Font& CAttachedText::GetFont()
{
    static const Font font = GetFontFromString("Arial,9,0,0");
    return font;
}

void CAttachedText::SetText(std::string text)
{
    if (text == m_text)
        return;
    m_text = text;
    m_lines.clear();
    m_textSize = {};
    const TextMeasurer& measurer = GetList().GetMeasurer();
    while (!text.empty())
    {
        m_lines.push_back(CutFirstLine(text));
        m_textSize.width = std::max(m_textSize.width, measurer.GetTextWidth(GetFont(), m_lines.back()));
        m_textSize.height += measurer.GetMetrics(GetFont()).lineHeight;
    }
}

Rect CAttachedText::GetTextRect() const
{
    return Rect::At(GetRect().Centre() - m_textSize.Half(), m_textSize);
}

CRelativeGraph* CAttachedText::GetLink() const
{
    return GetOwner() && GetOwner()->GetLayer() == GraphLayer::Line ? static_cast<CRelativeGraph*>(GetOwner())
                                                                    : nullptr;
}

Point CAttachedText::GetPosition() const
{
    return GetOwner() ? GetHomePosition() + m_anchor.offset : CAttachedGraph::GetPosition();
}

void CAttachedText::SetPosition(Point position)
{
    if (GetOwner())
        m_anchor.offset = kWorld.Clamp(position - GetHomePosition());
    else
        CAttachedGraph::SetPosition(position);
}

Point CAttachedText::GetHomePosition() const
{
    if (const CRelativeGraph* link = GetLink())
        return GetHomeCentreOn(*link) - GetSize().Half();

    const Rect box = GetOwner()->GetIncludingRect();
    if (m_anchor.place == Anchor::Place::Below)
        return {box.left, box.bottom};
    // Beside the middle, where a line may leave the owner.
    const int reach = m_textSize.width / 2 + kGapToLine;
    const Point centre{box.Centre().x + (m_anchor.side == Anchor::Side::Near ? reach : -reach),
                       box.top - (m_textSize.height + kGapToLine) / 2};
    return centre - GetSize().Half();
}

Point CAttachedText::GetHomeCentreOn(const CRelativeGraph& link) const
{
    const auto beside = [&](Point point, Direction near) {
        const Direction away = m_anchor.side == Anchor::Side::Near ? near : -near;
        return point + away * (Reach(m_textSize, away) + kGapToLine);
    };
    if (m_anchor.place != Anchor::Place::FirstEnd && m_anchor.place != Anchor::Place::SecondEnd)
    {
        const PathPoint middle = link.GetLabelPoint();
        return beside(middle.point, middle.direction);
    }

    const LinkEnd end = m_anchor.place == Anchor::Place::FirstEnd ? LinkEnd::First : LinkEnd::Second;
    const auto [point, along] = link.GetFreeEndPoint(end);
    const double distance = kGapToEnd + Reach(m_textSize, along);
    const Direction left = along.Left();
    return beside(point + along * distance, left.x - left.y > 0 ? left : -left);
}

bool CAttachedText::IsHit(Point point, int tolerance) const
{
    return GetTextRect().Grown(tolerance / 2).Contains(point);
}

void CAttachedText::DrawInDC(Canvas& canvas, DrawCode)
{
    const TextMeasurer& measurer = GetList().GetMeasurer();
    const int lineHeight = measurer.GetMetrics(GetFont()).lineHeight;
    Rect rest = GetTextRect();
    for (const std::string& line : m_lines)
    {
        const int slack = m_lines.size() == 1 ? 0 : m_textSize.width - measurer.GetTextWidth(GetFont(), line);
        canvas.DrawText(rest.Moved({slack / 2, 0}), line, GetFont(), kBlack);
        rest.top += lineHeight;
    }
}

void CAttachedText::AdjustSize()
{
    constexpr Size kPadding{80, 60};

    const TextMeasurer& measurer = GetList().GetMeasurer();
    Size size;
    for (const std::string& line : m_lines)
    {
        if (line.empty())
            break;
        size.width = std::max(size.width, measurer.GetTextWidth(GetFont(), line));
        size.height += measurer.GetMetrics(GetFont()).lineHeight;
    }
    const Size least = GetSizeRules().initial;
    SetSize(
        {std::max(size.width + kPadding.width, least.width), std::max(size.height + kPadding.height, least.height)});
}

GraphGeometry CAttachedText::GetGeometry() const
{
    return GetOwner() ? GraphGeometry{{}, GetSize(), {}, m_anchor} : CAttachedGraph::GetGeometry();
}

void CAttachedText::SetGeometry(const GraphGeometry& geometry)
{
    CAttachedGraph::SetGeometry(geometry);
    m_anchor = geometry.anchor;
}

void CAttachedText::DescribeAttachment(GraphLayout& layout) const
{
    layout.first = GetOwner() ? GetOwner()->GetObjectID() : 0;
}

} // namespace pwk
