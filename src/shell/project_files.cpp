/*
 * Carries out the commands that create, open, save and close projects. Both ways of opening go
 * through LoadProject, which fills a new project and takes it away again if reading fails. Saving
 * goes through CViewLayoutSaver, so that the layouts of open diagrams reach the model first.
 * Closing asks about dialogs and unsaved changes before it takes anything down, and a refusal is
 * passed up as false to whoever wanted to close.
 */
#include "diagrams/diagram_doc.h"
#include "dialogs/dialog_manager.h"
#include "dialogs/new_object_dlg.h"
#include "dialogs/project/project_options.h"
#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/base/text.h"
#include "platform/ui/wait_cursor.h"
#include "shell/application.h"
#include "shell/view_layout_saver.h"

#include <algorithm>

namespace pwk {

namespace {

bool HasProjectExtension(std::string_view path)
{
    return ToLower(path).ends_with(".omf");
}

} // namespace

void CPwkApp::OnNewProject()
{
    const Profile profile = Profile::Application();
    const auto texts = CNewObjectDlg::Ask(NewObjectKind::Project, "New project",
                                          {profile.GetText(kProjectDefaultsSection, "Name", "Default"),
                                           profile.GetText(kProjectDefaultsSection, "Description")});
    if (!texts)
        return;

    CMMOMT& project = *m_pRoot->NewProject();
    ApplyAutoSave(project);
    m_pDialogManager->ApplyProjectDefaults();
    project.SetName(texts->name);
    project.SetDescription(texts->description);
    NewDiagram(*m_pStaticTemplate, nullptr);
    // Comes last, because the steps above change the project, and an untouched new one should
    // close without a question.
    project.ClearModified();
}

// The name is asked before the project is made, so that Cancel has nothing to undo.
void CPwkApp::OnOpenProject()
{
    const auto path = GetWorkspace().AskFileName(
        {.initialName = "Default.omf", .defaultExtension = "omf", .filter = kProjectFileFilter});
    if (path && OpenProjectWithDiagrams(*path))
        AddToRecentFileList(*path);
}

void CPwkApp::OnOpenRecentProject(std::size_t index)
{
    // A copy, not a reference: Remove erases from the very list this text comes from. The index is
    // not checked and has to be that of an existing entry.
    const std::string path = m_recentFiles.GetPaths()[index];
    if (!OpenProjectWithDiagrams(path))
        m_recentFiles.Remove(path);
}

// Adds the extension when it is missing, so "car" opens "car.omf". Unlike OpenProjectWithDiagrams
// it opens no diagrams, and it returns null when loading fails.
CMMOMT* CPwkApp::OpenModelFile(std::string path)
{
    const WaitCursor waitCursor;
    if (!HasProjectExtension(path))
        path += ".omf";
    CMMOMT* project = LoadProject(AbsolutePath(path));
    if (project)
        AddToRecentFileList(path);
    return project;
}

bool CPwkApp::OpenProjectWithDiagrams(const std::string& path)
{
    const WaitCursor waitCursor;
    CMMOMT* project = LoadProject(path);
    if (!project)
        return false;
    // Diagrams are opened from settings held in the model, so this can only follow a successful
    // load.
    CViewLayoutSaver::RestoreViewLayouts(*project);
    m_bZoomAllPending = true;
    return true;
}

// Returns the loaded project, or null with the project that was current before made active again.
CMMOMT* CPwkApp::LoadProject(const std::string& path)
{
    // Has to be read before NewProject, as the failure path below goes back to it.
    CMMOMT* previous = GetCurrentProject();
    CMMOMT* project = m_pRoot->NewProject();
    project->ReInitialize();
    if (project->LoadMetaData(path))
    {
        ApplyAutoSave(*project);
        // It followed the project while that was still empty.
        m_pDialogManager->RefreshBrowser();
        return project;
    }
    m_pRoot->RemoveProject(project);
    ActivateProject(previous);
    return nullptr;
}

void CPwkApp::ApplyAutoSave(CMMOMT& project) const
{
    project.SetAutosaveInterval(m_nAutoSave);
    project.SetAutosaveCountdown(m_nAutoSave);
}

void CPwkApp::AddToRecentFileList(const std::string& path)
{
    if (HasProjectExtension(path))
        m_recentFiles.Add(path);
}

void CPwkApp::OnSaveProject(bool saveAs)
{
    CMMOMT& project = *GetCurrentProject();
    const WaitCursor waitCursor;
    // Open dialogs are settled first, and a refusal there cancels the save. Only a successful
    // "save as" touches the recent list, and the path is read after saving, when it is the new
    // one.
    if (m_pDialogManager->CloseDialogs(&project, true, false) && CViewLayoutSaver::SaveProject(project, saveAs) &&
        saveAs)
        AddToRecentFileList(project.GetFilePath());
}

void CPwkApp::OnSaveAllProjects()
{
    const WaitCursor waitCursor;
    m_pRoot->ForEachProject([](CMMOMT* project) { CViewLayoutSaver::SaveProject(*project, false); });
}

// Counts unsaved changes in the project's open diagrams too, since a diagram can be modified while
// the project itself is not.
bool CPwkApp::IsProjectModified(const CMMOMT& project)
{
    return project.IsModified() || std::ranges::any_of(GetDiagramDocuments(), [&project](const CPwkBaseDoc* diagram) {
               return diagram->IsModified() && diagram->GetProject() == &project;
           });
}

// Returns false, with the project still open, when a dialog will not close, the user cancels, or
// the save fails. Answering No goes on and drops the changes.
bool CPwkApp::CloseProject(CMMOMT& project)
{
    // The dialogs ask first, since what they apply modifies the project.
    if (!m_pDialogManager->CloseDialogs(&project, true, false))
        return false;
    if (IsProjectModified(project))
    {
        const BoxAnswer answer =
            AppMessageBox("Save " + project.GetName() + " OMT project ?", BoxButtons::YesNoCancel, BoxIcon::Question);
        const WaitCursor waitCursor;
        if (answer == BoxAnswer::Cancel || (answer == BoxAnswer::Yes && !CViewLayoutSaver::SaveProject(project, false)))
            return false;
    }

    // From here on nothing can stop the close. Dialogs, editors and diagrams are closed by way of
    // the project, so they have to go before it is removed.
    m_pDialogManager->CloseDialogs(&project, false, false);
    m_pDialogManager->CloseEditorDocuments(&project);
    m_pDialogManager->CloseProjectDiagrams(&project);
    m_pRoot->RemoveProject(&project);
    FollowActiveDocument();
    m_pDialogManager->RefreshBrowser();
    RefreshMessagesWindow();
    return true;
}

bool CPwkApp::CloseAllProjects()
{
    // Each pass relies on CloseProject to make another project current, or none. A refusal ends
    // the loop, but projects closed in earlier passes stay closed.
    while (CMMOMT* project = GetCurrentProject())
    {
        if (!CloseProject(*project))
            return false;
    }
    return true;
}

// Tells whether the caller may go on and close a diagram by itself. With two diagrams of the
// project open, or none, it returns true. With exactly one, the project goes along with it: the
// user is asked if there are changes, CloseProject does the work, and the result is false even
// after a Yes, as nothing is left for the caller to do.
bool CPwkApp::ConfirmCloseProject(CMMOMT& project)
{
    if (std::ranges::count(GetDiagramDocuments(), &project, &CPwkBaseDoc::GetProject) != 1)
        return true;
    if (!IsProjectModified(project) ||
        AppMessageBox("This operation will close the current project.\nDo you want to continue?", BoxButtons::YesNo,
                      BoxIcon::Question) == BoxAnswer::Yes)
        CloseProject(project);
    return false;
}

} // namespace pwk
