/*
 * Opens the class dialog on a class named Car and checks its member lists, menus, drags and pages
 * against the model. Tests change the model either through the dialog or directly, and often call
 * Idle() after direct changes so that open dialogs catch up before they are read. Where several
 * dialogs are needed at once, the earlier ones are attached first, because a free dialog is taken
 * over for the next object. Rows are compared as shown, with a sign for the access in front: + for
 * public, # for protected and - for private.
 */
#include "dialogs/classes/attribute_dlg.h"
#include "dialogs/classes/class_dlg.h"
#include "dialogs/classes/code_dlg.h"
#include "dialogs/lists/list_box_drag.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/dialog_test.h"

#include <QDir>
#include <QScrollBar>

namespace pwk {
namespace {

using namespace testing;

class ClassDialogTest : public DialogTest
{
protected:
    // The access is set after creation, since a new attribute starts out protected.
    CMMClassAttribut& AddAttribute(const std::string& name, const std::string& type, Access access)
    {
        CMMClassAttribut& attribute = *m_car.CreateAttribute(name, type);
        attribute.SetAccess(access);
        Idle();
        return attribute;
    }

    // Without attaching, the dialog of Car would be reused for Bus, and both references would mean
    // the same dialog.
    CPwkDlg& OpenOtherClass()
    {
        m_dialog.SetAttached(true);
        return Open(DialogKey::Class, AddClass("Bus"));
    }

    // Must stay above m_dialog: members are initialized in the order of declaration, and the
    // dialog is opened on this class.
    CMMClass& m_car = AddClass("Car");
    CPwkDlg& m_dialog = Open(DialogKey::Class, m_car);
};

TEST_F(ClassDialogTest, TheMemberListsShareOneSelectionWhichTheButtonsFollow)
{
    EXPECT_FALSE(IsEnabled(m_dialog, CClass::RemoveMember));
    AddAttribute("speed", "int", Access::Public);
    ClickRow(m_dialog, CClass::Attributes, "speed");
    // The button captions name the kind of member that is selected, attribute or operation, and
    // change when the selection moves to the other list.
    EXPECT_EQ(TextOf(m_dialog, CClass::ShowMember), "&Show Att...");
    EXPECT_TRUE(IsEnabled(m_dialog, CClass::AddAccessors));

    ClickRow(m_dialog, CClass::Operations, "~Car");
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Attributes), IsEmpty());
    EXPECT_EQ(TextOf(m_dialog, CClass::RemoveMember), "&Rem. Ope.");
    EXPECT_EQ(TextOf(m_dialog, CClass::Repository), "&Rep. Ope.");
    EXPECT_FALSE(IsEnabled(m_dialog, CClass::AddAccessors));

    App().m_bQuickCreate = true;
    Click(m_dialog, CClass::AddAttribute);
    // A new member becomes the selection, which also clears the other list, just as a click there
    // would.
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Attributes), ElementsAre(HasSubstr("Attribute_")));
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Operations), IsEmpty());
    Click(m_dialog, CClass::AddOperation);
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Operations), ElementsAre(HasSubstr("Operation_")));
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Attributes), IsEmpty());
    EXPECT_EQ(TextOf(m_dialog, CClass::AddOperation), "Add &Ope.");
    // Quick creation has opened no dialogs for the new members; the class dialog is still the only
    // one.
    EXPECT_THAT(DialogTitles(), SizeIs(1));
}

TEST_F(ClassDialogTest, CommandsActOnEverySelectedMember)
{
    for (const char* name : {"a", "b", "c"})
        AddAttribute(name, "int", Access::Public);
    ClickRow(m_dialog, CClass::Attributes, "+a");
    ClickRow(m_dialog, CClass::Attributes, "+c", Qt::ControlModifier);

    Click(m_dialog, CClass::ShowMember);
    EXPECT_THAT(DialogTitles(), ElementsAre(_, "Attribute a [Class Car]", "Attribute c [Class Car]"));
    // The last of the opened dialogs stays free, so that a later command can reuse it.
    EXPECT_FALSE(Newest(DialogKey::Attribute).IsAttached());

    Click(m_dialog, CClass::AddAccessors);
    // Two selected attributes with a Get and a Set each make 4.
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations), Contains(ContainsRegex("[GS]et")).Times(4));

    Click(m_dialog, CClass::DuplicateMember);
    // Three attributes and two copies make 5. The copies are now the selection, so Del takes them
    // away and leaves a, b and c.
    EXPECT_THAT(RowsOf(m_dialog, CClass::Attributes), SizeIs(5));
    // The key acts on the list that has the focus, hence the call before it.
    ControlOf(m_dialog, CClass::Attributes).setFocus();
    Press("Del", &m_dialog);
    EXPECT_THAT(RowsOf(m_dialog, CClass::Attributes), ElementsAre("+a : int", "+b : int", "+c : int"));
}

