#pragma once

#include "support/project_fixture.h"

namespace pwk {

using testing::ElementsAre;
using testing::IsEmpty;

/// A project whose classes get no self-generated operations, so that lists and messages hold only what a test made.
class StaticFixture : public ProjectFixture
{
protected:
    StaticFixture() { m_project->SetGenerateType(CMMOMT::CodeGenerationKind::None); }

    void EnableGenerator() { m_project->SetGenerateType(CMMOMT::CodeGenerationKind::VisualCpp); }
    CMMClass* Class(std::string name) { return m_static->CreateClass(std::move(name)); }
    CMMClassAssociation* Link(CMMClass* first, CMMClass* second, KindWord kind = AssociationKind::NLink)
    {
        return m_static->CreateOrderedAssociation({}, kind, first, second);
    }
    CMMClassAssociation* Inherit(CMMClass* ancestor, CMMClass* descendant)
    {
        return Link(ancestor, descendant, AssociationKind::Inheritance);
    }
    std::vector<std::string> ClassNames() const { return NamesOf(m_static->GetClassList()); }

    /// Top with Left and Right below it, both above Bottom, each with an attribute named after it.
    struct Diamond
    {
        CMMClass* top;
        CMMClass* left;
        CMMClass* right;
        CMMClass* bottom;
    };
    Diamond MakeDiamond(const std::string& attributePrefix)
    {
        CMMClass* top = Class("Top");
        CMMClass* left = top->CreateSubclass("Left");
        CMMClass* right = top->CreateSubclass("Right");
        CMMClass* bottom = left->CreateSubclass("Bottom");
        Inherit(right, bottom);
        for (CMMClass* each : {top, left, right, bottom})
            each->CreateAttribute(attributePrefix + each->GetName());
        return {top, left, right, bottom};
    }

    /// Forgets the messages and the changes so far.
    void Settle()
    {
        m_project->ClearMessages();
        m_project->ClearModified();
    }
    std::vector<Msg> Findings(CMMObject* object, CheckFlags flags)
    {
        m_project->ClearMessages();
        m_project->ClearErrors();
        object->Check(flags);
        return TakeMessages();
    }
};

} // namespace pwk
