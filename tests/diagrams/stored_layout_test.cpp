/*
 * Draws diagrams through the real tools, stores them in the project and checks that they come back
 * as they were. One fixture moves the graphs of a class diagram off their first places and
 * compares a picture of them, made of stored texts and rectangles, before and after saving,
 * restarting or reopening. The other saves two diagrams and checks how their windows are fitted
 * when the main window has a different size. A last test covers the text form of the diagram
 * settings. Answers to file and message boxes are queued in a script before the command that asks
 * for them.
 */
#include "diagrams/diagram_settings.h"
#include "dialogs/dialog_manager.h"
#include "platform/ui/document_frame.h"
#include "support_ui/diagram_test.h"

#include <set>

namespace pwk {
namespace {

/// A diagram with every kind of graph that a class diagram stores, each moved from where it was put.
class StoredLayout : public DiagramTest
{
protected:
    StoredLayout()
    {
        NewProject();
        CMMClass& a = DrawClass("A", {200, 200});
        CMMClass& b = DrawClass("B", {1600, 700});
        CMMClass& c = DrawClass("C", {200, 1200});
        CMMClassAssociation& link = *DrawLink(Command::AssociationTool, a, b, "Link");
        CMMClassAssociation& inheritance = *DrawLink(Command::GeneralizationTool, c, a);
        CMMClassAssociation& constraint = *DrawLink(Command::ConstraintLinkTool, c, b);
        DrawLink(Command::LinkClassTool, DrawClass("D", {2400, 100}),
                 *DrawLink(Command::AggregationTool, b, DrawClass("E", {2600, 1400}), "Whole"));
        link.GetFirstRole()->SetName("owner");
        link.GetFirstRole()->CreateQualifier("key");
        // With the default system current, the constraint is made through the model and not by a
        // tool in this diagram. Its label is still expected here, since it is dragged below.
        Model().SetCurrentSystem(Model().GetDefaultSystem());
        a.AddConstraint("made elsewhere");
        Idle();

        // Each start point is worked out when its call is made, so it allows for earlier drags:
        // the second drag of A starts from the rectangle that the first one left.
        const auto push = [this](Point point, Point by) { Drag(point, point + by); };
        push(MiddleOf(a), {-100, -100});
        push(BoxOf(a).GetRect().TopLeft() + Point{500, 200}, {100, 150});
        push(MiddleOf(link), {-120, 0});
        push(MiddleOf(constraint), {0, 300});
        push(MiddleOf(inheritance), {-200, 0});
        // Labels are moved as well, so that a label put back at its default place would change the
        // picture.
        for (const char* text : {"Link", "owner", "key", "{made elsewhere}"})
            push(LabelWith(text).GetTextRect().Centre(), {40, 40});
        ChooseAt(MiddleOf(b), Command::ShowPublicOperations);
        Run(Command::GridMedium);
        // Guards the set-up: if the drags had bent no line, the tests would pass without having
        // compared any bends.
        EXPECT_FALSE(LineOf(link).GetBends().empty());
        EXPECT_EQ(LineOf(constraint).GetBends().size(), 1u);
    }

    /// Where everything is drawn, and all that is stored of it.
    std::set<std::string> Picture() const
    {
        // The grid is one more entry, so a lost grid value counts as a difference. A set ignores
        // the order of the graphs, which may change on reopening.
        std::set<std::string> picture{"grid " + std::to_string(Graphs().GetGridValue())};
        for (const auto& graph : Graphs().GetGraphs())
            picture.insert(graph->GetSerializedString() + testing::PrintToString(graph->GetIncludingRect()));
        return picture;
    }

    void Save()
    {
        m_script.AnswerFile("p.omf");
        Run(Command::SaveProject);
    }

