// A user without a plan: seeded random commands, clicks, keys and drags in the real windows, with random answers to
// whatever is asked. PWK_SEED and PWK_STEPS choose one other run, and print each step before it is taken.

#include "dialogs/browser/browser_dlg.h"
#include "dialogs/lists/list_box_drag.h"
#include "harness/sandbox.h"
#include "model/root.h"
#include "platform/base/file.h"
#include "platform/ui/command_menu.h"
#include "platform/ui/document_frame.h"
#include "platform/ui/qt_text.h"
#include "repository/ui/login_dlg.h"
#include "resources/command_table.h"
#include "shell/frames/main_frame.h"
#include "shell/frames/mdi_client.h"
#include "support/model_invariants.h"
#include "support/test_repository.h"
#include "support_ui/drawing_dialog_test.h"
#include "support_ui/login.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QTest>
#include <QWindow>

#include <random>

namespace pwk {
namespace {

using namespace testing;

// None of them names a file outside the working folder.
const std::vector<std::string> kWords = {
    "A",   "B",   "Order", "Party", "total", "Pay", "Sales", "Open", "int", "long", "char*", "1",  "0-*",
    "2-5", "a b", "int a", "~A",    "%s%n",  "x(",  "",      "Get",  "{\"", "Item", "Stock", "-1", "operator="};
// A key listed twice is drawn twice as often: Del comes up in 2 of 21 draws.
const std::vector<std::string> kKeys = {"Del",    "Del",    "Return", "Esc",       "Tab",        "Down",   "Up",
                                        "Left",   "Right",  "Home",   "Shift+End", "Shift+Down", "Space",  "Backspace",
                                        "Ctrl+A", "Ctrl+Z", "Ctrl+X", "Ctrl+V",    "Ctrl+Space", "PgDown", "Ins"};
// Make presses one of these while the mouse button is still down, to cancel, delete, close or save
// in the middle of a drag.
const std::vector<std::string> kKeysInADrag = {"Esc", "Del", "Ctrl+Z", "Ctrl+W", "Ctrl+F4", "Ctrl+S", "Ctrl+M", "F5"};
// What changes much at once comes more often than its share.
const std::vector<Command> kFavourites = {Command::SaveToRepository, Command::LoadFromRepository, Command::Repository,
                                          Command::GeneralBrowser,   Command::ConfigureProject,   Command::EditSystems,
                                          Command::SelectAll,        Command::VerifyCode,         Command::NewWindow};
// Draw chooses among those of them that are enabled at the time.
const std::vector<Command> kTools = {Command::ClassTool,        Command::GeneralizationTool, Command::AssociationTool,
                                     Command::AggregationTool,  Command::ConstraintLinkTool, Command::LinkClassTool,
                                     Command::InitialStateTool, Command::StateTool,          Command::FinalStateTool,
                                     Command::EventTool};

// A value that does not start with a number makes std::stoi throw, which ends the run instead of
// quietly using the default.
int FromEnvironment(const char* name, int otherwise)
{
    const char* value = std::getenv(name);
    return value ? std::stoi(value) : otherwise;
}

// The braces make a vector that holds the one seed, not a vector of that length.
std::vector<int> Seeds()
{
    return std::getenv("PWK_SEED") ? std::vector{FromEnvironment("PWK_SEED", 0)} : std::vector{1, 2, 3};
}

// Searches all levels below the window. Children that are windows themselves, and what lies in
// them, are left out by the comparison of window(), so a control that is found belongs to this
// very window.
template <class Widget>
std::vector<Widget*> InReach(const QWidget& window)
{
    std::vector<Widget*> found;
    for (Widget* widget : window.findChildren<Widget*>())
    {
        if (widget->isVisible() && widget->isEnabled() && widget->window() == &window)
            found.push_back(widget);
    }
    return found;
}

// Gathers only the items that do something; an item that opens a submenu is replaced by the items
// of that submenu.
void CollectItems(QMenu& menu, std::vector<QAction*>& items)
{
    for (QAction* item : menu.actions())
    {
        if (!item->isEnabled() || !item->isVisible() || item->isSeparator())
            continue;
        if (QMenu* subMenu = item->menu())
        {
            // The submenu is not shown here, so the signal is sent by hand for handlers that fill
            // it or enable its items just before it appears.
            emit subMenu->aboutToShow();
            CollectItems(*subMenu, items);
        }
        else
        {
            items.push_back(item);
        }
    }
}

// Step draws one Action from m_actions and runs it, Answer deals with the windows that come up
// meanwhile, and Settle brings the program to rest before the projects are checked. All chance
// comes from m_random, seeded with the test's parameter. One more or one less draw anywhere shifts
// all that follow, so after a change here an old seed no longer repeats its old run.
class RandomUse : public DrawingDialogTest, public WithParamInterface<int>
{
protected:
    RandomUse()
    {
        // Set before anything else, so that a window that comes up during the set-up gets an
        // answer too.
        m_script.OnWhateverComes([this](QWidget& window) { Answer(window); });
        m_repository.Import(ReadFile(SourcePath("examples/shop.catalogue")));
        for (const char* name : {"one.omf", "two.omf"})
            WriteFile(name, ReadFile(SourcePath("examples/shop.omf")));

        // Each seed has habits of its own, which leads further than an even mix does.
        using Self = RandomUse;
        // An action's weight is the number of its copies in m_actions. Each of the nine entries
        // gets 3, 8 or 25 copies, and WorkDialog, listed twice, gets the sum of two draws, such as
        // 3 + 25 = 28. With the 8 fixed copies below, the list holds from 35 to 233 entries, so
        // SaveAndReload comes up between once in 35 and once in 233 steps.
        for (const Action action :
             {&Self::RunAnyCommand, &Self::Draw, &Self::PointInWindow, &Self::DeleteOrUndo, &Self::OpenProperties,
              &Self::WorkDialog, &Self::WorkDialog, &Self::WorkList, &Self::DragRows})
            m_actions.insert(m_actions.end(), AnyOf(std::array{3, 8, 25}), action);
        m_actions.insert(m_actions.end(), 4, &Self::SwitchWindow);
        m_actions.insert(m_actions.end(), 3, &Self::PressAnyKey);
        m_actions.push_back(&Self::SaveAndReload);
    }

