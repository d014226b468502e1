#pragma once

#include "diagrams/model_graph.h"
#include "platform/graph/text_graph.h"

namespace pwk {

/// Which object of its owner a label is about. Only a line with two roles has more than the first.
enum class LinkPartNumber
{
    Object = 0,
    FirstRole = 1,
    SecondRole = 2
};

/// A label. It keeps no text of its own: what it shows is built from the model whenever it is drawn.
class CModelTextGraph : public CAttachedText, public ModelGraph
{
public:
    CModelTextGraph(CBaseGraph& owner, CMMObject& labelled, LinkPartNumber part, const SizeRules& rules);

    LinkPartNumber GetPart() const { return m_part; }
    CMMObject* GetModelObject() const override { return m_labelled.Get(); }
    virtual void UpdateText();

    void DrawInDC(Canvas& canvas, DrawCode code) override;
    void AdjustSize() override;
    void OpenProperties() const override {}
    std::optional<Popup> GetPopup() const override { return Popup::Text; }

protected:
    virtual std::string BuildText(const CMMObject& labelled) const = 0;
    void DescribeAttachment(GraphLayout& layout) const override;

private:
    Handle<CMMObject> m_labelled;
    LinkPartNumber m_part;
};

/// The label of that type and part that hangs on the graph, or null.
CModelTextGraph* FindLabel(const CBaseGraph& owner, GraphType type, LinkPartNumber part = LinkPartNumber::Object);

/// The name of an association or a role, which can be typed over, or that of an event with its guard and action.
class CNameLabelGraph : public CModelTextGraph
{
public:
    CNameLabelGraph(CBaseGraph& owner, CMMObject& named, LinkPartNumber part = LinkPartNumber::Object);

    GraphType GetObjectType() const override { return GraphType::NameLabel; }
    bool IsEditable() const override;
    void DoHideCaret(const std::string& typed) override;
    LayoutPlace GetLayoutPlace() const override { return {{GetModelObject()}, true}; }
    void OpenProperties() const override;

protected:
    std::string BuildText(const CMMObject& labelled) const override;
};

} // namespace pwk
