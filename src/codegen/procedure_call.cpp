// The body of an operation that is linked to a stored procedure.

#include "codegen/body_sections.h"
#include "codegen/cpp_text.h"
#include "codegen/unique_name_map.h"
#include "model/link/sql_reference.h"
#include "model/link/sql_type.h"
#include "model/model.h"
#include "model/static/class.h"
#include "platform/base/string_tool.h"

#include <fmt/core.h>

#include <algorithm>

namespace pwk {
namespace {

/// What the parameters add to the sections, each text having a piece for every parameter that it concerns.
struct ParameterTexts
{
    std::string declarations;
    std::string initialisations;
    std::string names;
    std::string callArguments;
    std::string resultArguments;
    std::string outputAssignments;
};

std::string InLiteral(std::string_view text)
{
    std::string escaped;
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
            escaped += {'\\', c};
        else if (c == '\n' || c == '\r')
            escaped += c == '\n' ? "\\n" : "\\r";
        else
            escaped += c;
    }
    return escaped;
}

ParameterTexts DescribeParameters(const CMMClassOperation& operation)
{
    const CMMClass* cls = operation.GetClass();
    std::vector<CMMClassAttribut*> attributes = cls->GetAttributeList().ToVector();
    std::ranges::copy(cls->CollectInheritedAttributes(), std::back_inserter(attributes));

    CUniqueNameMap locals(*operation.GetOwner());
    ParameterTexts texts;
    for (const CMMSqlRefParam& parameter : operation.GetProcedureLink()->GetParameterList())
    {
        const std::string& name = parameter.GetName();
        const std::string column = name.substr(name.starts_with('@') ? 1 : 0);
        const auto match = std::ranges::find(attributes, column, &CMMClassAttribut::GetColumnName);
        const CMMClassAttribut* attribute = match != attributes.end() ? *match : nullptr;
        const std::string local =
            locals.Register(CStringTool::MakeIdentifier("l_" + (attribute ? attribute->GetName() : column)));
        const SqlType type = MapSqlType(parameter.GetTypeName());
        const bool isOutput = parameter.GetOutputFlag() == 1;

        texts.declarations += fmt::format("\n{} {};", type.library, local);
        texts.names += ",\"\n\t\t\t\"" + InLiteral(name);
        texts.callArguments += fmt::format(", \n\t&{},{}{}", local, isOutput ? "- " : "", type.token);
        if (isOutput)
            texts.resultArguments += fmt::format(", \n\t&{},{}", local, type.token);
        if (!attribute)
            continue;

        const auto origin = [&](std::string_view indent) -> std::string {
            if (attribute->GetClass() == cls)
                return {};
            return fmt::format("\n{}// Attribute defined in class {}", indent, attribute->GetClass()->GetName());
        };
        texts.initialisations += fmt::format("{}\nGet{} ({});", origin(""), attribute->GetName(), local);
        if (isOutput)
            texts.outputAssignments += fmt::format("{}\n\tSet{}({});", origin("\t\t"), attribute->GetName(), local);
    }
    return texts;
}

std::string VariablesSection(const ParameterTexts& texts)
{
    return fmt::format("\n// Declare local parameters\nlong lResult = 0;{}\n\n// Init parameter variables{}\n",
                       texts.declarations, texts.initialisations);
}

std::string CallSection(const CMMSqlRefSP& link, const ParameterTexts& texts)
{
    std::string comments;
    link.AppendResultSetComments(comments);
    return fmt::format("// Get a valid Connection\n"
                       "CDbConnect* pDbConnect = OpenDbConnect();\n\n"
                       "// Call the stored procedure\n"
                       "DBRETCODE bRes = (pDbConnect != NULL ? SUCCEED : FAIL);\n"
                       "bRes = bRes && ( SUCCEED == pDbConnect->dbcallproc(\"{}..{}{}\"{}));\n{}\n\n",
                       InLiteral(link.GetDatabaseName()), InLiteral(link.GetName()), texts.names, texts.callArguments,
                       WithoutLineSplices(comments));
}

std::string ResultSection(const ParameterTexts& texts)
{
    return fmt::format("\t// Get output parameter values\n"
                       "bRes = bRes && (SUCCEED == pDbConnect->dbendproc(& lResult, SQLINT4{}));\n\n"
                       "if (bRes == SUCCEED && lResult == 0)\n"
                       "{{\n\t// dbendproc Ok\n\t{}\n}}\n",
                       texts.resultArguments,
                       texts.outputAssignments.empty() ? "// no output parameter to set"
                                                       : "// set output parameters \t" + texts.outputAssignments);
}

} // namespace

void CMMClassOperation::GenerateProcCall()
{
    if (!IsLinked())
        return;
    const ParameterTexts texts = DescribeParameters(*this);
    const std::pair<std::string_view, std::string> sections[] = {
        {"S101B", VariablesSection(texts)},
        {"S102B", CallSection(*m_link, texts)},
        {"S103B", ResultSection(texts)},
    };

    std::string body = m_bodyCode;
    for (const auto& [id, text] : sections)
    {
        if (m_bodyCode.empty())
            body += NewSection(id, text) + '\n';
        else
            ReplaceSection(body, id, text);
    }
    SetBodyCode(std::move(body));
}

} // namespace pwk
