/*
 * Turns a seed into a stream of edits on a set of projects. Edit chooses a project, stores it in
 * m_project and calls one of ten edit methods, which look up their objects there afresh, since an
 * earlier edit may have deleted them. Random choices go through Below, so adding, removing or
 * reordering a draw changes the edits that follow for the same seed. Some picks are deliberately
 * passed on as null or as unrelated objects, and the model has to cope with them.
 */
#include "support/random_editor.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"

namespace pwk {

// The projects are kept as plain pointers and must outlive the editor. The list must not be empty,
// or Pick would give a null project that the edits then dereference.
RandomEditor::RandomEditor(std::uint32_t seed, std::vector<CMMOMT*> projects)
    : m_random(seed), m_projects(std::move(projects))
{}

void RandomEditor::Edit(int count)
{
    using E = RandomEditor;
    while (count-- > 0)
    {
        m_project = Pick(m_projects);
        const auto edit = OneOf({&E::EditSystems, &E::CreateClass, &E::EditClass, &E::EditAttributes,
                                 &E::EditOperations, &E::CreateAssociation, &E::EditAssociation, &E::EditRole,
                                 &E::CreateStateOrEvent, &E::EditStateOrEvent});
        (this->*edit)();
    }
}

// Few names, so that they clash.
std::string RandomEditor::AnyName()
{
    // Besides plain names there are an empty one and ones with a space, an accent, a leading digit
    // or an operator, so edits also meet names that are no ordinary identifiers.
    return OneOf({"", "A", "Order", "Order_1", "Item", "Item7", "two words", "Prêt", "9", "operator==", "Dump"});
}

std::string RandomEditor::AnyText()
{
    // The %s would show up if a text were used as a format, and the other entries bring line
    // breaks and characters outside ASCII.
    return OneOf({"", "text", "100 %s", "two\r\nlines", "20 €, 図書館"});
}

CMMOMTStatic* RandomEditor::Static() const
{
    return m_project->GetStaticModel();
}

CMMOMTDynamic* RandomEditor::Dynamic() const
{
    return m_project->GetDynamicModel();
}

CMMClass* RandomEditor::AnyClass()
{
    return Pick(Static()->GetClassList());
}

CMMClass* RandomEditor::AnyClassOfAnyProject()
{
    // May well be a class of the current project. It is null when the chosen project has no
    // classes, even if another one has some.
    return Pick(Pick(m_projects)->GetStaticModel()->GetClassList());
}

CMMClassAssociation* RandomEditor::AnyAssociation()
{
    return Pick(Static()->GetAssociationList());
}

CMMSystem* RandomEditor::AnySystem(const CMMOMTModel* model)
{
    return Pick(model->GetSystemList());
}

void RandomEditor::EditSystems()
{
    // The cast gives both branches the common base type that the conditional needs.
    CMMOMTModel* model = Chance(70) ? static_cast<CMMOMTModel*>(Static()) : Dynamic();
    CMMSystem* system = AnySystem(model);
    switch (Below(10))
    {
    case 0:
    case 1:
    case 2: model->SetCurrentSystem(model->NewSystem(AnyName())); break;
    case 3: system->SetName(AnyName()); break;
    case 4:
        // The default system is spared, and the draw then changes nothing.
        if (!IsDefaultSystem(system))
            Chance(50) ? model->DeleteSystem(system) : model->DeleteSystemKeepObjects(system);
        break;
    case 5:
        // The link crosses the models: a class of the static model gets a system in the dynamic
        // one, which becomes current there.
        if (const CMMClass* linked = AnyClass())
            Dynamic()->SetCurrentSystem(Dynamic()->LinkSystemToObject(linked, AnyName()));
        break;
    case 6: m_project->RebuildTypeList(); break;
    case 7: m_project->SetGenerateType(static_cast<CMMOMT::CodeGenerationKind>(Below(6))); break;
    default: model->SetCurrentSystem(system);
    }
}

// Serves the other edit methods as their fallback; the object must not be null.
void RandomEditor::EditObject(CMMObject* object)
{
    CMMSystem* system = AnySystem(object->GetOwner());
    auto* constrained = dynamic_cast<CMMStaticObject*>(object);
    // For an object that cannot have constraints the draw stops at 4, so the last two cases, which
    // use the cast pointer, are out of reach.
    switch (Below(constrained ? 7 : 5))
    {
    case 0: object->SetName(AnyName()); break;
    case 1: object->SetDescription(AnyText()); break;
    case 2: object->AddToSystem(system); break;
    // The system comes from the whole model, so the object may not lie in it, or may lie in no
    // other.
    case 3: object->RemoveFromSystemKeep(system); break;
    case 4: object->SetGraphicInfo(Pick(object->GetSystems()), AnyText()); break;
    case 5: constrained->AddConstraint(AnyText()); break;
    // Passes null when the object has no constraints.
    default: constrained->DeleteConstraint(Pick(constrained->GetConstraintList()));
    }
}

void RandomEditor::CreateClass()
{
    CMMClass* existing = AnyClass();
    // The first class has to be a new one. After that, half of the draws create a class, 35 % a
    // subclass and 15 % a duplicate.
    if (!existing || Chance(50))
        Static()->CreateClass(AnyName());
    else if (Chance(70))
        existing->CreateSubclass(AnyName());
    else
        existing->Duplicate();
}

void RandomEditor::EditClass()
{
    CMMClass* edited = AnyClass();
    if (!edited)
        return;
    switch (Below(10))
    {
    case 0:
    case 1: Static()->DeleteClass(edited); break;
    case 2:
    case 3:
    {
        // The target may be in another project, or may be the very system the class comes from.
        CMMSystem* target = AnySystem(Pick(m_projects)->GetStaticModel());
        CMMSystem* source = Pick(edited->GetSystems());
        Static()->MoveClass(edited, target, source, OneOf({TransferMode::Copy, TransferMode::Move}));
        break;
    }
    case 4: edited->SetDefaultGenerateAccessors(Chance(50)); break;
    case 5: edited->RepairSelfGenerated(); break;
    case 6:
        edited->SetCurrentAttribute(Pick(edited->GetAttributeList()));
        edited->SetCurrentOperation(Pick(edited->GetOperationList()));
        // This association need not have anything to do with the class.
        edited->SetCurrentAssociation(AnyAssociation());
        break;
    default: EditObject(edited);
    }
}

void RandomEditor::EditAttributes()
{
    CMMClass* owner = AnyClass();
    if (!owner)
        return;
    CMMClassAttribut* attribute = Pick(owner->GetAttributeList());
    // Without an attribute the choice is fixed at 0, which creates one, so the cases from 3 on can
    // use the pointer unchecked.
    switch (attribute ? Below(10) : 0)
    {
    case 0:
    case 1:
    case 2: owner->CreateAttribute(AnyName()); break;
    case 3: owner->DeleteAttribute(attribute); break;
    case 4: attribute->Duplicate(); break;
    case 5:
        if (CMMClass* target = AnyClassOfAnyProject())
            CopyAttributeToClass(attribute, target, OneOf({TransferMode::Copy, TransferMode::Move}));
        break;
    case 6:
        // Links only when Unlink returns false, so one case covers both directions.
        if (!attribute->Unlink())
            attribute->LinkToColumn(7);
        break;
    case 7:
        attribute->SetType(AnyName());
        attribute->SetDefaultValue(AnyText());
        attribute->SetStatic(Chance(30));
        break;
    default: EditObject(attribute);
    }
}

void RandomEditor::EditOperations()
{
    CMMClass* owner = AnyClass();
    if (!owner)
        return;
    using O = CMMClassOperation;
    O* operation = Pick(owner->GetOperationList());
    // As with attributes, an owner without operations gets one, and the later cases can rely on
    // the pointer.
    switch (operation ? Below(11) : 0)
    {
    case 0:
    case 1: owner->CreateOperation(AnyName()); break;
    case 2: owner->DeleteOperation(operation); break;
    case 3: operation->Duplicate(); break;
    case 4:
        if (CMMClass* target = AnyClassOfAnyProject())
            CopyOperationToClass(operation, target, OneOf({TransferMode::Copy, TransferMode::Move}));
        break;
    case 5:
        if (!operation->Unlink())
            operation->LinkToStoredProcedure(9);
        break;
    // Includes a constructor's initialiser list, a signature without parentheses and an empty one.
    case 6: operation->SetSignature(OneOf({"( )", "(int a)", "(std::string s) : m_s(s)", "int a", ""})); break;
    case 7:
    {
        // Picks one of six setters that share a signature. Successive draws can thus ask for
        // combinations such as static with virtual.
        const auto set =
            OneOf({&O::SetStatic, &O::SetVirtual, &O::SetAbstract, &O::SetFriend, &O::SetConst, &O::SetMacro});
        (operation->*set)(Chance(50));
        break;
    }
    // Appends to the body, so repeated edits make it longer.
    case 8: operation->SetBodyCode(operation->GetBodyCode() + AnyText()); break;
    default: EditObject(operation);
    }
}

void RandomEditor::CreateAssociation()
{
    using enum AssociationKind;
    // Inheritance is listed twice to give it two chances in six.
    const AssociationKind kind = OneOf({New, NLink, Inheritance, Inheritance, Aggregation, ConstraintLink});
    CMMClass* first = AnyClass();
    CMMClass* second = AnyClass();
    CMMClassAssociation* firstLink = AnyAssociation();
    CMMClassAssociation* secondLink = AnyAssociation();
    // A constraint link joins two associations; while there are none, it is tried between classes
    // instead. Both ends come from the same list, so the second is present whenever the first is,
    // and may be the same object.
    if (kind == ConstraintLink && firstLink)
        Static()->CreateAssociation(AnyName(), kind, firstLink, secondLink);
    else if (first)
        Static()->CreateOrderedAssociation(AnyName(), kind, first, second);
}

void RandomEditor::EditAssociation()
{
    using enum AssociationKind;
    CMMClassAssociation* association = AnyAssociation();
    if (!association)
        return;
    switch (Below(8))
    {
    case 0: Static()->DeleteAssociation(association); break;
    case 1:
    // The class may be null or already take part in the association.
    case 2: Static()->AddClassToAssociation(association->GetKindCode(), association, AnyClass()); break;
    case 3: association->SetAssociationClass(AnyClass()); break;
    case 4:
    case 5:
        // The last choice is inheritance with the virtual flag set in the same word.
        association->SetKind(OneOf<KindWord>({NLink, Inheritance, Aggregation, Inheritance | VirtualInheritanceFlag}));
        break;
    default: EditObject(association);
    }
}

void RandomEditor::EditRole()
{
    CMMClassAssociation* association = AnyAssociation();
    if (!association)
        return;
    // Relies on an association having roles, an invariant that FindInconsistency checks, so the
    // pick is used without a null test. The qualifier, however, may be null.
    CMMClassRole* role = Pick(association->GetRoleList());
    CMMClassQualifier* qualifier = Pick(role->GetQualifierList());
    switch (Below(8))
    {
    case 0: association->DeleteRole(role); break;
    case 1: role->SetMultiplicity(static_cast<Multiplicity>(Below(6))); break;
    case 2:
    case 3: role->CreateQualifier(AnyName()); break;
    case 4: role->DeleteQualifier(qualifier); break;
    default: EditObject(qualifier && Chance(50) ? static_cast<CMMObject*>(qualifier) : role);
    }
}

void RandomEditor::CreateStateOrEvent()
{
    const CMMState* source = Pick(Dynamic()->GetStates());
    const CMMState* target = Pick(Dynamic()->GetStates());
    std::string name = AnyName();
    // An event needs states, so the first thing created is a state. Once a source exists, the
    // target exists too, and may be the same state.
    if (source && Chance(50))
        Dynamic()->CreateEvent(std::move(name), CMMEvent::Kind::Single, source, target);
    else
        Dynamic()->CreateState(std::move(name), static_cast<CMMState::Kind>(1 + Below(4)));
}

void RandomEditor::EditStateOrEvent()
{
    CMMState* state = Pick(Dynamic()->GetStates());
    CMMEvent* event = Pick(Dynamic()->GetEvents());
    if (!state)
        return;
    // Without an event the draw stops at 3, which keeps it to the cases that edit the state.
    switch (Below(event ? 8 : 4))
    {
    case 0: Dynamic()->DeleteState(state->GetId()); break;
    case 1: state->SetEntry(AnyText()); break;
    case 2:
    case 3: EditObject(state); break;
    case 4: Dynamic()->DeleteEvent(event->GetId()); break;
    case 5: EditObject(event); break;
    default:
        // An event without a linked class is left alone. If the class has no operations, null is
        // passed.
        if (const CMMClass* linked = event->FindSystemLinkedClass())
            event->SetLinkedOperation(Pick(linked->GetOperationList()));
    }
}

} // namespace pwk
