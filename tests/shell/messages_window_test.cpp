/*
 * Reports messages to a project and checks how the message window lists, marks, filters and prints
 * them, how keys and clicks move through the list, and which part of the main window it takes.
 * Messages enter through the project; the idle pass or a command then brings them to the view,
 * whose rows are read back as text. The fixture starts each test with an empty list, so row
 * numbers count only what the test itself has caused.
 */
#include "dialogs/dialog_manager.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "shell/messages/messages_doc.h"
#include "shell/messages/messages_view.h"
#include "shell/shell_test.h"

#include <QContextMenuEvent>
#include <QPrinter>
#include <QTest>

namespace pwk {
namespace {

using namespace testing;

class MessagesWindow : public ShellTest
{
protected:
    MessagesWindow() { NewProject().ClearMessages(); }

    // Looked up anew at each call, because a test may close the document and have it made again.
    // It must exist at that moment, and List() and Frame() depend on it in turn.
    CPwkDocErr& Doc() const { return *App().GetMessagesDocument(); }
    CMMViewMsg& List() const { return dynamic_cast<CMMViewMsg&>(*Doc().GetFirstView()); }
    DocumentFrame& Frame() const { return *List().GetFrame(); }

    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (const QString& row : List().GetRows())
            rows.push_back(FromQt(row));
        return rows;
    }