    /// Closes the diagram while a second one keeps the project open, and opens it again after `meanwhile`.
    void Reopen(const std::function<void(CMMSystem&)>& meanwhile = [](CMMSystem&) {})
    {
        // Both references are taken before the second diagram exists, because Diagram() may stand
        // for that one afterwards.
        CPwkBaseDoc& diagram = Diagram().GetDiagram();
        CMMSystem& system = *diagram.GetSystem();
        NewStaticSystem("Second");
        diagram.CloseDiagramDocument();
        Idle();
        // Closing leaves 0 as the first item of the settings, the mark of a diagram that is not
        // shown.
        EXPECT_TRUE(system.GetDiagramSettings().starts_with("0;"));
        // Runs while the diagram is closed, so its changes can reach the graphs only through what
        // the model stores.
        meanwhile(system);
        App().GetDialogManager().ShowSystemDiagram(&system);
        Idle();
        // A fatal failure here ends this function only; the calling test goes on with its next
        // statement.
        ASSERT_EQ(Diagram().GetSystem(), &system);
    }
};

TEST_F(StoredLayout, SurvivesEveryWayOfOpening)
{
    const auto picture = Picture();
    Save();

    Restart();
    m_script.AnswerFile("p.omf");
    Run(Command::OpenProject);
    EXPECT_EQ(Picture(), picture);
    EXPECT_FALSE(Project().IsModified() || Diagram().GetDocument().IsModified());

    Restart("p.omf");
    EXPECT_EQ(Picture(), picture);
    EXPECT_FALSE(Project().IsModified() || Diagram().GetDocument().IsModified());

    // No check of the modified flags this time, since Reopen() adds a system to the project.
    Reopen();
    EXPECT_EQ(Picture(), picture);
}

TEST_F(StoredLayout, ReopeningAndSavingKeepsTheSettingsTexts)
{
    // A {1+} without constraints is drawn, but its layout is kept nowhere.
    Model().FindAssociationByName("Link")->GetOwnRoles().Last()->SetMultiplicity(Multiplicity::OneOrMore);
    Idle();
    Save();
    // Asks Model() afresh at each call, because Restart() replaces the model that was read before.
    const auto settingsOf = [this] {
        std::vector<std::string> texts;
        for (const CMMSystem* system : Model().GetSystemList())
            texts.push_back(system->GetDiagramSettings());
        return texts;
    };
    const auto settings = settingsOf();

    // The second round starts from the file that the first one wrote, so a text that shifts a
    // little with each save is noticed too.
    for (int reopening = 0; reopening < 2; ++reopening)
    {
        Restart("p.omf");
        m_script.AnswerFile("p.omf");
        m_script.AnswerBox("already exists", BoxAnswer::Yes);
        Run(Command::SaveProjectAs);
        EXPECT_EQ(settingsOf(), settings);
    }
}

TEST_F(StoredLayout, NewGraphTakesNoIdThatAStoredTextUses)
{
    const auto picture = Picture();
    Reopen([this](CMMSystem& system) {
        // Sets the next id back to 1 although stored texts already use ids. The grid of 50 has to
        // match the one set in the fixture, as the grid entry of the old picture must be found
        // again.
        system.SetDiagramSettings("0;0000000001;000050");
        Model().SetCurrentSystem(&system);
        // Class and inheritance are new to the closed diagram and get their ids when it opens.
        // Counting from 1 without a look at the stored texts would give out ids already in use.
        Model().OrderInheritance(Model().CreateClass("First"), Model().GetClassList().First());
    });
    // A superset, because the new graphs add entries while each old one must be unchanged.
    EXPECT_THAT(Picture(), testing::IsSupersetOf(picture));
}

TEST_F(StoredLayout, JunkTextsShowEveryObjectOnce)
{
    const std::size_t graphCount = Graphs().GetGraphs().size();
    const std::string box = FindGraph(*Model().FindClassByName("A"))->GetSerializedString();
    // Three kinds of junk: no layout at all, a box text without its last character, and a whole
    // box text that belongs to A but is given to every object.
    for (const std::string& junk : {std::string("[1][2] junk"), box.substr(0, box.size() - 1), box})
    {
        Reopen([&](CMMSystem& system) {
            for (CMMObject* object : system.GetObjects())
            {
                object->SetGraphicInfo(&system, junk);
                object->SetGraphicInfo2(&system, junk);
            }
        });
        EXPECT_EQ(Graphs().GetGraphs().size(), graphCount) << junk;
        // Equal places fall together in the set. With the box text of A taken over by all of A to
        // E it would hold 1 entry and not 5.
        std::set<std::pair<int, int>> places;
        for (const CClassGraph* shown : Graphs().GetAll<CClassGraph>())
            places.emplace(shown->GetPosition().x, shown->GetPosition().y);
        EXPECT_EQ(places.size(), 5u) << junk;
    }
}

/// The manual's first model in small: a class diagram, and a state diagram that is the active window at the save.
class ReopenedWindows : public DiagramTest
{
protected:
    ReopenedWindows()
    {
        NewProject("Shop", "Sales");
        DrawLink(Command::AssociationTool, DrawClass("Customer", {300, 300}), DrawClass("Order", {1500, 300}),
                 "Places");
        NewDynamicSystem("OrderLife");
        CMMState& start = DrawState(Command::InitialStateTool, "Start", {300, 500});
        CMMState& open = DrawState(Command::StateTool, "Open", {1300, 450});
        DrawEvent(open, DrawState(Command::FinalStateTool, "End", {2300, 500}));
        DrawEvent(start, open);
        m_script.AnswerFile("shop.omf");
        Run(Command::SaveProject);
    }

