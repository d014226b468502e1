#pragma once

#include "platform/ui/command_target.h"
#include "resources/menus.h"

class QPoint;
class QWidget;

namespace pwk {

class Document;
class DocumentFrame;

/// The second base of a widget that shows a document:
///     class MyView : public QAbstractScrollArea, public View { MyView(MyDoc& doc) : View(doc, *this) {} };
/// The keys of the command table do not reach the widget, unless it accepts their QEvent::ShortcutOverride.
class View : public CommandTarget
{
public:
    View(Document& document, QWidget& widget);
    ~View() override;

    Document& GetDocument() const { return m_document; }
    QWidget& GetWidget() const { return m_widget; }
    /// Null for a view that no template made.
    DocumentFrame* GetFrame() const;

    /// The document is bound or read, and the window has its size.
    virtual void OnInitialUpdate() {}
    /// The document has changed. Repaints the widget, or its viewport.
    virtual void OnUpdate();

    /// Restores the window when it is minimised, and makes it the active one.
    void Activate();

    /// This view, its document and its frame.
    CommandRoute GetRoute();
    bool SendCommand(Command id) { return GetRoute().Send(id); }
    /// Sends the command after the present event, unless the view is gone by then.
    void PostCommand(Command id);
    /// Returns after the chosen command has run.
    void ShowPopupMenu(Popup popup, const QPoint& screenPosition);

private:
    Document& m_document;
    QWidget& m_widget;
};

} // namespace pwk
