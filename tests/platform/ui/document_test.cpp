/*
 * Runs documents, views and their frames inside a real QMdiArea to check who answers a command and
 * what closing destroys. A DocumentTemplate makes the documents and views through two factories
 * and keeps the list of open documents. Commands travel from a view to its document and then to
 * the frame, at once with SendCommand or later with PostCommand.
 */
#include "platform/ui/document.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/document_template.h"
#include "platform/ui/view.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QPointer>
#include <gmock/gmock.h>

namespace pwk {
namespace {

struct NoteDoc : Document
{
    bool OnOpenDocument(const std::string& path) override { return path != "missing"; }
};

struct NoteView : QWidget, View
{
    explicit NoteView(Document& document) : View(document, *this) {}
};

class Documents : public testing::Test
{
protected:
    Documents() { m_area.show(); }
    // Documents are closed while the area still exists. Qt carries out deferred deletes from an
    // event loop, and none runs here, so they are sent by hand.
    ~Documents() override
    {
        m_notes.CloseAllDocuments();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QMdiArea m_area;
    DocumentTemplate m_notes{WindowKind::Editor,
                             m_area,
                             {[] { return std::make_unique<NoteDoc>(); },
                              [](Document& document) { return std::make_unique<NoteView>(document); }}};
};

TEST_F(Documents, TheFirstTargetWithAHandlerDecidesEvenWhenItDisables)
{
    Document& note = *m_notes.NewDocument();
    View& view = *note.GetFirstView();
    std::string ran;
    note.Bind(Command::Copy, [&ran] { ran += "document "; });
    note.Bind(Command::Cut, [&ran] { ran += "cut "; });
    view.GetFrame()->Bind(Command::Copy, [&ran] { ran += "frame "; });
    // A disabled binding in the view ends the search, so the document's own handler for Cut is
    // never reached.
    view.BindDisabled(Command::Cut);

    EXPECT_TRUE(view.SendCommand(Command::Copy));
    EXPECT_FALSE(view.SendCommand(Command::Cut));
    EXPECT_FALSE(view.SendCommand(Command::Paste));
    EXPECT_EQ(ran, "document ");
}

TEST_F(Documents, ADocumentThatRefusesLeavesNoWindow)
{
    EXPECT_EQ(m_notes.OpenDocumentFile("missing"), nullptr);
    EXPECT_TRUE(m_notes.GetDocuments().empty());
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

TEST_F(Documents, ClosingOneWindowClosesTheDocumentWithAllItsViewsAtOnce)
{
    Document& other = *m_notes.NewDocument();
    Document& note = *m_notes.OpenDocumentFile("notes/a.txt");
    m_notes.OpenAnotherView(note);
    EXPECT_EQ(note.GetViews()[1]->GetFrame()->windowTitle(), "a.txt:2");

    bool ran = false;
    note.Bind(Command::Copy, [&ran] { ran = true; });
    // The posted command is still waiting when the window closes. It has to be dropped with the
    // document, or it would run in processEvents below.
    note.GetFirstView()->PostCommand(Command::Copy);
    const QPointer<QWidget> second = &note.GetViews()[1]->GetWidget();
    note.GetFirstView()->GetFrame()->close();

    // The QPointer turns null when the widget is destroyed, and no events have been processed yet,
    // so the second view went during the close itself.
    EXPECT_TRUE(second.isNull());
    EXPECT_THAT(m_notes.GetDocuments(), testing::ElementsAre(&other));
    EXPECT_EQ(m_area.currentSubWindow(), other.GetFirstView()->GetFrame());
    QCoreApplication::processEvents();
    EXPECT_FALSE(ran);
}

TEST_F(Documents, ACommandMayDestroyTheDocumentThatAnswersIt)
{
    Document& note = *m_notes.NewDocument();
    std::string result;
    note.Bind(Command::CloseDocument, [&note, &result, word = std::string(40, 'x')] {
        // This destroys the document to which the handler is bound, and the next line still reads
        // a capture. The running handler must therefore outlive the document; 40 characters lie on
        // the heap, where a freed text would show.
        note.OnCloseDocument();
        result = word;
    });
    note.GetFirstView()->SendCommand(Command::CloseDocument);
    EXPECT_EQ(result, std::string(40, 'x'));
    EXPECT_TRUE(m_area.subWindowList().isEmpty());
}

} // namespace
} // namespace pwk
