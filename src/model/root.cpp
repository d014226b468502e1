#include "model/root.h"

#include "model/project.h"
#include "model/workspace.h"

namespace pwk {

CMMPWK::CMMPWK(Host& host) : m_workspace(std::make_unique<CMMWorkspace>(*this, host)) {}

CMMPWK::~CMMPWK()
{
    // Without notices: the windows may have gone already.
    m_currentProject = nullptr;
    m_projects.Clear();
}

CMMOMT* CMMPWK::NewProject()
{
    CMMOMT* project = m_projects.Append(std::make_unique<CMMOMT>(this, "Default"));
    SetCurrentProject(project);
    return project;
}

void CMMPWK::RemoveProject(CMMOMT* project)
{
    std::unique_ptr<CMMOMT> removed = m_projects.Extract(project);
    if (!removed)
        return;
    Disconnect(project);
    m_currentProject = m_projects.First();
    removed.reset();
    m_workspace->OnCurrentProjectChanged();
}

void CMMPWK::CloseAllProjects()
{
    m_projects.ForEach(Disconnect);
    m_currentProject = nullptr;
    m_projects.Clear();
    m_workspace->OnCurrentProjectChanged();
}

CMMOMT* CMMPWK::SetCurrentProject(CMMOMT* project)
{
    CMMOMT* previous = std::exchange(m_currentProject, project);
    m_workspace->OnCurrentProjectChanged();
    return previous;
}

CMMOMT* CMMPWK::FindProjectByRepositoryKey(RepositoryKey key) const
{
    return m_projects.FindIf([key](const CMMOMT* project) { return project->GetRepositoryKey() == key; });
}

} // namespace pwk
