#pragma once

#include "platform/ui/command_target.h"

#include <QObject>

class QKeyEvent;
class QMouseEvent;

namespace pwk {

class CMainFrame;
class DocumentFrame;

/// The Help commands of the frames: F1 on a window or a menu item, and the mode in which a click asks for help.
class ContextHelp : public QObject, public CommandTarget
{
public:
    explicit ContextHelp(CMainFrame& frame);
    ~ContextHelp() override;

    /// The topic of a command, as the map file gives it, else that of the active frame.
    void ShowCommandHelp(Command id);
    /// The topic of a window: a dialog's own, else that of the frame that holds the window. For null, or any part of
    /// the main window outside its frames, that of the active frame.
    void ShowWindowHelpOf(QWidget* window);

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override;

private:
    bool OnKey(const QKeyEvent& event);
    bool OnClickInHelpMode(QWidget& widget, const QMouseEvent& event);
    void SetHelpMode(bool on);

    /// Null stands for the main frame.
    void ShowWindowHelp(const DocumentFrame* frame);
    void Show(unsigned mapKey, const DocumentFrame* frame);

    CMainFrame& m_frame;
    bool m_helpMode = false;
};

} // namespace pwk
