/*
 * Composes the report's recurring blocks, such as indexed headings, property tables and name
 * lists, from the paragraph and table calls of CRtfWriter. The two header helpers open a table and
 * write its first row; the caller then adds the rows and calls EndTable, while WriteDatedList and
 * WriteSystemList close their own tables. SystemContents turns the object-to-systems relation
 * round once, so that WriteSystemSection can print the nodes and links of one system after another
 * without searching the model again.
 */
#include "codegen/report/report_writer.h"

#include "model/object.h"
#include "model/system.h"
#include "platform/base/clock.h"

namespace pwk {

using enum CRtfWriter::StyleKind;

void CRtfReportWriter::WriteDescription(std::string_view label, std::string_view description)
{
    WriteParagraph(Description, HiddenIndexEntry({label, "Description"}) +
                                    (description.empty() ? "<<No description>>" : description));
}

void CRtfReportWriter::WriteSectionStart(std::string_view name, std::string_view description)
{
    WriteParagraph(Heading2, VisibleIndexEntry(name));
    WriteDescription(name, description);
}

void CRtfReportWriter::WriteListHeading(StyleKind style, const std::string& kind, const std::string& owner)
{
    // "Class" becomes "Classes" and "Attribute" becomes "Attributes"; the index entry keeps the
    // singular, as in "Class list".
    const std::string plural = kind + (kind.ends_with('s') ? "es" : "s");
    WriteParagraph(style, plural + " of " + owner + HiddenIndexEntry({owner, kind + " list"}));
}

void CRtfReportWriter::WritePropertyTableHeader()
{
    BeginTable({3000, 8000});
    WriteTableRow(TableHeader, Row::Last, {"Property", "Value"});
}

void CRtfReportWriter::WriteProperty(const RtfText& label, const RtfText& value, Row row)
{
    WriteTableRow(TableBody, row, {label, value});
}

void CRtfReportWriter::WriteSingleColumnHeader(std::string_view title)
{
    BeginTable({8000});
    WriteTableRow(TableHeader, Row::Last, {title});
}

void CRtfReportWriter::WriteNameRow(std::string_view name)
{
    WriteTableRow(TableBody, Row::Last, {VisibleIndexEntry(name)});
}

void CRtfReportWriter::WriteDatedList(const std::string& kind, const std::string& projectName,
                                      const ReportObjects& objects)
{
    if (objects.empty())
        return;

    const auto format = [](Time time) { return FormatTime(time, "%b %d, %Y, %H:%M:%S"); };
    WriteListHeading(Heading1, kind, projectName);
    // These are right edges, not widths: the columns are 3000, 2500 and 2500 twips wide.
    BeginTable({3000, 5500, 8000});
    WriteTableRow(TableHeader, Row::Last, {kind + " Name", "Created date", "Modified date"});
    for (const CMMObject* object : objects)
    {
        // Row::Last draws a thick line under each entry; it does not close the table.
        WriteTableRow(TableBody, Row::Last,
                      {VisibleIndexEntry(object->GetName()), format(object->GetCreatedTime()),
                       format(object->GetModifiedTime())});
    }
    EndTable();
}

void CRtfReportWriter::WriteSystemList(const CMMObject& object)
{
    if (const auto systems = object.GetSystems(); !systems.empty())
    {
        WriteListHeading(Heading3, "System", object.GetName());
        WriteSingleColumnHeader("System Name");
        for (const CMMSystem* system : systems)
            WriteNameRow(system->GetName());
    }
    // Runs without systems too, so what follows starts from a Normal paragraph either way.
    EndTable();
}

SystemContents::SystemContents(std::string kind, std::string heading, const ReportObjects& objects)
    : m_kind(std::move(kind)), m_heading(std::move(heading)), m_modelHasObjects(!objects.empty())
{
    for (const CMMObject* object : objects)
    {
        // An object shown in two systems is filed under both, and each list keeps the order of the
        // objects passed in. Only pointers are stored, so the model must outlive this object.
        for (const CMMSystem* system : object->GetSystems())
            m_objects[system].push_back(object);
    }
}

void SystemContents::Write(CRtfReportWriter& writer, const CMMSystem& system) const
{
    if (!m_modelHasObjects)
        return;

    writer.WriteParagraph(Heading3, m_heading + HiddenIndexEntry({system.GetName(), m_kind + " list"}));
    writer.WriteSingleColumnHeader(m_kind + " name");
    // A system without an entry skips the rows and ends with just the header row.
    if (const auto shown = m_objects.find(&system); shown != m_objects.end())
    {
        for (const CMMObject* object : shown->second)
            writer.WriteNameRow(object->GetName());
    }
    writer.EndTable();
}

void WriteSystemSection(CRtfReportWriter& writer, const CMMSystem& system, const SystemContents& nodes,
                        const SystemContents& links)
{
    writer.WriteSectionStart(system.GetName(), system.GetDescription());
    nodes.Write(writer, system);
    links.Write(writer, system);
}

} // namespace pwk
