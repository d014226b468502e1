/*
 * Drives boxes, links and labels through the graph list and its mouse context, then checks paths,
 * bends, anchors, selection and undo; further tests cover the layout text, bracketed items, style
 * strings and page tiling. The fixture itself answers as text measurer and listener with fixed
 * numbers, so the geometry rests on its constants and not on installed fonts. The list owns the
 * graphs, and the tests hold plain references that last until a graph is deleted. Mouse actions go
 * through Press, Move and Release at points worked out from those constants.
 */
#include "platform/graph/arrange.h"
#include "platform/graph/braced_items.h"
#include "platform/graph/graph_context.h"
#include "platform/graph/page_layout.h"
#include "platform/graph/square_link_graph.h"
#include "platform/graph/text_graph.h"

#include <gmock/gmock.h>

#include <random>

namespace pwk {
namespace {

// Gives a graph class the overrides that it needs to be created, with drawing that does nothing,
// and takes over the constructors of its base.
template <class Base>
struct Plain : Base
{
    using Base::Base;
    GraphType GetObjectType() const override { return GraphType{1}; }
    void DrawInDC(Canvas&, DrawCode) override {}
};

class Graphs : public testing::Test, private TextMeasurer, private GraphListener
{
protected:
    CAttachedGraph& AddBox(Point position)
    {
        auto& box = m_list.Add(std::make_unique<Plain<CAttachedGraph>>(m_list, kRules));
        box.SetPosition(position);
        return box;
    }

    template <class Link>
    CRelativeGraph& AddLink(CBaseGraph& first, CBaseGraph& second)
    {
        auto& link = m_list.Add(std::make_unique<Plain<Link>>(m_list));
        link.AttachToTwoObjects(first, second);
        return link;
    }

    CAttachedText& AddLabel(CBaseGraph& owner)
    {
        auto& label = m_list.Add(std::make_unique<Plain<CAttachedText>>(m_list, kRules));
        label.AttachToOneObject(&owner);
        label.SetText("label");
        return label;
    }

    // Presses and releases without a Move between them, so the whole distance has to be applied by
    // Release.
    void Drag(Point from, Point to)
    {
        m_context.Press(from, false);
        m_context.Release(to);
    }

    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const auto& graph : m_list.GetGraphs())
            texts.push_back(graph->GetSerializedString());
        return texts;
    }

    // The context refers to the list, so the list must be declared first: it is then built before
    // the context and destroyed after it.
    CGraphList m_list{*this};
    CGraphContext m_context{m_list, *this};

private:
    // The last pair is the size of a new box. A box at {0, 0} therefore reaches x = 400, and a
    // link to its right leaves it at {400, 100}, half way down.
    static constexpr CAttachedGraph::SizeRules kRules{{100, 100}, {1000, 1000}, {400, 200}};

    // Each byte is 20 wide, so "label" measures 100.
    int GetTextWidth(const Font&, const std::string& text) const override { return 20 * static_cast<int>(text.size()); }
    Metrics GetMetrics(const Font&) const override { return {30, 7, 40}; }
    bool AcceptLink(CBaseGraph&, CBaseGraph*) override { return true; }
    void OnBoxDrawn(const Rect&) override {}
    void OnLinkDrawn(CBaseGraph&, CBaseGraph&) override {}
    void OnZoomDrawn(const Rect&) override {}
    void OnEditLabel(CAttachedText&) override {}
    void OnOpenGraph(CBaseGraph&) override {}
    void OnLayoutChanged() override {}
};

TEST_F(Graphs, BendIsAddedDraggedAndRemoved)
{
    CRelativeGraph& link = AddLink<CRelativeGraph>(AddBox({0, 0}), AddBox({1000, 0}));
    EXPECT_EQ(link.GetPath(), (Path{{400, 100}, {1000, 100}}));

    // The first drag pulls a bend out of the straight line and the second moves that same bend, so
    // one bend is left. Dropping it at {700, 102}, 2 away from the straight line, removes it.
    Drag({700, 100}, {700, 600});
    Drag({700, 600}, {800, 700});
    EXPECT_EQ(link.GetBends(), (Path{{800, 700}}));
    Drag({800, 700}, {700, 102});
    EXPECT_TRUE(link.GetBends().empty());

    // Undo brings the bend back to {800, 700}, where the double click then removes it in another
    // way.
    m_list.GetUndoList().Undo(m_list);
    m_context.DoubleClick({800, 700});
    EXPECT_TRUE(link.GetBends().empty());
}