    void Step()
    {
        // Most actions need a project. With just one open, a further file is opened once in 20
        // steps, which lets actions reach across projects. OneIn is evaluated only in that case,
        // so the other cases use up no random number.
        if (Projects().empty() || (Projects().size() == 1 && OneIn(20)))
            App().OpenModelFile(AnyProjectFile());
        (this->*AnyOf(m_actions))();
        Settle();
    }

    void ExpectSoundProjects()
    {
        // An empty text means that nothing inconsistent was found; otherwise the text appears in
        // the failure.
        for (const CMMOMT* project : Projects())
            EXPECT_EQ(FindInconsistency(project), "");
        EXPECT_THAT(m_script.GetBoxTexts(), Each(Not(HasSubstr(">MM*>"))));
    }

    void SaveAndReload()
    {
        if (!App().GetCurrentProject())
            return;
        Note("save and reload");
        const Handle<CMMOMT> project(&Project());
        Run(Command::SaveProjectAs);
        // The random answers may have closed the project or cancelled the prompt, so both the
        // handle and the file are tested before going on.
        if (!project || !FileExists(project->GetFilePath()))
            return;
        // Copied now, because the project is gone once it has been closed.
        const std::string path = project->GetFilePath();
        // The close can be refused by the answer to a question; the project then stays open and
        // nothing is loaded.
        if (App().CloseProject(*project.Get()))
        {
            EXPECT_TRUE(App().OpenModelFile(path));
        }
    }

private:
    using Action = void (RandomUse::*)();

