#pragma once

#include "platform/ui/command_target.h"

#include <QMdiSubWindow>

namespace pwk {

class View;

/// The window around a view. It never closes itself: closing it asks the view's document.
class DocumentFrame : public QMdiSubWindow, public CommandTarget
{
public:
    DocumentFrame();

    /// The frame that the widget lies in, or null.
    static DocumentFrame* Around(QWidget* widget);

    /// Null once the document is closed, until the frame is deleted.
    View* GetView() const { return m_view; }
    /// The help context when the help map has none for this kind of window; 0 for the main frame's.
    virtual int GetDefaultHelpId() const { return 0; }

protected:
    /// Places and shows the frame, which is already in the area.
    virtual void ShowFirst();
    /// The view is about to be destroyed.
    virtual void OnClosing() {}

    bool eventFilter(QObject* receiver, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class DocumentTemplate;

    void SetView(View& view);
    void Dismiss();

    View* m_view = nullptr;
    /// Grows with the area, and stays inside it, for as long as the user leaves the frame there.
    QRect m_firstPlace;
};

} // namespace pwk
