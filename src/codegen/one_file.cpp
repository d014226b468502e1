#include "codegen/class_declaration.h"
#include "codegen/class_definition.h"
#include "codegen/class_text.h"
#include "codegen/file_choice.h"
#include "codegen/file_framing.h"
#include "codegen/generator.h"
#include "codegen/output_phase.h"
#include "model/project.h"
#include "model/static/static_model.h"

namespace pwk {
namespace {

/// False when the user cancels.
bool WriteClasses(COutputFile& file, const CMMOMT& project, OutputProgress& progress,
                  void (*write)(COutputFile&, CMMClass&))
{
    const auto& classes = project.GetStaticModel()->GetClassList();
    if (!progress.StartPass(file.Path(), classes.size()))
        return false;
    for (CMMClass* cls : classes)
    {
        const bool goOn = progress.Step(cls->GetName());
        write(file, *cls);
        if (!goOn)
            return false;
    }
    return true;
}

bool GenerateOneFileHeader(COutputFile& file, const CMMOMT& project, OutputProgress& progress)
{
    const std::string name = project.GetHeaderFileName() + '.' + project.GetHeaderFileExt();
    WriteHeaderPrologue(file, project, name);
    WriteForwardReferences(file, project);
    const bool complete = WriteClasses(file, project, progress, GenerateHeader);
    WriteHeaderEpilogue(file, project, name);
    file.Close();
    return complete;
}

bool GenerateOneFileSource(COutputFile& file, const CMMOMT& project, OutputProgress& progress)
{
    WriteSourcePrologue(file, project, project.GetSourceFileName() + '.' + project.GetSourceFileExt());
    file.PutText("\n");
    if (UsesSerialMacros(project))
        WriteImplementSerial(file, project, project.GetStaticModel()->GetClassList().ToVector());
    else
        file.PutText(kRule);
    const bool complete = WriteClasses(file, project, progress, GenerateSource);
    WriteSourceEpilogue(file, project);
    file.Close();
    return complete;
}

} // namespace

GenerationOutcome GenerateOneFile(CMMOMT& project)
{
    const auto header = OpenGenerationFile(project, FileKind::Header);
    const auto source = header ? OpenGenerationFile(project, FileKind::Source) : nullptr;
    if (!source)
        return GenerationOutcome::Aborted;

    const std::string kind = project.GetCodeGenerationText();
    project.ReportMessage(Msg::GenerationStartWithFiles, project.GetStaticModel(), nullptr, kind, header->Path(),
                          source->Path());
    StoreGenerationFile(project, FileKind::Header, *header);
    StoreGenerationFile(project, FileKind::Source, *source);
    project.GetHeaderFileList().clear();
    project.GetSourceFileList() = {header->Path(), source->Path()};
    SaveIfModified(project);

    OutputProgress progress(project, kind + ' ' + FormatMessage(Msg::OneFileTitle), 2);
    const bool complete =
        GenerateOneFileHeader(*header, project, progress) && GenerateOneFileSource(*source, project, progress);
    return complete ? GenerationOutcome::Complete : GenerationOutcome::Aborted;
}

} // namespace pwk