    // A number from 0 to limit - 1. The lower bound of 1 avoids a division by zero, so a limit of
    // 0 gives 0 as well.
    int Below(std::size_t limit) { return static_cast<int>(m_random() % std::max<std::size_t>(limit, 1)); }
    bool OneIn(int count) { return Below(count) == 0; }
    // The items must not be empty, since Below(0) is 0 and there would be no item 0. Answers a
    // copy, because the items are often a temporary, such as a std::array written in the call.
    template <class Items>
    typename Items::value_type AnyOf(const Items& items)
    {
        return items[Below(items.size())];
    }
    QPoint AnyPointOf(const QWidget& widget) { return QPoint{Below(widget.width()), Below(widget.height())}; }
    std::string AnyProjectFile() { return SandboxPath(OneIn(2) ? "one.omf" : "two.omf"); }
    // None in three of four calls, otherwise Shift or Ctrl, each in one of eight.
    Qt::KeyboardModifiers AnyModifier()
    {
        return OneIn(4) ? AnyOf(std::array{Qt::ShiftModifier, Qt::ControlModifier}) : Qt::NoModifier;
    }

    // std::cerr writes at once, so when a run crashes the last line names the step that did it.
    static void Note(const std::string& step)
    {
        if (std::getenv("PWK_SEED"))
            std::cerr << step << '\n';
    }

    // A list of its own, so that callers can close projects without disturbing a walk through the
    // root. The pointers hold only until one of the projects closes.
    std::vector<CMMOMT*> Projects() const
    {
        std::vector<CMMOMT*> projects;
        App().GetRoot().ForEachProject([&projects](CMMOMT* project) { projects.push_back(project); });
        return projects;
    }

    std::vector<QWidget*> OpenDialogs() const
    {
        std::vector<QWidget*> dialogs(Dialogs().GetDialogs().begin(), Dialogs().GetDialogs().end());
        // The browser is kept apart from the other dialogs and comes last here, so WorkDialog,
        // which takes the last entry half of the time, favours it.
        if (Dialogs().GetBrowser())
            dialogs.push_back(Dialogs().GetBrowser());
        return dialogs;
    }

    std::vector<CListBoxDrag*> OpenLists() const
    {
        std::vector<CListBoxDrag*> lists;
        for (const QWidget* dialog : OpenDialogs())
            std::ranges::copy(InReach<CListBoxDrag>(*dialog), std::back_inserter(lists));
        return lists;
    }

