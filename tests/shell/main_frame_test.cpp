/*
 * Drives the main window with shortcuts, commands and resizes and checks what surrounds the
 * diagrams: the menus and tool bars that go with the active window, the bar layouts kept in the
 * profile, the placing of windows, and the help topic shown. The fixture reads a whole set of bars
 * or menus as one string, so a single comparison covers names, order and absence. Restarting
 * within a test shows what survives through the profile alone. The HelpMap tests do without the
 * fixture and look up the help map, the menu tables and the message catalogue directly.
 */
#include "model/catalogue.h"
#include "platform/base/file.h"
#include "platform/base/profile.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "platform/ui/view.h"
#include "resources/command_table.h"
#include "shell/frames/main_frame.h"
#include "shell/frames/mdi_client.h"
#include "shell/help_map.h"
#include "shell/shell_test.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

namespace pwk {
namespace {

using namespace testing;

class MainFrame : public ShellTest
{
protected:
    // The name must be the object name of an existing bar, since the search result is dereferenced
    // at once.
    QToolBar& Bar(const char* name) const { return *MainWindow().findChild<QToolBar*>(name); }

    // Lists the visible bars in the order of the widget tree, not of the screen, so moving a bar
    // within the window does not by itself change the string. Each name is followed by a space,
    // hence the space at the end of the expected strings.
    std::string ShownBars() const
    {
        std::string names;
        for (const QToolBar* bar : MainWindow().findChildren<QToolBar*>())
            names += bar->isVisible() ? FromQt(bar->objectName()) + " " : "";
        return names;
    }

    // Joins the titles with nothing between them and keeps the ampersands, so the expected strings
    // also pin down the Alt keys that the tests press.
    std::string MenuTitles() const
    {
        std::string titles;
        for (const QAction* title : App().GetMainFrame().menuBar()->actions())
            titles += FromQt(title->text());
        return titles;
    }

