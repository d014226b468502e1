/*
 * Follows whole user actions across several dialogs, the diagram, the message list and generated
 * code, and ends with a random test of dialogs against a changing model. Each walk starts from a
 * small model, drives the windows by mouse and keyboard, and checks the result where the user
 * would see it. Answers to questions are queued before the command that asks them, and Idle lets
 * the windows catch up with the model.
 */
#include "diagrams/class_diagram/class_graph.h"
#include "diagrams/class_diagram/class_view.h"
#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/lists/list_box_drag.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "platform/base/file.h"
#include "support/model_invariants.h"
#include "support/random_editor.h"
#include "support_ui/drawing_dialog_test.h"

#include <QAbstractButton>

#include <random>

namespace pwk {
namespace {

using namespace testing;
using DialogWalkthrough = DrawingDialogTest;

TEST_F(DialogWalkthrough, AnAttributeGoesFromItsDialogToTheListAndTheDiagram)
{
    NewProject();
    DoubleClick(MiddleOf(DrawClass("Car", {100, 100})));
    CPwkDlg& car = Newest(DialogKey::Class);

    Click(car, CClass::AddAttribute);
    CPwkDlg& attribute = Newest(DialogKey::Attribute);
    // No field is named here: the text goes to the control with the focus, so a new attribute
    // dialog must start in its name field.
    Type("top speed", &attribute);
    EXPECT_THAT(TitleOf(attribute), EndsWith("[Class Car]*"));
    Fill(attribute, CAttributeDlg::DefaultValue, "0");
    Click(attribute, CAttributeDlg::Static);
    // The blank is not accepted in a name. The answer has to be queued before Update, which asks
    // the question while it stores the attribute.
    m_script.AnswerBox("Replace top speed with top_speed ?");
    Update(attribute);

    EXPECT_EQ(TitleOf(attribute), "Attribute top_speed [Class Car]");
    EXPECT_THAT(SelectionOf(car, CClass::Attributes), ElementsAre("#$top_speed : int = 0"));
    EXPECT_THAT(DrawnTexts(), Contains(HasSubstr("top_speed : int = 0")));
}

TEST_F(DialogWalkthrough, AReusedCodeDialogCompletesItsNewClassAndTheBodyIsGenerated)
{
    CMMClass& bus = AddClass("Bus");
    bus.CreateAttribute("top_deck");
    CPwkDlg& code = Open(DialogKey::Code, *bus.CreateOperation("Board"));
    CMMClass& car = AddClass("Car");
    car.CreateAttribute("top_speed");
    // The dialog opened for Bus must be the one reused for Car. Completing "top_" then has to
    // offer top_speed of Car and not top_deck, which a list kept from Bus would give.
    ASSERT_EQ(&Open(DialogKey::Code, *car.CreateOperation("Tune")), &code);

    Type("top_", &code);
    Press("Ctrl+Space", &code);
    Type("+= 10;", &code);
    Update(code);

    Project().SetCheckBeforeGenerate(false);
    m_script.AnswerFile("cars.omf");
    Run(Command::SaveProject);
    m_script.AnswerBox("Do you really want to generate", BoxAnswer::Yes);
    // The file answers stand in the order in which they are asked for, header before source.
    m_script.AnswerFile("cars.h");
    m_script.AnswerFile("cars.cpp");
    Run(Command::GenerateCode);
    // The part [^}]* cannot cross a closing brace, so the statement must stand inside the body of
    // Tune and not in some later function.
    EXPECT_THAT(ReadFile("cars.cpp"), ContainsRegex(R"(Car::Tune[^}]*top_speed \+= 10;)"));
}

TEST_F(DialogWalkthrough, ADoubleClickedSystemOpensWithTheClassSelected)
{
    CMMClass& car = AddClass("Car");
    car.AddToSystem(StaticModel().NewSystem("Closed"));
    CPwkDlg& dialog = Open(DialogKey::Class, car);
    ShowPage(dialog, "System");
    // The test opens no view of the system itself, so the double click has to open one and make it
    // active.
    DoubleClickRow(dialog, CClass::Systems, "Closed");

    const auto& view = ActiveViewAs<CPwkView>();
    EXPECT_EQ(view.GetSystem()->GetName(), "Closed");
    EXPECT_TRUE(view.GetGraphList().GetOnlySelected<CClassGraph>());
}

TEST_F(DialogWalkthrough, EnterOnAFindingOpensItsField)
{
    CMMClass& car = AddClass("Car");
    CMMClassAttribut* speed = car.CreateAttribute("speed");
    // Idle comes first so that the message just reported is in the list. Ctrl+M goes to the list,
    // End moves to the newest message and Return opens what it is about.
    const auto openLastMessage = [this](DialogKey key) -> CPwkDlg& {
        Idle();
        Press("Ctrl+M");
        Press("End,Return");
        return Newest(key);
    };

    Project().ReportMessage(Msg::NoDefaultValue, speed, nullptr, "speed");
    CPwkDlg& attribute = openLastMessage(DialogKey::Attribute);
    EXPECT_TRUE(ControlOf(attribute, CAttributeDlg::DefaultValue).hasFocus());

    // This finding concerns the same attribute as the last one, so only the focus tells whether
    // the right field was reached.
    Project().ReportMessage(Msg::EmptyDescription, speed, nullptr, "speed");
    EXPECT_TRUE(ControlOf(openLastMessage(DialogKey::Attribute), CAttributeDlg::Description).hasFocus());

    Project().ReportMessage(Msg::WritingClassSource, &car, nullptr, "car.cpp", "Car");
    EXPECT_TRUE(ControlOf(openLastMessage(DialogKey::Class), CClass::SourceFile).hasFocus());
}

// Buttons are pressed between a change of the model and the idle pass, when rows and objects are stale.
TEST_F(DialogWalkthrough, DialogsSurviveRandomChangesOfTheModel)
{
    AddClass("First");
    m_script.CancelWhateverComes();
    App().m_bQuickCreate = true;
    // Both generators have a fixed seed, so a failing round can be repeated.
    RandomEditor editor(7, {&Project()});
    std::mt19937 random(7);
    // The list must not be empty, since the remainder would divide by zero. That is why each round
    // creates a class when none is left.
    const auto any = [&random](const auto& list) { return *std::next(list.begin(), long(random() % list.size())); };

    for (int round = 0; round < 60; ++round)
    {
        if (StaticModel().GetClassList().empty())
            StaticModel().CreateClass({});
        CMMClass* chosen = any(StaticModel().GetClassList());
        Dialogs().OpenDialog(DialogKey::Class, chosen);
        Dialogs().OpenDialog(DialogKey::Attribute, chosen->GetAttributeList().Last());
        Dialogs().OpenDialog(DialogKey::Operation, chosen->GetOperationList().Last());
        Dialogs().OpenDialog(DialogKey::Code, chosen->GetOperationList().First());
        editor.Edit(10);

        // The loop runs over a copy because a click can open or close dialogs and so change the
        // list.
        for (CPwkDlg* dialog : std::vector(Dialogs().GetDialogs()))
        {
            for (auto* list : dialog->findChildren<CListBoxDrag*>())
                list->setCurrentIndex(list->model()->index(0, 0));
            auto* button = any(dialog->findChildren<QAbstractButton*>());
            if (button != &ControlOf(*dialog, CPwkDlg::HelpButton))
                button->click();
            dialog->DoUpdate();
        }
        Idle();
        ASSERT_EQ(FindInconsistency(&Project()), "");
        for (CPwkDlg* dialog : std::vector(Dialogs().GetDialogs()))
        {
            // A dialog must be read-only exactly when its object is gone: with an object it stays
            // editable, without one it must not accept edits.
            ASSERT_EQ(dialog->IsReadOnly(), !dialog->GetObject()) << TitleOf(*dialog);
            dialog->SetAttached(false);
        }
    }
}

} // namespace
} // namespace pwk
