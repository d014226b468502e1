/*
 * Plays journeys in which a project goes to a repository and comes back, once for each database
 * engine. The fixture's constructor draws the project and saves it, so every test starts with a
 * filled repository and an open project. Answers to boxes, file dialogs and the login are queued
 * in m_script, which has to happen before the command that asks for them runs. The results are
 * read from message numbers, window titles, the rectangle of one box and the count of locks.
 */
#include "dialogs/classes/class_dlg.h"
#include "dialogs/dialog_manager.h"
#include "model/root.h"
#include "model/static/attribute.h"
#include "platform/ui/qt_text.h"
#include "repository/repository_connection.h"
#include "shell/windows/progress_dlg.h"
#include "support/test_repository.h"
#include "support_ui/diagram_test.h"
#include "support_ui/login.h"

#include <QTest>
#include <QTimer>

namespace pwk {
namespace {

using namespace testing;

constexpr int kSaved = 89;
constexpr int kLoaded = 91;
constexpr int kAborted = 92;

/// The running program, with a project "Garage" of two diagrams that it has saved to the repository.
class SharingTest : public DiagramTest, public WithParamInterface<DbEngine>
{
protected:
    // The rectangle of Car is read before the second diagram is made, while Overview is still the
    // diagram being drawn; later readings go through CarBox, which shows Overview first.
    SharingTest()
    {
        NewProject("Garage", "Overview");
        CMMClass& vehicle = DrawClass("Vehicle", {100, 100});
        CMMClass& car = DrawClass("Car", {700, 700});
        DrawLink(Command::GeneralizationTool, car, vehicle);
        m_carBox = BoxOf(car).GetRect();
        NewStaticSystem("Parts");
        DrawClass("Wheel", {200, 200});
        Exchange(Command::SaveToRepository, "removed from the repository");
    }

    // Answers Yes to the question that contains the given text. A login is queued only while the
    // project has no connection, as in the first save or in a new project after a restart.
    void Exchange(Command command, const std::string& question)
    {
        m_script.AnswerBox(question, BoxAnswer::Yes);
        if (!FindProjectConnection(&Project()))
            AnswerLogin(m_script, m_repository.GetWriter());
        Run(command);
    }
    void Load() { Exchange(Command::LoadFromRepository, "removed from the project"); }

    /// The same, with the user cancelling in the progress window when it shows that object.
    void LoadCancelledAt(const std::string& object)
    {
        App().m_nSlowMs = 1;
        QTimer user;
        // An interval of 0 makes the timer fire whenever the event loop has nothing else to do, so
        // this polls the progress window while Run is still busy with the load.
        user.callOnTimeout([&] {
            for (CProgressDlg* progress : MainWindow().findChildren<CProgressDlg*>())
            {
                const auto fields = progress->findChildren<QLineEdit*>();
                // The object's name is expected in the third line edit; the test of the size keeps
                // the index valid while the window holds fewer.
                if (fields.size() == 3 && fields[2]->text() == QString::fromStdString(object))
                {
                    // Stopped before the key press, because Escape brings up a question, and a
                    // timer still running behind it could press Escape again.
                    user.stop();
                    QTest::keyClick(progress, Qt::Key_Escape);
                }
            }
        });
        user.start(0);
        m_script.AnswerBox("removed from the project", BoxAnswer::Yes);
        m_script.AnswerBox("Do you really want to cancel", BoxAnswer::Yes);
        Run(Command::LoadFromRepository);
        // A timer that still runs means that the progress window never showed the object, so
        // nothing was cancelled.
        EXPECT_FALSE(user.isActive()) << "no " << object;
        App().m_nSlowMs = 0;
    }

    /// "system: class" for each class that an open diagram's system holds, with "(no box)" where it draws none.
    std::vector<std::string> DrawnClasses() const
    {
        std::vector<std::string> lines;
        for (CPwkBaseDoc* diagram : App().GetDiagramDocuments())
        {
            const auto& graphs = diagram->GetGraphList().GetGraphs();
            for (const CMMClass* cls : Model().GetClassList())
            {
                if (!cls->IsInSystem(diagram->GetSystem()))
                    continue;
                // A class can belong to the system and yet have no graph in its diagram, which is
                // what an incomplete redraw would leave.
                const bool drawn =
                    std::ranges::any_of(graphs, [cls](const auto& graph) { return ObjectOf<CMMClass>(*graph) == cls; });
                lines.push_back(diagram->GetSystem()->GetName() + ": " + cls->GetName() + (drawn ? "" : " (no box)"));
            }
        }
        return lines;
    }

    CMMClass& Car() const { return *Model().FindClassByName("Car"); }
    // Shows Overview and lets pending work finish before it measures, so it also serves after a
    // load or restart that has built the windows anew.
    Rect CarBox()
    {
        App().GetDialogManager().ShowSystemDiagram(Model().FindSystemByName("Overview"));
        Idle();
        return BoxOf(Car()).GetRect();
    }

