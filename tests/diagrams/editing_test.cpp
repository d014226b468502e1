/*
 * Exercises what the user does to graphs already drawn: selecting, moving, aligning, renaming,
 * zooming and printing. The fixture draws the same picture before each test, and the expected
 * coordinates build on it: A covers {200, 200, 700, 400} and B {1400, 800, 1900, 1000}. With the
 * line and its name label that makes four graphs.
 */
#include "support_ui/diagram_test.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QTest>

#include <map>

namespace pwk {
namespace {

using testing::ElementsAre;

/// Two classes on a 10 mm grid, joined by the association "Link".
class Editing : public DiagramTest
{
protected:
    Editing()
    {
        NewProject();
        Run(Command::GridCoarse);
        m_a = &DrawClass("A", {200, 200});
        m_b = &DrawClass("B", {1400, 800});
        m_link = DrawLink(Command::AssociationTool, *m_a, *m_b, "Link");
        // A click on an empty spot, so that tests do not start with the selection left by drawing.
        Click({2500, 100});
    }

    // An end counts as attached when it lies on the border: inside the box, but no longer inside
    // once the box is shrunk by one unit. The path starts at B, the second class given to
    // DrawLink.
    void ExpectLineAttached() const
    {
        const Path& path = LineOf(*m_link).GetPath();
        for (const auto& [end, box] :
             {std::pair{path.front(), BoxOf(*m_b).GetRect()}, {path.back(), BoxOf(*m_a).GetRect()}})
            EXPECT_TRUE(box.Contains(end) && !box.Grown(-1).Contains(end));
    }

    // The line break in the pattern keeps the page tree's "/Type /Pages" out of the count. A file
    // that cannot be opened gives 0.
    static qsizetype CountPdfPages(const char* path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().count("/Type /Page\n") : 0;
    }

