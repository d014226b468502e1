/*
 * Brings a class diagram into line with its system: shapes that no longer fit are removed, missing
 * ones are added, and labels are created, replaced or dropped. SyncGraphs reads the display
 * settings and starts one ClassRefresh, whose Run sets the order. Nodes are freed before the
 * clean-up, and boxes come before nodes, lines and constraint links, because each step looks up
 * the ends that earlier steps provide. Labels are synchronised with the shape that carries them.
 */
#include "diagrams/class_diagram/class_doc.h"
#include "diagrams/class_diagram/class_graph.h"
#include "diagrams/class_diagram/class_labels.h"
#include "diagrams/class_diagram/link_graphs.h"
#include "diagrams/class_diagram/relation_graph.h"
#include "diagrams/graph_builder.h"

namespace pwk {

namespace {

using Place = Anchor::Place;
using Side = Anchor::Side;

// Inheritance is a node even with two roles, and so is an association with three. Two roles of
// another kind make a plain line.
GraphType ShapeOf(const CMMClassAssociation& association)
{
    if (association.GetKind().Has(AssociationKind::ConstraintLink))
        return GraphType::ConstraintLink;
    const bool line = association.CountRoles() == 2 && association.GetKindCode() != AssociationKind::Inheritance;
    return line ? GraphType::BinaryRelation : GraphType::Relation;
}

// A role ends on its class or, failing that, on another object, such as the association at the end
// of a constraint link.
const CMMObject* EndOf(const CMMClassRole* role)
{
    if (!role)
        return nullptr;
    return role->GetClass() ? role->GetClass() : role->GetEndObject();
}

/// On a line, an association's name and its roles' constraints share one side and the rest the other.
Anchor AnchorOnLine(const CModelTextGraph& label)
{
    const bool name = label.GetObjectType() == GraphType::NameLabel;
    // The part Object means the association itself, except on a role's own line, where it marks
    // the role's labels. Those belong at the end, not in the middle.
    if (label.GetPart() == LinkPartNumber::Object && label.GetOwner()->GetObjectType() != GraphType::Role)
        return {Place::Middle, name ? Side::Near : Side::Far, {}};
    return {label.GetPart() == LinkPartNumber::SecondRole ? Place::SecondEnd : Place::FirstEnd,
            name ? Side::Far : Side::Near,
            {}};
}

/// Under a node the name stands right of the line that may leave it there, and the constraints left. Under the node
/// of an association class lies the box, so they go above.
Anchor AnchorOnNode(const CModelTextGraph& label, const CAttachedGraph& node)
{
    constexpr int kGapToLine = 20;

    const bool name = label.GetObjectType() == GraphType::NameLabel;
    if (node.GetOwner())
        return {Place::Above, name ? Side::Near : Side::Far, {}};
    // Half the text plus the gap, so that the text clears a line leaving the middle of the node.
    // For a node 100 wide, a label 250 wide and a text 80 wide, the reach is 60 and the offset is
    // -15 for a name, -135 for constraints.
    const int reach = label.GetTextSize().width / 2 + kGapToLine;
    return {
        Place::Below, Side::Near, {node.GetSize().width / 2 - label.GetSize().width / 2 + (name ? reach : -reach), 0}};
}

void PlaceLabel(CModelTextGraph& label)
{
    // The text is updated first, because the anchors for nodes and boxes are worked out from its
    // size.
    label.UpdateText();
    const CBaseGraph& owner = *label.GetOwner();
    if (owner.GetLayer() == GraphLayer::Line)
        return label.SetAnchor(AnchorOnLine(label));
    if (owner.GetLayer() == GraphLayer::Symbol)
        return label.SetAnchor(AnchorOnNode(label, static_cast<const CAttachedGraph&>(owner)));

    // A text that is larger than its rectangle must not spill onto the box.
    const Point spill = label.GetTextSize().Half() - label.GetSize().Half();
    // A text 300 wide in a label 250 wide spills 25 on each side, so the label moves by that much;
    // a smaller text moves nothing.
    label.SetAnchor({Place::Below, Side::Near, {std::max(0, spill.x), std::max(0, spill.y)}});
}

/// One run of making a class diagram agree with its system.
class ClassRefresh
{
public:
    ClassRefresh(CPwkDoc& document, CMMSystem& system, Point placement)
        : m_document(document), m_list(document.GetGraphList()), m_system(system), m_builder(m_list, system, placement)
    {}

