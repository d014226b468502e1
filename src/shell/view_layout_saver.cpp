/*
 * Moves diagram layouts between the open windows and the model, storing them before a save and
 * reopening diagrams after a load.
 */
#include "shell/view_layout_saver.h"

#include "diagrams/diagram_doc.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "model/workspace.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

void RestoreViewLayout(CMMSystem* system)
{
    // Settings that begin with "1" mark a diagram to be reopened; other texts, the empty one
    // included, leave it closed.
    if (!system->GetDiagramSettings().starts_with('1'))
        return;
    if (CPwkBaseDoc* diagram = GetWorkbench().OpenSystemDiagram(*system))
        diagram->RefreshViews();
}

} // namespace

void CViewLayoutSaver::StoreViewLayouts(const CMMOMT& project)
{
    for (CPwkBaseDoc* diagram : GetWorkbench().GetDiagramDocuments())
    {
        if (diagram->GetProject() == &project)
            diagram->StoreLayout();
    }
}

bool CViewLayoutSaver::SaveProject(CMMOMT& project, bool saveAs)
{
    // Has to come before SaveModel, or the file would hold the layouts of an earlier time.
    StoreViewLayouts(project);
    return project.GetWorkspace()->SaveModel(&project, saveAs);
}

void CViewLayoutSaver::RestoreViewLayouts(CMMOMT& project)
{
    project.GetDynamicModel()->ForEachSystem(RestoreViewLayout);
    project.GetStaticModel()->ForEachSystem(RestoreViewLayout);
}

} // namespace pwk
