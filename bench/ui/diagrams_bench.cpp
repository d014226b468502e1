#include "diagrams/class_diagram/class_doc.h"
#include "platform/ui/document_frame.h"
#include "project_maker.h"
#include "support_ui/diagram_test.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <cmath>

namespace pwk {
namespace {

/// A project of 1,000 classes, some of which are laid out with their links in the open diagram.
class LargeDiagram : public DiagramTest
{
public:
    explicit LargeDiagram(const benchmark::State& state)
    {
        FillProject(&NewProject(), 1000);
        const int count = static_cast<int>(state.range(0));
        const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
        CPwkDoc& document = static_cast<CPwkDoc&>(Diagram().GetDiagram());
        for (int i = 0; i < count; ++i)
        {
            CMMClass& shown = *Model().FindClassByName("Class" + std::to_string(i));
            shown.AddToSystem(document.GetSystem());
            document.AddClassBox(shown, Rect::At({i % columns * 900, i / columns * 700}, {600, 480}));
        }
        Run(Command::SelectAll);
        Run(Command::AddLinks);
        Graphs().FreeSelectList();
        document.StoreLayout();
        Diagram().GetFrame()->showMaximized();
        Idle();
    }

    using DiagramTest::Diagram, DiagramTest::Graphs, DiagramTest::Model;
    using DiagramTest::MiddleOf, DiagramTest::MouseDown, DiagramTest::MouseMove, DiagramTest::MouseUp;

private:
    void TestBody() override {}
};

void RefreshDiagram(benchmark::State& state)
{
    LargeDiagram diagram(state);
    for (auto _ : state)
        diagram.Diagram().OnRefreshGraphics();
    state.counters["graphs"] = static_cast<double>(diagram.Graphs().GetGraphs().size());
}
BENCHMARK(RefreshDiagram)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// As when a diagram is opened: every graph is made from its layout text.
void RebuildDiagram(benchmark::State& state)
{
    LargeDiagram diagram(state);
    for (auto _ : state)
    {
        diagram.Graphs().DeleteIf([](CBaseGraph&) { return true; });
        diagram.Diagram().OnRefreshGraphics();
    }
}
BENCHMARK(RebuildDiagram)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// The second argument is the zoom: 0 shows the whole diagram, and 510 as many members as can ever be seen at once.
void PaintDragFrame(benchmark::State& state)
{
    LargeDiagram diagram(state);
    CPwkBaseView& view = diagram.Diagram();
    const CMMClass& dragged = *diagram.Model().FindClassByName("Class27");
    view.CentreOn(dragged);
    state.range(1) == 0 ? view.ZoomAll() : view.SetZoomFactor(static_cast<int>(state.range(1)));
    // Lines cross the box, and would be hit first.
    const Point middle = diagram.MiddleOf(dragged);
    const int tolerance = view.ToDiagram({5, 0}).x - view.ToDiagram({0, 0}).x;
    Point start = middle;
    for (int spot = 0; spot < 900 && diagram.Graphs().HitTest(start, tolerance)->GetLayer() != GraphLayer::Box; ++spot)
        start = middle + Point{spot % 30 * 18 - 270, spot / 30 * 14 - 210};
    diagram.MouseDown(start);
    int frame = 0;
    for (auto _ : state)
    {
        diagram.MouseMove(start + Point{300 + ++frame % 2 * 200, 200});
        QCoreApplication::processEvents();
    }
    if (diagram.MiddleOf(dragged) == middle)
        state.SkipWithError("The class was not dragged");
    diagram.MouseUp(start);
}
BENCHMARK(PaintDragFrame)->ArgsProduct({{50, 500}, {0, 510, 1000}})->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pwk
