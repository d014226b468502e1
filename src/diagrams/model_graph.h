#pragma once

#include "diagrams/graph_type.h"
#include "model/handle.h"
#include "model/object.h"
#include "platform/graph/box_graph.h"
#include "platform/graph/square_link_graph.h"
#include "resources/menus.h"

namespace pwk {

/// What every graph that shows a part of the model has. Once its object is gone, it draws nothing and answers no
/// command until the refresh removes it.
class ModelGraph
{
public:
    /// Where in the model the graph's layout text is kept.
    struct LayoutPlace
    {
        /// Each holds the same text; the first is read. None for a graph whose layout is not kept.
        std::vector<CMMObject*> holders;
        bool secondText = false;

        const std::string& Read(const CMMObject& holder, const CMMSystem& system) const
        {
            return secondText ? holder.GetGraphicInfo2(&system) : holder.GetGraphicInfo(&system);
        }
    };

    virtual ~ModelGraph() = default;

    /// Null once the object is deleted, or its project closed.
    virtual CMMObject* GetModelObject() const = 0;
    bool IsModelObjectAlive() const { return GetModelObject() != nullptr; }

    // These are asked of a graph whose object is alive.
    virtual LayoutPlace GetLayoutPlace() const { return {{GetModelObject()}}; }
    /// Answers a double click.
    virtual void OpenProperties() const = 0;
    virtual std::optional<Popup> GetPopup() const { return std::nullopt; }
    /// Deletes the object from the model. A label has none of its own.
    virtual void DeleteModelObject() const {}

    /// Null for a free object, and for a graph whose object is gone.
    static ModelGraph* Alive(CBaseGraph& graph)
    {
        auto* shown = dynamic_cast<ModelGraph*>(&graph);
        return shown && shown->IsModelObjectAlive() ? shown : nullptr;
    }
};

/// A graph of the library's class `Base` that shows one object.
template <class Base, class Object, GraphType kType>
class GraphOf : public Base, public ModelGraph
{
public:
    template <class... Args>
    GraphOf(CGraphList& list, Object& object, const Args&... args) : Base(list, args...), m_object(&object)
    {}

    GraphType GetObjectType() const final { return kType; }
    Object* GetObject() const { return m_object.Get(); }
    CMMObject* GetModelObject() const final { return GetObject(); }

private:
    Handle<Object> m_object;
};

template <class Object, GraphType kType>
using CModelNodeGraph = GraphOf<CAttachedGraph, Object, kType>;
template <class Object, GraphType kType>
using CModelLinkGraph = GraphOf<CRelativeGraph, Object, kType>;
template <class Object, GraphType kType>
using CModelSquareLinkGraph = GraphOf<CSquareRelativeGraph, Object, kType>;

/// The living object of a graph that is not a label, when it is of that class.
template <class Object>
Object* ObjectOf(CBaseGraph& graph)
{
    const auto* shown = graph.GetLayer() == GraphLayer::Label ? nullptr : dynamic_cast<ModelGraph*>(&graph);
    return shown ? dynamic_cast<Object*>(shown->GetModelObject()) : nullptr;
}

} // namespace pwk
