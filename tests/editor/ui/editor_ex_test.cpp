/*
 * Drives the Qt editor fields with real key, mouse and input method events inside a dialog, where
 * they compete with it for Tab, Enter and Escape. A change is not signalled during the key press
 * but when the event loop next runs, so a test can look at the counter before and after that
 * point. The fixture counts the signals of the code field, not those of the description.
 */
#include "editor/ui/editor_ex.h"

#include "platform/ui/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gmock/gmock.h>

namespace pwk {
namespace {

/// A code field and a description in a dialog with a default button.
class FieldTest : public testing::Test
{
protected:
    FieldTest()
    {
        auto* layout = new QVBoxLayout(&m_dialog);
        layout->addWidget(&m_code);
        layout->addWidget(&m_description);
        auto* ok = new QPushButton("OK");
        layout->addWidget(ok);
        QObject::connect(ok, &QPushButton::clicked, &m_dialog, &QDialog::accept);
        QObject::connect(&m_code, &CEditor::Changed, [this] { ++m_changes; });
        m_dialog.resize(500, 400);
        m_dialog.show();
        // Key presses go by focus and shortcuts, which need an active window, so the tests wait
        // for it here.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_dialog));
    }

    void Press(const char* keys) { QTest::keySequence(&m_code, QKeySequence(keys)); }
    void Type(const char* text) { QTest::keyClicks(&m_code, text); }
    void Send(QEvent&& event) { QApplication::sendEvent(&m_code, &event); }

    int TakeChanges()
    {
        // Delivers the signals still waiting before the counter is read and reset; without this a
        // late one would be counted in the next check.
        QApplication::processEvents();
        return std::exchange(m_changes, 0);
    }