    void Run()
    {
        const CMMOMTStatic& model = *m_document.GetStaticModel();
        // Comes before KeepOnly, as a node that still stood on a removed box would be removed with
        // it.
        ReleaseNodes();
        // From here on the list holds no graph of an outdated shape, so the casts in the steps
        // below can rely on what Find returns.
        m_builder.KeepOnly([](CBaseGraph& graph, CMMObject& object) { return KeepsShape(graph, object); });

        for (CMMClass* shown : model.GetClassList())
        {
            if (shown->IsInSystem(&m_system))
                SyncClass(*shown);
        }

        // In this order, as a line can end on a node, and a constraint link on either.
        std::vector<CMMClassAssociation*> associations;
        std::ranges::copy_if(
            model.GetAssociationList(), std::back_inserter(associations),
            [this](const CMMClassAssociation* association) { return association->IsInSystem(&m_system); });
        // ShapeOf gives one of these three shapes, so each association is handled in exactly one
        // pass.
        for (const auto& [shape, sync] : {std::pair{GraphType::Relation, &ClassRefresh::SyncNode},
                                          {GraphType::BinaryRelation, &ClassRefresh::SyncLine},
                                          {GraphType::ConstraintLink, &ClassRefresh::SyncConstraintLink}})
        {
            for (CMMClassAssociation* association : associations)
            {
                if (ShapeOf(*association) == shape)
                    (this->*sync)(*association);
            }
        }
    }

private:
    // True for a role of this system that does not end on another object; a null role is simply
    // not shown.
    bool IsShown(const CMMClassRole* role) const
    {
        return role && role->IsInSystem(&m_system) && !role->GetEndObject();
    }

    /// Sets free the nodes whose association class has gone, which would otherwise go with its box.
    void ReleaseNodes()
    {
        for (const auto& graph : m_list.GetGraphs())
        {
            auto* node =
                graph->GetObjectType() == GraphType::Relation ? static_cast<CRelationGraph*>(graph.get()) : nullptr;
            if (!node || !node->GetOwner())
                continue;
            const CMMClassRole* role = node->GetObject() ? node->GetObject()->GetClassRole() : nullptr;
            // The node is freed when its role is hidden, when the class has left the system, or
            // when the role now names another class than the box below. The order matters: the
            // first test guards the later ones against a null role.
            if (!IsShown(role) || !role->GetClass()->IsInSystem(&m_system) ||
                role->GetClass() != ObjectOf<CMMClass>(*node->GetOwner()))
                node->AttachToOneObject(nullptr);
        }
    }

    /// The layouts of an association that turns from a line into a node, or back, are of no more use in any system.
    static bool KeepsShape(CBaseGraph& graph, CMMObject& object)
    {
        if (graph.GetObjectType() == GraphType::Class)
            return true;
        // A role that has become that of an association class gets no line, since the node then
        // stands on the class box.
        if (graph.GetObjectType() == GraphType::Role)
            return !static_cast<CMMClassRole&>(object).IsAssociationClassRole();
        if (ShapeOf(static_cast<CMMClassAssociation&>(object)) == graph.GetObjectType())
            return true;

        object.ClearGraphicInfo();
        // Constraint links that end on the old shape lose their layouts too, as their ends would
        // no longer meet the new one.
        for (CBaseGraph* attached : graph.GetAttached())
        {
            if (auto* constraint = ObjectOf<CMMClassAssociation>(*attached))
                constraint->ClearGraphicInfo();
        }
        return false;
    }

    void SyncClass(CMMClass& shown)
    {
        CBaseGraph* box = m_builder.Find(&shown);
        SyncConstraints(box ? *box : m_builder.AddBox(std::make_unique<CClassGraph>(m_document, shown)), shown);
    }

    void SyncNode(CMMClassAssociation& association)
    {
        auto* node = static_cast<CRelationGraph*>(m_builder.Find(&association));
        // The placing is handed to the builder for a new node alone, so a node that is already
        // there stays where it is. Its size is set on each run, as the kind may have changed.
        if (!node)
            node = &m_builder.Add(std::make_unique<CRelationGraph>(m_list, association),
                                  [this](CRelationGraph& added) { added.PlaceNode(m_builder); });
        node->SizeForKind();

        for (CMMClassRole* role : association.GetOwnRoles())
        {
            // A role that is not shown gets a null box. It then yields no line to label, and an
            // association class leaves the node as it is.
            CBaseGraph* box = IsShown(role) ? m_builder.Find(role->GetClass()) : nullptr;
            if (role->IsAssociationClassRole())
                SyncAssociationClass(*node, box);
            else if (auto* line = m_builder.EnsureLink<CRoleGraph>(*role, box, node))
                SyncRoleLabels(*line, *role, LinkPartNumber::Object);
        }
        // An inheritance node carries no name, even if the association has one.
        SyncLabel<CNameLabelGraph>(*node, GraphType::NameLabel, association,
                                   !association.IsInheritance() && !association.GetName().empty());
        SyncConstraints(*node, association);
    }

