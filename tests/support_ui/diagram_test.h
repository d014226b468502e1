#pragma once

#include "diagrams/class_diagram/class_graph.h"
#include "diagrams/diagram_doc.h"
#include "diagrams/diagram_view.h"
#include "diagrams/label_graph.h"
#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"
#include "support_ui/app_test.h"

namespace pwk {

/// Draws in the active diagram with real mouse events. Points are in diagram units, and must be in the window.
class DiagramTest : public virtual AppTest
{
protected:
    CPwkBaseView& Diagram() const { return ActiveViewAs<CPwkBaseView>(); }
    CGraphList& Graphs() const { return Diagram().GetGraphList(); }
    CMMOMTStatic& Model() const { return *Project().GetStaticModel(); }

    /// The box, node or line of the object, or null.
    CBaseGraph* FindGraph(const CMMObject& object) const;
    /// These throw when the object has no such graph.
    CAttachedGraph& BoxOf(const CMMObject& object) const;
    CRelativeGraph& LineOf(const CMMObject& object) const;
    CModelTextGraph& LabelWith(const std::string& text) const;
    Point MiddleOf(const CMMObject& object) const;
    int Count(GraphType type) const;
    /// Every text that the diagram draws, in order.
    std::vector<std::string> DrawnTexts() const;

    void MouseDown(Point point, Qt::KeyboardModifiers keys = {});
    void MouseMove(Point point);
    void MouseUp(Point point, Qt::KeyboardModifiers keys = {});
    void Click(Point point, Qt::KeyboardModifiers keys = {});
    void DoubleClick(Point point);
    void Drag(Point from, Point to);
    /// Right-clicks there, and chooses the command from the menu.
    void ChooseAt(Point point, Command id);
    void RightClick(Point point);

    CMMClass& DrawClass(const std::string& name, Point position);
    /// Null when the model has gained no association. A name is given only to the tools that ask for one.
    CMMClassAssociation* DrawLink(Command tool, const CMMObject& from, const CMMObject& to,
                                  const std::string& name = {});
    CMMState& DrawState(Command tool, const std::string& name, Point position);
    CMMEvent* DrawEvent(const CMMState& from, const CMMState& to);

private:
    QPoint InWindow(Point point) const;
};

void PrintTo(const Point& point, std::ostream* out);
void PrintTo(const Rect& rect, std::ostream* out);

} // namespace pwk
