#pragma once

#include "model/object.h"

namespace pwk {

class CMMClassRole;

/// A named, typed key on a role.
class CMMClassQualifier final : public CMMObject
{
public:
    /// Made by CMMClassRole::CreateQualifier.
    CMMClassQualifier(CMMClassRole* role, std::string name);
    CMMClassQualifier(CMMClassRole* role, ForLoading);

    std::string GetTypeName() const override { return "qualifier"; }
    /// Makes the name unique among the qualifiers on all roles of the role's class.
    std::string SetName(std::string name) override;
    void Check(CheckFlags flags) override;

    CMMClassRole* GetRole() const { return m_role; }
    const std::string& GetType() const { return m_type; }
    std::string SetType(std::string type) { return Change(m_type, std::move(type)); }

    void Serialize(ProjectArchive& ar);

private:
    void MakeUniqueName(std::string& name);

    std::string m_type;
    CMMClassRole* m_role = nullptr;
};

} // namespace pwk
