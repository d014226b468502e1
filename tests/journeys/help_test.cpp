// F1 in each window, dialog and page of the program.

#include "dialogs/browser/browser_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "harness/sandbox.h"
#include "model/project.h"
#include "model/static/attribute.h"
#include "model/static/operation.h"
#include "platform/base/file.h"
#include "platform/ui/help.h"
#include "platform/ui/qt_text.h"
#include "shell/frames/main_frame.h"
#include "shell/help_map.h"
#include "support/test_repository.h"
#include "support_ui/drawing_dialog_test.h"
#include "support_ui/login.h"

#include <QApplication>
#include <QTest>
#include <QTextBrowser>

namespace pwk {
namespace {

using namespace testing;

// The PressF1 that takes a callback does the work: it opens the help, lets the callback look and
// closes the help again. The other overload reads the page name through it. HelpOfModal and
// ContextOfModal do the same inside a modal window, from a handler that must be set before the
// window is opened.
class HelpJourney : public DrawingDialogTest
{
protected:
    HelpJourney() { NewProject("Shop", "Sales"); }

    /// The name of the page that opens, or nothing.
    static std::string PressF1(QWidget& window)
    {
        // Stays empty if no text browser is visible. Hidden browsers are among allWidgets too,
        // hence the test for visibility. A source of "printing.html" gives "printing".
        std::string page;
        PressF1(window, [&] {
            for (QWidget* widget : QApplication::allWidgets())
            {
                if (auto* browser = qobject_cast<QTextBrowser*>(widget); browser && browser->isVisible())
                    page = FromQt(browser->source().fileName().remove(".html"));
            }
        });
        return page;
    }

    /// `look` sees the help window that opens.
    static void PressF1(QWidget& window, const std::function<void()>& look)
    {
        window.activateWindow();
        // The key is sent only after the wait, so that the window is the active one when F1
        // arrives.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }));
        QTest::keyClick(&window, Qt::Key_F1);
        // Whatever `look` needs it has to take now, since the help is closed right after it.
        look();
        CloseHelp();
    }

    std::string HelpOfModal(Command opener)
    {
        std::string page;
        // The handler closes the window itself, which lets the command behind it finish and Run
        // return.
        m_script.OnWindow([&](QWidget& window) {
            page = PressF1(window);
            window.close();
        });
        Run(opener);
        return page;
    }

