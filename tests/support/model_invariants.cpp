/*
 * Cross-checks what a project's models hold in more than one place: lookups by id and by name,
 * back references, role lists, class order and remembered inheritance. Run goes through classes,
 * associations, states and events, and the audit methods descend from these to their parts. Faults
 * pass through Require, which keeps the first one in m_fault while the walk goes on. The order of
 * the checks therefore decides which fault is reported when one breakage upsets several of them.
 */
#include "support/model_invariants.h"

#include "model/dynamic/dynamic_model.h"
#include "model/project.h"
#include "model/static/static_model.h"

#include <algorithm>

namespace pwk {

namespace {

// Holds the state of one pass. Nothing clears m_fault, so a second Run on the same object would
// still return the first fault.
class Auditor
{
public:
    explicit Auditor(const CMMOMT* project) : m_project(project), m_static(project->GetStaticModel()) {}

    std::string Run()
    {
        for (const CMMClass* each : m_static->GetClassList())
            AuditClass(each);
        for (const CMMClassAssociation* association : m_static->GetAssociationList())
            AuditAssociation(association);
        // Recomputed from the classes themselves, so the comparison fails both when the model
        // reports links that no class has and when it denies links that some class has.
        const bool hasLinks = std::ranges::any_of(m_static->GetClassList(), &CMMClass::HasRepositoryLinks);
        Require(m_static, hasLinks == m_static->HasRepositoryLinks(), "miscounts its repository links");

        for (const CMMState* state : m_project->GetDynamicModel()->GetStates())
            AuditObject(state);
        for (const CMMEvent* event : m_project->GetDynamicModel()->GetEvents())
        {
            AuditObject(event);
            Require(event, !event->GetSourceStates().empty() && !event->GetTargetStates().empty(), "lost a state");
        }
        return m_fault;
    }

private:
    // A failed check does not end the walk, so conditions must guard their own null pointers even
    // after an earlier fault. The element must not be null, as its type and name go into the text.
    void Require(const CMMBaseClass* element, bool holds, const char* otherwise)
    {
        if (!holds && m_fault.empty())
            m_fault = element->GetTypeName() + " '" + element->GetName() + "' " + otherwise;
    }

    void AuditObject(const CMMObject* object)
    {
        // Comparing pointers also catches two objects with the same id, because the lookup can
        // return just one of them.
        Require(object, m_project->FindElement(object->GetId()) == object, "is not found by its id");
        Require(object, !object->GetContextList().empty(), "lies in no system");
        for (const CMMGContext* context : object->GetContextList())
            Require(object, object->GetOwner()->ContainsSystem(context->GetSystem()), "lies in a foreign system");
    }

    void AuditStaticObject(const CMMStaticObject* object)
    {
        AuditObject(object);
        for (const CMMConstraint* constraint : object->GetConstraintList())
            AuditObject(constraint);
    }

    void AuditClass(const CMMClass* audited)
    {
        AuditStaticObject(audited);
        Require(audited, m_static->FindClassByName(audited->GetName()) == audited, "is not found by its name");
        // The class list keeps direct ancestors ahead of their descendants, so going through it in
        // order meets a base class before the classes derived from it.
        for (const CMMClass* ancestor : audited->CollectDirectAncestors())
            Require(audited, m_static->GetClassList().IsBefore(ancestor, audited), "does not follow its ancestor");
        // These three lists are rebuilt from the roles in role order. The comparisons below are by
        // position, so a remembered list with the right entries in another order fails too.
        std::vector<CMMClassRole*> inheritanceRoles;
        std::vector<CMMClass*> ancestors;
        std::vector<CMMClass*> descendants;
        for (CMMClassRole* role : audited->GetRoleList())
        {
            const CMMClassAssociation* association = role->GetAssociation();
            Require(audited, role->GetClass() == audited && m_static->ContainsAssociation(association),
                    "lists a stray role");
            if (!association->IsInheritance())
                continue;
            inheritanceRoles.push_back(role);
            // The first role of an inheritance belongs to the ancestor and the others to
            // descendants. With roles Base, A, B, the role of A finds Base here, while the role of
            // Base collects A and B in the loop below.
            const auto ancestorRole =
                std::ranges::find_if(association->GetOwnRoles(),
                                     [role](const CMMClassRole* other) { return other != role && other->GetClass(); });
            // A class reached through two associations is entered once, at its first position.
            if (role != association->GetFirstRole() && ancestorRole != association->GetOwnRoles().end() &&
                std::ranges::find(ancestors, (*ancestorRole)->GetClass()) == ancestors.end())
                ancestors.push_back((*ancestorRole)->GetClass());
            for (const CMMClassRole* other : association->GetOwnRoles())
            {
                if (role == association->GetFirstRole() && other != role && other->GetClass() &&
                    std::ranges::find(descendants, other->GetClass()) == descendants.end())
                    descendants.push_back(other->GetClass());
            }
        }
        Require(audited, std::ranges::equal(audited->GetInheritanceRoles(), inheritanceRoles),
                "remembers other inheritances");
        Require(audited, audited->CollectDirectDescendants() == descendants, "remembers other descendants");
        Require(audited, audited->CollectDirectAncestors() == ancestors, "remembers other ancestors");
        for (const CMMClassAttribut* attribute : audited->GetAttributeList())
        {
            AuditStaticObject(attribute);
            Require(attribute, attribute->GetClass() == audited, "names another class");
            // Attribute names are unique within a class, so the lookup must return this very
            // attribute.
            Require(attribute, audited->FindAttributeByName(attribute->GetName()) == attribute, "is not unique");
        }
        for (const CMMClassOperation* operation : audited->GetOperationList())
        {
            AuditObject(operation);
            Require(operation, operation->GetClass() == audited, "names another class");
            // Operations may share a name, so it is enough that the lookup finds one of them.
            Require(operation, audited->FindOperationByName(operation->GetName()), "is not found by its name");
        }
        for (const SelfGenerated kind : kSelfGeneratedKinds)
        {
            // A kind without an operation is fine. One that is set must still be in the class's
            // list, which catches a pointer left behind by a deletion.
            const CMMClassOperation* operation = audited->GetSelfGeneratedState(kind).GetOperation();
            Require(audited, !operation || audited->GetOperationList().Contains(operation), "keeps a dead operation");
        }
    }

    void AuditAssociation(const CMMClassAssociation* association)
    {
        AuditStaticObject(association);
        Require(association, m_static->FindAssociationByName(association->GetName()) == association,
                "is not found by its name");
        // Two ends are the minimum, and an association class adds a role of its own, which makes
        // three.
        Require(association, association->CountRoles() >= (association->GetClassRole() ? 3u : 2u), "lacks an end");
        for (const CMMClassRole* role : association->GetOwnRoles())
        {
            AuditStaticObject(role);
            // A role ends at a class or, failing that, at its end object. Both that end and the
            // association must list the role; a role with neither end fails before the null
            // pointer is used.
            const CMMLinkEnd* end = role->GetClass() ? role->GetClass() : role->GetEndObject();
            Require(association, end && end->GetRoleList().Contains(role) && association->GetRoleList().Contains(role),
                    "has an unlisted role");
            for (const CMMClassQualifier* qualifier : role->GetQualifierList())
                AuditObject(qualifier);
        }
    }

    const CMMOMT* m_project;
    const CMMOMTStatic* m_static;
    std::string m_fault;
};

} // namespace

std::string FindInconsistency(const CMMOMT* project)
{
    return Auditor(project).Run();
}

} // namespace pwk