TEST_F(Graphs, ParallelOppositeAndLoopingLinksKeepApart)
{
    CAttachedGraph& a = AddBox({0, 0});
    CAttachedGraph& b = AddBox({1000, 0});
    // Counts how many of the links are hit at the middle of each one with a reach of 20: exactly
    // one, the link itself. The links are deleted at the end, so each set is judged alone and its
    // references are dead afterwards.
    const auto expectApart = [this](std::vector<CRelativeGraph*> links) {
        for (CRelativeGraph* link : links)
        {
            const Point middle = MiddleOf(link->GetPath()).point;
            EXPECT_EQ(std::ranges::count_if(links, [&](auto* other) { return other->IsHit(middle, 20); }), 1);
        }
        m_list.DeleteIf([](CBaseGraph& graph) { return graph.GetLayer() == GraphLayer::Line; });
    };
    for (const Point position : {Point{1000, 0}, {1000, 700}, {100, -900}})
    {
        b.SetPosition(position);
        expectApart({&AddLink<CRelativeGraph>(a, b), &AddLink<CRelativeGraph>(b, a), &AddLink<CRelativeGraph>(a, b)});
        expectApart({&AddLink<CSquareRelativeGraph>(a, b), &AddLink<CSquareRelativeGraph>(b, a),
                     &AddLink<CSquareRelativeGraph>(a, b)});
    }
    expectApart({&AddLink<CRelativeGraph>(a, a), &AddLink<CSquareRelativeGraph>(a, a)});
}

TEST_F(Graphs, LabelKeepsItsAnchorAndIsHitBeforeTheBoxUnderIt)
{
    CAttachedGraph& a = AddBox({0, 0});
    CAttachedGraph& b = AddBox({1000, 0});
    CAttachedText& label = AddLabel(AddLink<CRelativeGraph>(a, b));
    AddBox({500, 400});
    // The box at {500, 400} spans to {900, 600}, so the label is dropped on top of it and has to
    // win the hit test.
    Drag(label.GetTextRect().Centre(), {700, 500});
    EXPECT_EQ(m_context.HitTest({700, 500}), &label);

    // The other box moves 400 to the right, so the middle of the link goes from x = 700 to 900.
    // The label keeps its distance from that middle and follows from 700 to 900.
    Drag({1200, 100}, {1600, 100});
    EXPECT_EQ(label.GetTextRect().Centre(), (Point{900, 500}));

    // Selected together with its line's ends, it must not move twice.
    Drag({-50, -50}, {2500, 900});
    // Three steps are 30 units here. A label moved once by its link and once more by itself would
    // end at 960 and not at 930.
    m_context.Nudge({3, 0});
    EXPECT_EQ(label.GetTextRect().Centre(), (Point{930, 500}));
}

TEST_F(Graphs, DeletingTakesAlongWhatHangsOnTheGraphEvenDuringADrag)
{
    CAttachedGraph& a = AddBox({0, 0});
    CRelativeGraph& line = AddLink<CSquareRelativeGraph>(a, AddBox({1000, 0}));
    AddLabel(AddLink<CRelativeGraph>(line, AddBox({500, 900})));
    AddLink<CRelativeGraph>(a, a);
    Drag({100, 100}, {100, 150});

    // The box is deleted while it is being dragged, so the release that follows must cope with a
    // graph that is gone.
    m_context.Press({100, 150}, false);
    m_context.Move({300, 300});
    m_list.Delete(a);
    m_context.Release({400, 400});
    // There were seven graphs: three boxes, three links and a label. The deleted box takes its two
    // links along, the first of them takes the link attached to it, and that one takes its label,
    // which leaves two boxes.
    EXPECT_EQ(m_list.GetGraphs().size(), 2u);
    EXPECT_TRUE(m_list.GetSelection().empty());
    EXPECT_FALSE(m_list.GetUndoList().NextUndo());
}

