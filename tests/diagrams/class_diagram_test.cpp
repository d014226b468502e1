/*
 * Drives class diagrams with tools, keys, menus and the mouse, then compares the model with the
 * graphs that show it. Answers to menus, name prompts and dialogs are queued in m_script before
 * the action that opens them, in the order in which they will be needed. Where a test changes the
 * model directly, the graphs catch up in a later Idle() or RefreshGraphics command. Graph counts
 * include role lines and name labels as well as boxes.
 */
#include "diagrams/class_diagram/class_doc.h"
#include "diagrams/free_graphs.h"
#include "dialogs/dialog_manager.h"
#include "platform/ui/element_drag.h"
#include "support_ui/diagram_test.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDropEvent>

namespace pwk {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

class ClassDiagram : public DiagramTest
{
protected:
    ClassDiagram() { NewProject(); }

    // Del asks before it deletes, so the acceptance has to be queued before the key is pressed.
    void DeleteSelection()
    {
        m_script.AcceptDialog();
        Press("Del");
    }
};

TEST_F(ClassDiagram, SubclassHangsOnATriangleAndACycleIsRefused)
{
    EXPECT_THAT(WindowTitles(), Contains("P - S (static model)"));
    CMMClass& shape = DrawClass("Shape", {300, 100});
    EXPECT_TRUE(StateOf(Command::SelectTool).checked);

    // The right click consumes both answers: first the menu item, then the name of the new class.
    m_script.ChooseItem(Command::AddSubclass);
    m_script.AnswerName("Circle");
    RightClick(MiddleOf(shape));
    CMMClass& circle = *Model().FindClassByName("Circle");
    const CMMClassAssociation& inheritance = *Model().GetAssociationList().First();

    // The new box has the size of its superclass and lies 700 units straight below it.
    EXPECT_EQ(BoxOf(circle).GetRect(), BoxOf(shape).GetRect().Moved({0, 700}));
    EXPECT_EQ(BoxOf(inheritance).GetSize(), (Size{110, 110}));
    // One role line leads to the superclass and one to the subclass; an inheritance shows no name
    // label.
    EXPECT_EQ(Count(GraphType::Role), 2);
    EXPECT_EQ(Count(GraphType::NameLabel), 0);
    const Rect triangle = BoxOf(inheritance).GetRect();
    // The first role belongs to the superclass and ends at the middle of the triangle's top edge,
    // the last to the subclass at the bottom edge.
    EXPECT_EQ(LineOf(*inheritance.GetOwnRoles().First()).GetPath().back(), (Point{triangle.Centre().x, triangle.top}));
    EXPECT_EQ(LineOf(*inheritance.GetOwnRoles().Last()).GetPath().back().y, triangle.bottom);

    // A generalization is drawn from subclass to superclass. Circle already derives from Shape, so
    // this one would close a cycle.
    EXPECT_EQ(DrawLink(Command::GeneralizationTool, shape, circle), nullptr);
    // Ending on the triangle adds Square to the existing inheritance, so there is one more role
    // and not a second triangle.
    DrawLink(Command::GeneralizationTool, DrawClass("Square", {1000, 800}), inheritance);
    EXPECT_EQ(Count(GraphType::Role), 3);
}

TEST_F(ClassDiagram, ClickGivesTheDefaultSizeADragItsRectangleAndCancelNothing)
{
    Run(Command::GridCoarse);
    // The coarse grid rounds {110, 90} to {100, 100}; a plain click then gives a box of 500 by
    // 200.
    EXPECT_EQ(BoxOf(DrawClass("A", {110, 90})).GetRect(), (Rect{100, 100, 600, 300}));

    Press("Ctrl+Shift+C");
    m_script.AnswerName("B");
    // The drag runs from the lower right to the upper left. Its corners snap to {1500, 800} and
    // {800, 400} and are put in order for the rectangle.
    Drag({1510, 790}, {790, 410});
    EXPECT_EQ(BoxOf(*Model().FindClassByName("B")).GetRect(), (Rect{800, 400, 1500, 800}));

    Press("Ctrl+Shift+C");
    m_script.CancelDialog();
    Click({100, 900});
    // Model and diagram both still hold just A and B, so the cancelled name left nothing behind.
    EXPECT_EQ(Model().GetClassList().size(), 2u);
    EXPECT_EQ(Count(GraphType::Class), 2);
}

TEST_F(ClassDiagram, ShowsTheWholeNotation)
{
    CMMClass& company = DrawClass("Company", {100, 150});
    CMMClass& person = DrawClass("Person", {1700, 150});
    CMMClass& division = DrawClass("Division", {100, 1000});
    CMMClass& car = DrawClass("Car", {2600, 1000});
    CMMClass& licence = DrawClass("Licence", {1500, 1100});

    CMMClassAssociation& worksFor = *DrawLink(Command::AssociationTool, person, company, "Works_for");
    // The first role sits at the second class given to DrawLink, here company, as the assertion
    // below confirms before the roles are filled in.
    CMMClassRole& employer = *worksFor.GetOwnRoles().First();
    CMMClassRole& employee = *worksFor.GetOwnRoles().Last();
    ASSERT_EQ(employer.GetClass(), &company);
    employer.SetName("employer");
    employer.SetMultiplicity(Multiplicity::ZeroOrOne);
    employer.CreateQualifier("badge");
    employee.SetName("employee");
    employee.SetMultiplicity(Multiplicity::OneOrMore);
    employee.AddConstraint("ordered");
    worksFor.AddConstraint("by contract");
    division.AddConstraint("budget > 0");

    CMMClassAssociation& parts = *DrawLink(Command::AggregationTool, division, company, "Has");
    parts.GetOwnRoles().Last()->SetMultiplicity(Multiplicity::Many);
    CMMClassAssociation& drives = *DrawLink(Command::AssociationTool, car, person, "Drives");
    DrawLink(Command::LinkClassTool, licence, drives);
    DrawLink(Command::AssociationTool, person, person, "Knows");
    DrawLink(Command::ConstraintLinkTool, division, person)->AddConstraint("same site");
    // Names, multiplicities and constraints were set on the model directly, so the graphs have to
    // catch up before their texts are read.
    Idle();

    // Constraints are drawn in braces, and OneOrMore appears as {1+}.
    EXPECT_THAT(DrawnTexts(), IsSupersetOf({"Works_for", "employer", "employee", "badge", "{1+}", "{ordered}",
                                            "{by contract}", "{budget > 0}", "Has", "Drives", "Knows", "{same site}"}));
    // The qualifier touches the right side of the company box and is centred on the line's end
    // there. The path starts at the first role, so that end is front().
    const Rect qualifier = LabelWith("badge").GetRect();
    EXPECT_EQ(qualifier.left, BoxOf(company).GetRect().right);
    EXPECT_EQ(qualifier.Centre().y, LineOf(worksFor).GetPath().front().y);

    ASSERT_EQ(drives.GetAssociationClass(), &licence);
    // The relation's box follows its link class: it stays on top of the licence box and centred
    // over it.
    Drag(MiddleOf(licence), {2000, 1300});
    EXPECT_EQ(BoxOf(drives).GetRect().bottom, BoxOf(licence).GetRect().top);
    EXPECT_EQ(BoxOf(drives).GetRect().Centre().x, BoxOf(licence).GetRect().Centre().x);

    // Without a link class the association goes back to a plain line between two classes.
    ChooseAt(MiddleOf(licence), Command::UnlinkClass);
    EXPECT_EQ(FindGraph(drives)->GetObjectType(), GraphType::BinaryRelation);
}

TEST_F(ClassDiagram, ThirdClassTurnsALineIntoADiamondAndBack)
{
    CMMClass& a = DrawClass("A", {100, 100});
    CMMClass& b = DrawClass("B", {1700, 100});
    CMMClass& c = DrawClass("C", {900, 1000});
    CMMClassAssociation& link = *DrawLink(Command::AssociationTool, a, b, "Link");
    // The link ends on the line and not on a class, so C becomes a third role of the same
    // association, which now needs a diamond.
    DrawLink(Command::AssociationTool, c, link);
    EXPECT_EQ(BoxOf(link).GetSize(), (Size{160, 80}));
    EXPECT_EQ(Count(GraphType::Role), 3);

    CMMClassRole& third = *link.GetOwnRoles().Last();
    ChooseAt(MiddleOf(third), Command::MultiplicityOneToMany);
    ChooseAt(MiddleOf(third), Command::RoleName);
    EXPECT_THAT(DrawnTexts(), IsSupersetOf({"{1+}", "role"}));

    // Acts on the third role, which the menu commands above were applied to. What remains is three
    // class boxes, the line and its name label, five graphs in all.
    DeleteSelection();
    EXPECT_EQ(FindGraph(link)->GetObjectType(), GraphType::BinaryRelation);
    EXPECT_EQ(Graphs().GetGraphs().size(), 5u);
}

TEST_F(ClassDiagram, ConstraintLinksJoinLikeWithLike)
{
    CMMClass& a = DrawClass("A", {100, 100});
    CMMClass& b = DrawClass("B", {1700, 100});
    CMMClass& c = DrawClass("C", {100, 800});
    CMMClass& d = DrawClass("D", {1700, 800});
    CMMClassAssociation& upper = *DrawLink(Command::AssociationTool, a, b, "Upper");
    CMMClassAssociation& lower = *DrawLink(Command::AssociationTool, c, d, "Lower");
    CMMClassAssociation& whole = *DrawLink(Command::AggregationTool, a, c, "Whole");

    // Refused pairs: a class with itself, a class with an association, and an association with an
    // aggregation. Two plain associations are accepted.
    EXPECT_EQ(DrawLink(Command::ConstraintLinkTool, a, a), nullptr);
    EXPECT_EQ(DrawLink(Command::ConstraintLinkTool, a, lower), nullptr);
    EXPECT_EQ(DrawLink(Command::ConstraintLinkTool, upper, whole), nullptr);
    CMMClassAssociation* subset = DrawLink(Command::ConstraintLinkTool, upper, lower);
    ASSERT_NE(subset, nullptr);

    // Moving D shifts the middle of Lower, and the constraint link must follow it with a straight
    // path between the two middles.
    Drag(MiddleOf(d), {2200, 1300});
    EXPECT_THAT(LineOf(*subset).GetPath(), ElementsAre(MiddleOf(upper), MiddleOf(lower)));
}

TEST_F(ClassDiagram, DeleteAsksAndCanLeaveTheClassInTheModel)
{
    CMMClass& a = DrawClass("A", {100, 100});
    CMMClass& b = DrawClass("B", {1000, 100});
    DrawLink(Command::AssociationTool, a, b, "Link");
    Click(MiddleOf(a));

    m_script.CancelDialog();
    Press("Del");
    // Cancelling keeps all four graphs: two boxes, the line and its label.
    EXPECT_EQ(Graphs().GetGraphs().size(), 4u);

    // With the box unticked before accepting, the class leaves this diagram but stays in the
    // model, in the default system alone. Its line and label go with it, so only B's box is left.
    m_script.OnWindow([](QWidget& dialog) {
        dialog.findChild<QCheckBox*>()->setChecked(false);
        static_cast<QDialog&>(dialog).accept();
    });
    Press("Del");
    EXPECT_TRUE(a.IsOnlyInDefaultSystem());
    EXPECT_EQ(Graphs().GetGraphs().size(), 1u);

    Press("Ctrl+A");
    // The tick is not touched this time, so B is removed from the model too and A is the only
    // class left.
    DeleteSelection();
    EXPECT_THAT(Model().GetClassList().ToVector(), ElementsAre(&a));
}

TEST_F(ClassDiagram, DroppedClassLandsUnderTheMouseAndAddLinksBringsItsLines)
{
    CMMClass& a = DrawClass("A", {100, 100});
    CMMClass& b = DrawClass("B", {1000, 100});
    CMMClassAssociation& link = *DrawLink(Command::AssociationTool, a, b, "Link");
    // Taken before the second system opens, because Diagram() then stands for the new window.
    CMMSystem* first = Diagram().GetSystem();
    NewStaticSystem("Second");
    Run(Command::GridCoarse);

    // Both points lie on the coarse grid, so rounding to whole pixels does not show in the final
    // position.
    for (const auto& [dropped, point] : {std::pair{&a, Point{200, 300}}, {&b, {1200, 300}}})
    {
        // The events hold a plain pointer to the drag, so it must live until both have been sent;
        // sendEvent returns only after delivery.
        const ElementDrag drag(ElementDrag::Kind::Classes, {dropped}, first, nullptr);
        const QPoint position = Diagram().ToViewport(point).toPoint();
        QDragEnterEvent enter(position, Qt::CopyAction | Qt::MoveAction, &drag, Qt::LeftButton, Qt::ControlModifier);
        QDropEvent drop(position, Qt::CopyAction | Qt::MoveAction, &drag, Qt::LeftButton, Qt::ControlModifier);
        QCoreApplication::sendEvent(Diagram().viewport(), &enter);
        QCoreApplication::sendEvent(Diagram().viewport(), &drop);
        Idle();
        EXPECT_EQ(BoxOf(*dropped).GetPosition(), point);
        // With Ctrl held the drop adds the class to the second system without taking it out of the
        // first.
        EXPECT_TRUE(dropped->IsInSystem(first));
    }
    // Both ends are shown by now, yet the line comes only when it is asked for with AddLinks.
    EXPECT_EQ(FindGraph(link), nullptr);
    ChooseAt(MiddleOf(a), Command::AddLinks);
    EXPECT_NE(FindGraph(link), nullptr);
}

TEST_F(ClassDiagram, BoxListsWhatTheSystemAndItsOwnSwitchesAllow)
{
    CMMClass& car = DrawClass("Car", {100, 100});
    m_script.ChooseItem(Command::AddAttribute);
    m_script.AnswerName("speed");
    RightClick(MiddleOf(car));
    CMMClassAttribut& speed = *car.FindAttributeByName("speed");
    speed.SetType("List<%s>");
    speed.SetAccess(Access::Protected);
    speed.SetStatic(true);
    speed.SetDefaultValue("0");
    car.CreateAttribute("colour", "int")->SetAccess(Access::Private);
    CMMClassOperation& drive = *car.CreateOperation("Drive", "bool");
    drive.SetSignature("(int km)");
    drive.SetConst(true);
    Idle();
    // The box is too small for its new members, and this mark stands for the ones left out.
    EXPECT_THAT(DrawnTexts(), Contains("../.."));

    Press("Ctrl+J");
    // The signs are # for protected, - for private, + for public and $ for static. The %s in the
    // type is left out, so List<%s> reads List<>.
    EXPECT_THAT(DrawnTexts(), IsSupersetOf({"#$speed : List<> = 0", "-colour : int", "+Drive (int km) : bool const"}));
    EXPECT_EQ(StateOf(Command::Undo).text, "Undo adjust objects size");

    // Storing the layout first makes sure that the modified flag checked below comes from the two
    // switches.
    Diagram().GetDiagram().StoreLayout();
    ChooseAt(MiddleOf(car), Command::ShowPrivateAttributes);
    ChooseAt(MiddleOf(car), Command::ShowAutogenOperations);
    EXPECT_TRUE(Diagram().GetDocument().IsModified());
    EXPECT_FALSE(StateOf(Command::ShowPrivateAttributes).checked);

    Diagram().GetSystem()->SetDiagramSettings("1;0;0 {ShowAttribute 2} {ShowOperation x}");
    Idle();
    Press("Ctrl+J");
    // The system's settings now reduce speed to its name and default value and Drive to its name.
    // The private colour stays hidden by the box's own switch.
    EXPECT_THAT(DrawnTexts(), ElementsAre("Car", "speed = 0", "Drive"));
}

TEST_F(ClassDiagram, ChangedKindAndDisplaySwitchRepaint)
{
    CMMClass& a = DrawClass("A", {100, 100});
    a.CreateAttribute("size");
    CMMClassAssociation& link = *DrawLink(Command::AssociationTool, a, DrawClass("B", {1000, 100}), "Link");

    struct PaintCounter : QObject
    {
        // The comma adds one for a paint event and then yields false, so the event still reaches
        // the viewport.
        bool eventFilter(QObject*, QEvent* event) override { return count += event->type() == QEvent::Paint, false; }
        int count = 0;
    } paints;
    Diagram().viewport()->installEventFilter(&paints);

    link.SetKind(AssociationKind::Aggregation);
    Run(Command::RefreshGraphics);
    // Reading the count also resets it to zero, so the last check counts only paints caused by the
    // changed settings.
    EXPECT_GT(std::exchange(paints.count, 0), 0);
    Diagram().GetSystem()->SetDiagramSettings("1;0;0 {ShowAttribute 0}");
    Idle();
    EXPECT_GT(paints.count, 0);
}

TEST_F(ClassDiagram, EachWindowKeepsItsOwnToolAndSystem)
{
    CMMClass& shape = DrawClass("Shape", {100, 100});
    CPwkBaseView& first = Diagram();
    Run(Command::ClassTool);
    CMMSystem& other = NewStaticSystem("Other");
    Run(Command::AssociationTool);
    // The second window has the association tool, but this one must still have the class tool,
    // with which the next click draws Drawn.
    first.Activate();

    m_script.AnswerName("Drawn");
    Click({1000, 100});
    Click(MiddleOf(shape));
    // Makes the model's current system differ from that of the active window; the new subclass
    // must still go to the window's system.
    Model().SetCurrentSystem(&other);
    m_script.AnswerName("Circle");
    Run(Command::AddSubclass);

    for (const char* name : {"Drawn", "Circle"})
        EXPECT_THAT(Model().FindClassByName(name)->GetSystems(), ElementsAre(first.GetSystem()));
    EXPECT_EQ(Count(GraphType::Role), 2);
}

TEST_F(ClassDiagram, NewBoxesStepDiagonallyAndALinkWaitsForItsEnds)
{
    CMMSystem* system = Diagram().GetSystem();
    CMMClass* a = Model().CreateClass("A");
    CMMClass* b = Model().CreateClass("B");
    // Outside is created while the default system is current, so the diagram does not show it; A
    // and B belong to the diagram's own system.
    Model().SetCurrentSystem(Model().GetDefaultSystem());
    CMMClass* outside = Model().CreateClass("Outside");
    Model().SetCurrentSystem(system);
    CMMClassAssociation* link = Model().CreateOrderedAssociation("Link", AssociationKind::NLink, a, outside);
    // The link has a stored layout although one end is not shown, and must not get a graph from it
    // yet.
    link->SetGraphicInfo(system, FormatLayoutText({.type = 17, .id = 9, .first = 7, .second = 8}));
    CFreeRectGraph& frame = Graphs().Add(std::make_unique<CFreeRectGraph>(Graphs()));
    Graphs().Add(std::make_unique<CFreeNoteGraph>(Graphs(), frame));
    Idle();

    // Boxes without a stored layout start at {100, 100} and move on by 100 both ways.
    EXPECT_EQ(BoxOf(*a).GetPosition(), (Point{100, 100}));
    EXPECT_EQ(BoxOf(*b).GetPosition(), (Point{200, 200}));
    EXPECT_EQ(FindGraph(*link), nullptr);
    EXPECT_EQ(Count(GraphType::FreeNote), 1);

    // Once the missing end is shown, the next refresh can build the link and attach it to the new
    // box.
    outside->AddToSystem(system);
    Idle();
    EXPECT_EQ(&LineOf(*link).GetEnd(LinkEnd::Second), FindGraph(*outside));
}

TEST_F(ClassDiagram, BoxOfADeletedClassIsInertUntilTheRefresh)
{
    CMMClass& a = DrawClass("A", {100, 100});
    DrawLink(Command::GeneralizationTool, DrawClass("B", {100, 800}), a);
    DoubleClick(MiddleOf(a));
    EXPECT_EQ(App().GetDialogManager().CountDialogs(), 1);
    Run(Command::CloseDialogs);

    // Kept now because the class cannot be asked for its box after the deletion.
    const Point middle = MiddleOf(a);
    // Without the automatic refresh the box of the deleted class stays in the diagram, which is
    // the state under test.
    App().m_bAutoResync = false;
    Model().DeleteClass(&a);
    EXPECT_THAT(DrawnTexts(), Not(Contains("A")));
    // No answer is queued: none of these three actions may open a dialog or touch the deleted
    // class.
    DoubleClick(middle);
    RightClick(middle);
    Drag(middle, {1500, 300});
    EXPECT_EQ(App().GetDialogManager().CountDialogs(), 0);

    Run(Command::RefreshGraphics);
    // Only B's box is left, and neither the selection nor undo may still refer to the graphs that
    // went away.
    EXPECT_EQ(Graphs().GetGraphs().size(), 1u);
    EXPECT_TRUE(Graphs().GetSelection().empty());
    EXPECT_FALSE(StateOf(Command::Undo).enabled);
}

} // namespace
} // namespace pwk
