#pragma once

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/root.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "support/scripted_host.h"

#include <gmock/gmock.h>

#include <iosfwd>
#include <string>
#include <vector>

namespace pwk {

std::vector<Msg> MessageNumbers(const CMMOMT* project);
std::vector<std::string> MessageTexts(const CMMOMT* project);

/// The names of the elements of any list of pointers.
template <class Elements>
std::vector<std::string> NamesOf(const Elements& elements)
{
    std::vector<std::string> names;
    for (const auto* element : elements)
        names.push_back(element->GetName());
    return names;
}

/// Shows a message number with its text when an expectation fails.
void PrintTo(Msg number, std::ostream* out);

/// A root with one unmodified project, whose message list is empty and long enough to drop nothing.
class ProjectFixture : public testing::Test
{
protected:
    ProjectFixture();

    /// Another such project, which becomes the current one.
    CMMOMT* NewProject();
    /// A new system of the model, made current so that new objects go there.
    static CMMSystem* EnterNewSystem(CMMOMTModel* model, std::string name);

    /// What the project has reported since the last Take.
    std::vector<Msg> TakeMessages();
    std::vector<std::string> TakeMessageTexts();

    ScriptedHost m_host;
    CMMPWK m_root{m_host};
    CMMWorkspace* const m_workspace = m_root.GetWorkspace();
    CMMOMT* const m_project;
    CMMOMTStatic* const m_static;
    CMMOMTDynamic* const m_dynamic;
};

} // namespace pwk
