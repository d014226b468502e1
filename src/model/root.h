#pragma once

#include "model/element.h"
#include "model/typed_list.h"

#include <memory>

namespace pwk {

class Host;

/// Owns the open projects, of which one is current, and the workspace that they share.
class CMMPWK
{
public:
    /// The host must outlive the root.
    explicit CMMPWK(Host& host);
    ~CMMPWK();

    CMMWorkspace* GetWorkspace() const { return m_workspace.get(); }

    /// A project named "Default", which becomes current.
    CMMOMT* NewProject();
    /// Deletes the project. The first that remains becomes current, whichever was before.
    void RemoveProject(CMMOMT* project);
    void CloseAllProjects();

    CMMOMT* GetCurrentProject() const { return m_currentProject; }
    CMMOMT* SetCurrentProject(CMMOMT* project);

    const OwningList<CMMOMT>& GetProjectList() const { return m_projects; }
    template <class Visit>
    auto ForEachProject(Visit&& visit) const
    {
        return m_projects.ForEach(visit);
    }
    CMMOMT* FindProjectByRepositoryKey(RepositoryKey key) const;

private:
    /// Defined with the repository connection.
    static void Disconnect(CMMOMT* project);

    std::unique_ptr<CMMWorkspace> m_workspace;
    OwningList<CMMOMT> m_projects;
    CMMOMT* m_currentProject = nullptr;
};

} // namespace pwk
