/*
 * Adds to the application fixture the steps that shell tests share: making a class, saving under a
 * name and opening a file. A file helper scripts its answer in m_script and then runs the command
 * that asks for it.
 */
#pragma once

#include "model/project.h"
#include "model/root.h"
#include "model/static/class.h"
#include "model/static/static_model.h"
#include "support_ui/app_test.h"

namespace pwk {

class ShellTest : public AppTest
{
protected:
    CMMClass& AddClass(const std::string& name)
    {
        CMMClass& added = *Project().GetStaticModel()->CreateClass(name);
        Idle();
        return added;
    }

    void SaveAs(const std::string& file)
    {
        // Must come before Run, because the command asks for its file while it runs. The text
        // carries the project's name as it is before the save.
        m_script.AnswerFile(file, "SaveAs - " + Project().GetName());
        Run(Command::SaveProjectAs);
    }

    /// A project with one diagram and one class, saved as <name>.omf and left open.
    CMMOMT& NewSavedProject(const std::string& name)
    {
        NewProject(name, "S");
        AddClass("Order");
        SaveAs(name + ".omf");
        return Project();
    }

    void Open(const std::string& file)
    {
        m_script.AnswerFile(file);
        Run(Command::OpenProject);
    }

    std::size_t CountProjects() const { return App().GetRoot().GetProjectList().size(); }
};

} // namespace pwk
