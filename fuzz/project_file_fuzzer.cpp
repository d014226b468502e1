/*
 * Loads arbitrary bytes as a project file and, if that works, checks, reports, saves and reloads
 * the project.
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
    CMMOMT* project = root.NewProject();
    WriteFile("in.omf", input);
    if (!project->LoadMetaData("in.omf"))
        return Expect(!host.boxes.empty(), "a failed load is told");

    project->Check(checkEverything.Without(checkRepository));
    project->GenerateReportFile("/dev/null", "");
    Expect(project->SaveMetaData("out.omf"), "what has loaded can be saved");
    // Earlier messages are dropped here, so a box found after the reload comes from the reload.
    host.boxes.clear();
    Expect(project->LoadMetaData("out.omf") && host.boxes.empty(), "what we saved is sound");
}