    // Numbers the warnings from 0 in their text, so that rows can be told apart, and ends with an
    // idle pass to let the window take them in. Without an object the messages have nothing to
    // open.
    void Warn(int count, const CMMBaseClass* about = nullptr)
    {
        for (int number = 0; number < count; ++number)
            Project().ReportMessage(Msg::EmptyDescription, about, nullptr, std::to_string(number));
        Idle();
    }
};

TEST_F(MessagesWindow, AWarningLeavesItMinimisedAndAnErrorBringsItUp)
{
    Warn(1);
    EXPECT_TRUE(Frame().isMinimized());
    Project().ReportMessage(Msg::IncompatibleAssociationType, nullptr, nullptr);
    Idle();
    EXPECT_EQ(ActiveView(), &List());
    // The warning has index 0, so the error that raised the window is also the current row.
    EXPECT_EQ(Doc().GetCurrentIndex(), 1);
}

TEST_F(MessagesWindow, TheMarkTellsWhetherTheObjectsCanStillBeOpened)
{
    CMMClass& kept = AddClass("Kept");
    CMMClass& lost = AddClass("Lost");
    // Drops whatever adding the classes has reported, so that the rows below can be compared in
    // full.
    Project().ClearMessages();
    Project().ReportMessage(Msg::EmptyMetaData, nullptr, nullptr);
    Warn(1, &kept);
    Warn(1, &lost);
    Project().ReportMessage(Msg::EmptyFileName, &lost, &kept);
    Project().GetStaticModel()->DeleteClass(&lost);
    Run(Command::Messages);
    // The command is a toggle that starts out checked, so this run hides the comments and leaves
    // the four rows.
    Run(Command::ShowComments);
    // The mark is blank for a message without objects, a star while one of them still exists, and
    // a minus once they are gone. The last message names both classes and keeps its star through
    // Kept.
    EXPECT_THAT(Rows(), ElementsAre(" Warning -0  :Empty MetaData.", "*Warning -169:Empty description: '0'",
                                    "-Warning -169:Empty description: '0'",
                                    "*Fatal   -94 :Cannot save MetaData with empty name"));

    // End goes to row 3 and Up to row 2, the message about the deleted class, so Return has
    // nothing to open. Row 1 still has its class.
    Press("End,Up,Return");
    EXPECT_EQ(App().GetDialogManager().CountDialogs(), 0);
    QTest::mouseDClick(List().viewport(), Qt::LeftButton, {}, List().GetRowRect(1).center());
    // The double click leaves the button down, and the next test would find its shortcuts dead.
    QTest::mouseRelease(List().viewport(), Qt::LeftButton);
    EXPECT_EQ(App().GetDialogManager().CountDialogs(), 1);
}

TEST_F(MessagesWindow, KeysAndClicksStayWithinTheListAndScrollTheRowIntoSight)
{
    Warn(30);
    Press("Ctrl+M");
    // The steps follow on from one another in a list of 30. The current row is the last at first,
    // so Down has nowhere to go; two steps up give 27, and Up on row 0 stays there.
    const std::pair<const char*, int> steps[] = {{"Down", 29}, {"Up,Up", 27}, {"Home", 0}, {"Up", 0}, {"End", 29}};
    for (const auto& [keys, row] : steps)
    {
        Press(keys);
        EXPECT_EQ(Doc().GetCurrentIndex(), row) << keys;
        EXPECT_TRUE(List().viewport()->rect().contains(List().GetRowRect(row))) << keys;
    }
    QTest::mouseClick(List().viewport(), Qt::LeftButton, {}, List().GetRowRect(28).center());
    EXPECT_EQ(Doc().GetCurrentIndex(), 28);

    Press("Ctrl+Del");
    EXPECT_THAT(Rows(), IsEmpty());
    for (const Command id : {Command::EraseMessages, Command::Print, Command::MessageHelp})
        EXPECT_FALSE(StateOf(id).enabled);
}

TEST_F(MessagesWindow, ThePopUpMenuFiltersAndExplains)
{
    // The choice is queued before the event is sent, because the menu opens while the event is
    // being handled and waits for an answer.
    const auto choose = [this](Command id) {
        m_script.ChooseItem(id);
        QContextMenuEvent click(QContextMenuEvent::Mouse, {}, {});
        QCoreApplication::sendEvent(List().viewport(), &click);
    };
    Project().ReportMessage(Msg::EmptyMetaData, nullptr, nullptr);
    Project().ReportMessage(Msg::DeletingState, nullptr, nullptr, "Idle");
    Press("Ctrl+M");
    choose(Command::MessageHelp);
    EXPECT_EQ(GetShownHelpContext(), 442);

    choose(Command::ShowComments);
    EXPECT_FALSE(StateOf(Command::ShowComments).checked);
    // Without comments only the EmptyMetaData row is left, and the help now follows that row
    // instead of the hidden one.
    EXPECT_EQ(Rows().size(), 1U);
    choose(Command::MessageHelp);
    EXPECT_EQ(GetShownHelpContext(), 0x2f1);
    choose(Command::ShowAllMessages);
    EXPECT_EQ(Rows().size(), 2U);
}

TEST_F(MessagesWindow, PrintsAsManyPagesAsTheRowsNeed)
{
    Warn(30);
    m_script.PrintTo("messages.pdf");
    Press("Ctrl+M,Ctrl+P");
    // A PDF file keeps the number of its pages under /Count, so the text of the file is enough to
    // check it.
    EXPECT_THAT(ReadFile("messages.pdf"), HasSubstr("/Count 2"));
}

TEST_F(MessagesWindow, KeepsItsShareOfTheAreaThroughResizingMinimisingAndClosing)
{
    // Takes the left and top edges as fractions of the area and expects the other two edges to
    // touch its far sides: a top of 0.75 leaves the window the lowest quarter. Two pixels allow
    // for rounding.
    const auto expectShare = [this](double left, double top) {
        const QSize area = Frame().parentWidget()->size();
        EXPECT_NEAR(Frame().x(), area.width() * left, 2);
        EXPECT_NEAR(Frame().y(), area.height() * top, 2);
        EXPECT_NEAR(Frame().geometry().right(), area.width(), 2);
        EXPECT_NEAR(Frame().geometry().bottom(), area.height(), 2);
    };
    Press("Ctrl+M");
    expectShare(0, 0.75);

    const QRect area = Frame().parentWidget()->rect();
    Frame().setGeometry(QRect(area.center(), area.bottomRight()));
    // Minimised during the resize, the window has to remember its share, since its own geometry no
    // longer tells it.
    Frame().showMinimized();
    MainWindow().resize(900, 600);
    Press("Ctrl+M");
    expectShare(0.5, 0.5);

    Press("Ctrl+F4");
    EXPECT_EQ(App().GetMessagesDocument(), nullptr);
    // The place is stored in fractions and not in pixels, so it still fits when the area has
    // another size.
    EXPECT_THAT(Profile::Application().GetText("Window size", "MessagesGeometry"), HasSubstr(",1.000000,0."));
    Warn(1);
    Press("Ctrl+M");
    expectShare(0.5, 0.5);
}

} // namespace
} // namespace pwk