TEST_F(ClassDialogTest, TheMenuSortsAndFiltersAttributes)
{
    AddAttribute("b", "char", Access::Public);
    AddAttribute("a", "long", Access::Private);
    AddAttribute("Z", "int", Access::Protected);
    ClickRow(m_dialog, CClass::Attributes, "-a");
    const std::string b = "+b : char", a = "-a : long", z = "#Z : int";
    // The choices build on each other. By name ignores the access sign and puts capitals first, so
    // Z comes before a. By type gives char, int, long. Public and Protected each switch off their
    // rows, leaving Z and a, then a alone, and Default brings all three back. The selected row is
    // private and so is shown at each step.
    const std::pair<const char*, std::vector<std::string>> steps[] = {
        {"By name", {z, a, b}}, {"By access", {b, z, a}}, {"By date", {b, a, z}}, {"By type", {b, z, a}},
        {"Public", {z, a}},     {"Protected", {a}},       {"Default", {b, z, a}},
    };
    for (const auto& [item, rows] : steps)
    {
        ChooseFromMenu(m_dialog, CClass::Attributes, item);
        EXPECT_EQ(RowsOf(m_dialog, CClass::Attributes), rows) << item;
        EXPECT_THAT(SelectionOf(m_dialog, CClass::Attributes), ElementsAre(a)) << item;
    }
}

TEST_F(ClassDialogTest, TheMenuHidesGeneratedOperationsAndShowsInheritedOnes)
{
    CMMClass& vehicle = AddClass("Vehicle");
    CMMClass& thing = AddClass("Thing");
    // Car inherits from Vehicle, and Vehicle from Thing, which gives one direct and one remote
    // ancestor to tell apart.
    StaticModel().CreateOrderedAssociation({}, AssociationKind::Inheritance, &vehicle, &m_car);
    StaticModel().CreateOrderedAssociation({}, AssociationKind::Inheritance, &thing, &vehicle);
    m_car.CreateOperation("Start")->SetConst(true);
    vehicle.CreateOperation("Move");
    thing.CreateOperation("Weigh");

    ChooseFromMenu(m_dialog, CClass::Operations, "Autogen");
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations), ElementsAre(MatchesRegex(R"(\+Start \(.*\) : void const)")));
    ChooseFromMenu(m_dialog, CClass::Operations, "Super classes");
    // With ancestors shown, each row carries its class, even those of Car itself. Weigh is absent
    // because Thing is not a direct base.
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations),
                ElementsAre(StartsWith("+Vehicle::Move"), StartsWith("+Car::Start")));
    ChooseFromMenu(m_dialog, CClass::Operations, "All super classes");
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations), SizeIs(3));

    // An ancestor's change leaves this class as it is.
    ClickRow(m_dialog, CClass::Operations, "Weigh");
    // The selected row now stands for an operation that is gone. The click on remove must take
    // nothing else, so of 3 rows 2 are left.
    thing.DeleteOperation(thing.FindOperationByName("Weigh"));
    Click(m_dialog, CClass::RemoveMember);
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations), SizeIs(2));

    ClickRow(m_dialog, CClass::Operations, "Move");
    // The class shown is the one that owns the selected operation, not the one whose dialog lists
    // it.
    ChooseFromMenu(m_dialog, CClass::Operations, "Show class");
    EXPECT_EQ(TitleOf(Newest(DialogKey::Class)), "Class Vehicle");
}