TEST_F(Graphs, RandomDragsKeepLinksSquareAndAttachedAndCanAllBeUndone)
{
    std::vector<CAttachedGraph*> boxes{&AddBox({0, 0}), &AddBox({1200, 300}), &AddBox({300, 1100})};
    std::vector<CRelativeGraph*> links;
    for (const auto& [first, second] : {std::pair{0, 1}, {1, 0}, {1, 2}, {2, 0}, {2, 2}})
        links.push_back(&AddLink<CSquareRelativeGraph>(*boxes[first], *boxes[second]));
    AddLabel(AddLink<CRelativeGraph>(*links[0], *links[2]));
    const auto original = Texts();

    // A fixed seed gives the same drags on each run with the same library, so a step named in a
    // failure can be found again.
    std::mt19937 random(7);
    const auto any = [&](const auto& items) { return items[random() % items.size()]; };
    const auto coordinate = [&] { return static_cast<int>(random() % 2500); };
    for (int step = 0; step < 400; ++step)
    {
        // The path is copied, because the drags below change the link's own.
        const Path path = any(links)->GetPath();
        const Point from = any(Path{any(boxes)->GetRect().Centre(), any(path), MiddleOf(path).point});
        Drag(from, from);
        Drag(from, {coordinate(), coordinate()});
        for (const CRelativeGraph* link : links)
        {
            const Path& now = link->GetPath();
            // Square means that neighbouring points share their x or their y.
            for (std::size_t i = 1; i < now.size(); ++i)
                ASSERT_TRUE(now[i].x == now[i - 1].x || now[i].y == now[i - 1].y) << "step " << step;
            for (const LinkEnd end : kLinkEnds)
                ASSERT_TRUE(link->GetEnd(end).GetIncludingRect().Contains(link->GetEndPoint(end).point))
                    << "step " << step;
        }
    }

    const auto edited = Texts();
    // Undo returns false once no step is left, so the loop goes back to the start, and the Redo
    // loop below goes forward to the last edit in the same way.
    while (m_list.GetUndoList().Undo(m_list))
    {}
    EXPECT_EQ(Texts(), original);
    while (m_list.GetUndoList().Redo(m_list))
    {}
    EXPECT_EQ(Texts(), edited);
}

