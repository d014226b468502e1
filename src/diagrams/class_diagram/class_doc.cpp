/*
 * Decides which shapes the link tools may join in a class diagram, and turns the result into
 * classes and associations of the static model. AcceptThisObject judges the first shape alone and
 * then the pair; CreateLink acts on the pair. Both sort the shapes through Ends and read
 * m_nLinkToolKind, so the kind has to stay the same between check and creation. A new class gets
 * its box here at once, while a new link is added to the model alone.
 */
#include "diagrams/class_diagram/class_doc.h"

#include "diagrams/class_diagram/class_graph.h"
#include "model/static/static_model.h"
#include "platform/graph/graph_context.h"
#include "platform/ui/wait_cursor.h"
#include "workbench/workbench.h"

namespace pwk {

namespace {

/// What two graphs offer to a link tool.
struct Ends
{
    Ends(CBaseGraph& first, CBaseGraph& second)
        : firstClass(ObjectOf<CMMClass>(first)), secondClass(ObjectOf<CMMClass>(second)),
          firstAssociation(AssociationOf(first)), secondAssociation(AssociationOf(second))
    {}

    /// Nothing can be linked to a constraint link.
    static CMMClassAssociation* AssociationOf(CBaseGraph& graph)
    {
        return graph.GetObjectType() == GraphType::ConstraintLink ? nullptr : ObjectOf<CMMClassAssociation>(graph);
    }

    bool AreClasses() const { return firstClass && secondClass; }
    bool AreAssociations() const { return firstAssociation && secondAssociation; }
    // One class and one association, picked in either order. Two classes leave Association() null
    // and so do not count.
    bool AreMixed() const { return Class() && Association(); }
    CMMClass* Class() const { return firstClass ? firstClass : secondClass; }
    CMMClassAssociation* Association() const { return firstAssociation ? firstAssociation : secondAssociation; }

    CMMClass* firstClass;
    CMMClass* secondClass;
    CMMClassAssociation* firstAssociation;
    CMMClassAssociation* secondAssociation;
};

} // namespace

CMMOMTStatic* CPwkDoc::GetStaticModel() const
{
    return static_cast<CMMOMTStatic*>(GetDocModel());
}

// A null second asks whether a link may start at the first shape; otherwise the pair is judged.
bool CPwkDoc::AcceptThisObject(const GraphTool& tool, CBaseGraph& first, CBaseGraph* second) const
{
    const bool constraint = tool.type == GraphType::ConstraintLink;
    if (!second)
    {
        const CMMClassAssociation* association = Ends::AssociationOf(first);
        // A constraint link may start at an association of any kind, another tool just at one of
        // its own kind. A class will do as a start for either.
        return association ? constraint || m_nLinkToolKind == association->GetKindCode()
                           : ObjectOf<CMMClass>(first) != nullptr;
    }
    if (!constraint)
        return AcceptRole(first, *second);

    const Ends ends(first, *second);
    // A class and an association cannot share a constraint link, and two associations must be of
    // equal kind. Joining a shape to itself is refused as well.
    const bool sameKind =
        ends.AreAssociations() && ends.firstAssociation->GetKindCode() == ends.secondAssociation->GetKindCode();
    return &first != second && (ends.AreClasses() || sameKind);
}

bool CPwkDoc::AcceptRole(CBaseGraph& first, CBaseGraph& second) const
{
    const Ends ends(first, second);
    KindWord kind = m_nLinkToolKind;
    if (kind.Has(AssociationKind::AssociationClassFlag))
    {
        return ends.AreMixed() && (ends.Association()->GetKindCode() == AssociationKind::NLink ||
                                   ends.Association()->GetKindCode() == AssociationKind::Aggregation);
    }
    // The second class is passed first, as in CreateLink, so the check sees the roles in the order
    // in which they would be created.
    if (ends.AreClasses())
        return CMMOMTStatic::CanLink(kind, ends.secondClass, ends.firstClass);
    return ends.AreMixed() && CMMOMTStatic::CanExtendAssociation(kind, ends.Association(), ends.Class());
}

CBaseGraph* CPwkDoc::CreateBox(const Rect& rect)
{
    const auto texts = GetWorkbench().AskNewObject(NewObjectKind::Class, "New class");
    if (!texts)
        return nullptr;
    const WaitCursor wait;
    // CreateClass receives a name but no system, so the diagram's system is made current
    // beforehand.
    MakeSystemCurrent();
    CMMClass* created = GetStaticModel()->CreateClass(texts->name);
    if (!created)
        return nullptr;
    created->SetDescription(texts->description);
    return &AddClassBox(*created, rect);
}

// The graph list owns the box; the returned reference holds for as long as the list keeps it.
CClassGraph& CPwkDoc::AddClassBox(CMMClass& shown, const Rect& rect)
{
    CClassGraph& box = GetGraphList().Add(std::make_unique<CClassGraph>(*this, shown));
    box.InitObject(rect);
    return box;
}

// A link is drawn from the descendant to the ancestor, and from the part to the whole: its end becomes the first role.
void CPwkDoc::CreateLink(const GraphTool& tool, CBaseGraph& first, CBaseGraph& second)
{
    const Ends ends(first, second);
    CMMOMTStatic& model = *GetStaticModel();
    MakeSystemCurrent();
    if (tool.type == GraphType::ConstraintLink)
    {
        if (ends.AreClasses())
            model.CreateOrderedAssociation({}, AssociationKind::ConstraintLink, ends.secondClass, ends.firstClass);
        else if (ends.AreAssociations())
            model.CreateAssociation({}, AssociationKind::ConstraintLink, ends.secondAssociation, ends.firstAssociation);
    }
    else if (m_nLinkToolKind.Has(AssociationKind::AssociationClassFlag))
    {
        if (ends.AreMixed())
            ends.Association()->AddClass(ends.Class(), CMMClassAssociation::JoinMode::AsAssociationClass);
    }
    else if (ends.AreClasses())
    {
        CreateRelation(*ends.secondClass, *ends.firstClass);
    }
    else if (ends.AreMixed())
    {
        model.AddClassToAssociation(m_nLinkToolKind, ends.Association(), ends.Class());
    }
}

void CPwkDoc::CreateRelation(CMMClass& first, CMMClass& second)
{
    // Inheritance is created without a question. Its empty texts still count as an answer, so the
    // test below stops just the relations whose question gave nothing.
    const auto texts = m_nLinkToolKind.Has(AssociationKind::Inheritance)
                           ? NewObjectTexts{}
                           : GetWorkbench().AskNewObject(NewObjectKind::Relation, "New relation");
    if (!texts)
        return;
    const WaitCursor wait;
    // The question may have run since CreateLink made the system current, so this is repeated
    // right before the model changes.
    MakeSystemCurrent();
    if (CMMClassAssociation* created =
            GetStaticModel()->CreateOrderedAssociation(texts->name, m_nLinkToolKind, &first, &second))
        created->SetDescription(texts->description);
}

} // namespace pwk