    // Ends one run and begins another, so that the bars seen afterwards have been rebuilt from the
    // profile and not left over from live widgets.
    void ExitAndRestartWithProject()
    {
        Run(Command::Exit);
        Restart();
        NewProject();
    }
};

TEST_F(MainFrame, MenusAndToolBarsFollowTheActiveWindow)
{
    EXPECT_EQ(ShownBars(), "Standard ");
    EXPECT_EQ(MenuTitles(), "&File&View&Project&System&Tools&Options&Window&Help");
    NewProject();
    EXPECT_EQ(ShownBars(), "Standard Edition Zoom Layout Static Project ");
    EXPECT_EQ(MenuTitles(), "&File&Edit&View&Project&System&Mode&Layout&Tools&Options&Window&Help");
    // Equal heights mean that the Project bar shares the row of the Standard bar.
    EXPECT_EQ(Bar("Project").y(), Bar("Standard").y());
    NewDynamicSystem("D");
    EXPECT_EQ(ShownBars(), "Standard Edition Zoom Layout Dynamic Project ");
    EXPECT_FALSE(StateOf(Command::StaticToolBar).enabled);
    Press("Ctrl+M");
    EXPECT_EQ(ShownBars(), "Standard Edition Project ");
    // Window 2 is the static diagram, as Messages comes first; its set must return without the
    // project being touched.
    Press("Alt+W,2");
    EXPECT_EQ(ShownBars(), "Standard Edition Zoom Layout Static Project ");
}

TEST_F(MainFrame, EachSetKeepsItsOwnToolBarLayoutAcrossSwitchesAndRuns)
{
    NewProject();
    // This hides the Edition bar in the set of the static diagram only: the Messages window still
    // shows it below, and after the restart the diagram comes up without it.
    Press("Alt+V,D");
    App().GetMainFrame().addToolBar(Qt::LeftToolBarArea, &Bar("Static"));
    // The break gives the Project bar a row of its own, which the comparison of heights after the
    // restart looks for.
    App().GetMainFrame().insertToolBarBreak(&Bar("Project"));
    Press("Ctrl+M");
    EXPECT_EQ(ShownBars(), "Standard Edition Project ");
    EXPECT_EQ(Bar("Project").y(), Bar("Standard").y());

    ExitAndRestartWithProject();
    EXPECT_EQ(ShownBars(), "Standard Zoom Layout Static Project ");
    EXPECT_EQ(App().GetMainFrame().toolBarArea(&Bar("Static")), Qt::LeftToolBarArea);
    EXPECT_GT(Bar("Project").y(), Bar("Standard").y());
    EXPECT_LT(Bar("Zoom").x(), Bar("Layout").x());
}

TEST_F(MainFrame, AFloatingToolBarComesBackWhereItWasAndDocksInTheOtherSets)
{
    // The second and third fields are the top left corner of a floating bar, here 300 and 250.
    // These entries belong to the static set alone, so the same bar is docked once Messages is
    // active.
    SetProfile("Static-Model", "Project", "1,300,250,450,280,1,150,8192");
    SetProfile("Static-Model", "Zoom", "1,10,20,30,50,0,200,8192");
    // An entry that cannot be read must not upset the start; at exit it is replaced by a complete
    // one of eight fields.
    SetProfile("Static-Model", "Layout", "junk");
    Restart();
    NewProject();
    EXPECT_TRUE(Bar("Project").isFloating());
    EXPECT_EQ(Bar("Project").geometry().topLeft(), QPoint(300, 250));
    Press("Ctrl+M");
    EXPECT_FALSE(Bar("Project").isFloating());
    EXPECT_EQ(ShownBars(), "Standard Edition Project ");

    Run(Command::Exit);
    EXPECT_THAT(Profile::Application().GetText("Static-Model", "Project"), StartsWith("1,300,250,"));
    // Of the eight fields only the fourth differs from what was set, 230 in place of 30.
    EXPECT_EQ(Profile::Application().GetText("Static-Model", "Zoom"), "1,10,20,230,50,0,200,8192");
    EXPECT_EQ(Profile::Application().GetText("Static-Model", "Layout"), "0,0,0,0,0,0,32767,0");
    // A set that was not used in this run leaves no entry behind.
    EXPECT_FALSE(Profile::Application().Has("Editor", "Standard"));
}

TEST_F(MainFrame, InANarrowWindowNoToolBarStartsCutShort)
{
    MainWindow().resize(700, 400);
    NewProject();
    // A bar narrower than its size hint would hide buttons behind the extension arrow, so each bar
    // must be either hidden or at least that wide.
    for (const QToolBar* bar : MainWindow().findChildren<QToolBar*>())
        EXPECT_TRUE(bar->isHidden() || bar->width() >= bar->sizeHint().width()) << FromQt(bar->objectName());
}

TEST_F(MainFrame, TheZoomBoxShowsAndSetsTheZoomOfTheActiveDiagram)
{
    NewProject();
    auto* box = Bar("Zoom").findChild<QComboBox*>();
    EXPECT_EQ(box->currentText(), "100%");
    box->setFocus();
    box->lineEdit()->selectAll();
    Type("130");
    // Return completes the bare 130 to 130% and hands the focus back to the diagram, so that the
    // next keys go there and not into the box.
    Press("Return");
    EXPECT_EQ(StateOf(Command::ZoomBox).text, "130%");
    EXPECT_TRUE(ActiveView()->GetWidget().hasFocus());
    NewStaticSystem("T");
    EXPECT_EQ(box->currentText(), "100%");
}

TEST_F(MainFrame, AKeyThatTwoCommandsShareRunsTheOneThatFitsTheWindow)
{
    NewProject();
    Press("Ctrl+Shift+C");
    EXPECT_TRUE(StateOf(Command::ClassTool).checked);
    // Ctrl+Shift+S belongs to two commands. With a static diagram active it makes a new system and
    // asks for its name; with a dynamic one it picks the state tool and asks nothing.
    m_script.AnswerName("T");
    Press("Ctrl+Shift+S");
    EXPECT_THAT(WindowTitles(), Contains("P - T (static model)"));
    NewDynamicSystem("D");
    Press("Ctrl+Shift+S");
    EXPECT_TRUE(StateOf(Command::StateTool).checked);
}

TEST_F(MainFrame, TilesCoverTheAreaWithoutOverlapping)
{
    NewProject();
    QWidget* first = ActiveView()->GetFrame();
    // Tiling must bring a maximised window back to normal size, or it would cover the other one.
    first->showMaximized();
    NewStaticSystem("T");
    const QWidget* second = ActiveView()->GetFrame();
    for (const Command tile : {Command::TileHorizontally, Command::TileVertically})
    {
        Run(tile);
        EXPECT_EQ(ActiveView()->GetFrame(), second);
        EXPECT_FALSE(first->geometry().intersects(second->geometry()));
        // Together the two windows span the client area; the one pixel allows for rounding when
        // the width is divided.
        EXPECT_NEAR(first->geometry().united(second->geometry()).width(), App().GetMainFrame().GetClient().width(), 1);
    }
}

TEST_F(MainFrame, ANewWindowShowsTheSameDiagramAtItsOwnZoomAndClosesWithIt)
{
    NewProject();
    AddClass("Order");
    // T keeps a diagram open when both windows of S close at the end; without it the project would
    // be asked to close as well.
    NewStaticSystem("T");
    Press("Alt+W,2");
    Press("Alt+W,N");
    Run(Command::ZoomIn);
    EXPECT_THAT(WindowTitles(), IsSupersetOf({"P - S (static model):1", "P - S (static model):2"}));
    // The zoom was raised in the second window only, so the first still stands at 100%.
    Press("Alt+W,2");
    EXPECT_EQ(StateOf(Command::ZoomBox).text, "100%");
    // Closing the first window of S takes the second with it.
    Press("Ctrl+F4");
    EXPECT_THAT(WindowTitles(), ElementsAre("Messages", "P - T (static model)"));
}

TEST_F(MainFrame, WithNothingOpenFewCommandsAreEnabledAndAllAreHarmless)
{
    using enum Command;
    for (const Command id : {CloseProject, SaveProject, SaveProjectAs, SaveAllProjects, EditGeneratedFiles, Print,
                             GeneralBrowser, VerifyCode, GenerateCode, GenerateReport, NewStaticSystem, CloseEditors,
                             CloseDialogs, CreateSubView, NewUseCaseSystem, CloseConnection, DeleteUnusedTypes})
        EXPECT_FALSE(StateOf(id).enabled) << GetCommandInfo(id).text;

    m_script.CancelWhateverComes();
    // The first round starts from whatever window is active. The second brings up Messages before
    // each command, because the command before it may have closed or left that window.
    for (const bool inMessages : {false, true})
    {
        for (const CommandInfo& info : GetCommandTable())
        {
            if (inMessages)
                Run(Messages);
            // Exit is left out because it would end the run in the middle of the loop.
            if (info.id != Exit)
                Run(info.id);
        }
    }
    EXPECT_EQ(CountProjects(), 0U);
}

TEST_F(MainFrame, CancelAtEveryPromptChangesNothing)
{
    NewProject();
    // The project now has changes and no file yet, so closing, saving and leaving all have
    // something to ask.
    AddClass("Order");
    m_script.CancelWhateverComes();
    using enum Command;
    for (const Command id : {NewProject, OpenProject, CloseProject, SaveProject, SaveProjectAs, SaveAllProjects, Print,
                             PrintPreview, PrintSetup, GenerateCode, GenerateReport, Exit})
        EXPECT_TRUE(Run(id)) << GetCommandInfo(id).text;
    EXPECT_EQ(CountProjects(), 1U);
    EXPECT_TRUE(Project().IsModified());
    // An empty directory shows that no cancelled command had already created its file.
    EXPECT_THAT(QDir().entryList(QDir::Files), IsEmpty());
}

TEST_F(MainFrame, AWindowGrowsWithTheMainWindowUntilTheUserPlacesIt)
{
    NewProject();
    QWidget& main = MainWindow();
    QWidget& frame = *main.findChild<QMdiArea*>()->currentSubWindow();
    const int firstWidth = frame.width();
    main.resize(main.size() + QSize(200, 0));
    Idle();
    EXPECT_EQ(frame.width(), firstWidth + 200);

    // Placing the window ends its link to the main window: that one has grown by 400 in all by the
    // end, the frame still only by the first 200.
    frame.move(5, 5);
    main.resize(main.size() + QSize(200, 0));
    Idle();
    EXPECT_EQ(frame.width(), firstWidth + 200);
}

TEST_F(MainFrame, HelpIsAboutTheWindowTheMenuItemOrTheButtonAsked)
{
    // Closes the help after each reading, so that a key that shows nothing cannot pass on the
    // context of the one before.
    const auto asked = [] {
        const int context = GetShownHelpContext();
        CloseHelp();
        return context;
    };
    Press("F1");
    EXPECT_EQ(asked(), 102);
    // With the File menu open, F1 is about the highlighted item, the first one.
    Press("Alt+F,F1");
    EXPECT_EQ(asked(), LookupHelpContext(static_cast<unsigned>(Command::NewProject)));

    // After Shift+F1 the next click asks about the button and must not run it; no answer is queued
    // for an open dialog.
    Press("Shift+F1");
    QTest::mouseClick(Bar("Standard").widgetForAction(Bar("Standard").actions()[1]), Qt::LeftButton);
    EXPECT_EQ(asked(), LookupHelpContext(static_cast<unsigned>(Command::OpenProject)));

    NewProject();
    WriteFile("pwk.msg", "");
    Press("F1");
    EXPECT_EQ(asked(), 881);
    Press("Ctrl+M,F1");
    EXPECT_EQ(asked(), 109);
}

TEST(HelpMap, EntriesBeginTwoLinesAfterTheFirstDigitAndNeedThreeFields)
{
    WriteFile("map", "\r\n9 is the heading\r\nremark\r\n1 11 x\r\n2 22 x\r\n3 33 x\r\n4 44\r\n5 -1 x\r\n5 55 \r\n"
                     "66 1 x\n6 6z x");
    // Entries 1 and 2 still count as heading, so the first that is found is 3. Entry 4 has only
    // two fields and gives 0. For 5 the line with -1 is passed over and 55 taken, where the space
    // at its end is enough for a third field. The line for 66 does not answer for 6, whose 6z is
    // read up to the letter.
    const std::pair<unsigned, int> cases[] = {{9, 0}, {1, 0}, {2, 0}, {3, 33}, {4, 0}, {5, 55}, {6, 6}};
    for (const auto& [id, context] : cases)
        EXPECT_EQ(LookupHelpContext(id, "map"), context) << id;
    EXPECT_EQ(LookupHelpContext(3, "missing"), 0);
}

// Walks a menu and, by calling itself, its submenus; an empty list ends the descent. Items with
// Command::None need no topic, but the items below them are checked all the same.
void ExpectTopics(const MenuItems& items)
{
    for (const MenuItem& item : items)
    {
        const bool explained = HasHelpTopic(LookupHelpContext(static_cast<unsigned>(item.command)));
        EXPECT_TRUE(explained || item.command == Command::None) << GetCommandInfo(item.command).text;
        ExpectTopics(item.items);
    }
}

TEST(HelpMap, EveryWindowMenuItemAndMessageHasATopic)
{
    using enum WindowKind;
    for (const WindowKind kind : {Main, Editor, Messages, ClassDiagram, StateDiagram})
    {
        // Window kinds and commands are looked up through the same function, so their numbers
        // share one map.
        EXPECT_TRUE(HasHelpTopic(LookupHelpContext(static_cast<unsigned>(kind)))) << static_cast<int>(kind);
        ExpectTopics(GetMenuBar(kind));
    }
    // Entries with a context of 3 or less are exempt from having a topic.
    for (const CatalogueEntry& entry : GetCatalogue())
        EXPECT_TRUE(entry.helpContext <= 3 || HasHelpTopic(static_cast<int>(entry.helpContext))) << entry.text;
}

} // namespace
} // namespace pwk
