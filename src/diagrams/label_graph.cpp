/*
 * Builds label texts from the model and writes typed names back to it. A label hangs on its owner
 * graph and is told apart from the others there by type and part. The owner's type decides how a
 * name label behaves: on an event it shows a composed text and opens a dialog, elsewhere it is the
 * plain name and can be typed over.
 */
#include "diagrams/label_graph.h"

#include "model/dynamic/event.h"
#include "workbench/workbench.h"

namespace pwk {

CModelTextGraph::CModelTextGraph(CBaseGraph& owner, CMMObject& labelled, LinkPartNumber part, const SizeRules& rules)
    : CAttachedText(owner.GetList(), rules), m_labelled(&labelled), m_part(part)
{
    AttachToOneObject(&owner);
}

void CModelTextGraph::UpdateText()
{
    const CMMObject* labelled = GetModelObject();
    // A label whose object is gone becomes empty.
    SetText(labelled ? BuildText(*labelled) : std::string());
}

void CModelTextGraph::DrawInDC(Canvas& canvas, DrawCode code)
{
    CModelTextGraph::UpdateText();
    CAttachedText::DrawInDC(canvas, code);
}

void CModelTextGraph::AdjustSize()
{
    // The text is rebuilt first so that the size is fitted to what the model says now.
    UpdateText();
    CAttachedText::AdjustSize();
}

void CModelTextGraph::DescribeAttachment(GraphLayout& layout) const
{
    CAttachedText::DescribeAttachment(layout);
    layout.part = static_cast<int>(m_part);
}

CModelTextGraph* FindLabel(const CBaseGraph& owner, GraphType type, LinkPartNumber part)
{
    for (CBaseGraph* graph : owner.GetAttached())
    {
        // The cast relies on `type` being one that only model labels have.
        if (graph->GetObjectType() == type && static_cast<CModelTextGraph*>(graph)->GetPart() == part)
            return static_cast<CModelTextGraph*>(graph);
    }
    return nullptr;
}

CNameLabelGraph::CNameLabelGraph(CBaseGraph& owner, CMMObject& named, LinkPartNumber part)
    : CModelTextGraph(owner, named, part, {{50, 80}, {1000, 100}, {300, 80}})
{}

std::string CNameLabelGraph::BuildText(const CMMObject& labelled) const
{
    std::string text = labelled.GetName();
    if (GetOwner()->GetObjectType() != GraphType::Event)
        return text;

    const auto& event = static_cast<const CMMEvent&>(labelled);
    // Empty parts leave no brackets behind: name "open", guard "ready" and action "beep" give
    // "open [ready] / beep".
    const auto append = [&text](const char* before, const std::string& part, const char* after) {
        if (!part.empty())
            text.append(before).append(part).append(after);
    };
    append(" (", event.GetAttribut(), ")");
    append(" [", event.GetGuard(), "]");
    append(" / ", event.GetAction(), "");
    return text;
}

bool CNameLabelGraph::IsEditable() const
{
    return GetOwner()->GetObjectType() != GraphType::Event && IsModelObjectAlive();
}

void CNameLabelGraph::DoHideCaret(const std::string& typed)
{
    // IsEditable also ensures that the object is alive, which the calls on it here need. An
    // unchanged name is not written to the model.
    if (IsEditable() && typed != GetModelObject()->GetName())
        GetModelObject()->SetName(typed);
}

void CNameLabelGraph::OpenProperties() const
{
    if (GetOwner()->GetObjectType() == GraphType::Event)
        GetWorkbench().OpenDialog(DialogKey::Event, *GetModelObject());
}

} // namespace pwk
