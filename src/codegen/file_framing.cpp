#include "codegen/file_framing.h"

#include "codegen/class_text.h"
#include "codegen/cpp_text.h"
#include "codegen/output_file.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/clock.h"
#include "platform/base/path.h"
#include "platform/base/string_tool.h"

namespace pwk {
namespace {

bool UsesTemplates(const CMMOMT& project)
{
    using enum CMMOMT::CodeGenerationKind;
    return project.GetGenerateType() == VisualCpp || project.GetGenerateType() == AnsiCpp;
}

std::string GuardName(std::string_view fileName)
{
    return CStringTool::MakeIdentifier(FileNameOf(fileName));
}

void WriteFileBanner(COutputFile& file, const CMMOMT& project, std::string_view fileName)
{
    file.PutText(kRule, "\n", kRule, "//   PWK R3.6", kRule);
    file.PutText("//   Date          : ", FormatTime(Now(), "%m/%d/%Y   %H:%M"), "\n// \n", kRule);
    file.PutText("//   File              : ", fileName, kRule);
    file.PutText("//   Application       : ", project.GetName(), "\n", kRule);
    file.PutText("//   from PWK file   : ", project.GetFilePath(), kRule, "\n\n\n");
    if (!project.GetDescription().empty())
        file.PutText(kRule, CommentBlock(project.GetDescription(), ""), kRule);
}

void WriteFileTrailer(COutputFile& file, std::string_view postText)
{
    file.PutText(Framed("", postText, "\n\n"), kRule, "// That's all folks.\n\n\n");
}

void WriteTracePragma(COutputFile& file, std::string_view event, std::string_view guard)
{
    file.PutText("#ifdef _TRACE_HEADER_\n#pragma message (\"", event, " include file: ", guard, "\")\n");
    file.PutText("#endif\t\t// _TRACE_HEADER_\n\n");
}

void WriteForwardDeclaration(COutputFile& file, const CMMClass& cls)
{
    file.PutText("class ", cls.GetName(), ";");
    if (!cls.GetGenerateCode())
        file.PutText("\t\t// No code was generate for this class according to the MetaData parameters.");
    file.PutText("\n");
}

void WriteDbIncludes(COutputFile& file)
{
    file.PutText("\n\n// VELT Stoven connection\n// see SVCDBCFILE in your stdafx.h file\n#include SVCDBCFILE\n");
}

void WriteTypeDefinitions(COutputFile& file, const CMMClass& cls)
{
    const std::string& name = cls.GetName();
    if (UsesTemplates(*cls.GetProject()))
    {
        file.PutText("typedef CList< ", name, "*, ", name, "* > ", name, "List;\n");
        file.PutText("typedef CMap< void*, void*, ", name, "*, ", name, "* > ", name, "Dict;\n\n");
    }
    else
    {
        file.PutText("typedef CObList      ", name, "List;\ntypedef CMapPtrToPtr ", name, "Dict;\n\n");
    }
}

} // namespace

void WriteHeaderPrologue(COutputFile& file, const CMMOMT& project, std::string_view fileName)
{
    const std::string guard = GuardName(fileName);
    WriteFileBanner(file, project, fileName);
    file.PutText("#ifndef _", guard, "_\n#define _", guard, "_\n\n");
    WriteTracePragma(file, "Loading", guard);
    if (UsesSerialMacros(project))
    {
        file.PutText(kRule, "// Schema number for \"Serialize\" functions.\n\n");
        file.PutText("#define ", project.GetName(), "_SERIAL_SCHEMA\t")
            .PutUnsigned(project.GetExtraWord())
            .PutText("\n");
    }
    file.PutText(Framed("", project.GetHeaderPreText(), "\n\n"));
}

void WriteHeaderEpilogue(COutputFile& file, const CMMOMT& project, std::string_view fileName)
{
    const std::string guard = GuardName(fileName);
    WriteTracePragma(file, "End of loading", guard);
    file.PutText("\n#endif \t // _", guard, "_\n\n");
    WriteFileTrailer(file, project.GetHeaderPostText());
}

void WriteForwardReferences(COutputFile& file, const CMMOMT& project)
{
    const auto& classes = project.GetStaticModel()->GetClassList();
    file.PutText("\n", kRule, "// Forward references\n\n");
    for (const CMMClass* cls : classes)
        WriteForwardDeclaration(file, *cls);
    if (UsesTemplates(project))
        file.PutText("// include the template definition file\n\n#include \"afxtempl.h\"\n\n");
    if (project.HasRepositoryLinks())
        WriteDbIncludes(file);

    file.PutText("\n", kRule, "// Type definition\n\n");
    for (const CMMClass* cls : classes)
        WriteTypeDefinitions(file, *cls);
}

void WriteSourcePrologue(COutputFile& file, const CMMOMT& project, std::string_view fileName)
{
    WriteFileBanner(file, project, fileName);
    if (UsesSerialMacros(project))
        file.PutText(kRule, "//MFC main header file\n#include \"stdafx.h\"\n");
    file.PutText(Framed(kRule, project.GetSourcePreText(), "\n\n"));
    file.PutText("\n\n", kRule, "// Header files.\n\n");
    file.PutText("#include \"", project.GetHeaderFileName(), ".", project.GetHeaderFileExt(), "\"\n");
}

void WriteSourceEpilogue(COutputFile& file, const CMMOMT& project)
{
    WriteFileTrailer(file, project.GetSourcePostText());
}

void WriteImplementSerial(COutputFile& file, const CMMOMT& project, const std::vector<CMMClass*>& classes)
{
    file.PutText(kRule, "\n");
    for (const CMMClass* cls : classes)
    {
        if (!cls->GetGenerateCode())
            continue;
        // The macro makes an object of the class.
        const bool isAbstract = !cls->CollectAbstractOperations().empty();
        file.PutText(isAbstract ? "// " : "", "IMPLEMENT_SERIAL(", cls->GetName(), ", ", BaseClassName(*cls), ", ");
        file.PutText(project.GetName(), "_SERIAL_SCHEMA)", isAbstract ? "\t\t// Abstract class\n" : "\n");
    }
    file.PutText(kRule, "#define new DEBUG_NEW\n\n");
}

} // namespace pwk