TEST_F(ClassDialogTest, AutogenHidesOnlyTheFourGeneratedOperations)
{
    m_car.CreateAccessors(&AddAttribute("speed", "int", Access::Public), kBothAccessors);
    m_car.AddOpenDbConnect();
    Idle();
    // The blank that ends each text closes the name, so a longer name with the same start does not
    // match.
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations), IsSupersetOf({StartsWith("+Car "), StartsWith("+~Car "),
                                                                    StartsWith("+Serialize "), StartsWith("+Dump ")}));

    // Accessors and OpenDbConnect are made by the program as well, but on request, and so they
    // stay in the list.
    ChooseFromMenu(m_dialog, CClass::Operations, "Autogen");
    EXPECT_THAT(RowsOf(m_dialog, CClass::Operations),
                UnorderedElementsAre(StartsWith("+Getspeed "), StartsWith("+Setspeed "), HasSubstr("OpenDbConnect ")));
}

TEST_F(ClassDialogTest, ARefillKeepsTheSelectionAndTheScrollPosition)
{
    // A hundred rows make the list long enough to scroll.
    for (int number = 100; number < 200; ++number)
        m_car.CreateAttribute("a" + std::to_string(number));
    Idle();
    ClickRow(m_dialog, CClass::Attributes, "a120");
    QScrollBar* bar = dynamic_cast<CListBoxDrag&>(ControlOf(m_dialog, CClass::Attributes)).verticalScrollBar();
    // Set after the click, because selecting a row may scroll the list by itself.
    bar->setValue(70);

    // A refill with unchanged rows comes first, then one in which the selected row gets another
    // text. The selection must follow the attribute, not the words of its row.
    m_car.SetDescription("changes no row");
    Idle();
    EXPECT_EQ(bar->value(), 70);
    m_car.FindAttributeByName("a120")->SetName("z");
    Idle();
    EXPECT_EQ(bar->value(), 70);
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Attributes), ElementsAre("#z : int"));
}

TEST_F(ClassDialogTest, ADraggedAttributeMovesAndWithCtrlIsCopied)
{
    AddAttribute("speed", "int", Access::Public);
    AddAttribute("weight", "int", Access::Public);
    CPwkDlg& bus = OpenOtherClass();

    ClickRow(m_dialog, CClass::Attributes, "speed");
    // Neither a list of operations nor the list that the drag started from takes an attribute.
    EXPECT_FALSE(Drag(m_dialog, CClass::Attributes, ControlOf(bus, CClass::Operations)));
    EXPECT_FALSE(Drag(m_dialog, CClass::Attributes, ControlOf(m_dialog, CClass::Attributes)));
    EXPECT_TRUE(Drag(m_dialog, CClass::Attributes, ControlOf(bus, CClass::Attributes)));
    ClickRow(m_dialog, CClass::Attributes, "weight");
    EXPECT_TRUE(Drag(m_dialog, CClass::Attributes, ControlOf(bus, CClass::Attributes), Qt::ControlModifier));

    EXPECT_THAT(RowsOf(m_dialog, CClass::Attributes), ElementsAre("+weight : int"));
    EXPECT_THAT(RowsOf(bus, CClass::Attributes), ElementsAre("+speed : int", "+weight : int"));

    // No Idle() follows, so the dialog of Bus is still there while its class is gone; the drop has
    // to be refused.
    StaticModel().DeleteClass(StaticModel().FindClassByName("Bus"));
    EXPECT_FALSE(Drag(m_dialog, CClass::Attributes, ControlOf(bus, CClass::Attributes)));
}

TEST_F(ClassDialogTest, OperationsDroppedOnCodeGetACodeDialogEach)
{
    m_car.CreateOperation("Start");
    m_car.CreateOperation("Stop");
    m_car.CreateOperation("Turn")->SetInline(true);
    Idle();
    ClickRow(m_dialog, CClass::Operations, "Turn");
    ChooseFromMenu(m_dialog, CClass::Operations, "Show code");
    CPwkDlg& code = Newest(DialogKey::Code);
    // An inline operation opens on page 1, where the field used as the drop target below lies.
    ASSERT_EQ(code.GetPage(), 1);

    ClickRow(m_dialog, CClass::Operations, "Start");
    ClickRow(m_dialog, CClass::Operations, "Stop", Qt::ShiftModifier);
    EXPECT_TRUE(Drag(m_dialog, CClass::Operations, ControlOf(code, CInline::InlineCode)));
    // The dialog of Turn was free and has been taken over, so it is missing here: two dropped
    // operations give two code dialogs.
    EXPECT_THAT(DialogTitles(), ElementsAre(_, StartsWith("Code Start"), StartsWith("Code Stop")));
}

