/*
 * Plays mouse gestures on the active diagram and finds the graphs they produce. Points in diagram
 * units pass through InWindow into the main window's coordinates, because the events go to its
 * native window and reach the diagram from there. The Draw methods choose a tool, queue a name
 * where a dialog asks for one, make the gesture and then pick the newest object from the model.
 * Lookups go the other way, from a model object to the graph that shows it.
 */
#include "support_ui/diagram_test.h"

#include <QTest>

namespace pwk {

namespace {

// Keeps the texts and drops the other output, so a test can check what is written without
// comparing pixels.
class TextRecorder : public Canvas
{
public:
    void DrawPolyline(std::span<const Point>, const Pen&) override {}
    void DrawPolygon(std::span<const Point>, const Pen&, Brush) override {}
    void DrawRect(const Rect&, const Pen&, Brush, Size) override {}
    void DrawEllipse(const Rect&, const Pen&, Brush) override {}
    void DrawText(const Rect&, const std::string& text, const Font&, Rgb) override { texts.push_back(text); }
    void PushClip(const Rect&) override {}
    void PopClip() override {}

    std::vector<std::string> texts;
};

template <class T>
T& Require(CBaseGraph* graph, const std::string& name)
{
    // The cast of a null pointer is null too, so a missing graph and one of another type both end
    // in the exception.
    if (auto* found = dynamic_cast<T*>(graph))
        return *found;
    throw std::logic_error("The diagram has no such graph for " + name);
}

} // namespace

CBaseGraph* DiagramTest::FindGraph(const CMMObject& object) const
{
    for (const auto& graph : Graphs().GetGraphs())
    {
        // Compares addresses, so two objects with the same name are told apart; the first match in
        // the list wins.
        if (ObjectOf<CMMObject>(*graph) == &object)
            return graph.get();
    }
    return nullptr;
}

CAttachedGraph& DiagramTest::BoxOf(const CMMObject& object) const
{
    return Require<CAttachedGraph>(FindGraph(object), object.GetName());
}

CRelativeGraph& DiagramTest::LineOf(const CMMObject& object) const
{
    return Require<CRelativeGraph>(FindGraph(object), object.GetName());
}

CModelTextGraph& DiagramTest::LabelWith(const std::string& text) const
{
    const auto labels = Graphs().GetAll<CModelTextGraph>();
    const auto found = std::ranges::find(labels, text, &CModelTextGraph::GetText);
    return Require<CModelTextGraph>(found == labels.end() ? nullptr : *found, text);
}

Point DiagramTest::MiddleOf(const CMMObject& object) const
{
    // Lines are tried first; whatever is not a line must be a box, or BoxOf throws. The free
    // function needs its namespace, as the method of the same name hides it.
    if (const auto* line = dynamic_cast<CRelativeGraph*>(FindGraph(object)))
        return pwk::MiddleOf(line->GetPath()).point;
    return BoxOf(object).GetRect().Centre();
}

int DiagramTest::Count(GraphType type) const
{
    return static_cast<int>(std::ranges::count(Graphs().GetGraphs(), type, &CBaseGraph::GetObjectType));
}

std::vector<std::string> DiagramTest::DrawnTexts() const
{
    TextRecorder recorder;
    // Passing kWorld instead of the visible part makes the result independent of scrolling.
    Graphs().Draw(recorder, kWorld, DrawCode::Normal);
    return recorder.texts;
}

QPoint DiagramTest::InWindow(Point point) const
{
    return Diagram().viewport()->mapTo(&MainWindow(), Diagram().ToViewport(point).toPoint());
}

void DiagramTest::MouseDown(Point point, Qt::KeyboardModifiers keys)
{
    // As the window manager would, after a dialog.
    Press({});
    // No Idle follows, nor in MouseMove: the idle pass waits for MouseUp, when the gesture is
    // complete.
    QTest::mousePress(MainWindow().windowHandle(), Qt::LeftButton, keys, InWindow(point));
}

void DiagramTest::MouseMove(Point point)
{
    QTest::mouseMove(MainWindow().windowHandle(), InWindow(point));
}

void DiagramTest::MouseUp(Point point, Qt::KeyboardModifiers keys)
{
    QTest::mouseRelease(MainWindow().windowHandle(), Qt::LeftButton, keys, InWindow(point));
    Idle();
}

void DiagramTest::Click(Point point, Qt::KeyboardModifiers keys)
{
    MouseDown(point, keys);
    MouseUp(point, keys);
}

void DiagramTest::DoubleClick(Point point)
{
    Press({});
    QTest::mouseDClick(MainWindow().windowHandle(), Qt::LeftButton, {}, InWindow(point));
    Idle();
}

// A drag from (100, 100) to the same point moves to (160, 160) and back, so the point 60 units
// further in both directions must lie in the window as well.
void DiagramTest::Drag(Point from, Point to)
{
    MouseDown(from);
    // By way of a point further off, so that a drag that ends where it began is still a drag.
    MouseMove(to + Point{60, 60});
    MouseMove(to);
    MouseUp(to);
}

void DiagramTest::RightClick(Point point)
{
    Press({});
    QTest::mouseClick(MainWindow().windowHandle(), Qt::RightButton, {}, InWindow(point));
    Idle();
}

void DiagramTest::ChooseAt(Point point, Command id)
{
    // Queued first, since the menu is open while RightClick is still running.
    m_script.ChooseItem(id);
    RightClick(point);
}

CMMClass& DiagramTest::DrawClass(const std::string& name, Point position)
{
    Run(Command::ClassTool);
    m_script.AnswerName(name);
    Click(position);
    return *Model().GetClassList().Last();
}

CMMClassAssociation* DiagramTest::DrawLink(Command tool, const CMMObject& from, const CMMObject& to,
                                           const std::string& name)
{
    // Counted beforehand, since a refused link leaves an older association last in the list, and
    // that must not be taken for the new one.
    const std::size_t before = Model().GetAssociationList().size();
    Run(tool);
    if (!name.empty())
        m_script.AnswerName(name);
    Drag(MiddleOf(from), MiddleOf(to));
    Run(Command::SelectTool);
    return Model().GetAssociationList().size() > before ? Model().GetAssociationList().Last() : nullptr;
}

CMMState& DiagramTest::DrawState(Command tool, const std::string& name, Point position)
{
    Run(tool);
    m_script.AnswerName(name);
    Click(position);
    return *Project().GetDynamicModel()->GetStates().back();
}

CMMEvent* DiagramTest::DrawEvent(const CMMState& from, const CMMState& to)
{
    const CMMOMTDynamic& model = *Project().GetDynamicModel();
    const std::size_t before = model.GetEventCount();
    Run(Command::EventTool);
    Drag(MiddleOf(from), MiddleOf(to));
    Run(Command::SelectTool);
    return model.GetEventCount() > before ? model.GetEvents().back() : nullptr;
}

// GoogleTest finds these by the argument's type and prints with them when an assertion fails.
void PrintTo(const Point& point, std::ostream* out)
{
    *out << '(' << point.x << ", " << point.y << ')';
}

void PrintTo(const Rect& rect, std::ostream* out)
{
    *out << '(' << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ')';
}

} // namespace pwk
