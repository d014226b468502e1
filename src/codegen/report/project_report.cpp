#include "codegen/output_phase.h"
#include "codegen/report/model_sections.h"
#include "codegen/report/report_writer.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "model/use_case_model.h"

#include <memory>

namespace pwk {
namespace {

using enum CRtfWriter::StyleKind;

/// The project and its three models.
constexpr std::size_t kPasses = 4;
/// Two lists and two chapters of descriptions.
constexpr std::size_t kStepsOfModel = 4;

void WriteProperties(CRtfReportWriter& writer, const CMMOMT& project)
{
    writer.WriteParagraph(Heading1, VisibleIndexEntry(project.GetName()) + " project");
    writer.WriteParagraph(Heading2, "Project properties");
    writer.WriteDescription(project.GetName(), project.GetDescription());
    writer.WritePropertyTableHeader();
    writer.WriteProperty("File generation", project.GetFileGenerationText());
    writer.WriteProperty("Generate code", project.GetCodeGenerationText());
    writer.WriteProperty("Force generate inline code", writer.BoolText(project.GetGenInlineGlobal()),
                         CRtfWriter::Row::Last);
    writer.EndTable();
}

void WriteSystemNames(CRtfReportWriter& writer, const CMMOMTModel& model, const std::string& kind)
{
    if (model.GetSystemList().empty())
        return;

    const std::string& projectName = model.GetProject()->GetName();
    writer.WriteParagraph(Heading2, kind + " systems of " + projectName +
                                        HiddenIndexEntry({projectName, "System list", kind + " model"}));
    writer.WriteSingleColumnHeader("System name");
    for (const CMMSystem* system : model.GetSystemList())
        writer.WriteNameRow(system->GetName());
    writer.EndTable();
}

void WriteSystems(CRtfReportWriter& writer, const CMMOMT& project)
{
    writer.WriteListHeading(Heading1, "System", project.GetName());
    WriteSystemNames(writer, *project.GetStaticModel(), "Static");
    WriteSystemNames(writer, *project.GetDynamicModel(), "Dynamic");
    writer.WriteParagraph(Heading1, "Description of systems");
    WriteSystemSections(writer, *project.GetStaticModel());
    WriteSystemSections(writer, *project.GetDynamicModel());
}

/// False when the user has cancelled, which takes effect before the next model.
bool WriteReport(CRtfReportWriter& writer, const CMMOMT& project, OutputProgress& progress)
{
    const auto writeModel = [&](const auto& model) {
        if (!progress.StartPass(model.GetName(), kStepsOfModel))
            return false;
        WriteReport(writer, model, progress);
        return true;
    };

    progress.StartPass(project.GetName(), 2);
    progress.Step("Project");
    WriteProperties(writer, project);
    progress.Step("System");
    WriteSystems(writer, project);
    // The use-case model has nothing to report, but its pass is where a cancel in the one before shows.
    const bool complete = writeModel(*project.GetStaticModel()) && writeModel(*project.GetDynamicModel()) &&
                          progress.StartPass(project.GetUseCaseModel()->GetName(), 0);
    writer.BeginParagraph(Normal);
    return complete;
}

/// Nothing, after a message, when the report cannot be made over this file.
std::optional<RtfPrologue> ReadBaseFile(const CMMOMT& project, const std::string& path)
{
    std::string bytes;
    try
    {
        bytes = ReadFile(path);
    }
    catch (const FileError&)
    {
        project.ReportMessage(Msg::ReportCannotFind, &project, nullptr, path);
        return std::nullopt;
    }
    if (!IsRtf(bytes))
    {
        project.ReportMessage(Msg::ReportNotRtf, &project, nullptr, path);
        return std::nullopt;
    }
    if (auto prologue = ParseBaseFile(bytes))
        return prologue;
    project.ReportMessage(Msg::ReportCannotRead, &project, nullptr, path);
    return DefaultPrologue();
}

/// Null after a message. The last report is only replaced once the base file has been read.
std::unique_ptr<CRtfReportWriter> Open(const CMMOMT& project, const std::string& path, const std::string& basePath)
{
    if (basePath.empty() || !IsSameFile(path, basePath))
    {
        const auto prologue = basePath.empty() ? DefaultPrologue() : ReadBaseFile(project, basePath);
        if (!prologue)
            return nullptr;
        try
        {
            return std::make_unique<CRtfReportWriter>(path, *prologue);
        }
        catch (const FileError& error)
        {
            project.ReportFileException(error);
        }
    }
    project.ReportMessage(Msg::ReportCannotCreate, &project, nullptr, path);
    return nullptr;
}

} // namespace

bool CMMOMT::GenerateReport()
{
    return GenerateReportFile(GetRtfFileName(), GetRtfBaseFileName());
}

bool CMMOMT::GenerateReportFile(const std::string& reportPath, const std::string& basePath)
{
    ReportMessage(Msg::ReportStart, this, nullptr, reportPath);
    SaveIfModified(*this);

    OutputProgress progress(*this, FormatMessage(Msg::ReportTitle), kPasses);
    const auto writer = Open(*this, ResolvePath(*this, reportPath), ResolvePath(*this, basePath));
    if (!writer)
        return false;
    try
    {
        const bool complete = WriteReport(*writer, *this, progress);
        writer->Close();
        ReportMessage(complete ? Msg::ReportComplete : Msg::ReportAborted, this, nullptr);
        return true;
    }
    catch (const FileError& error)
    {
        ReportFileException(error);
        return false;
    }
}

} // namespace pwk
