/*
 * Starts the application, ties its windows to the model and takes both down in order.
 * InitInstance() reads the settings, makes the main frame, then the four templates that need the
 * frame's client area, and hooks up the idle pass last. After that, OnActivateDocument() makes the
 * project and system of an activated window current. m_pActiveDocument remembers the last document
 * handled, and the templates clear it when that document is destroyed. NewDiagram() leaves a
 * system in m_pPresetSystem while its diagram is made.
 */
#include "shell/application.h"

#include "diagrams/class_diagram/class_doc.h"
#include "diagrams/class_diagram/class_view.h"
#include "diagrams/state_diagram/state_doc.h"
#include "diagrams/state_diagram/state_view.h"
#include "dialogs/dialog_manager.h"
#include "editor/ui/editor_doc.h"
#include "editor/ui/editor_view.h"
#include "model/project.h"
#include "model/root.h"
#include "model/workspace.h"
#include "platform/base/profile.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/help.h"
#include "shell/frames/child_frames.h"
#include "shell/frames/main_frame.h"
#include "shell/frames/mdi_client.h"
#include "shell/frames/sv_template.h"
#include "shell/messages/messages_doc.h"
#include "shell/messages/messages_frame.h"
#include "shell/messages/messages_view.h"
#include "shell/product.h"
#include "shell/profile_names.h"
#include "shell/windows/about_dlg.h"
#include "shell/windows/configuration_check.h"
#include "shell/windows/whats_new_dlg.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QScopedValueRollback>

namespace pwk {

namespace {

constexpr int kSplashMs = 800;
constexpr const char* kDebugSection = "Debug";

// The unchecked cast to Doc requires that the view factory gets only documents made by the
// document factory beside it.
template <class Doc, class Frame, class DocView>
DocumentTemplate::Factories FactoriesOf()
{
    return {[] { return std::make_unique<Doc>(); },
            [](Document& document) { return std::make_unique<DocView>(static_cast<Doc&>(document)); },
            [] { return std::make_unique<Frame>(); }};
}

} // namespace

CPwkApp::CPwkApp() : m_host(*this), m_pDialogManager(std::make_unique<CDialogManager>())
{
    QApplication::setApplicationName(kProductName);
    QApplication::setDesktopFileName("plenwick");
    QApplication::setWindowIcon(LoadIcon(kProductIcon));
    // m_host is declared before m_pRoot, so it still exists when the root is destroyed and sends
    // its last notices.
    m_pRoot = std::make_unique<CMMPWK>(m_host);
    BindFileCommands();
    BindProjectCommands();
    BindWindowCommands();
}

// Windows go before the projects that they show.
CPwkApp::~CPwkApp()
{
    CloseHelp();
    // The frame is null when InitInstance() stopped at the configuration check. The templates are
    // null then too, and the loop below must not dereference them.
    if (m_mainFrame)
    {
        m_pDialogManager->CloseDialogs(nullptr, false, false);
        for (DocumentTemplate* kind :
             {&*m_pEditorTemplate, &*m_pStaticTemplate, &*m_pDynamicTemplate, &*m_pMessagesTemplate})
            kind->CloseAllDocuments();
    }
    m_pRoot->CloseAllProjects();
    m_pDialogManager.reset();
    // Carries out the deletions that deleteLater() has queued while the main frame still exists,
    // not after it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_mainFrame.reset();
}

bool CPwkApp::InitInstance(const StartOptions& options)
{
    LoadPreferences();
    if (!CheckConfiguration())
        return false;

    m_mainFrame = std::make_unique<CMainFrame>(*this);
    CreateTemplates();
    m_pDialogManager->UpdateMainWindowTitle();
    m_mainFrame->UpdateBars();
    m_mainFrame->show();
    EnsureMessagesWindow();

    if (options.splash && !m_mainFrame->isMinimized())
        CSplashDlg(m_mainFrame.get()).ShowFor(kSplashMs);
    if (CWhatsNewDlg::IsWantedAtStartUp())
        CWhatsNewDlg::Show(true, m_mainFrame.get());
    if (!options.path.empty())
        OpenModelFile(options.path);

    // Connected last, so that no idle pass runs during the steps above, even if one of them waits
    // in an event loop. With the frame as context, Qt drops the connection when the frame is
    // destroyed.
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, m_mainFrame.get(),
                     [this] { OnIdle(); });
    return true;
}

void CPwkApp::CreateTemplates()
{
    const auto make = [this](WindowKind kind, DocumentTemplate::Factories factories) {
        return std::make_unique<CSvTemplate>(kind, m_mainFrame->GetClient(), std::move(factories),
                                             [this](const Document* destroyed) {
                                                 if (m_pActiveDocument == destroyed)
                                                     m_pActiveDocument = nullptr;
                                             });
    };
    m_pStaticTemplate = make(WindowKind::ClassDiagram, FactoriesOf<CPwkDoc, CPwkFrm, CPwkView>());
    m_pDynamicTemplate = make(WindowKind::StateDiagram, FactoriesOf<CDynDoc, CDynFrm, CDynView>());
    m_pMessagesTemplate = make(WindowKind::Messages, FactoriesOf<CPwkDocErr, CPwkFrmErr, CMMViewMsg>());
    m_pEditorTemplate = make(WindowKind::Editor, FactoriesOf<CEditorDoc, ChildFrame, CMyEditorView>());
}

