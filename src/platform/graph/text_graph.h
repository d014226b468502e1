#pragma once

#include "platform/graph/box_graph.h"
#include "platform/graph/link_graph.h"

namespace pwk {

/// Lines of text, separated by carriage returns and centred in a rectangle.
///
/// With an owner it is a label: it stores an anchor in place of a position, and so follows its owner by itself.
class CAttachedText : public CAttachedGraph
{
public:
    using CAttachedGraph::CAttachedGraph;

    static const Font& GetFont();
    const std::string& GetText() const { return m_text; }
    void SetText(std::string text);
    /// The rectangle that the letters fill.
    Rect GetTextRect() const;
    Size GetTextSize() const { return m_textSize; }

    /// Whether the user may type over the text where it stands.
    virtual bool IsEditable() const { return false; }
    /// Receives what was typed.
    virtual void DoHideCaret(const std::string& typed) { SetText(typed); }

    const Anchor& GetAnchor() const { return m_anchor; }
    void SetAnchor(const Anchor& anchor) { m_anchor = anchor; }
    /// The end of its link on which this label sits, between the line and the end's graph.
    virtual std::optional<LinkEnd> GetCappedEnd() const { return std::nullopt; }

    Point GetPosition() const override;
    void SetPosition(Point position) override;
    GraphLayer GetLayer() const override { return GraphLayer::Label; }
    Rect GetIncludingRect() const override { return GetRect().United(GetTextRect()); }
    /// Only the letters count, or the empty rest of the rectangle would hide lines and boxes from the mouse.
    bool IsHit(Point point, int tolerance) const override;
    bool IsObjectInRect(const Rect& rect) const override { return rect.Contains(GetTextRect()); }
    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void AdjustSize() override;
    GraphGeometry GetGeometry() const override;
    void SetGeometry(const GraphGeometry& geometry) override;

protected:
    void DescribeAttachment(GraphLayout& layout) const override;
    /// The owner, when it is a link.
    CRelativeGraph* GetLink() const;
    /// The position that the anchor gives before the user's offset.
    virtual Point GetHomePosition() const;

private:
    Point GetHomeCentreOn(const CRelativeGraph& link) const;

    std::string m_text;
    std::vector<std::string> m_lines;
    Size m_textSize;
    Anchor m_anchor;
};

/// Takes the text up to the first carriage return out of `text`, together with the line feeds that follow it.
std::string CutFirstLine(std::string& text);
/// An empty last line does not count.
int CountLines(std::string_view text);

} // namespace pwk