    void Settle()
    {
        // Closing one popup can leave the one that opened it, hence the loop.
        while (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
        Idle();
        // An edited or pasted path could lead out of the sandbox.
        QApplication::clipboard()->setText("pasted");
        for (const QWidget* dialog : OpenDialogs())
        {
            for (QLineEdit* field : dialog->findChildren<QLineEdit*>())
            {
                // Any text with a slash counts as a path and is cleared unless it begins with the
                // sandbox folder. The "x" is only there to be cut off again: "/tmp/pwk-abcdef/x"
                // becomes "/tmp/pwk-abcdef/", slash included.
                if (field->text().contains('/') && !field->text().startsWith(ToQt(SandboxPath("x")).chopped(1)))
                    field->clear();
            }
        }
    }

    // Message boxes, file dialogs and print dialogs are QDialogs too, so the special kinds have to
    // be tested before the general one. A file dialog is answered four times in five and a print
    // dialog every other time. When they are not, `!files && !print` keeps them from being filled
    // in as a form, and they are closed like any other window.
    void Answer(QWidget& window)
    {
        if (auto* menu = qobject_cast<QMenu*>(&window))
            AnswerMenu(*menu);
        else if (auto* box = qobject_cast<QMessageBox*>(&window))
            AnswerBox(*box);
        else if (auto* files = qobject_cast<QFileDialog*>(&window); files && !OneIn(5))
            AnswerFile(*files);
        else if (auto* print = qobject_cast<QPrintDialog*>(&window); print && OneIn(2))
            AnswerPrint(*print);
        else if (auto* dialog = qobject_cast<QDialog*>(&window); dialog && !files && !print && !OneIn(5))
            AnswerForm(*dialog);
        else
            window.close();
    }

    void AnswerMenu(QMenu& menu)
    {
        std::vector<QAction*> items;
        CollectItems(menu, items);
        // Closed before the item is triggered, so that a window opened by the item does not come
        // up under an open popup. The items were collected before that.
        menu.close();
        if (items.empty() || OneIn(10))
            return;
        QAction* item = AnyOf(items);
        Note("  item " + FromQt(item->text()));
        item->trigger();
    }

    void AnswerBox(QMessageBox& box)
    {
        QAbstractButton* button = AnyOf(box.buttons());
        Note("  " + FromQt(box.text() + ": " + button->text()));
        // If Help was drawn, nothing is clicked and the box stays up.
        if (box.standardButton(button) != QMessageBox::Help)
            button->click();
    }

    void AnswerFile(QFileDialog& dialog)
    {
        const QString suffix = dialog.defaultSuffix();
        // Project files are limited to the two names that the constructor wrote, so saving and
        // opening meet the same files again and again. A suffix of "pdf" would give "file.pdf".
        const std::string path = suffix == "omf" ? AnyProjectFile() : SandboxPath("file." + FromQt(suffix));
        Note("  file " + path);
        // These are the names of the children of Qt's own file dialog, which a native dialog does
        // not have. The selection goes first, since a change of it can rewrite the name field.
        dialog.findChild<QListView*>("listView")->clearSelection();
        dialog.findChild<QLineEdit*>("fileNameEdit")->setText(ToQt(path));
        // QFileDialog makes accept() protected while it is public in QDialog. The call is virtual,
        // so the version of the file dialog still runs.
        static_cast<QDialog&>(dialog).accept();
    }

    static void AnswerPrint(QPrintDialog& dialog)
    {
        // With a file name that ends in ".pdf" the printer writes a PDF file, so nothing is sent
        // to a real one.
        dialog.printer()->setOutputFileName(ToQt(SandboxPath("print.pdf")));
        dialog.done(QDialog::Accepted);
    }

    void AnswerForm(QDialog& dialog)
    {
        Note("  form " + TitleOf(dialog));
        // Those of the toolkit, the preview and the page set-up, lead on to real printers.
        if (dialog.metaObject()->className() == std::string_view("QPrintPreviewDialog") ||
            dialog.metaObject()->className() == std::string_view("QPageSetupDialog"))
            return dialog.reject();
        // The login gets the account of the test's repository; random words would seldom lead any
        // further than this dialog.
        if (dynamic_cast<CDbLoginDlg*>(&dialog))
            return LogIn(dialog, m_repository.GetWriter());
        if (const auto fields = InReach<QLineEdit>(dialog); !fields.empty())
            fields.front()->setText(ToQt(AnyOf(kWords)));
        // Only check boxes, radio buttons and the like are toggled. A plain push button could
        // close the form or open another window during the loop.
        for (QAbstractButton* button : InReach<QAbstractButton>(dialog))
        {
            if (button->isCheckable() && OneIn(2))
                button->click();
        }
        dialog.accept();
    }

    void RunNoted(Command id)
    {
        Note("command " + std::string(GetCommandInfo(id).text));
        Run(id);
    }

    void RunAnyCommand()
    {
        std::vector<Command> enabled;
        // Exit is left for the end of the test, which runs it itself. HelpMode is left out as
        // well.
        for (const CommandInfo& command : GetCommandTable())
        {
            if (StateOf(command.id).enabled && command.id != Command::Exit && command.id != Command::HelpMode)
                enabled.push_back(command.id);
        }
        // A fourth project is closed again before anything else is run, which keeps the number of
        // open projects small. Otherwise one draw in four comes from the favourites.
        RunNoted(Projects().size() > 3 ? Command::CloseProject : AnyOf(OneIn(4) ? kFavourites : enabled));
    }

    /// The part of the active document window that takes the mouse, or null.
    QWidget* ActiveArea() const
    {
        auto* area = dynamic_cast<QAbstractScrollArea*>(ActiveView());
        return area && area->isVisible() ? area->viewport() : nullptr;
    }

    /// Mostly on something that is drawn.
    QPoint AnyTargetIn(const QWidget& area)
    {
        // The area is the viewport of a scroll area, so its parent is the view. In a view that is
        // no diagram, or an empty one, the loop does not run and any point will do.
        const auto* diagram = dynamic_cast<CPwkBaseView*>(area.parentWidget());
        for (int attempt = 0; diagram && !diagram->GetGraphList().GetGraphs().empty() && attempt < 3; ++attempt)
        {
            const auto& graphs = diagram->GetGraphList().GetGraphs();
            const CBaseGraph* graph = std::next(graphs.begin(), Below(graphs.size()))->get();
            Point point;
            // A line is hit at its middle, or in one of three cases at a point of its path; the
            // centre of its rectangle could lie far from a line with bends. Anything else is hit
            // at its centre, or in one of six cases at its lower right corner.
            if (const auto* line = dynamic_cast<const CRelativeGraph*>(graph))
                point = OneIn(3) ? AnyOf(line->GetPath()) : pwk::MiddleOf(line->GetPath()).point;
            else if (const Rect rect = graph->GetIncludingRect(); OneIn(6))
                point = {rect.right, rect.bottom};
            else
                point = rect.Centre();
            // What is drawn may be scrolled out of view. After three misses a random point is
            // taken.
            if (const QPoint target = diagram->ToViewport(point).toPoint(); area.rect().contains(target))
                return target;
        }
        return AnyPointOf(area);
    }

    // The order matters, because gestures are made from numbers: Below(4) can give each of them,
    // while Below(3) in WorkControl leaves out Drag, which has to stay last.
    enum class Gesture
    {
        Click,
        DoubleClick,
        RightClick,
        Drag
    };

    // Through the window, which outlives what the gesture may close, unless that is the window itself.
    void Make(Gesture gesture, QWidget& widget, QPoint from, QPoint to = {})
    {
        const QPointer<QWindow> window = widget.window()->windowHandle();
        const QPointer<QWidget> top = widget.window();
        // Both points are converted while the widget surely exists. The Press that follows can
        // already close things, which is why the window is held by guarded pointers and tested
        // afterwards.
        from = widget.mapTo(top, from);
        to = widget.mapTo(top, to);
        Press({}, top);
        if (!window || !top)
            return;
        const Qt::MouseButton button = gesture == Gesture::RightClick ? Qt::RightButton : Qt::LeftButton;
        const Qt::KeyboardModifiers keys = AnyModifier();
        if (gesture == Gesture::DoubleClick)
            return QTest::mouseDClick(window, button, keys, from);
        if (gesture != Gesture::Drag)
            return QTest::mouseClick(window, button, keys, from);
        QTest::mousePress(window, button, keys, from);
        // Goes past the target first and then back to it, so the mouse moves even if both ends are
        // the same: from (100, 80) to (100, 80) it passes (120, 100).
        QTest::mouseMove(window, to + QPoint(20, 20));
        Idle();
        if (OneIn(4))
            Press(AnyOf(kKeysInADrag));
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, button, keys, to);
    }