    // Initialised before the constructor's body, which already saves into it.
    TestRepository m_repository{GetParam()};
    Rect m_carBox;
};

TEST_P(SharingTest, ANewProjectOfTheSameNameGetsTheDiagramsAndThenSavesAndReopens)
{
    EXPECT_THAT(MessageNumbers(), Contains(kSaved));
    Restart();
    // The same name with another diagram: the load has to replace "Empty", not add to it.
    NewProject("Garage", "Empty");
    Load();

    EXPECT_THAT(MessageNumbers(), Contains(kLoaded));
    EXPECT_THAT(WindowTitles(), IsSupersetOf({"Garage - Overview (static model)", "Garage - Parts (static model)"}));
    EXPECT_THAT(WindowTitles(), Not(Contains(HasSubstr("Empty"))));
    EXPECT_EQ(CarBox(), m_carBox);
    EXPECT_THAT(Car().CollectDirectAncestors(), ElementsAre(Model().FindClassByName("Vehicle")));

    // The trip through a file shows that what came from the repository is also complete in a local
    // save.
    m_script.AnswerFile("garage.omf");
    Run(Command::SaveProject);
    Restart("garage.omf");
    EXPECT_EQ(CarBox(), m_carBox);
}

TEST_P(SharingTest, ALoadPutsAMovedBoxBackUnlessTheAnswerIsNo)
{
    // Called to bring Overview to the front, since the constructor left Parts there and the drag
    // needs Car's box.
    CarBox();
    Drag(MiddleOf(Car()), MiddleOf(Car()) + Point{200, 100});
    m_script.AnswerBox("Load Garage", BoxAnswer::No);
    Run(Command::LoadFromRepository);
    EXPECT_NE(CarBox(), m_carBox);

    Load();
    EXPECT_EQ(CarBox(), m_carBox);
}

TEST_P(SharingTest, ALoadCancelledAtAMemberAndOneThatChangesNothingDrawTheDiagramsAgain)
{
    // Gives the load a member to show, so that the cancel falls inside a class and not between
    // two.
    Car().CreateAttribute("m_speed", "int");
    Exchange(Command::SaveToRepository, "removed from the repository");
    const auto everyClassDrawn = UnorderedElementsAre("Overview: Vehicle", "Overview: Car", "Parts: Wheel");

    LoadCancelledAt("m_speed");
    EXPECT_THAT(MessageNumbers(), AllOf(Contains(kAborted), Not(Contains(kLoaded))));
    EXPECT_THAT(DrawnClasses(), everyClassDrawn);

    Load();
    EXPECT_EQ(MessageNumbers().back(), kLoaded);
    EXPECT_THAT(DrawnClasses(), everyClassDrawn);
    EXPECT_EQ(CarBox(), m_carBox);
}

TEST_P(SharingTest, AColleagueIsRefusedAClassUntilItsDialogCloses)
{
    ScriptedHost host;
    // The colleague is a second CMMPWK in this process, with its own host and another user of the
    // same repository. The name set below is all that tells its read which project to fetch.
    host.logins = {m_repository.AddUser("bob")};
    CMMPWK colleague(host);
    CMMOMT* theirs = colleague.NewProject();
    theirs->SetName("Garage");
    ASSERT_TRUE(theirs->ReadProjectFromRepository());
    CMMClass* theirCar = theirs->GetStaticModel()->FindClassByName("Car");
    Load();

    App().OpenDialog(DialogKey::Class, Car());
    Idle();
    CPwkDlg& dialog = *App().GetDialogManager().GetDialogs().back();
    Type("s", &dialog);
    EXPECT_FALSE(theirCar->CanModify());
    EXPECT_EQ(theirs->GetMessageList().back().GetNumber(), Msg::Comment);
    EXPECT_EQ(theirs->GetMessageList().back().GetText(), "Can't set an exclusive lock on class Car");

    m_script.AnswerBox("", BoxAnswer::No);
    // With the answer No the typed letter is dropped, and the class is free for the colleague
    // again.
    Press("Esc", &dialog);
    EXPECT_TRUE(theirCar->CanModify());
}

TEST_P(SharingTest, ADialogLeavesNoLockBehindAfterUpdateReuseAndClose)
{
    CDialogManager& dialogs = App().GetDialogManager();
    CPwkDlg& dialog = *dialogs.OpenDialog(DialogKey::Class, &Car());
    Type("Van", &dialog);
    Press("Return", &dialog);
    ASSERT_EQ(dialog.GetObject()->GetName(), "Van");

    // Once detached, the dialog may be reused for another class; the comparison of addresses
    // proves that no second one was opened.
    dialog.SetAttached(false);
    ASSERT_EQ(dialogs.OpenDialog(DialogKey::Class, Model().FindClassByName("Wheel")), &dialog);
    EXPECT_EQ(m_repository.Count("Lck"), 1);
    Type("Tyre", &dialog);
    // "Tyre" was typed but not applied, so the close has a pending edit to drop with its lock. The
    // class is still found as "Wheel" below.
    dialogs.CloseDialogs(nullptr, false, false);
    EXPECT_EQ(m_repository.Count("Lck"), 0);

    Type("s", dialogs.OpenDialog(DialogKey::Class, Model().FindClassByName("Wheel")));
    // The class goes while its dialog is still open with an edit, so the lock has to be given back
    // without the object.
    Model().DeleteClass(Model().FindClassByName("Wheel"));
    Idle();
    dialogs.CloseDialogs(nullptr, false, false);
    EXPECT_EQ(m_repository.Count("Lck"), 0) << "not even on a deleted class";
}

INSTANTIATE_TEST_SUITE_P(On, SharingTest, Values(DbEngine::Sqlite, DbEngine::Postgres),
                         [](const auto& info) { return NameOf(info.param); });

} // namespace
} // namespace pwk
