#pragma once

#include "model/root.h"
#include "support/scripted_host.h"

namespace pwk {

inline constexpr int kMembersPerClass = 10;
inline constexpr int kSubclassesPerClass = 4;
inline constexpr int kClassesPerSystem = 50;

/// Adds the classes Class0, Class1... to the project and turns its autosave off. Each has 10 attributes,
/// 10 operations and an association with the class before it. They form one inheritance tree of fan-out 4, and lie
/// in systems of 50. The members have no descriptions, so a check has plenty to report.
void FillProject(CMMOMT* project, int classCount);

/// A root of its own with one filled project.
struct MadeProject
{
    explicit MadeProject(int classCount) { FillProject(project, classCount); }

    ScriptedHost host;
    CMMPWK root{host};
    CMMOMT* const project = root.NewProject();
};

} // namespace pwk