    void Draw()
    {
        std::vector<Command> tools = kTools;
        // Which tools are enabled depends on the active window. If none is, there is nothing to
        // draw on, and another window gets its turn.
        std::erase_if(tools, [this](Command tool) { return !StateOf(tool).enabled; });
        if (tools.empty())
            return SwitchWindow();
        const Command tool = AnyOf(tools);
        RunNoted(tool);
        if (QWidget* area = ActiveArea())
        {
            // The tools for a class or a state start at any point, the others on something drawn,
            // so that links have a fair chance to find an end.
            const bool places = tool == Command::ClassTool || tool == Command::StateTool;
            const QPoint from = places ? AnyPointOf(*area) : AnyTargetIn(*area);
            Make(Gesture::Drag, *area, from, AnyTargetIn(*area));
        }
        // Once in eight times the tool stays chosen, so the next steps click with it.
        if (!OneIn(8))
            Run(Command::SelectTool);
    }

    void PointInWindow()
    {
        QWidget* area = ActiveArea();
        // A window without a diagram, such as a text, is passed over half of the time.
        if (!area || (!dynamic_cast<CPwkBaseView*>(ActiveView()) && OneIn(2)))
            return SwitchWindow();
        const int gesture = Below(4);
        Note("gesture " + std::to_string(gesture) + " in " + TitleOf(*ActiveView()->GetFrame()));
        const QPoint from = AnyTargetIn(*area);
        Make(Gesture(gesture), *area, from, AnyTargetIn(*area));
    }

