/*
 * Times code generation, into one file or separate ones, and the report, on projects made with
 * 1000 and 10000 classes. Each benchmark makes its project once, before the loop, and sets the
 * host to answer prompts without a user. After the loop the project's last message must be the one
 * for completion, or the benchmark is marked as failed.
 */
#include "project_maker.h"

#include "harness/sandbox.h"
#include "model/project.h"
#include "platform/base/file.h"
#include "platform/base/path.h"

#include <benchmark/benchmark.h>

namespace pwk {
namespace {

/// Leaves out the check, and the save too: the user cancels its prompt, and takes every other proposed name.
void PrepareForOutput(MadeProject& made)
{
    made.project->SetCheckBeforeGenerate(false);
    made.host.canShowProgress = false;
    made.host.onFilePrompt = [](const FilePrompt& prompt) -> std::optional<std::string> {
        if (prompt.defaultExtension == "omf")
            return std::nullopt;
        return SandboxPath(StemOf(prompt.initialName) + '.' + prompt.defaultExtension);
    };
}

void RequireLastMessage(benchmark::State& state, const MadeProject& made, Msg expected)
{
    // Looks at the newest message alone, so it vouches for the last run of the loop and not for
    // earlier ones; `back` needs a list that is not empty.
    if (made.project->GetMessageList().back().GetNumber() != expected)
        state.SkipWithError("The output is not complete.");
}

void GenerateCode(benchmark::State& state, CMMOMT::FileGenerationMode mode)
{
    MadeProject made(static_cast<int>(state.range(0)));
    PrepareForOutput(made);
    made.project->SetGenerateFile(mode);
    // The first run asks for the file names.
    made.project->GenerateCode();

    for (auto _ : state)
        made.project->GenerateCode();
    RequireLastMessage(state, made, Msg::GenerationComplete);
}

void GenerateReport(benchmark::State& state)
{
    MadeProject made(static_cast<int>(state.range(0)));
    PrepareForOutput(made);
    const std::string path = SandboxPath("report.rtf");

    for (auto _ : state)
        made.project->GenerateReportFile(path, {});
    RequireLastMessage(state, made, Msg::ReportComplete);
    // Must come before the removal below; it is the size of the file as the last run left it.
    state.counters["bytes"] = static_cast<double>(ReadFile(path).size());
    RemoveFile(path);
}

void BothSizes(benchmark::internal::Benchmark* measured)
{
    // Wall time, not CPU time, decides how many iterations run.
    measured->Arg(1000)->Arg(10000)->UseRealTime()->Unit(benchmark::kMillisecond);
}

BENCHMARK_CAPTURE(GenerateCode, OneFile, CMMOMT::FileGenerationMode::OneFile)->Apply(BothSizes);
BENCHMARK_CAPTURE(GenerateCode, SeparateFiles, CMMOMT::FileGenerationMode::SeparateFiles)->Apply(BothSizes);
BENCHMARK(GenerateReport)->Apply(BothSizes);

} // namespace
} // namespace pwk
