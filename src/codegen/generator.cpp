#include "codegen/generator.h"

#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/file.h"

#include <optional>

namespace pwk {
namespace {

std::optional<Msg> RefusalOf(CMMOMT::CodeGenerationKind kind)
{
    using enum CMMOMT::CodeGenerationKind;
    switch (kind)
    {
    case VisualCppNoTemplate:
    case AnsiCppNoTemplate:
    case VisualCpp:
    case AnsiCpp: return std::nullopt;
    case None: return Msg::NoGenerationOption;
    case PowerBuilder: return Msg::GeneratorNotImplemented;
    }
    return Msg::UnknownGenerator;
}

void GenerateFiles(CMMOMT& project)
{
    using enum CMMOMT::FileGenerationMode;
    const auto mode = project.GetGenerateFile();
    if (mode != OneFile && mode != SeparateFiles)
        return;

    try
    {
        const auto outcome = mode == OneFile ? GenerateOneFile(project) : GenerateSeparateFiles(project);
        if (outcome == GenerationOutcome::Complete)
            project.ReportMessage(Msg::GenerationComplete, project.GetStaticModel(), nullptr);
        else if (outcome == GenerationOutcome::Aborted)
            project.ReportMessage(Msg::GenerationAborted, project.GetStaticModel(), nullptr);
    }
    catch (const FileError& error)
    {
        project.ReportFileException(error);
    }
}

} // namespace

bool CMMOMT::GenerateCode()
{
    if (GetStaticModel()->GetClassList().empty())
    {
        ReportMessage(Msg::EmptyMetaData, this, nullptr);
        return false;
    }

    bool ran = false;
    if (const StateGuard generating(this, kGeneratingCode); generating.Entered())
    {
        SetErrorFlag(false);
        const auto refusal = RefusalOf(GetGenerateType());
        if (refusal)
            ReportMessage(*refusal, this, nullptr);
        else
            RunCodeGeneration();
        ran = !refusal;
    }
    TestAndSetMarks();
    return ran;
}

void CMMOMT::RunCodeGeneration()
{
    if (GetCheckBeforeGenerate())
    {
        CheckWithOptions();
        if (HasErrors() && GetNoGenerationWhenCheckFail())
            return ReportMessage(Msg::GenerationStoppedByCheck, this, nullptr);
    }
    ++m_serialSchema;
    GenerateFiles(*this);
}

void CMMOMT::ReportFileException(const FileError& error) const
{
    const auto number = static_cast<std::uint32_t>(Msg::FileNoError) + static_cast<std::uint32_t>(error.Cause());
    ReportMessage(static_cast<Msg>(number), nullptr, nullptr, error.Path());
}

} // namespace pwk
