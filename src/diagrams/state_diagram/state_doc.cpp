/*
 * Keeps a state diagram in step with the dynamic model, with states as boxes and events as arrows.
 * The tools create the model objects, and only a new state gets its graph at once. SyncGraphs
 * handles states before events, because an arrow can be attached only when both its boxes exist.
 */
#include "diagrams/state_diagram/state_doc.h"

#include "diagrams/graph_builder.h"
#include "diagrams/label_graph.h"
#include "diagrams/state_diagram/state_graph.h"
#include "model/dynamic/dynamic_model.h"
#include "workbench/workbench.h"

namespace pwk {

CMMOMTDynamic* CDynDoc::GetDynamicModel() const
{
    return static_cast<CMMOMTDynamic*>(GetDocModel());
}

bool CDynDoc::AcceptThisObject(const GraphTool&, CBaseGraph& first, CBaseGraph* second) const
{
    const auto* source = ObjectOf<CMMState>(first);
    // While the link has no second end, any state but a final one may start it. Once there is one,
    // the model judges the pair.
    if (!source || !second)
        return source && source->GetKind() != CMMState::Kind::Final;
    const auto* target = ObjectOf<CMMState>(*second);
    return target && CMMOMTDynamic::IsValidTransition(source, target);
}

CBaseGraph* CDynDoc::CreateBox(const Rect& rect)
{
    const auto texts = GetWorkbench().AskNewObject(NewObjectKind::State, "New state");
    // Declining the dialog leaves the model untouched.
    if (!texts)
        return nullptr;
    MakeSystemCurrent();
    CMMState* state = GetDynamicModel()->CreateState(texts->name, m_nStateKind);
    if (!state)
        return nullptr;
    state->SetDescription(texts->description);

    CStateGraph& box = GetGraphList().Add(std::make_unique<CStateGraph>(GetGraphList(), *state));
    // The size of the state's kind is taken before the drawn rectangle is applied.
    box.TakeKindSize();
    box.InitObject(rect);
    return &box;
}

void CDynDoc::CreateLink(const GraphTool&, CBaseGraph& first, CBaseGraph& second)
{
    const auto* source = ObjectOf<CMMState>(first);
    const auto* target = ObjectOf<CMMState>(second);
    MakeSystemCurrent();
    if (source && target)
        GetDynamicModel()->CreateEvent({}, CMMEvent::Kind::Single, source, target);
}

void CDynDoc::SyncGraphs(CMMSystem& system, Point placement)
{
    const CMMOMTDynamic& model = *GetDynamicModel();
    GraphBuilder builder(GetGraphList(), system, placement);
    // No state diagram rule is added here; graphs still go when their object is gone, has left the
    // system or is shown twice.
    builder.KeepOnly([](CBaseGraph&, CMMObject&) { return true; });

    for (CMMState* state : model.GetStates())
    {
        if (auto* box = static_cast<CStateGraph*>(builder.Find(state)))
            box->ApplyKindShape();
        else if (state->IsInSystem(&system))
            builder.AddBox(std::make_unique<CStateGraph>(GetGraphList(), *state));
    }

    // Only the first listed state counts as an end. An empty list gives null, and the event then
    // gets no arrow.
    const auto boxOf = [&](const std::vector<ObjectId>& states) {
        return states.empty() ? nullptr : builder.Find(model.FindState(states.front()));
    };
    for (CMMEvent* event : model.GetEvents())
    {
        if (!event->IsInSystem(&system))
            continue;
        // The target is the link's first end and the source its second, the reverse of the order
        // in CreateLink. Swapping them would make EnsureLink rebuild existing arrows.
        auto* arrow = builder.EnsureLink<CEventGraph>(*event, boxOf(event->GetTargetStateIds()),
                                                      boxOf(event->GetSourceStateIds()));
        if (!arrow)
            continue;
        // The builder's map leaves labels out, so the label is sought on the arrow itself.
        CModelTextGraph* label = FindLabel(*arrow, GraphType::NameLabel);
        if (!label)
            label = &builder.Add(std::make_unique<CNameLabelGraph>(*arrow, *event), [](CNameLabelGraph&) {});
        label->UpdateText();
    }
}

} // namespace pwk