    void SyncAssociationClass(CRelationGraph& node, CBaseGraph* box)
    {
        // Stops when there is nothing to stand on or the node already stands there, so the undo
        // list is not freed on each refresh.
        if (!box || node.GetOwner() == box)
            return;
        node.StandOn(static_cast<CAttachedGraph&>(*box));
        m_list.FreeUndoList();
        // The labels were anchored below a free node. Now that it has an owner, AnchorOnNode puts
        // them above, clear of the box.
        for (CBaseGraph* graph : node.GetAttached())
        {
            if (auto* label = dynamic_cast<CModelTextGraph*>(graph))
                PlaceLabel(*label);
        }
    }

    void SyncLine(CMMClassAssociation& association)
    {
        CMMClassRole* first = association.GetOwnRoles().First();
        CMMClassRole* second = association.GetOwnRoles().Last();
        // Without both ends there is no line, and then no labels either. The shape guarantees two
        // roles, so the first and the last are different ones.
        auto* line =
            m_builder.EnsureLink<CBinaryRelationGraph>(association, FindEnd(first, false), FindEnd(second, false));
        if (!line)
            return;
        SyncName(*line, association);
        SyncConstraints(*line, association);
        SyncRoleLabels(*line, *first, LinkPartNumber::FirstRole);
        SyncRoleLabels(*line, *second, LinkPartNumber::SecondRole);
    }

    void SyncConstraintLink(CMMClassAssociation& association)
    {
        const auto& roles = association.GetOwnRoles();
        // Runs from the last role to the first, because CreateLink stores the end of the drawn
        // link as the first role.
        if (auto* link = m_builder.EnsureLink<CConstraintLinkGraph>(association, FindEnd(roles.Last(), true),
                                                                    FindEnd(roles.First(), true)))
            SyncConstraints(*link, association);
    }

    CBaseGraph* FindEnd(const CMMClassRole* role, bool mayBeLine) const
    {
        CBaseGraph* graph = m_builder.Find(EndOf(role));
        // A line of an association can be an end for a constraint link, but a role's line or
        // another constraint link cannot.
        const bool fits = graph && (graph->GetLayer() != GraphLayer::Line ||
                                    (mayBeLine && graph->GetObjectType() == GraphType::BinaryRelation));
        return fits ? graph : nullptr;
    }

    // A line between two classes carries the labels of both roles, told apart by the part. A
    // role's own line carries one set, under the part Object.
    void SyncRoleLabels(CBaseGraph& line, CMMClassRole& role, LinkPartNumber part)
    {
        SyncLabel<CQualifierGraph>(line, GraphType::Qualifier, role,
                                   role.IsInSystem(&m_system) && !role.GetQualifierList().empty(), part);
        SyncName(line, role, part);
        SyncConstraints(line, role, part);
    }

    void SyncName(CBaseGraph& owner, CMMObject& object, LinkPartNumber part = LinkPartNumber::Object)
    {
        SyncLabel<CNameLabelGraph>(owner, GraphType::NameLabel, object, !object.GetName().empty(), part);
    }

    void SyncConstraints(CBaseGraph& owner, CMMStaticObject& object, LinkPartNumber part = LinkPartNumber::Object)
    {
        SyncLabel<CConstraintTextGraph>(owner, GraphType::ConstraintText, object,
                                        CConstraintTextGraph::IsNeededBy(object), part);
    }

    template <class Label, class Object>
    void SyncLabel(CBaseGraph& owner, GraphType type, Object& object, bool needed,
                   LinkPartNumber part = LinkPartNumber::Object)
    {
        CModelTextGraph* label = FindLabel(owner, type, part);
        // A label found at this place may still describe another object, for instance after a role
        // was replaced. It is deleted and the pointer cleared, so that a new one is made below.
        if (label && (!needed || label->GetModelObject() != &object))
            m_list.Delete(*std::exchange(label, nullptr));
        if (!needed)
            return;
        // PlaceLabel runs for a new label alone; one that exists keeps its anchor and gets just
        // its text renewed.
        if (!label)
            label = &m_builder.Add(std::make_unique<Label>(owner, object, part), PlaceLabel);
        label->UpdateText();
    }

    CPwkDoc& m_document;
    CGraphList& m_list;
    CMMSystem& m_system;
    // Declared after the list, because members are initialised in this order and the builder is
    // constructed from m_list.
    GraphBuilder m_builder;
};

} // namespace

void CPwkDoc::SyncGraphs(CMMSystem& system, Point placement)
{
    // Read before the run, so that boxes which format their lines use the settings of this system.
    m_attributeDetails = GetShowAttributeFlags(system.GetDiagramSettings());
    m_operationDetails = GetShowOperationFlags(system.GetDiagramSettings());
    ClassRefresh(*this, system, placement).Run();
}

} // namespace pwk