    void DeleteOrUndo()
    {
        // The click comes first to select something for Delete, which is drawn in two of four
        // cases; Undo and Redo have one each.
        if (QWidget* area = ActiveArea())
            Make(Gesture::Click, *area, AnyTargetIn(*area));
        RunNoted(AnyOf(std::array{Command::Delete, Command::Delete, Command::Undo, Command::Redo}));
    }

    void OpenProperties()
    {
        QWidget* area = ActiveArea();
        if (!area || !dynamic_cast<CPwkBaseView*>(ActiveView()))
            return SwitchWindow();
        Note("properties in " + TitleOf(*ActiveView()->GetFrame()));
        const QPoint target = AnyTargetIn(*area);
        // A right click brings up a menu, from which Answer then chooses.
        Make(OneIn(2) ? Gesture::DoubleClick : Gesture::RightClick, *area, target);
    }

    void PressAnyKey() { KeyIn(MainWindow()); }

    // Half of the time a word is typed letter by letter, otherwise a key is pressed, with its
    // modifiers.
    void KeyIn(QWidget& window)
    {
        const bool types = OneIn(2);
        const std::string keys = AnyOf(types ? kWords : kKeys);
        Note("keys " + keys + " in " + TitleOf(window));
        if (types)
            Type(keys, &window);
        else
            Press(keys, &window);
    }

    // The last resort of the actions that lack a window to work in: WorkDialog falls back to
    // PointInWindow and WorkList to OpenProperties, and both of these, like Draw, end here. It
    // calls none of them, so the fallbacks can't go round in a circle.
    void SwitchWindow()
    {
        const auto windows = App().GetMainFrame().GetClient().subWindowList();
        if (windows.empty())
            return;
        QMdiSubWindow* window = AnyOf(windows);
        const bool closes = OneIn(10);
        Note((closes ? "close " : "switch to ") + TitleOf(*window));
        if (closes)
            return void(window->close());
        window->showMaximized();
        App().GetMainFrame().GetClient().setActiveSubWindow(window);
        // Brings the whole drawing into view, so that AnyTargetIn finds its targets inside the
        // viewport.
        Run(Command::ZoomAll);
    }

    QPoint AnyRowOf(const CListBoxDrag& list)
    {
        const QRect row = list.visualRect(list.model()->index(Below(list.GetRows().size()), 0));
        // A row that is scrolled out of view can't be clicked, so a point near the top of the list
        // takes its place.
        return list.viewport()->rect().contains(5, row.center().y()) ? QPoint(5, row.center().y()) : QPoint(5, 5);
    }

    void WorkDialog()
    {
        const auto dialogs = OpenDialogs();
        if (dialogs.empty())
            return PointInWindow();
        const QPointer<QWidget> dialog = OneIn(2) ? dialogs.back() : AnyOf(dialogs);
        Press({}, dialog);
        // The Press above may have closed the dialog.
        if (!dialog)
            return;
        std::vector<QWidget*> controls = InReach<QWidget>(*dialog);
        // Labels and frames take no focus and would only waste the step.
        std::erase_if(controls, [](const QWidget* control) { return control->focusPolicy() == Qt::NoFocus; });
        if (controls.empty() || OneIn(30))
            return Note("close " + TitleOf(*dialog)), void(dialog->close());
        QWidget* control = AnyOf(controls);
        // Controls are named by their numbers, so they can be found by the constants of CPwkDlg.
        // These two lead furthest and are favoured: where both can be used, the update button gets
        // one step in four and the page list one in six of the rest, which is one in eight.
        if (auto* update = dialog->findChild<QWidget*>(QString::number(CPwkDlg::UpdateButton));
            update && update->isVisible() && update->isEnabled() && OneIn(4))
            control = update;
        else if (auto* pages = dialog->findChild<QWidget*>(QString::number(CPwkDlg::PageCombo));
                 pages && pages->isVisible() && OneIn(6))
            control = pages;
        Note("control " + FromQt(control->objectName()) + " of " + TitleOf(*dialog));
        WorkControl(*control);
    }