TEST_F(ClassDialogTest, ARenameReachesTheSerializeCodeOfEveryDescendant)
{
    CMMClass* van = m_car.CreateSubclass("Van");
    CMMClass* camper = van->CreateSubclass("Camper");
    for (CMMClass* each : {&m_car, van, camper})
        each->CreateAttribute("seats");
    // Each code dialog is attached at once, or the next one opened would replace it.
    const auto openCode = [this](const CMMClass* owner) -> CPwkDlg& {
        CPwkDlg& code = Open(DialogKey::Code, *owner->GetSelfGeneratedState(SelfGenerated::Serialize).GetOperation());
        code.SetAttached(true);
        return code;
    };
    m_dialog.SetAttached(true);
    CPwkDlg& vanCode = openCode(van);
    CPwkDlg& camperCode = openCode(camper);

    Fill(m_dialog, CClass::Name, "Vehicle");
    // The typed name reaches the model only with the update. Serialize names the direct base, so
    // this rename is checked in Van and the next one in Camper.
    Update(m_dialog);
    EXPECT_THAT(TextOf(vanCode, CInline::Body), HasSubstr("\nVehicle::Serialize(ar);"));

    CPwkDlg& vanDialog = Open(DialogKey::Class, *van);
    Fill(vanDialog, CClass::Name, "Truck");
    Update(vanDialog);
    EXPECT_THAT(TextOf(camperCode, CInline::Body), HasSubstr("\nTruck::Serialize(ar);"));
}

TEST_F(ClassDialogTest, APickedFileNeedNotExistAndIsStoredAlone)
{
    ShowPage(m_dialog, "Implement");
    // A full path in the working directory at which the test creates no file; the dialog must take
    // it all the same.
    const std::string path = QDir::current().filePath("car.h").toStdString();
    m_script.AnswerFile(path);
    Click(m_dialog, CClass::PickHeader);
    // Changed in the model after the dialog was filled. The update must store the picked header
    // alone and not write back the older source path that the dialog knew.
    m_car.SetSourceFilePath("kept.cpp");
    Update(m_dialog);
    EXPECT_EQ(m_car.GetHeaderFilePath(), path);
    EXPECT_EQ(m_car.GetSourceFilePath(), "kept.cpp");

    // The button depends on how the project generates files; the missing file does not keep it
    // disabled.
    EXPECT_FALSE(IsEnabled(m_dialog, CClass::ShowHeader));
    Project().SetGenerateFile(CMMOMT::FileGenerationMode::SeparateFiles);
    Idle();
    EXPECT_TRUE(IsEnabled(m_dialog, CClass::ShowHeader));
}

TEST_F(ClassDialogTest, TheSystemPageJoinsAndLeavesSystems)
{
    App().m_bQuickCreate = true;
    CMMSystem& second = *StaticModel().NewSystem("Second");
    // The button that adds the class to a system uses the current one, so Second is made current
    // first.
    StaticModel().SetCurrentSystem(&second);
    ShowPage(m_dialog, "System");
    Click(m_dialog, CClass::AddToCurrentSystem);
    Click(m_dialog, CClass::AddDynamicSystem);
    EXPECT_THAT(RowsOf(m_dialog, CClass::Systems), UnorderedElementsAre("S (S)", "Second (S)", EndsWith(" (D)")));
    EXPECT_THAT(SelectionOf(m_dialog, CClass::Systems), ElementsAre(EndsWith(" (D)")));

    ClickRow(m_dialog, CClass::Systems, "Second");
    ClickRow(m_dialog, CClass::Systems, "(D)", Qt::ControlModifier);
    Press("Del", &m_dialog);
    Click(m_dialog, CClass::RemoveFromSystem);
    EXPECT_THAT(RowsOf(m_dialog, CClass::Systems), ElementsAre("S (S)"));
    // Leaving a system does not delete it: Second is still in the static model, and the dynamic
    // model still has two systems.
    EXPECT_TRUE(StaticModel().ContainsSystem(&second));
    EXPECT_EQ(Project().GetDynamicModel()->GetSystemList().size(), 2U);
}

} // namespace
} // namespace pwk
