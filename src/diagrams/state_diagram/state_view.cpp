/*
 * Connects the commands of the state diagram to its tools and to the binding of events. The three
 * state tools share one drawing mode and differ in the kind they store in the document, which
 * CDynDoc keeps for the box drawn next.
 */
#include "diagrams/state_diagram/state_view.h"

#include "diagrams/state_diagram/state_doc.h"
#include "diagrams/state_diagram/state_graph.h"
#include "model/static/class.h"

namespace pwk {

CDynView::CDynView(CDynDoc& document) : CPwkBaseView(document)
{
    using Kind = CMMState::Kind;
    for (const auto& [id, kind] : {std::pair{Command::InitialStateTool, Kind::Initial},
                                   {Command::StateTool, Kind::Simple},
                                   {Command::FinalStateTool, Kind::Final}})
    {
        // The GraphTool is the same for all three, so the stored kind is what tells which command
        // is active.
        BindTool(
            id, {GraphTool::Mode::Box, GraphType::State}, [&document, kind = kind] { document.SetStateKind(kind); },
            [&document, kind = kind] { return document.GetStateKind() == kind; });
    }
    BindTool(Command::EventTool, {GraphTool::Mode::Link, GraphType::Event});
    Bind(Command::AutoBind, [this] { OnAutoBind(); }).EnabledWhen([this] { return CanAutoBind(); });
}

// Without a single selected arrow the command stays enabled, and OnAutoBind passes over arrows
// that lack an event. A single arrow must have an event without an operation, in a system with a
// linked class.
bool CDynView::CanAutoBind() const
{
    const auto* arrow = GetGraphList().GetOnlySelected<CEventGraph>();
    if (!arrow)
        return true;
    const CMMEvent* event = arrow->GetObject();
    return event && GetSystem() && GetSystem()->GetLinkedClass() && !event->PeekLinkedOperation();
}

void CDynView::OnAutoBind()
{
    const CMMClass* linkedClass = GetSystem() ? GetSystem()->GetLinkedClass() : nullptr;
    for (const CEventGraph* arrow : GetGraphList().GetSelected<CEventGraph>())
    {
        if (CMMEvent* event = arrow->GetObject(); event && linkedClass)
            event->BindOperationByName(linkedClass->GetId());
    }
}

} // namespace pwk
