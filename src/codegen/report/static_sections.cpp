/*
 * Writes the report sections of a static model: dated lists of its classes and associations, a
 * chapter describing each of them, and a section for each system. WriteReport passes each object
 * to the WriteSection overload for its type; the one for a class goes on to its attributes,
 * operations and constraints, and the one for an association to its roles and their constraints.
 * WriteSystemSections is a separate entry point that prints what each system shows. Everything
 * goes to the one writer in document order, so each helper ends its table before the next begins.
 */
#include "codegen/output_phase.h"
#include "codegen/report/model_sections.h"
#include "codegen/report/report_writer.h"
#include "model/link/sql_reference.h"
#include "model/project.h"
#include "model/static/static_model.h"

namespace pwk {
namespace {

using enum CRtfWriter::StyleKind;
using Row = CRtfWriter::Row;

const char* AccessText(Access access)
{
    // Any value besides Public and Protected reads as "private".
    return access == Access::Public ? "public" : access == Access::Protected ? "protected" : "private";
}

void WriteLinkName(CRtfReportWriter& writer, std::string_view kind, std::string_view name, Row row = Row::Inner)
{
    // The kind is indexed along with the name: "Table" gives the label "Table name" and an index
    // entry "Table".
    writer.WriteProperty(VisibleIndexEntry(kind) + " name", VisibleIndexEntry(name), row);
}

void WriteSection(CRtfReportWriter& writer, const CMMConstraint& constraint, std::string_view objectName)
{
    writer.WritePropertyTableHeader();
    // An empty object name drops the row. Constraints of a class pass "" here, while those of a
    // role pass the role's name.
    if (!objectName.empty())
        writer.WriteProperty("Object name", VisibleIndexEntry(objectName));
    writer.WriteProperty("Constraint", constraint.GetName());
    writer.WriteProperty("Description", constraint.GetDescription(), Row::Last);
    writer.EndTable();
}

void WriteSection(CRtfReportWriter& writer, const CMMClassAttribut& attribute)
{
    const std::string& name = attribute.GetName();
    // Indexed twice: at the top level by its name, and as the third level below its class and
    // "Attribute list".
    writer.WriteParagraph(Heading4, VisibleIndexEntry(name) +
                                        HiddenIndexEntry({attribute.GetClass()->GetName(), "Attribute list", name}));
    writer.WriteDescription(name, attribute.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Type", VisibleIndexEntry(attribute.GetType()));
    writer.WriteProperty("Default value", attribute.GetDefaultValue());
    writer.WriteProperty("Access", AccessText(attribute.GetAccess()));
    // Row::Last sets a thick line under the attribute's own properties. The rows of a linked
    // attribute follow in the same table and end with a thick line of their own.
    writer.WriteProperty("Static", writer.BoolText(attribute.IsStatic()), Row::Last);
    if (attribute.IsLinked())
    {
        WriteLinkName(writer, "Database", attribute.GetDatabaseName());
        WriteLinkName(writer, "Table", attribute.GetTableName());
        WriteLinkName(writer, "Column", attribute.GetColumnName(), Row::Last);
    }
    writer.EndTable();
}

std::string PropertyWords(const CMMClassOperation& operation)
{
    std::string words;
    const auto add = [&](bool isSet, std::string_view word) {
        // The separator depends on whether a word is already there: a virtual constant operation
        // gives "virtual, constant", and one without any of these properties an empty cell.
        if (isSet)
            words.append(words.empty() ? "" : ", ").append(word);
    };
    add(operation.IsVirtual(), "virtual");
    add(operation.IsConst(), "constant");
    add(operation.IsAbstract(), "abstract");
    add(operation.IsStatic(), "static");
    add(operation.IsFriend(), "friend");
    return words;
}

void WriteSection(CRtfReportWriter& writer, const CMMClassOperation& operation)
{
    const std::string call = operation.GetName() + operation.GetSignature();
    // An operation `area` with signature `(int x)` and return type `double` gives `area(int
    // x):double`. HiddenIndexEntry separates levels with `\:`, so this plain colon stays part of
    // the entry.
    const std::string typed = call + ':' + operation.GetReturnType();
    // The heading shows the bare name, while the index has the full form, both at the top level
    // and below the class, which keeps overloads apart.
    writer.WriteParagraph(Heading4, operation.GetName() + HiddenIndexEntry({typed}) +
                                        HiddenIndexEntry({operation.GetClass()->GetName(), "Operation list", typed}));
    writer.WriteDescription(call, operation.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Return type", VisibleIndexEntry(operation.GetReturnType()));
    writer.WriteProperty("Argument list", operation.GetSignature());
    writer.WriteProperty("Access", AccessText(operation.GetAccess()));
    writer.WriteProperty("Properties", PropertyWords(operation), Row::Last);
    if (operation.IsLinked())
    {
        WriteLinkName(writer, "Database", operation.GetDatabaseName());
        WriteLinkName(writer, "Stored procedure", operation.GetProcedureName());
        // GetProcedureLink is used only within the IsLinked branch.
        writer.WriteProperty("Parameter list", operation.GetProcedureLink()->GetParameterNames(), Row::Last);
    }
    writer.EndTable();
}

void WriteClassProperties(CRtfReportWriter& writer, const CMMClass& cls)
{
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Name", VisibleIndexEntry(cls.GetName()));
    writer.WriteProperty("Linked class", writer.BoolText(cls.HasRepositoryLinks()));
    const auto ancestors = cls.CollectDirectAncestors();
    // With several direct ancestors, each gets a row under the same label.
    for (const CMMClass* ancestor : ancestors)
        writer.WriteProperty("Ancestor class", VisibleIndexEntry(ancestor->GetName()));
    // A class without ancestors shows the project's default root class if code is generated for
    // it. An external class shows "<<unknown>>", which is neither a class name nor indexed.
    if (ancestors.empty())
    {
        const std::string& root = cls.GetProject()->GetDefRootClass();
        writer.WriteProperty("Ancestor class", cls.GetGenerateCode() ? VisibleIndexEntry(root) : "<<unknown>>");
    }
    writer.WriteProperty("External", writer.BoolText(!cls.GetGenerateCode()), Row::Last);
    writer.EndTable();
}

void WriteSection(CRtfReportWriter& writer, const CMMClass& cls)
{
    // The extra arguments are handed on to WriteSection, whose overload follows from the member
    // type. An empty list writes no heading.
    const auto writeMembers = [&](const char* kind, const auto& members, const auto&... more) {
        if (!members.empty())
            writer.WriteListHeading(Heading3, kind, cls.GetName());
        for (const auto* member : members)
            WriteSection(writer, *member, more...);
    };

    writer.WriteSectionStart(cls.GetName(), cls.GetDescription());
    WriteClassProperties(writer, cls);
    writeMembers("Attribute", cls.GetAttributeList());
    writeMembers("Operation", cls.GetOperationList());
    writeMembers("Constraint", cls.GetConstraintList(), "");
    writer.WriteSystemList(cls);
}

const char* MultiplicityText(const CMMClassRole& role)
{
    // The order of the checks decides: a role with qualifiers reads "Qualified" even if its
    // multiplicity is Many, and a role of an association class reads "As class" whatever else it
    // has.
    if (role.IsAssociationClassRole())
        return "As class";
    if (!role.GetQualifierList().empty())
        return "Qualified";
    switch (role.GetMultiplicity())
    {
    case Multiplicity::Specified: return "Specified";
    case Multiplicity::One: return "One";
    case Multiplicity::Many: return "Many";
    case Multiplicity::ZeroOrOne: return "Zero or One";
    case Multiplicity::OneOrMore: return "One or more";
    // An unset multiplicity leaves the cell empty. The switch has no default, so a compiler can
    // warn about an enumerator that is not handled.
    case Multiplicity::Unset: break;
    }
    return "";
}

void WriteRoles(CRtfReportWriter& writer, const CMMClassAssociation& association)
{
    writer.BeginTable({3000, 6000, 8000});
    writer.WriteTableRow(TableHeader, Row::Last, {"Class", "Role", "Multiplicity"});
    for (const CMMClassRole* role : association.GetRoleList())
    {
        // The class is tested before its name is read. The first role without one ends the list,
        // so roles after it get no row.
        if (!role->GetClass())
            break;
        writer.WriteTableRow(TableBody, Row::Inner,
                             {VisibleIndexEntry(role->GetClass()->GetName()), VisibleIndexEntry(role->GetName()),
                              MultiplicityText(*role)});
    }
    writer.EndTable();
}

void WriteRoleConstraints(CRtfReportWriter& writer, const CMMClassAssociation& association)
{
    bool isFirst = true;
    for (const CMMClassRole* role : association.GetRoleList())
    {
        for (const CMMConstraint* constraint : role->GetConstraintList())
        {
            // The exchange yields true just once, so the heading comes before the first constraint
            // of the whole association, not of each role, and is left out when there are none.
            if (std::exchange(isFirst, false))
                writer.WriteParagraph(Heading3, "List of the Constraints");
            WriteSection(writer, *constraint, role->GetName());
        }
    }
}

void WriteSection(CRtfReportWriter& writer, const CMMClassAssociation& association)
{
    writer.WriteSectionStart(association.GetName(), association.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("Type", VisibleIndexEntry(association.GetKindText()), Row::Last);
    writer.EndTable();
    // Goes into the Normal paragraph that EndTable has just opened.
    writer.WriteText(" ");
    // An inheritance shows just its type and its systems, without roles or role constraints.
    if (!association.IsInheritance())
    {
        WriteRoles(writer, association);
        WriteRoleConstraints(writer, association);
    }
    writer.WriteSystemList(association);
}

} // namespace

void WriteSystemSections(CRtfReportWriter& writer, const CMMOMTStatic& model)
{
    // Both groupings are built once before the loop, so each system needs only a lookup. They copy
    // the pointers they need, which lets the temporary lists go.
    const SystemContents classes("Class", "Class list", AsReportObjects(model.GetClassList()));
    const SystemContents associations("Association", "Association list", AsReportObjects(model.GetAssociationList()));
    for (const CMMSystem* system : model.GetSystemList())
        WriteSystemSection(writer, *system, classes, associations);
}

void WriteReport(CRtfReportWriter& writer, const CMMOMTStatic& model, OutputProgress& progress)
{
    const std::string& projectName = model.GetProject()->GetName();
    // A generic lambda, so that one callable serves both chapters and the overload is chosen by
    // the object's type.
    const auto describe = [&](const auto& object) { WriteSection(writer, object); };

    // Each step is announced before its part is written, even when the list is empty and the part
    // writes nothing. "Class" and "Association" each come twice, for the dated list and for the
    // chapter.
    progress.Step("Class");
    writer.WriteDatedList("Class", projectName, AsReportObjects(model.GetClassList()));
    progress.Step("Association");
    writer.WriteDatedList("Association", projectName, AsReportObjects(model.GetAssociationList()));
    progress.Step("Class");
    writer.WriteChapter("Description of the Classes", model.GetClassList(), describe);
    progress.Step("Association");
    writer.WriteChapter("Description of the Associations", model.GetAssociationList(), describe);
}

} // namespace pwk
