#pragma once

#include "platform/ui/command_target.h"
#include "shell/desktop_host.h"
#include "shell/recent_files.h"
#include "workbench/workbench.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace pwk {

class CMainFrame;
class CPwkDocErr;

struct StartOptions
{
    std::string path{}; ///< A project file to open.
    bool splash = true;
};

/// The application: it owns the root, the main frame, the templates and the dialog manager, and is the last to be
/// asked for a command. It needs a QApplication, and there is one at a time.
class CPwkApp final : public Workbench, public CommandTarget
{
public:
    CPwkApp();
    ~CPwkApp() override;

    /// False when the program cannot run.
    bool InitInstance(const StartOptions& options);
    /// Runs whenever the event loop is about to wait.
    void OnIdle();

    CMainFrame& GetMainFrame() const { return *m_mainFrame; }
    /// Null while the user has closed the messages window.
    CPwkDocErr* GetMessagesDocument() const;
    Document* GetActiveDocument() const { return m_pActiveDocument; }
    /// Makes the project and the system of the active window current, whatever else has been since.
    void FollowActiveDocument();
    void RefreshMessagesWindow(bool raise = false);
    void SavePreferences() const;

    /// Opens the file, with ".omf" added when it lacks that, in a new project. Its diagrams open at the next idle pass.
    CMMOMT* OpenModelFile(std::string path);
    /// Both answer false when the user cancels or a save fails.
    bool CloseProject(CMMOMT& project);
    bool CloseAllProjects();

    CMMPWK& GetRoot() override { return *m_pRoot; }
    CMMWorkspace& GetWorkspace() override;
    CMMOMT* GetCurrentProject() override;
    bool GetPrintFooter() override;
    BoxAnswer AppMessageBox(const std::string& text, BoxButtons buttons = BoxButtons::Ok,
                            BoxIcon icon = BoxIcon::Exclamation, std::uint32_t helpContext = 0) override;
    void EnableDialogs(bool enable) override;
    void IdleSync() override;

    void OnActivateDocument(Document* document) override;
    bool EnsureMessagesWindow() override;
    DocumentTemplate& GetEditorTemplate() override { return *m_pEditorTemplate; }
    std::vector<CPwkBaseDoc*> GetDiagramDocuments() override;
    CPwkBaseDoc* OpenSystemDiagram(CMMSystem& system) override;
    CMMSystem* GetPresetSystem() override { return m_pPresetSystem; }
    bool ConfirmCloseProject(CMMOMT& project) override;
    std::string GetZoomBoxText() override;

    CDialogManager& GetDialogManager() override { return *m_pDialogManager; }
    void OpenDialog(DialogKey key, CMMBaseClass& object) override;
    void OpenAssociationDialog(CMMClassAssociation& association, CMMClassRole* role) override;
    void OpenSystemDialog(CMMSystem& system) override;
    void OpenRepositoryDialog(CMMClass& linkedClass) override;
    void RefreshProjectDialogs(CMMOMT* project) override;
    std::optional<NewObjectTexts> AskNewObject(NewObjectKind kind, const std::string& title) override;
    std::optional<bool> ConfirmDeletion(const std::string& text, bool offerChoice) override;

    bool m_bSaveOnExit = true;
    int m_nSlowMs = 1;
    int m_nAutoSave = 100;

private:
    // application.cpp
    void LoadPreferences();
    void CreateTemplates();
    void ActivateProject(CMMOMT* project);
    CPwkBaseDoc* NewDiagram(DocumentTemplate& kind, CMMSystem* system);

    // application_commands.cpp
    void BindFileCommands();
    void BindProjectCommands();
    void BindWindowCommands();
    void OnVerifyCode();
    void OnGenerateCode();
    void OnGenerateReport();
    void OnWindowMessages();

    // project_files.cpp
    void OnNewProject();
    void OnOpenProject();
    void OnOpenRecentProject(std::size_t index);
    void OnSaveProject(bool saveAs);
    void OnSaveAllProjects();
    bool IsProjectModified(const CMMOMT& project);
    CMMOMT* LoadProject(const std::string& path);
    bool OpenProjectWithDiagrams(const std::string& path);
    void ApplyAutoSave(CMMOMT& project) const;
    void AddToRecentFileList(const std::string& path);

    // repository_commands.cpp
    void OnSaveToRepository();
    void OnLoadFromRepository();
    bool PrepareExchange(CMMOMT& project, const std::string& question);
    void ReopenClassDiagrams(CMMOMT& project);

    // idle_pass.cpp
    void CloseOrphanedDiagrams();
    void SyncProject(CMMOMT& project);
    void SyncDiagram(CMMSystem& system);
    void ZoomAllDiagrams();

    DesktopHost m_host;
    RecentFiles m_recentFiles;
    std::unique_ptr<CMMPWK> m_pRoot;
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::unique_ptr<CDialogManager> m_pDialogManager;
    std::unique_ptr<DocumentTemplate> m_pStaticTemplate;
    std::unique_ptr<DocumentTemplate> m_pDynamicTemplate;
    std::unique_ptr<DocumentTemplate> m_pMessagesTemplate;
    std::unique_ptr<DocumentTemplate> m_pEditorTemplate;

    Document* m_pActiveDocument = nullptr;
    CMMSystem* m_pPresetSystem = nullptr;
    bool m_bZoomAllPending = false;
    int m_disabledCount = 0;
    QPointer<QWidget> m_interruptedWindow;
};

} // namespace pwk