    // Must be declared before the fields. The layout makes them children of the dialog, and
    // members are destroyed in reverse order, so the fields go first and take themselves off the
    // dialog, which would otherwise delete them as its own.
    QDialog m_dialog;
    CEditorEx m_code{CEditor::Content::Code};
    CEditorEx m_description{CEditor::Content::Description};
    int m_changes = 0;
};

TEST_F(FieldTest, KeepsTabAndEnterAndLeavesEscapeToTheDialog)
{
    Type("a");
    Press("Return,Tab");
    Type("b");
    // With both lines selected, two Tabs indent them twice and Shift+Backtab takes one level back,
    // leaving one tab before a and two before b.
    Press("Ctrl+Shift+Home,Tab,Tab,Shift+Backtab");
    EXPECT_EQ(m_code.GetText(), "\ta\r\n\t\tb\r\n");
    EXPECT_TRUE(m_code.hasFocus());
    EXPECT_TRUE(m_dialog.isVisible());

    // The dialog must have heard of the edits by the time it decides whether to ask.
    int changesAtClosing = 0;
    // Takes the count at the moment of closing, since a signal that arrived after it would be too
    // late for the dialog.
    QObject::connect(&m_dialog, &QDialog::rejected, [&] { changesAtClosing = m_changes; });
    Press("Esc");
    EXPECT_FALSE(m_dialog.isVisible());
    EXPECT_GT(changesAtClosing, 0);
}

TEST_F(FieldTest, HasItsOwnClipboardUndoAndCompletionKeys)
{
    // The source's word is offered before the keywords, so a second Ctrl+Space gives static. In
    // the last case Ctrl+X ends the cycle, and the word placed before stays.
    m_code.SetCompletionSource([](const std::string& prefix) { return std::vector{prefix + "Count( )"}; });
    const std::pair<const char*, const char*> cases[] = {
        {"Shift+End,Ctrl+C,End,Ctrl+V", "stst\r\n"},
        {"Shift+End,Ctrl+Ins,End,Shift+Ins", "stst\r\n"},
        {"Shift+Right,Ctrl+X,End,Ctrl+V", "ts\r\n"},
        {"Shift+Right,Shift+Del,End,Ctrl+V", "ts\r\n"},
        {"Del,Del,Ctrl+Z,Alt+Backspace", "st\r\n"},
        {"Del,Ctrl+Z,Ctrl+Y", "t\r\n"},
        {"Ctrl+A,Alt+B", "st\r\n"},
        {"End,Ctrl+Space", "stCount( ) \r\n"},
        {"End,Ctrl+Space,Ctrl+Space", "static \r\n"},
        {"End,Ctrl+Space,Ctrl+X,Ctrl+Space", "stCount( ) \r\n"},
    };
    for (const auto& [keys, text] : cases)
    {
        m_code.SetText("st");
        Press(keys);
        EXPECT_EQ(m_code.GetText(), text) << keys;
    }
}

TEST_F(FieldTest, SignalsOnlyTheUsersEditsAndOnlyAfterTheKey)
{
    m_code.SetText("vir");
    Press("End,F8,F8,Ctrl+C");
    EXPECT_EQ(TakeChanges(), 0);
    for (const char* keys : {"Ctrl+Space", "Backspace", "Ctrl+Z"})
    {
        Press(keys);
        // The edit is already in the text, but its signal is still waiting for the event loop.
        EXPECT_EQ(m_changes, 0) << keys;
        EXPECT_EQ(TakeChanges(), 1) << keys;
    }
    Press("Left");
    EXPECT_EQ(TakeChanges(), 0);
    EXPECT_TRUE(m_code.GetEngine().GetModify());

    Type("x");
    // Setting a text drops the signal still pending for the typed x, so the new object is not
    // taken for edited.
    m_code.SetText("the text of another object");
    m_code.SetReadOnly(true);
    Type("x");
    EXPECT_EQ(TakeChanges(), 0);
}

TEST_F(FieldTest, TakesComposedCharacters)
{
    // Ctrl with Alt is how AltGr may arrive, so a key that carries text must be typed and not
    // taken for a shortcut.
    Send(QKeyEvent(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, "€"));
    Send(QKeyEvent(QEvent::KeyPress, Qt::Key_At, Qt::GroupSwitchModifier, "@"));
    // This is preedit text, still being composed, and must not enter the field. The text committed
    // next holds a character outside the basic plane, two units in a QString, which must stay
    // whole.
    Send(QInputMethodEvent("^", {}));
    QInputMethodEvent commit;
    commit.setCommitString("ê𝛑");
    Send(std::move(commit));
    EXPECT_EQ(m_code.GetText(), "€@ê𝛑\r\n");
    EXPECT_EQ(TakeChanges(), 1);
}

TEST_F(FieldTest, HoldsNoMoreThan32000Characters)
{
    // With the line end counted there is room for one more character: b makes 32000 and c is
    // refused.
    m_description.SetText(std::string(31998, 'a'));
    QTest::keyClicks(&m_description, "bc");
    EXPECT_EQ(m_description.GetText(), "b" + std::string(31998, 'a') + "\r\n");
}

TEST_F(FieldTest, AKeyRefusedAtTheLimitStillMarksTheFieldChanged)
{
    // The end of the last line is counted too.
    const std::string full = QString("%1\n").arg("", 99, 'a').repeated(320).chopped(1).toStdString();
    for (const char* keys : {"x", "Tab", "Return"})
    {
        m_code.SetText(full);
        const std::string before = m_code.GetText();
        TakeChanges();
        Press(keys);
        EXPECT_EQ(TakeChanges(), 1) << keys;
        EXPECT_TRUE(m_code.GetText() == before) << keys;
    }
}

TEST_F(FieldTest, ADescriptionWrapsToItsWindow)
{
    const QString paragraph = QString("un été ").repeated(430);
    QApplication::clipboard()->setText(paragraph);
    QTest::keyClick(&m_description, Qt::Key_V, Qt::ControlModifier);
    const int wide = m_description.GetEngine().GetLineCount();
    m_dialog.resize(250, 400);
    QApplication::processEvents();
    // The margins keep their size when the window is halved, so less than half the text width is
    // left and the rows more than double.
    EXPECT_GT(m_description.GetEngine().GetLineCount(), 2 * wide);
    EXPECT_EQ(m_description.GetText(), FromQt(paragraph) + "\r\n");
}

TEST_F(FieldTest, TheCaretStandsWhereTheCharacterIsPaintedAndClicked)
{
    for (CEditorEx* field : {&m_code, &m_description})
    {
        field->SetText("AVAV fi\tTo. Wa é illi AVAVAVAV    |");
        QTest::keyClick(field, Qt::Key_End);
        const QRect after = field->GetCaretRect();
        QTest::keyClick(field, Qt::Key_Left);
        const QRect before = field->GetCaretRect();
        // Moves the caret away from the end, so that the last ink found in the image is the bar
        // character and not the caret.
        QTest::keyClick(field, Qt::Key_Home);

        const QImage image = field->viewport()->grab().toImage();
        int lastInk = image.width() - 1;
        while (lastInk > 0 && qGray(image.pixel(lastInk, after.center().y())) > 200)
            --lastInk;
        // The bar is drawn in the middle of its cell, so its ink must lie halfway between the
        // caret positions before and after it.
        EXPECT_NEAR(lastInk, (before.x() + after.x()) / 2.0, 1);

        QTest::mouseClick(field->viewport(), Qt::LeftButton, {}, before.center());
        EXPECT_EQ(field->GetCaretRect(), before);
    }
}

TEST_F(FieldTest, TheScrollBarAndTheTextFollowEachOther)
{
    m_code.SetText(std::string(200, '\n'));
    m_code.verticalScrollBar()->setValue(50);
    EXPECT_EQ(m_code.GetEngine().GetTopLine(), 50);

    QWidget* viewport = m_code.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, {5, 5});
    QTest::mouseMove(viewport, {5, viewport->height() + 20});
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_code.verticalScrollBar()->value() > 52; }));
    QTest::mouseRelease(viewport, Qt::LeftButton);
    EXPECT_EQ(m_code.GetEngine().GetSel().start.line, 50);
}

} // namespace
} // namespace pwk
