#pragma once

#include "model/host.h"
#include "platform/ui/drawing_mode.h"
#include "workbench/dialog_key.h"

#include <optional>
#include <string>
#include <vector>

namespace pwk {

class CDialogManager;
class CMMBaseClass;
class CMMClass;
class CMMClassAssociation;
class CMMClassRole;
class CMMOMT;
class CMMPWK;
class CMMSystem;
class CMMWorkspace;
class CPwkBaseDoc;
class Document;
class DocumentTemplate;

enum class NewObjectKind
{
    Project = 1,
    System = 2,
    Class = 3,
    Relation = 4,
    Attribute = 6,
    Operation = 7,
    State = 8
};

struct NewObjectTexts
{
    std::string name;
    std::string description;
};

/// What the diagrams, the editor and the dialogs ask of the application and of each other.
class Workbench
{
public:
    Workbench(const Workbench&) = delete;
    Workbench& operator=(const Workbench&) = delete;

    virtual CMMPWK& GetRoot() = 0;
    virtual CMMWorkspace& GetWorkspace() = 0;
    virtual CMMOMT* GetCurrentProject() = 0;
    virtual bool GetPrintFooter() = 0;

    /// File prompts are the workspace's AskFileName.
    virtual BoxAnswer AppMessageBox(const std::string& text, BoxButtons buttons = BoxButtons::Ok,
                                    BoxIcon icon = BoxIcon::Exclamation, std::uint32_t helpContext = 0) = 0;
    /// Disables or enables the main window, the property dialogs and the browser. The calls nest.
    virtual void EnableDialogs(bool enable) = 0;
    /// Runs the idle pass now, unless it is running or held back.
    virtual void IdleSync() = 0;

    // Windows
    virtual void OnActivateDocument(Document* document) = 0;
    virtual bool EnsureMessagesWindow() = 0;
    virtual DocumentTemplate& GetEditorTemplate() = 0;
    /// The class diagrams, then the state diagrams. A copy, so a walk may close the document it is at.
    virtual std::vector<CPwkBaseDoc*> GetDiagramDocuments() = 0;
    /// Opens a new diagram of the system, whose project becomes current. Null for a default system.
    virtual CPwkBaseDoc* OpenSystemDiagram(CMMSystem& system) = 0;
    /// The system that the diagram document being made is to show; null when it is to ask for a new one.
    virtual CMMSystem* GetPresetSystem() = 0;
    /// Asked before the user closes a diagram of the project. False: leave it alone, and do not touch it again, for
    /// either the user declined or it was the last one and has been destroyed with its project.
    virtual bool ConfirmCloseProject(CMMOMT& project) = 0;
    virtual std::string GetZoomBoxText() = 0;

    // Dialogs. Those below the dialogs folder know the manager by name only, and use the operations after it.
    virtual CDialogManager& GetDialogManager() = 0;
    virtual void OpenDialog(DialogKey key, CMMBaseClass& object) = 0;
    virtual void OpenAssociationDialog(CMMClassAssociation& association, CMMClassRole* role) = 0;
    virtual void OpenSystemDialog(CMMSystem& system) = 0;
    virtual void OpenRepositoryDialog(CMMClass& linkedClass) = 0;
    virtual void RefreshProjectDialogs(CMMOMT* project) = 0;
    /// The naming dialog; nothing on Cancel. Under Quick Create it answers empty texts at once.
    virtual std::optional<NewObjectTexts> AskNewObject(NewObjectKind kind, const std::string& title) = 0;
    /// The deletion dialog: whether to remove from every system; nothing on Cancel.
    virtual std::optional<bool> ConfirmDeletion(const std::string& text, bool offerChoice) = 0;

    DrawingMode m_nDrawingMode = DrawingMode::Medium;
    bool m_bAutoSelect = true;
    bool m_bQuickCreate = false;
    bool m_bEraseMessagesOnVerify = true;
    /// The idle pass opens, refreshes and closes diagrams after every model change, or after the next one only.
    bool m_bAutoResync = true;
    bool m_bResyncOnce = false;

protected:
    Workbench();
    virtual ~Workbench();
};

/// The running application.
Workbench& GetWorkbench();

} // namespace pwk