    /// The help context that F1 shows in the modal window that `open` brings up.
    int ContextOfModal(const std::function<void()>& open)
    {
        // Remains -1 if `open` brings up no window.
        int context = -1;
        m_script.OnWindow([&](QWidget& window) {
            PressF1(window, [&] { context = GetShownHelpContext(); });
            window.close();
        });
        open();
        return context;
    }
};

TEST_F(HelpJourney, EachPageOfEachPropertyDialogHasItsTopic)
{
    TestRepository repository(DbEngine::Sqlite);
    CMMSystem* system = Diagram().GetSystem();
    CMMClass& order = DrawClass("Order", {400, 300});
    CMMBaseClass* association = DrawLink(Command::AssociationTool, order, DrawClass("Customer", {1200, 300}), "Places");
    CMMBaseClass* attribute = order.CreateAttribute("total");
    CMMBaseClass* operation = order.CreateOperation("Pay");
    // The name has to be ready before the command asks for it.
    m_script.AnswerName("Life");
    Run(Command::NewDynamicSystem);
    CMMState& open = DrawState(Command::StateTool, "Open", {400, 300});
    CMMBaseClass* event = DrawEvent(open, DrawState(Command::StateTool, "Paid", {1200, 300}));

    using enum DialogKey;
    using Pages = std::vector<std::string>;
    // Each row holds a dialog, the object it is opened on and the expected topic of each page, by
    // index: Pages(5, "class_dialog") expects the same topic on pages 0 to 4. The enumerator
    // Project, brought in by `using enum`, hides the method of that name, so the method is called
    // through `this->`.
    const std::tuple<DialogKey, CMMBaseClass*, Pages> cases[] = {
        {Project,
         &this->Project(),
         {"project_dialog", "verifying", "project_dialog", "project_dialog", "project_dialog"}},
        {SystemList, &this->Project(), {"list_dialogs"}},
        {System, system, {"system_dialog"}},
        {Class, &order, Pages(5, "class_dialog")},
        {Attribute, attribute, Pages(3, "attribute_dialog")},
        {Operation, operation, Pages(3, "operation_dialog")},
        {Code, operation, Pages(2, "code_dialog")},
        {Association, association, {"association_dialog"}},
        {Constraint, &order, {"list_dialogs"}},
        {State, &open, {"state_dialog"}},
        {Event, event, {"state_dialog"}},
        {EventBinding, event, {"binding_dialogs"}},
        {ProcedureBinding, operation, {"binding_dialogs"}},
        {RepositoryAttributes, &order, {"repository_links"}},
        {RepositoryOperations, &order, {"repository_links"}},
    };
    AnswerLogin(m_script, repository.GetWriter());
    for (const auto& [key, object, pages] : cases)
    {
        CPwkDlg& dialog = Open(key, *object);
        // The row decides how many pages are visited, so a page added to a dialog is covered only
        // once its topic is added to the row.
        for (int page = 0; page < std::ssize(pages); ++page)
        {
            dialog.SelectPage(page);
            EXPECT_EQ(PressF1(dialog), pages[page]) << TitleOf(dialog) << ", page " << page;
        }
        Run(Command::CloseDialogs);
    }
}

TEST_F(HelpJourney, EachOtherWindowHasItsTopic)
{
    using enum Command;
    // Gives the commands below something to work on: the class is drawn and selected before
    // Delete, the first of them, runs.
    DrawClass("Order", {400, 300});
    Run(SelectAll);
    const std::pair<Command, std::string> modals[] = {
        {Delete, "new_object"},    {Print, "printing"},    {PrintPreview, "printing"}, {PrintSetup, "printing"},
        {GlobalPrint, "printing"}, {About, "main_window"}, {WhatsNew, "main_window"},  {NewProject, "new_object"},
    };
    for (const auto& [opener, page] : modals)
        EXPECT_EQ(HelpOfModal(opener), page) << static_cast<int>(opener);

    // From here on the same window is asked again and again, and its topic follows what is active
    // inside it. The order counts: the class diagram is still in front because the windows above
    // were closed without an answer, then each step brings something else to the front.
    QWidget& main = MainWindow();
    EXPECT_EQ(PressF1(main), "class_diagram");
    m_script.AnswerName("Life");
    Run(NewDynamicSystem);
    EXPECT_EQ(PressF1(main), "state_diagram");
    Press("Ctrl+M");
    EXPECT_EQ(PressF1(main), "messages_window");
    WriteFile("shop.h", "class Order;\n");
    Dialogs().OpenFileInEditor(SandboxPath("shop.h"));
    Idle();
    EXPECT_EQ(PressF1(main), "editor");
    Run(Find);
    // Find has a window of its own, which is now the active one, so F1 goes there and not to the
    // main window.
    EXPECT_EQ(PressF1(*QApplication::activeWindow()), "editor");
    Dialogs().ShowBrowser();
    EXPECT_EQ(PressF1(*Dialogs().GetBrowser()), "browser");
}

TEST_F(HelpJourney, AFilePromptHasTheTopicOfItsCommandOrDialogAndABoxThatOfTheWindowBehind)
{
    for (const Command opener : {Command::OpenProject, Command::SaveProjectAs})
    {
        // The number of the command serves as the key of the lookup, so the expected context is
        // that of the command which opened the prompt.
        EXPECT_EQ(ContextOfModal([&] { Run(opener); }), LookupHelpContext(static_cast<unsigned>(opener)))
            << static_cast<int>(opener);
    }

    CMMClass& order = DrawClass("Order", {400, 300});
    CPwkDlg& dialog = Open(DialogKey::Class, order);
    ShowPage(dialog, "Implement");
    dialog.activateWindow();
    // Stops the test if the dialog does not become active, since the prompt's context is then
    // compared with that of this dialog.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    EXPECT_EQ(ContextOfModal([&] { Click(dialog, CClass::PickHeader); }), dialog.GetHelpContext());
    Run(Command::CloseDialogs);

    // The news that the drawing could not be printed, to a folder that does not exist.
    std::string page;
    // Serves both boxes below and writes to the one `page`, which is emptied in between so that
    // the second check can't pass on the answer of the first.
    const auto pressF1 = [&](QWidget& box) {
        page = PressF1(box);
        box.close();
    };
    m_script.PrintTo(SandboxPath("no such folder/order.pdf"));
    m_script.OnWindow(pressF1);
    Run(Command::Print);
    EXPECT_EQ(page, "class_diagram");

    // The question whether to save the drawing.
    page.clear();
    m_script.OnWindow(pressF1);
    Run(Command::CloseProject);
    EXPECT_EQ(page, "class_diagram");
}

} // namespace
} // namespace pwk
