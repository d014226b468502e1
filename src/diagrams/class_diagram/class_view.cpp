/*
 * Turns menu commands, tools and drops on a class diagram into changes of the model and of the
 * class boxes. The constructor binds the commands once; their handlers look up the selection when
 * they run, so nothing about it is kept between commands. Handlers that create a class or a member
 * ask the user first, then make the diagram's system current, and only then touch the model. An
 * accepted drop also makes the system current before it transfers classes, and ends by having the
 * document refresh its graphs at the drop point.
 */
#include "diagrams/class_diagram/class_view.h"

#include "diagrams/class_diagram/class_doc.h"
#include "diagrams/class_diagram/class_graph.h"
#include "diagrams/class_diagram/link_graphs.h"
#include "diagrams/graph_builder.h"
#include "platform/ui/element_drag.h"
#include "platform/ui/wait_cursor.h"

#include <QDropEvent>

namespace pwk {

namespace {

// Collects the model objects behind the selected graphs of one type into a list of their own, so
// callers change the model without walking the selection meanwhile. Graphs without an object are
// left out, which lets callers use each pointer untested.
template <class Graph>
auto SelectedObjects(const CGraphList& list)
{
    std::vector<decltype(std::declval<Graph>().GetObject())> objects;
    for (const Graph* graph : list.GetSelected<Graph>())
    {
        if (auto* object = graph->GetObject())
            objects.push_back(object);
    }
    return objects;
}

// Brings into the system all constraints of a class and those associations that have another end
// there. With roles of A (the shown class), B and C, and only B in the system, the association and
// the roles of A and B are added, while C's role stays out.
void AddLinksOf(const CMMClass& shown, CMMSystem* system)
{
    shown.ForEachConstraint([system](CMMConstraint* constraint) { constraint->AddToSystem(system); });
    for (CMMClassRole* role : shown.GetRoleList())
    {
        CMMClassAssociation* association = role->GetAssociation();
        for (CMMClassRole* other : association->GetRoleList())
        {
            // Comparing roles rather than classes lets an association of a class with itself
            // count: its second role is another end.
            if (other != role && other->GetClass() && other->GetClass()->IsInSystem(system))
            {
                association->AddToSystem(system);
                other->AddToSystem(system);
            }
        }
        if (association->IsInSystem(system))
            role->AddToSystem(system);
    }
}

const ElementDrag* DraggedClasses(const QDropEvent& event)
{
    const ElementDrag* drag = ElementDrag::From(event.mimeData());
    return drag && drag->kind == ElementDrag::Kind::Classes ? drag : nullptr;
}

bool Copies(const QDropEvent& event)
{
    return event.modifiers().testFlag(Qt::ControlModifier);
}

} // namespace

CPwkView::CPwkView(CPwkDoc& document) : CPwkBaseView(document), m_document(document)
{
    setAcceptDrops(true);
    BindTools();
    BindRoleCommands();
    BindClassCommands();
    BindMemberDisplay();
}

void CPwkView::BindTools()
{
    BindTool(Command::ClassTool, {GraphTool::Mode::Box, GraphType::Class});
    BindTool(Command::ConstraintLinkTool, {GraphTool::Mode::Link, GraphType::ConstraintLink});
    for (const auto& [id, kind] : {std::pair{Command::GeneralizationTool, AssociationKind::Inheritance},
                                   {Command::AssociationTool, AssociationKind::NLink},
                                   {Command::AggregationTool, AssociationKind::Aggregation},
                                   {Command::LinkClassTool, AssociationKind::AssociationClassFlag}})
    {
        // `id` and `kind` name elements of a list that is gone after the loop, so the handlers
        // hold a copy of `kind`. These tools share one mode and graph type and differ only in the
        // kind they leave in the document, which the second lambda tests.
        BindTool(
            id, {GraphTool::Mode::Link, GraphType::Role}, [this, kind = kind] { m_document.SetLinkToolKind(kind); },
            [this, kind = kind] { return m_document.GetLinkToolKind().Has(kind); });
    }
}

void CPwkView::BindRoleCommands()
{
    for (const auto& [id, multiplicity] : {std::pair{Command::MultiplicityOne, Multiplicity::One},
                                           {Command::MultiplicityZeroOrOne, Multiplicity::ZeroOrOne},
                                           {Command::MultiplicityZeroToMany, Multiplicity::Many},
                                           {Command::MultiplicityOneToMany, Multiplicity::OneOrMore}})
    {
        Bind(id, [this, multiplicity = multiplicity] {
            for (CMMClassRole* role : SelectedObjects<CRoleGraph>(GetGraphList()))
                role->SetMultiplicity(multiplicity);
        });
    }
    Bind(Command::RoleName, [this] {
        for (CMMClassRole* role : SelectedObjects<CRoleGraph>(GetGraphList()))
        {
            if (role->GetName().empty())
                role->SetName("role");
        }
    });
}

void CPwkView::BindClassCommands()
{
    Bind(Command::UnlinkClass, [this] { OnUnlinkClass(); });
    Bind(Command::Constraint, [this] { OnConstraint(); });
    Bind(Command::AddSubclass, [this] { OnAddSubclass(); });
    Bind(Command::AddAttribute, [this] { OnAddMember(MemberGroup::Attributes); });
    Bind(Command::AddOperation, [this] { OnAddMember(MemberGroup::Operations); });
    Bind(Command::Repository, [this] {
        if (CMMClass* selected = GetOnlySelectedClass())
            GetWorkbench().OpenRepositoryDialog(*selected);
    });
    Bind(Command::AddLinks, [this] {
        for (const CMMClass* selected : SelectedObjects<CClassGraph>(GetGraphList()))
            AddLinksOf(*selected, GetSystem());
    });
}

void CPwkView::BindMemberDisplay()
{
    using enum Command;
    for (const auto& [group, all, autogen, byAccess] :
         {std::tuple{MemberGroup::Attributes, ShowAllAttributes, ShowAutogenAttributes,
                     std::array{ShowPublicAttributes, ShowProtectedAttributes, ShowPrivateAttributes}},
          {MemberGroup::Operations, ShowAllOperations, ShowAutogenOperations,
           std::array{ShowPublicOperations, ShowProtectedOperations, ShowPrivateOperations}}})
    {
        // Assigning a default MemberDisplay undoes the other toggles of the group at once. The
        // empty function at the end means that this command has no checked state.
        BindDisplay(all, group, [](MemberDisplay& display) { display = {}; }, {});
        BindDisplay(
            autogen, group, [](MemberDisplay& display) { display.autogen = !display.autogen; },
            &MemberDisplay::autogen);
        for (const Access access : {Access::Public, Access::Protected, Access::Private})
        {
            // The enum value is the index, so each array above has to list its commands in the
            // numeric order of Access. The exclusive or flips one bit and leaves the other access
            // levels as they were.
            BindDisplay(
                byAccess[static_cast<std::size_t>(access)], group,
                [access](MemberDisplay& display) { display.accessMask ^= MemberDisplay::BitOf(access); },
                [access](const MemberDisplay& display) { return display.Shows(access); });
        }
    }
}

void CPwkView::BindDisplay(Command id, MemberGroup group, std::function<void(MemberDisplay&)> change,
                           std::function<bool(const MemberDisplay&)> isOn)
{
    const auto boxes = [this] { return GetGraphList().GetSelected<CClassGraph>(); };
    // Each box is changed from its own state, not set to a common one. With one box showing public
    // attributes and one hiding them, the toggle swaps the two, and the check mark, which needs
    // just one box, stays on.
    CommandHandler& handler = Bind(id, [=, this] {
        for (CClassGraph* box : boxes())
            change(box->GetDisplay(group));
        OnLayoutChanged();
    });
    handler.EnabledWhen([=] { return !boxes().empty(); });
    // Calling an empty std::function throws, so commands without a state get no check at all.
    if (isOn)
        handler.CheckedWhen([=] {
            return std::ranges::any_of(boxes(), [&](CClassGraph* box) { return isOn(box->GetDisplay(group)); });
        });
}

CMMClass* CPwkView::GetOnlySelectedClass() const
{
    const auto* box = GetGraphList().GetOnlySelected<CClassGraph>();
    return box ? box->GetObject() : nullptr;
}

void CPwkView::OnUnlinkClass()
{
    for (CMMClass* selected : SelectedObjects<CClassGraph>(GetGraphList()))
    {
        // Only the roles that tie the class to an association as its association class are
        // deleted; its ordinary roles stay.
        selected->ForEachRole([](CMMClassRole* role) {
            if (role->IsAssociationClassRole())
                role->GetAssociation()->DeleteRole(role);
        });
    }
}

void CPwkView::OnConstraint()
{
    CBaseGraph* graph = GetGraphList().GetOnlySelected();
    if (CMMObject* object = graph ? ObjectOf<CMMObject>(*graph) : nullptr)
        GetWorkbench().OpenDialog(DialogKey::Constraint, *object);
}

void CPwkView::OnAddSubclass()
{
    constexpr int kDistanceBelowParent = 500;

    FinishInput();
    CMMClass* parent = HasSelection() ? ObjectOf<CMMClass>(*GetGraphList().GetSelection().front()) : nullptr;
    if (!parent)
        return;
    const Rect parentRect = GetGraphList().GetSelection().front()->GetIncludingRect();
    const auto texts = GetWorkbench().AskNewObject(NewObjectKind::Class, "New subclass");
    if (!texts)
        return;

    const WaitCursor wait;
    m_document.MakeSystemCurrent();
    CMMClass* subclass = parent->CreateSubclass(texts->name);
    if (!subclass)
        return;
    subclass->SetDescription(texts->description);
    // The new box lines up with the left edge of the parent: a parent with left 100 and bottom 300
    // puts it at (100, 800).
    CClassGraph& box =
        m_document.AddClassBox(*subclass, Rect::At({parentRect.left, parentRect.bottom + kDistanceBelowParent}));
    GetGraphList().SelectAlone(box);
    OnLayoutChanged();
    // The rectangle is read only after the layout change, so that the view scrolls to the box as
    // it then stands.
    ScrollIntoView(box.GetRect());
}

void CPwkView::OnAddMember(MemberGroup group)
{
    CMMClass* selected = GetOnlySelectedClass();
    if (!selected)
        return;
    const bool attribute = group == MemberGroup::Attributes;
    const auto texts = GetWorkbench().AskNewObject(attribute ? NewObjectKind::Attribute : NewObjectKind::Operation,
                                                   attribute ? "New attribute" : "New operation");
    if (!texts)
        return;
    m_document.MakeSystemCurrent();
    // The cast gives both branches of the conditional one type. A null result from either creation
    // skips the description.
    if (CMMObject* member = attribute ? static_cast<CMMObject*>(selected->CreateAttribute(texts->name))
                                      : selected->CreateOperation(texts->name))
        member->SetDescription(texts->description);
}

void CPwkView::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CPwkView::dragMoveEvent(QDragMoveEvent* event)
{
    // Worked out anew for each move event, so the action follows the Control key during the drag.
    event->setDropAction(Copies(*event) ? Qt::CopyAction : Qt::MoveAction);
    event->setAccepted(DraggedClasses(*event) && GetSystem());
}

void CPwkView::dropEvent(QDropEvent* event)
{
    const ElementDrag* drag = DraggedClasses(*event);
    event->setAccepted(drag && GetSystem());
    if (!event->isAccepted())
        return;
    const WaitCursor wait;
    m_document.MakeSystemCurrent();
    for (CMMBaseClass* element : drag->elements)
    {
        auto* dropped = static_cast<CMMClass*>(element);
        // A source that is not a CMMSystem arrives here as null. Control is read from the drop
        // event, so its state at the release decides between copy and move.
        dropped->GetStaticModel()->MoveClass(dropped, GetSystem(), dynamic_cast<CMMSystem*>(drag->source),
                                             Copies(*event) ? TransferMode::Copy : TransferMode::Move);
    }
    // The diagonal of new boxes starts under the mouse.
    m_document.RefreshGraphics(GetGraphList().Snap(ToDiagram(event->position())) - GraphBuilder::kDiagonalStep);
}

} // namespace pwk