TEST_F(Graphs, LinkTakesNoBendThatItsTextCouldNotHold)
{
    CRelativeGraph& link = AddLink<CRelativeGraph>(AddBox({0, 0}), AddBox({1000, 0}));
    // Each of these bends takes 17 characters with its blank, so a hundred would need about 1,700.
    // The link may turn bends down, but those that it keeps must all come back from its text.
    for (int bend = 0; bend < 100; ++bend)
        link.DragSegment(0, {-5'000'000, -900'000 - bend});

    const std::string text = link.GetSerializedString();
    EXPECT_LE(text.size(), kMaxLayoutTextLength);
    EXPECT_EQ(ParseLayoutText(text).value().geometry.bends, link.GetBends());
}

TEST_F(Graphs, NewIdsAvoidStoredOnesEvenAtTheLimit)
{
    m_list.ReserveId(1);
    // At most two ids lie above this one, so the third box has to find a free id lower down
    // without taking 1.
    m_list.ReserveId(kMaxGraphId - 2);
    for (int box = 0; box < 3; ++box)
    {
        const auto layout = ParseLayoutText(AddBox({}).GetSerializedString());
        EXPECT_THAT(layout.value().id, testing::AllOf(testing::Ne(1), testing::Ne(kMaxGraphId - 2)));
    }
}

TEST(LayoutText, RoundTripsAndRefusesWhatIsCutForeignOrAbsurd)
{
    const GraphLayout layout{
        17,       5, 3,
        4,        2, {{-10, 20}, {30, 40}, {{1, 2}, {-3, 4}}, {Anchor::Place::SecondEnd, Anchor::Side::Far, {7, -8}}},
        "{key 1}"};
    const std::string text = FormatLayoutText(layout);
    // The numbers stand one to a bracket, the bends share one bracket with blanks between the
    // points, and the closing text keeps its braces.
    EXPECT_EQ(text, "PWK1[17][5][3][4][2][-10][20][30][40][2][1][7][-8][1,2 -3,4][][][][][][][][{key 1}]");
    EXPECT_EQ(ParseLayoutText(text), layout);

    // Each proper beginning of the text is refused, from the empty one to the one that lacks just
    // the last bracket.
    for (std::size_t length = 0; length < text.size(); ++length)
        EXPECT_FALSE(ParseLayoutText(text.substr(0, length))) << length;
    for (const auto& [good, bad] : {std::pair{"PWK1", "PWK2"},
                                    {"[5]", "[0]"},
                                    {"[-10]", "[-99999999999]"},
                                    {"[30]", "[-30]"},
                                    {"[40][2]", "[40][9]"},
                                    {"-3,4", "-3;4"},
                                    {"key", "k\xe9y"},
                                    {"1}]", "1}] "}})
    {
        // The first text of the pair is replaced where it first occurs. The lengths may differ, as
        // with "[-10]", which becomes a number too large for an int.
        std::string damaged = text;
        EXPECT_FALSE(ParseLayoutText(damaged.replace(damaged.find(good), std::string_view(good).size(), bad))) << bad;
    }
}

TEST(BracedItems, AreFoundByKeyAndBlankAndReplacedInPlace)
{
    // A key ends at a blank, so {A7} is no item of key A and the answer comes from {A 3}. An item
    // without its closing brace gives an empty text.
    EXPECT_EQ(GetBracketValue("1; {A7} {B 5}{A 3}", "A"), "3");
    EXPECT_EQ(GetBracketValue("{A 3", "A"), "");
    EXPECT_EQ(SetBracketValue("1; {A 7} {B 7}", "A", "A 5"), "1;  {A 5} {B 7}");
    EXPECT_EQ(SetBracketValue("1;", "B", "B 0"), "1; {B 0}");
}

TEST(Style, ColoursAreBlueGreenRed)
{
    // The last two hex digits are red, so FF0000 is pure blue. Missing digits count as leading
    // zeros, which makes C0 a red of 192.
    EXPECT_EQ(GetPenFromString("FF0000,3,2"), (Pen{{0, 0, 255}, 3, Pen::Style::Dot}));
    EXPECT_EQ(GetBrushFromString("C0"), (Rgb{192, 0, 0}));
    EXPECT_EQ(GetFontFromString("Arial,8,1,0,1"), (Font{"Arial", 8, true, false, true}));
}

TEST(Pages, CoverTheDiagramAndAGlobalPrintOnlyReduces)
{
    const Rect diagram{-100, 50, 4000, 3051};
    const PageLayout tiled(diagram, {2000, 3000}, std::nullopt);
    // The diagram is 4100 wide and 3001 high, so pages of 2000 by 3000 take three columns and two
    // rows. Page 4, counted from 0 row by row, is the second of the second row: -100 + 2000 = 1900
    // and 50 + 3000 = 3050.
    EXPECT_EQ(tiled.GetPages(), (PageCount{3, 2}));
    EXPECT_EQ(tiled.GetPrintPageRect(4), (Rect{1900, 3050, 3900, 6050}));

    const PageLayout global(diagram, {2000, 3000}, PageCount{1, 1});
    EXPECT_EQ(global.CountPages(), 1);
    EXPECT_TRUE(global.GetPrintPageRect(0).Contains(diagram));
    // Nine pages each way offer more room than needed, and the scale still stops at 1.
    EXPECT_EQ(PageLayout(diagram, {2000, 3000}, PageCount{9, 9}).GetScale(), 1);
}

} // namespace
} // namespace pwk