void CPwkApp::LoadPreferences()
{
    const Profile profile = Profile::Application();
    m_nSlowMs = profile.GetInt(kDebugSection, "Slow", 1);
    if (profile.GetInt(kDebugSection, "Display Info", 0) == 1)
        GetWorkspace().SetMessageLogPath(profile.GetText(kDebugSection, "Message File"));
    m_bAutoSelect = profile.GetBool(kPreferenceSection, "Auto Select", true);
    m_bQuickCreate = profile.GetBool(kPreferenceSection, "Quick Create", false);
    m_nDrawingMode = static_cast<DrawingMode>(profile.GetInt(kPreferenceSection, "Drawing Mode", 2));
    m_bEraseMessagesOnVerify = profile.GetBool(kPreferenceSection, "Erase Messages On Verify", true);
    m_nAutoSave = profile.GetInt(kPreferenceSection, "Auto Save", 100);
    m_bSaveOnExit = profile.GetBool(kPreferenceSection, "SaveOnExit", true);
    GetWorkspace().SetFileNameFormat(profile.GetInt(kPreferenceSection, "File Format", 1));
}

// Writes four of the settings that LoadPreferences() reads; "Auto Save", "SaveOnExit" and "File
// Format" are not written here.
void CPwkApp::SavePreferences() const
{
    Profile profile = Profile::Application();
    profile.SetInt(kPreferenceSection, "Auto Select", m_bAutoSelect);
    profile.SetInt(kPreferenceSection, "Quick Create", m_bQuickCreate);
    profile.SetInt(kPreferenceSection, "Drawing Mode", static_cast<int>(m_nDrawingMode));
    profile.SetInt(kPreferenceSection, "Erase Messages On Verify", m_bEraseMessagesOnVerify);
}

// Read from the profile at each call, so a changed setting counts from the next call on.
bool CPwkApp::GetPrintFooter()
{
    return Profile::Application().GetBool(kPreferenceSection, "Print Footer", true);
}

CMMWorkspace& CPwkApp::GetWorkspace()
{
    return *m_pRoot->GetWorkspace();
}

CMMOMT* CPwkApp::GetCurrentProject()
{
    return m_pRoot->GetCurrentProject();
}

// A project that is not in the root's list leaves the current one as it is.
void CPwkApp::ActivateProject(CMMOMT* project)
{
    if (project != GetCurrentProject() && m_pRoot->GetProjectList().Contains(project))
        m_pRoot->SetCurrentProject(project);
}

// Activating the same document twice in a row does nothing the second time, so a project made
// current in between stays current. With null, both casts fail and the current project is kept.
void CPwkApp::OnActivateDocument(Document* document)
{
    if (std::exchange(m_pActiveDocument, document) == document)
        return;
    if (const auto* diagram = dynamic_cast<CPwkBaseDoc*>(document))
    {
        ActivateProject(diagram->GetProject());
        if (CMMSystem* system = diagram->GetSystem(); system && system->GetOwner()->GetCurrentSystem() != system)
            system->GetOwner()->SetCurrentSystem(system);
    }
    else if (const auto* file = dynamic_cast<CEditorDoc*>(document))
        ActivateProject(file->GetProject());
}

// Forgetting the document first makes the exchange in OnActivateDocument() see a change even when
// the same window is still active, so its project and system are applied again.
void CPwkApp::FollowActiveDocument()
{
    m_pActiveDocument = nullptr;
    OnActivateDocument(m_mainFrame->GetActiveDocument());
}

CPwkDocErr* CPwkApp::GetMessagesDocument() const
{
    const auto documents = m_pMessagesTemplate->GetDocuments();
    return documents.empty() ? nullptr : static_cast<CPwkDocErr*>(documents.front());
}

// Makes the window only when there is none. The answer comes from a second look at the template,
// so it tells what is there after the attempt.
bool CPwkApp::EnsureMessagesWindow()
{
    if (!GetMessagesDocument() && m_pMessagesTemplate->NewDocument())
        RefreshMessagesWindow();
    return GetMessagesDocument() != nullptr;
}

// Does nothing while there is no messages window, rather than making one. Without raise, the view
// is not activated and only the selection moves.
void CPwkApp::RefreshMessagesWindow(bool raise)
{
    CPwkDocErr* messages = GetMessagesDocument();
    if (!messages)
        return;
    if (raise)
        messages->GetFirstView()->Activate();
    messages->SelectLastMessage();
}

std::vector<CPwkBaseDoc*> CPwkApp::GetDiagramDocuments()
{
    std::vector<CPwkBaseDoc*> diagrams;
    for (const DocumentTemplate* kind : {m_pStaticTemplate.get(), m_pDynamicTemplate.get()})
    {
        for (Document* document : kind->GetDocuments())
            diagrams.push_back(static_cast<CPwkBaseDoc*>(document));
    }
    return diagrams;
}

// What is drawn in a default system would be lost: a save deletes the states that lie there.
CPwkBaseDoc* CPwkApp::OpenSystemDiagram(CMMSystem& system)
{
    if (IsDefaultSystem(&system))
        return nullptr;
    ActivateProject(system.GetProject());
    switch (system.GetModelKind())
    {
    case ModelKind::Static: return NewDiagram(*m_pStaticTemplate, &system);
    case ModelKind::Dynamic: return NewDiagram(*m_pDynamicTemplate, &system);
    // Any other kind of system gets a class diagram with no preset system.
    default: return NewDiagram(*m_pStaticTemplate, nullptr);
    }
}

// The system travels through m_pPresetSystem, where GetPresetSystem() finds it while NewDocument()
// runs. The rollback restores the earlier value on leaving, also after an exception, so a nested
// call does not disturb the outer one.
CPwkBaseDoc* CPwkApp::NewDiagram(DocumentTemplate& kind, CMMSystem* system)
{
    const QScopedValueRollback preset(m_pPresetSystem, system);
    return static_cast<CPwkBaseDoc*>(kind.NewDocument());
}

std::string CPwkApp::GetZoomBoxText()
{
    return m_mainFrame->GetZoomBoxText();
}

} // namespace pwk
