/*
 * Generates a report on top of arbitrary base text, discards the report and compares the base file
 * with the input.
 */
#include "fuzzer.h"

#include "model/project.h"
#include "model/root.h"
#include "platform/base/file.h"
#include "support/scripted_host.h"

void pwk::Fuzz(std::string_view input)
{
    ScriptedHost host;
    CMMPWK root(host);
    WriteFile("base.rtf", input);
    root.NewProject()->GenerateReportFile("/dev/null", SandboxPath("base.rtf"));
    Expect(ReadFile("base.rtf") == input, "the base file is left alone");
}
