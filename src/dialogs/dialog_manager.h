#pragma once

#include "dialogs/base/dialog_request.h"

#include <QPointer>
#include <QRect>

#include <functional>
#include <string>
#include <vector>

namespace pwk {

class CMMClass;
class CMMClassAssociation;
class CMMGBrowserDlg;
class CMMOMT;
class CMMSystem;
class CPwkBaseDoc;
class CPwkDlg;
class Document;

/// As a page: the one that holds the control to be focused.
inline constexpr int kPageOfControl = -2;

enum class ClassFile
{
    Header = 1,
    Source = 2
};

/// Keeps the open property dialogs and the browser, and ties model objects to diagram and editor windows.
class CDialogManager
{
public:
    static constexpr int kMaxDialogs = 15;

    CDialogManager();
    ~CDialogManager();

    // Each opener activates the object's dialog, or else reuses a free one of the kind, or else makes one.
    // It answers null when there are too many dialogs or the object cannot be read.
    CPwkDlg* OpenDialog(DialogKey key, CMMBaseClass* object, int page = 0, int focusControl = 0);
    /// A default system has no dialog.
    CPwkDlg* OpenSystemDialog(DialogKey key, CMMSystem* system, int page = 0, int focusControl = 0);
    /// The link and binding dialogs, whose key is their mode.
    CPwkDlg* OpenRepositoryDialog(DialogKey mode, CMMBaseClass* object, int page = 0, int focusControl = 0);
    /// The project dialog or the list of systems, for the current project.
    CPwkDlg* OpenProjectDialog(DialogKey key, int page = 0, int focusControl = 0);
    /// Not subject to the limit.
    CPwkDlg* OpenAssociationDialog(CMMClassAssociation* association, int page = 0, int focusControl = 0,
                                   AssociationRoles roles = {});
    /// Gives each object a dialog of its own, by pinning all but the last.
    void OpenDialogs(DialogKey key, const std::vector<CMMBaseClass*>& objects,
                     const std::function<int(CMMBaseClass&)>& pageOf = {});

    CPwkDlg* FindOpenDialog(DialogKey key, const CMMBaseClass* object) const;
    /// The oldest dialog of the kind that is neither pinned nor modified.
    CPwkDlg* FindReusableDialog(DialogKey key) const;
    /// Oldest first.
    const std::vector<CPwkDlg*>& GetDialogs() const { return m_dialogs; }
    /// The browser counts too.
    int CountDialogs() const;
    /// Called by a dialog that closes.
    void RemoveDialog(const CPwkDlg& dialog);

    /// For the dialogs of the project, or of all projects: offers to save their edits (`ask`), then closes them
    /// (`close`). With neither, closes them unsaved. False when the user cancels.
    bool CloseDialogs(const CMMOMT* project, bool ask, bool close);
    /// The dialogs, the browser and the main window. Workbench::EnableDialogs is the form that nests.
    void EnableAll(bool enable);
    void RefreshDialogs();
    void CascadeDialogs();

    void ShowBrowser();
    void RefreshBrowser();
    /// Null while it is closed.
    CMMGBrowserDlg* GetBrowser() const { return m_browser; }
    void ForgetBrowser() { m_browser = nullptr; }
    /// Gives the current project the options that the profile holds for new projects.
    void ApplyProjectDefaults();

    // Editor windows
    int CountEditorDocuments() const;
    Document* OpenFileInEditor(const std::string& path);
    void EditGeneratedFiles();
    void ReloadEditorDocuments();
    /// All of them, for null.
    void CloseEditorDocuments(const CMMOMT* project);
    void ShowClassInFile(const CMMClass* shown, ClassFile which);

    // Diagram windows
    /// Activates the system's diagram. One that is closed opens at the next idle pass, and the answer is null.
    CPwkBaseDoc* ShowSystemDiagram(CMMSystem* system);
    void ShowSystemDiagramAtIdle(CMMSystem* system);
    /// Opens the diagram at its normal size, with the class or the association selected in the middle.
    void CentreDiagramOnObject(const CMMBaseClass* object, CMMSystem* system);
    /// All of them, for null.
    void CloseProjectDiagrams(const CMMOMT* project);
    void UpdateMainWindowTitle();

private:
    CPwkDlg* Open(const DialogRequest& request, int page, int focusControl);
    CPwkDlg* CreateDialogFor(const DialogRequest& request);
    void PlaceNewDialog(CPwkDlg& dialog) const;
    /// The dialogs as they are now, for a walk that may close some.
    std::vector<QPointer<CPwkDlg>> Snapshot() const;

    std::vector<CPwkDlg*> m_dialogs;
    CMMGBrowserDlg* m_browser = nullptr;
    QRect m_codeDialogRect;
};

CDialogManager& GetDialogManager();

} // namespace pwk