    void WorkControl(QWidget& control)
    {
        if (auto* list = qobject_cast<CListBoxDrag*>(&control); list && !OneIn(4))
            return Make(Gesture(Below(3)), *list->viewport(), AnyRowOf(*list));
        // Near the left edge, where a check box or radio button has its mark, and halfway down.
        if (qobject_cast<QAbstractButton*>(&control))
            return Make(Gesture::Click, control, {8, control.height() / 2});
        if (auto* combo = qobject_cast<QComboBox*>(&control); combo && combo->count() > 0 && !OneIn(4))
        {
            combo->showPopup();
            // The row is chosen in the open list and confirmed with Return, as a user would do, so
            // the combo box reports the choice like a real one.
            combo->view()->setCurrentIndex(combo->model()->index(Below(combo->count()), 0));
            return QTest::keyClick(combo->view(), Qt::Key_Return);
        }
        // Moving the focus can set off handlers that close the window, so it is tested again
        // before keys are sent to it.
        const QPointer<QWidget> window = control.window();
        control.setFocus();
        // With the text selected, typing replaces it; otherwise it is added to what is there.
        if (auto* field = qobject_cast<QLineEdit*>(&control); field && OneIn(2))
            field->selectAll();
        if (window)
            KeyIn(*window);
    }

    void WorkList()
    {
        const std::vector<CListBoxDrag*> lists = OpenLists();
        if (lists.empty())
            return OpenProperties();
        // A double click or a menu item can close the dialog together with its list, so the
        // pointer is tested before Del is sent.
        const QPointer<CListBoxDrag> list = AnyOf(lists);
        Note("list " + FromQt(list->objectName()) + " of " + TitleOf(*list->window()));
        WorkControl(*list);
        if (list && list->isVisible() && OneIn(3))
            Press("Del", list);
    }

    void DragRows()
    {
        std::vector<CListBoxDrag*> lists = OpenLists();
        std::erase_if(lists, [](const CListBoxDrag* list) { return list->GetRows().empty(); });
        if (lists.empty())
            return RunNoted(Command::GeneralBrowser);
        CListBoxDrag* source = AnyOf(lists);
        Make(Gesture::Click, *source->viewport(), AnyRowOf(*source));
        // The click that selects a row may also have closed the dialog. The lists are gathered
        // again, and `source` is only compared, not used, until it is found among them.
        lists = OpenLists();
        if (std::ranges::count(lists, source) == 0)
            return;
        // Owns the dragged data until the end of the method, while both events only point to it.
        const auto payload = source->CollectDragged();
        // The active document window in one of three cases if there is one, otherwise any list,
        // which may be the source itself.
        const QPointer<QWidget> target = ActiveArea() && OneIn(3) ? ActiveArea() : AnyOf(lists)->viewport();
        if (!payload)
            return;
        Note("drag from " + TitleOf(*source->window()) + " to " + TitleOf(*target->window()));
        const QPoint point = AnyPointOf(*target);
        const Qt::KeyboardModifiers keys = AnyModifier();
        QDragEnterEvent enter(point, Qt::MoveAction | Qt::CopyAction, payload.get(), Qt::LeftButton, keys);
        QApplication::sendEvent(target, &enter);
        QDropEvent drop(point, Qt::MoveAction | Qt::CopyAction, payload.get(), Qt::NoButton, keys);
        // As in a real drag, the drop goes only to a target that accepted the entry.
        if (enter.isAccepted())
            QApplication::sendEvent(target, &drop);
    }

    TestRepository m_repository{DbEngine::Sqlite};
    std::vector<Action> m_actions;
    std::mt19937 m_random{static_cast<unsigned>(GetParam())};
};

TEST_P(RandomUse, LeavesEveryProjectSoundAndItsFileLoadable)
{
    const int steps = FromEnvironment("PWK_STEPS", 120);
    // Stops at the first failure, since later steps would only report the same damage again; the
    // trace names the step.
    for (int step = 0; step < steps && !HasFailure(); ++step)
    {
        SCOPED_TRACE("step " + std::to_string(step));
        Step();
        ExpectSoundProjects();
    }
    SaveAndReload();
    Run(Command::Exit);
    // Exit can be refused by a random answer, so the projects that are still open are checked once
    // more.
    ExpectSoundProjects();
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomUse, ValuesIn(Seeds()));

} // namespace
} // namespace pwk