    CMMClass* m_a;
    CMMClass* m_b;
    CMMClassAssociation* m_link;
};

TEST_F(Editing, SelectionKeepsItsOrder)
{
    Click(MiddleOf(*m_b));
    Click(MiddleOf(*m_a), Qt::ShiftModifier);
    EXPECT_THAT(Graphs().GetSelection(), ElementsAre(FindGraph(*m_b), FindGraph(*m_a)));
    // Shift added A behind B; Ctrl on a selected graph takes it out again.
    Click(MiddleOf(*m_b), Qt::ControlModifier);
    EXPECT_THAT(Graphs().GetSelection(), ElementsAre(FindGraph(*m_a)));

    // The rectangle encloses B alone and replaces the old selection; the larger one below takes in
    // all four graphs.
    Drag({1300, 700}, {2100, 1200});
    EXPECT_THAT(Graphs().GetSelection(), ElementsAre(FindGraph(*m_b)));
    Drag({50, 50}, {2100, 1200});
    EXPECT_EQ(Graphs().GetSelection().size(), 4u);
}

TEST_F(Editing, AlignThenUndoRestoresBoxesWithTheirLines)
{
    const Path route = LineOf(*m_link).GetPath();
    Click(MiddleOf(*m_b));
    Click(MiddleOf(*m_a), Qt::ShiftModifier);
    ChooseAt(MiddleOf(*m_b), Command::AlignTop);
    // B takes over A's top edge and keeps its x, which lets the line run straight with two points.
    // Undo has to bring back the earlier route along with the box.
    EXPECT_EQ(BoxOf(*m_b).GetPosition(), (Point{1400, 200}));
    EXPECT_EQ(LineOf(*m_link).GetPath().size(), 2u);
    ExpectLineAttached();

    Press("Ctrl+Z");
    EXPECT_EQ(BoxOf(*m_b).GetPosition(), (Point{1400, 800}));
    EXPECT_EQ(LineOf(*m_link).GetPath(), route);
    Press("Ctrl+Y");
    EXPECT_EQ(BoxOf(*m_b).GetPosition(), (Point{1400, 200}));
}

TEST_F(Editing, MovesSnapAndEscapeCancelsADrag)
{
    Diagram().GetDiagram().StoreLayout();
    MouseDown(MiddleOf(*m_a));
    // The box would land on {310, 490}, which the grid rounds to {300, 500}.
    MouseMove(MiddleOf(*m_a) + Point{110, 290});
    EXPECT_EQ(BoxOf(*m_a).GetPosition(), (Point{300, 500}));
    ExpectLineAttached();
    Press("Esc");
    // Escape has ended the drag, so releasing the button elsewhere must not move the box.
    MouseUp({900, 900});
    EXPECT_EQ(BoxOf(*m_a).GetPosition(), (Point{200, 200}));
    EXPECT_FALSE(Diagram().GetDocument().IsModified());

    Press("Right,Down,Down");
    EXPECT_EQ(BoxOf(*m_a).GetPosition(), (Point{300, 400}));
    EXPECT_TRUE(Diagram().GetDocument().IsModified());

    // Drags the top left corner while the opposite one stays put. The top snaps from 90 to 100,
    // and the left side stops at 650 because the box keeps a width of 150.
    Drag({300, 400}, {1200, 90});
    EXPECT_EQ(BoxOf(*m_a).GetRect(), (Rect{650, 100, 800, 600}));
    Press("Ctrl+J");
    EXPECT_TRUE(StateOf(Command::GridNone).checked);
}

TEST_F(Editing, DraggingPastTheEdgeScrolls)
{
    const Rect visible = Diagram().GetVisibleRect();
    const Point beyond{visible.right + 20, 300};
    MouseDown(MiddleOf(*m_a));
    MouseMove(beyond);
    // The mouse stays still beyond the edge, so the box can only get past that point if the view
    // keeps scrolling while events are processed.
    EXPECT_TRUE(QTest::qWaitFor([&] { return BoxOf(*m_a).GetPosition().x > beyond.x; }));
    MouseUp(Diagram().GetVisibleRect().Centre());
    EXPECT_GT(Diagram().GetVisibleRect().left, visible.left);
}

TEST_F(Editing, NameIsTypedOverInPlace)
{
    const Point label = LabelWith("Link").GetTextRect().Centre();
    Click(label);
    // The first click selects the label and the second opens the editor. Return does not finish
    // the entry; clicking elsewhere does, and the blank becomes an underscore.
    Click(label);
    Type("Owns it");
    Press("Return");
    EXPECT_EQ(m_link->GetName(), "Link");
    Click({2500, 100});
    EXPECT_EQ(m_link->GetName(), "Owns_it");

    DoubleClick(LabelWith("Owns_it").GetTextRect().Centre());
    Type("Dropped");
    Press("Esc");
    EXPECT_EQ(m_link->GetName(), "Owns_it");
    EXPECT_EQ(Diagram().findChild<QLineEdit*>(), nullptr);
}

TEST_F(Editing, GraphicModesSaveOnlyInADragOrAtSmallZoom)
{
    const auto picture = [this] { return Diagram().viewport()->grab().toImage(); };
    std::map<Command, QImage> still, dragged;
    using enum Command;
    for (const Command mode : {DrawingFast, DrawingNormal, DrawingMedium, DrawingSlow})
    {
        Run(mode);
        EXPECT_EQ(StateOf(mode).checked, true);
        const Point grip = MiddleOf(*m_a);
        MouseDown(grip);
        MouseMove(grip + Point{100, 100});
        dragged[mode] = picture();
        // Moves back before the release, so each still picture shows the same layout and can be
        // compared with the first one.
        MouseMove(grip);
        MouseUp(grip);
        still[mode] = picture();
        EXPECT_EQ(still[mode], still[DrawingFast]);
    }
    EXPECT_NE(dragged[DrawingFast], dragged[DrawingNormal]);
    EXPECT_NE(dragged[DrawingNormal], dragged[DrawingMedium]);
    EXPECT_EQ(dragged[DrawingMedium], dragged[DrawingSlow]);

    // Slow is the last mode of the loop, so this compares slow with medium at a reduced zoom.
    Diagram().SetZoomFactor(500);
    const QImage detailed = picture();
    Run(DrawingMedium);
    EXPECT_NE(picture(), detailed);
}

TEST_F(Editing, ZoomsByBoxRectangleAndToFit)
{
    auto* box = MainWindow().findChild<QComboBox*>();
    // The zoom factor is ten times the typed percentage, held between 20 and 5000: "75" gives 750,
    // "600" is cut to 5000, and text that is no number gives 20.
    for (const auto& [typed, zoom] :
         {std::pair{"1", 20}, {"600", 5000}, {"junk", 20}, {"999999999", 5000}, {"75", 750}})
    {
        box->setEditText(typed);
        Run(Command::ZoomBox);
        EXPECT_EQ(Diagram().GetZoomFactor(), zoom) << typed;
    }
    EXPECT_EQ(StateOf(Command::ZoomBox).text, "75%");

    Run(Command::ZoomAll);
    EXPECT_TRUE(Diagram().GetVisibleRect().Contains(*Graphs().GetBounds()));
    Run(Command::ZoomTool);
    Drag({100, 100}, {900, 600});
    EXPECT_GT(Diagram().GetZoomFactor(), 2000);
    EXPECT_TRUE(Diagram().GetVisibleRect().Contains(BoxOf(*m_a).GetRect()));

    ASSERT_TRUE(Diagram().CentreOn(*m_b));
    EXPECT_LT(Distance(Diagram().GetVisibleRect().Centre(), MiddleOf(*m_b)), 5);
    EXPECT_EQ(Graphs().GetOnlySelected(), FindGraph(*m_b));
}

TEST_F(Editing, WideDiagramPrintsToSeveralPagesAndGloballyToOne)
{
    BoxOf(*m_b).SetPosition({5000, 800});
    m_script.PrintTo("tiled.pdf");
    Run(Command::Print);
    EXPECT_EQ(CountPdfPages("tiled.pdf"), 3);

    // The global print asks one more question, whose answer must be queued before the run.
    m_script.AcceptDialog();
    m_script.PrintTo("global.pdf");
    Run(Command::GlobalPrint);
    EXPECT_EQ(CountPdfPages("global.pdf"), 1);

    // Fitting to one page must not carry over to the next normal print.
    m_script.PrintTo("again.pdf");
    Run(Command::Print);
    EXPECT_EQ(CountPdfPages("again.pdf"), 3);
}

TEST_F(Editing, ClipboardAndArrangeStayDisabled)
{
    // With everything selected, an empty selection cannot be why the commands are disabled.
    Press("Ctrl+A");
    for (const Command id : {Command::Copy, Command::Cut, Command::Paste, Command::ArrangeObjects})
        EXPECT_FALSE(StateOf(id).enabled);
}

} // namespace
} // namespace pwk