    /// Every diagram window lies in the area and shows all of its diagram, as Zoom all would at the window's size.
    void ExpectEachDiagramFitted(const std::string& when)
    {
        const auto diagrams = App().GetDiagramDocuments();
        ASSERT_EQ(diagrams.size(), 2u) << when;
        for (CPwkBaseDoc* diagram : diagrams)
        {
            auto& view = dynamic_cast<CPwkBaseView&>(*diagram->GetFirstView());
            const std::string title = when + ", " + diagram->GetTitle();
            const QWidget& frame = *DocumentFrame::Around(&view);
            EXPECT_TRUE(frame.parentWidget()->rect().contains(frame.geometry())) << title;
            EXPECT_TRUE(view.GetVisibleRect().Contains(*view.GetGraphList().GetBounds())) << title;
            // Zoom and visible part are read before ZoomAll() changes the view; the same values
            // afterwards show that the window was fitted already.
            const int zoom = view.GetZoomFactor();
            const Rect visible = view.GetVisibleRect();
            view.ZoomAll();
            EXPECT_EQ(view.GetZoomFactor(), zoom) << title;
            EXPECT_EQ(view.GetVisibleRect(), visible) << title;
        }
    }
};

TEST_F(ReopenedWindows, ShowTheirWholeDiagramsInAWindowOfAnotherSize)
{
    const QSize saved = MainWindow().size();
    // The first size applies while the project is opened, the second right after it. For a saved
    // width of 1000 the cases run 750 and 750, 1250 and 1250, 500 and 1000, 1250 and 750.
    const struct
    {
        const char* name;
        QSize atOpen;
        QSize afterwards; ///< As a window manager sizes the main window once it is shown.
    } cases[] = {
        {"smaller", saved * 3 / 4, saved * 3 / 4},
        {"larger", saved * 5 / 4, saved * 5 / 4},
        {"grown after the open", saved / 2, saved},
        {"shrunk after the open", saved * 5 / 4, saved * 3 / 4},
    };
    for (const auto& test : cases)
    {
        Restart();
        MainWindow().resize(test.atOpen);
        Idle();
        m_script.AnswerFile("shop.omf");
        Run(Command::OpenProject);
        MainWindow().resize(test.afterwards);
        Idle();
        ExpectEachDiagramFitted(test.name);
    }
}

TEST_F(ReopenedWindows, KeepTheUsersZoomWhenTheyChangeSizeLater)
{
    Restart();
    m_script.AnswerFile("shop.omf");
    Run(Command::OpenProject);
    // A zoom chosen by hand ends the fitting: the larger window then shows more of the diagram,
    // with scale and top left corner unchanged.
    Run(Command::ZoomIn);
    const int zoom = Diagram().GetZoomFactor();
    const Point corner = Diagram().GetVisibleRect().TopLeft();
    MainWindow().resize(MainWindow().size() * 5 / 4);
    Idle();
    EXPECT_EQ(Diagram().GetZoomFactor(), zoom);
    EXPECT_EQ(Diagram().GetVisibleRect().TopLeft(), corner);
}

TEST(DiagramSettingsText, KeepsItsItemsAndReadsShortTextsAsZero)
{
    // Only the braced items are taken from the old text. Its three numbers give way to the new
    // settings, with 42 padded to ten digits and 100 to six.
    EXPECT_EQ(FormatDiagramSettings({true, 42, 100}, "0;0;0  {ShowAttribute 5} {ShowOperation 7}"),
              "1;0000000042;000100 {ShowAttribute 5} {ShowOperation 7}");
    // Missing numbers read as 0, and so does the last text, whose number is larger than a 32-bit
    // int can hold.
    for (const char* text : {"", "1", "1;0;0", "1;0;0 {ShowAttribute 5}", "1;9999999999;"})
    {
        EXPECT_EQ(ParseDiagramSettings(text).nextId, 0) << text;
        EXPECT_EQ(ParseDiagramSettings(text).grid, 0) << text;
    }
}

} // namespace
} // namespace pwk
