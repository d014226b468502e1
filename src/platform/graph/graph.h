#pragma once

#include "platform/graph/canvas.h"
#include "platform/graph/layout_text.h"

namespace pwk {

class CGraphList;

/// The program that uses the library names its kinds of graph.
enum class GraphType : int;

/// Later layers are drawn over earlier ones, and are hit first.
enum class GraphLayer
{
    Box,
    Line,
    Symbol,
    Label
};

/// `Large` is the simplified picture with big letters for a diagram seen from afar.
enum class DrawCode
{
    Normal,
    Large
};

/// A figure of a diagram. It is owned by its list, and goes when a graph that it hangs on goes.
class CBaseGraph
{
public:
    explicit CBaseGraph(CGraphList& list) : m_list(list) {}
    virtual ~CBaseGraph() = default;
    CBaseGraph(const CBaseGraph&) = delete;
    CBaseGraph& operator=(const CBaseGraph&) = delete;

    virtual GraphType GetObjectType() const = 0;
    virtual GraphLayer GetLayer() const = 0;
    GraphId GetObjectID() const { return m_id; }
    CGraphList& GetList() const { return m_list; }
    bool IsSelected() const { return m_selected; }
    /// The labels and links that hang on this graph.
    const std::vector<CBaseGraph*>& GetAttached() const { return m_attached; }

    /// Covers all that the graph draws.
    virtual Rect GetIncludingRect() const = 0;
    /// The closed shape at which lines end; empty when they run on to their port.
    virtual Path GetOutline() const { return {}; }
    /// The part of the graph that a link may aim at.
    virtual Rect GetPorts(const CBaseGraph& link) const = 0;
    virtual bool IsHit(Point point, int tolerance) const = 0;
    /// Whether a rubber band catches the graph.
    virtual bool IsObjectInRect(const Rect& rect) const { return rect.Contains(GetIncludingRect()); }
    virtual bool IsMultipleSelectionAvailable() const { return true; }

    virtual void DrawInDC(Canvas& canvas, DrawCode code) = 0;
    /// Fits the size to what the graph shows.
    virtual void AdjustSize() {}

    virtual GraphGeometry GetGeometry() const = 0;
    virtual void SetGeometry(const GraphGeometry& geometry) = 0;
    std::string GetSerializedString() const;
    /// Applies the layout, unless it describes another kind of graph or one that hangs on other graphs.
    bool SetLayout(const GraphLayout& layout);

protected:
    /// Adds the ends or owner and the part.
    virtual void DescribeAttachment(GraphLayout&) const {}
    virtual std::string GetSpecificInfo() const { return {}; }
    virtual void SetSpecificInfo(std::string_view) {}
    /// Lets go of the graphs that this one hangs on.
    virtual void DetachObject() = 0;
    /// Moves this graph from the attached list of `holder` to that of `target`; either may be null.
    void Rehang(CBaseGraph*& holder, CBaseGraph* target);

private:
    friend class CGraphList;

    CGraphList& m_list;
    GraphId m_id = 0;
    bool m_selected = false;
    std::vector<CBaseGraph*> m_attached;
};

} // namespace pwk
