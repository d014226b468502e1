/*
 * Writes the definitions that belong to a class's declaration: first the static attributes, then
 * the leading operations, then the rest grouped by access. GenerateSource refreshes the
 * self-generated operations itself, so it does not depend on the header having been written
 * before. Each operation is first built as one string, which lets an abstract one be turned into a
 * comment as a whole.
 */
#include "codegen/class_definition.h"

#include "codegen/class_text.h"
#include "codegen/cpp_text.h"
#include "codegen/output_file.h"
#include "model/project.h"
#include "model/static/class.h"

#include <fmt/core.h>

namespace pwk {
namespace {

void GenerateStaticDefinition(COutputFile& file, const CMMClassAttribut& attribute)
{
    const std::string& value = attribute.GetDefaultValue();
    file.PutText(Framed("", attribute.GetPreText(), "\n"));
    // Type "int", class Order, attribute "count" and value "0" give "int", "Order::count" and "=
    // 0;". With the value ".Empty()" the equals sign is left out and the line ends in
    // "Order::count.Empty();".
    file.PutText(Declarator(attribute.GetType(), attribute.GetClass()->GetName() + "::" + attribute.GetName()));
    file.PutText(IsMemberAccess(value) ? "" : "\t = ", value, ";");
    // An empty value leaves "= ;" on the line, which does not compile, so the user is led to this
    // note.
    file.PutText(value.empty() ? "\t\t// TO DO: you must give a default value.\n" : "\n");
    file.PutText(Framed("", attribute.GetPostText(), "\n"), "\n\n");
}

void WriteStaticAttributes(COutputFile& file, const CMMClass& cls)
{
    if (!cls.HasStaticAttributes())
        return;
    file.PutText("\n// Static attributes definition.\n");
    for (const CMMClassAttribut* attribute : cls.GetAttributeList())
    {
        if (attribute->IsStatic())
            GenerateStaticDefinition(file, *attribute);
    }
}

std::string NameAndSignature(const CMMClassOperation& operation)
{
    const std::string& signature = operation.GetSignature();
    // A friend takes no class qualifier. It keeps its default arguments, as its declaration is
    // written without them.
    if (operation.IsFriend())
        return operation.GetName() + signature;

    // The declaration has the default arguments. An abstract definition is only a comment, and may repeat them.
    return fmt::format("{}::{}{}{}", operation.GetClass()->GetName(), operation.GetName(),
                       operation.IsAbstract() ? signature : WithoutDefaultArguments(signature),
                       operation.IsConst() ? " const " : "");
}

std::string DefinitionText(const CMMClassOperation& operation)
{
    const bool isInline = operation.IsInline() || operation.GetProject()->GetGenInlineGlobal();
    const std::string& inlineCode = operation.GetInlineCode();
    // An inline operation without inline code of its own falls back to the stored body.
    const std::string& code = isInline && !inlineCode.empty() ? inlineCode : operation.GetStoredBodyCode();
    // The description lands just inside the opening brace, above the code. Both texts begin with
    // their own line feed, so none is needed after the brace.
    return fmt::format("{}{}{}\t\t{}\n{{{}{}\n}}\n{}", Framed("\t", operation.GetPreText(), "\n"),
                       isInline ? "inline " : "", operation.GetReturnType(), NameAndSignature(operation),
                       DescriptionComment(operation, "\t"), IndentedText(code, "\t"),
                       Framed("\t", operation.GetPostText(), "\n"));
}

void GenerateDefinition(COutputFile& file, CMMClassOperation& operation)
{
    // Set before the macro test, so a macro is marked too although nothing is written for it.
    operation.SetSourceMark(true);
    if (operation.IsMacro())
        return;

    // Has to come before DefinitionText, which reads the operation's code.
    if (operation.IsLinked())
        operation.GenerateProcCall();
    if (operation.IsAbstract())
    {
        // A block comment in the user's body would otherwise close this one early and leave the
        // rest as live code.
        file.PutText("/* \n--- Abstract operation ---\n", WithoutCommentEnds(DefinitionText(operation)));
        file.PutText("--- End abstract operation ", WithoutCommentEnds(operation.GetName()), " ---\n*/\n");
    }
    else
    {
        file.PutText(DefinitionText(operation));
    }
    file.PutText("\n\n");
}

} // namespace

void GenerateSource(COutputFile& file, CMMClass& cls)
{
    if (!cls.GetGenerateCode())
        return;

    cls.RegenerateSelfGenerated();
    WriteClassBanner(file, cls);
    WriteStaticAttributes(file, cls);
    file.PutText(Framed("\n", cls.GetClassPreText(), "\n\n"));

    const auto leading = LeadingOperations(cls);
    // Unlike in the header, the leading operations come before the text that introduces the
    // operations.
    for (CMMClassOperation* operation : leading)
        GenerateDefinition(file, *operation);
    file.PutText(Framed("\t", cls.GetOperationPreText(), "\n"));
    for (const auto& [access, label] : kAccessSections)
    {
        // Access labels have no meaning outside a class, so they appear as comments here.
        file.PutText("\n\t// ", label, "\n");
        for (CMMClassOperation* operation : OtherOperations(cls, access, leading))
            GenerateDefinition(file, *operation);
    }
    file.PutText("\n\n", Framed("\t", cls.GetOperationPostText(), "\n"));
    file.PutText(Framed("\n", cls.GetClassPostText(), "\n"), "\n");
}

} // namespace pwk
