#pragma once

#include "codegen/report/rtf_writer.h"

#include <unordered_map>
#include <vector>

namespace pwk {

class CMMObject;
class CMMSystem;

using ReportObjects = std::vector<const CMMObject*>;

template <class List>
ReportObjects AsReportObjects(const List& list)
{
    return {list.begin(), list.end()};
}

/// Adds the shapes that recur in the project report.
class CRtfReportWriter : public CRtfWriter
{
public:
    using CRtfWriter::CRtfWriter;

    /// The label names the described object in the index.
    void WriteDescription(std::string_view label, std::string_view description);
    /// The heading and the description that the section of a system or an object starts with.
    void WriteSectionStart(std::string_view name, std::string_view description);
    /// "Attributes of Shape", listed in the index under the owner as "Attribute list".
    void WriteListHeading(StyleKind style, const std::string& kind, const std::string& owner);

    void WritePropertyTableHeader();
    void WriteProperty(const RtfText& label, const RtfText& value, Row row = Row::Inner);

    void WriteSingleColumnHeader(std::string_view title);
    void WriteNameRow(std::string_view name);

    /// A chapter that lists the names and dates of all objects of one kind. Nothing when there are none.
    void WriteDatedList(const std::string& kind, const std::string& projectName, const ReportObjects& objects);
    /// A chapter in which `describe` writes the section of each object. Nothing when there are none.
    template <class List, class Describe>
    void WriteChapter(std::string_view title, const List& objects, Describe describe)
    {
        if (objects.empty())
            return;
        WriteParagraph(StyleKind::Heading1, title);
        for (const auto* object : objects)
            describe(*object);
        EndTable();
    }
    /// The systems that show the object.
    void WriteSystemList(const CMMObject& object);

    static const char* BoolText(bool value) { return value ? "TRUE" : "FALSE"; }
};

/// The objects of one kind, for the section of each system that shows some of them.
class SystemContents
{
public:
    SystemContents(std::string kind, std::string heading, const ReportObjects& objects);

    /// Nothing when the model has no such object at all, but an empty table when just this system has none.
    void Write(CRtfReportWriter& writer, const CMMSystem& system) const;

private:
    std::string m_kind;
    std::string m_heading;
    bool m_modelHasObjects;
    std::unordered_map<const CMMSystem*, ReportObjects> m_objects;
};

/// Describes the system, and lists the nodes and the links of its diagram.
void WriteSystemSection(CRtfReportWriter& writer, const CMMSystem& system, const SystemContents& nodes,
                        const SystemContents& links);

} // namespace pwk
