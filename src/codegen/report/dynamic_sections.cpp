#include "codegen/output_phase.h"
#include "codegen/report/model_sections.h"
#include "codegen/report/report_writer.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"

namespace pwk {
namespace {

using enum CRtfWriter::StyleKind;
using Row = CRtfWriter::Row;

const char* KindText(CMMState::Kind kind)
{
    switch (kind)
    {
    case CMMState::Kind::Initial: return "Initial";
    case CMMState::Kind::Simple: return "Simple";
    case CMMState::Kind::Super: return "Super";
    case CMMState::Kind::Final: return "Final";
    case CMMState::Kind::None: break;
    }
    return "";
}

const char* KindText(CMMEvent::Kind kind)
{
    switch (kind)
    {
    case CMMEvent::Kind::Single: return "Single";
    case CMMEvent::Kind::Multiple: return "Multiple";
    case CMMEvent::Kind::MultipleSplit: return "Mulpiple split";
    case CMMEvent::Kind::MultipleSync: return "Multiple sync";
    case CMMEvent::Kind::None: break;
    }
    return "";
}

void WriteSection(CRtfReportWriter& writer, const CMMState& state)
{
    const bool hasActions = state.GetKind() == CMMState::Kind::Simple;
    writer.WriteSectionStart(state.GetName(), state.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Name", VisibleIndexEntry(state.GetName()));
    writer.WriteProperty("Type", VisibleIndexEntry(KindText(state.GetKind())), hasActions ? Row::Inner : Row::Last);
    if (hasActions)
    {
        writer.WriteProperty("Entry", state.GetEntry());
        writer.WriteProperty("Do", state.GetDo());
        writer.WriteProperty("Exit", state.GetExit(), Row::Last);
    }
    writer.EndTable();
    writer.WriteSystemList(state);
}

/// `end` is where the states stand as the event sees it, and `direction` where the event goes as they see it.
void WriteStateList(CRtfReportWriter& writer, const CMMEvent& event, const std::vector<CMMState*>& states,
                    const std::string& end, const std::string& direction)
{
    const std::string& eventName = event.GetName();
    const std::string title = end + " state list";
    writer.WriteParagraph(Heading3, title + " of " + eventName + HiddenIndexEntry({eventName, title}));
    writer.WriteSingleColumnHeader(title);
    for (const CMMState* state : states)
    {
        const std::string& name = state->GetName();
        writer.WriteTableRow(
            TableBody, Row::Inner,
            {IndexField({name, "Event", direction + eventName}) + IndexField({eventName, "State", end + name}) + name});
        writer.WriteTableRow(TableBody, Row::Inner, {VisibleIndexEntry(name)});
    }
    writer.EndTable();
}

void WriteSection(CRtfReportWriter& writer, const CMMEvent& event)
{
    writer.WriteSectionStart(event.GetName(), event.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Type", VisibleIndexEntry(KindText(event.GetKind())));
    writer.WriteProperty("Attribut", event.GetAttribut());
    writer.WriteProperty("Action", event.GetAction());
    writer.WriteProperty("Guard", event.GetGuard(), Row::Last);
    writer.EndTable();
    WriteStateList(writer, event, event.GetSourceStates(), "From", "Out");
    WriteStateList(writer, event, event.GetTargetStates(), "To", "In");
    writer.WriteSystemList(event);
}

} // namespace

void WriteSystemSections(CRtfReportWriter& writer, const CMMOMTDynamic& model)
{
    const SystemContents states("State", "Statet list", AsReportObjects(model.GetStates()));
    const SystemContents events("Event", "Event list", AsReportObjects(model.GetEvents()));
    for (const CMMSystem* system : model.GetSystemList())
        WriteSystemSection(writer, *system, states, events);
}

void WriteReport(CRtfReportWriter& writer, const CMMOMTDynamic& model, OutputProgress& progress)
{
    const auto states = model.GetStates();
    const auto events = model.GetEvents();
    const auto describe = [&](const auto& object) { WriteSection(writer, object); };

    progress.Step("State");
    writer.WriteDatedList("State", model.GetProject()->GetName(), AsReportObjects(states));
    progress.Step("Event");
    writer.WriteDatedList("Event", model.GetProject()->GetName(), AsReportObjects(events));
    progress.Step("State");
    writer.WriteChapter("Description of the States", states, describe);
    progress.Step("Event");
    writer.WriteChapter("Description of the Events", events, describe);
}

} // namespace pwk
