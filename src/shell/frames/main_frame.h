#pragma once

#include "platform/ui/command_target.h"
#include "shell/frames/context_help.h"
#include "shell/frames/tool_bar_manager.h"

#include <QMainWindow>

#include <map>

namespace pwk {

class CMdiClientWnd;
class CPwkApp;
class Document;
class DocumentFrame;

/// The kind of the frame's document; for null, the main frame's.
WindowKind KindOf(const DocumentFrame* frame);

class CMainFrame : public QMainWindow, public CommandTarget
{
public:
    explicit CMainFrame(CPwkApp& application);
    ~CMainFrame() override;

    CMdiClientWnd& GetClient() const { return *m_client; }
    /// A minimised window takes no commands, and does not count as active.
    DocumentFrame* GetActiveFrame() const;
    Document* GetActiveDocument() const;
    std::string GetZoomBoxText() const;
    int GetDefaultHelpId() const { return 102; }
    ContextHelp& GetContextHelp() { return m_help; }

    /// The active view, its document and its frame, then this frame, then the application.
    CommandRoute GetRoute();
    /// Shows the menus and toolbars of the active window, and brings the buttons up to date.
    void UpdateBars();

    QMenu* createPopupMenu() override { return nullptr; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BindWindowCommands();
    void CreateShortcuts();
    void SwitchMenuBar(WindowKind kind);
    QMenu* CreateMenu(const MenuItem& entry);
    void ListWindows(QMenu& menu);
    void SaveWindowGeometry();

    CPwkApp& m_application;
    CMdiClientWnd* m_client;
    ToolBarManager m_toolBars;
    ContextHelp m_help;
    std::map<WindowKind, QList<QAction*>> m_menuBars;
};

} // namespace pwk
