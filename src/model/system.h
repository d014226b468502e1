#pragma once

#include "model/element.h"

#include <string>
#include <vector>

namespace pwk {

class CMMClass;
class CMMClassAssociation;
class CMMGContext;
class CMMObject;

/// The number in the next made-up system name. Shared by all open projects, and stored in their files.
extern std::uint32_t g_nSystemNameCounter;

/// A named part of a model, shown as one diagram. Made by CMMOMTModel::NewSystem.
class CMMSystem final : public CMMBaseClass
{
public:
    CMMSystem(CMMOMTModel* owner, std::string name);
    CMMSystem(CMMOMTModel* owner, ForLoading);
    ~CMMSystem() override;

    std::string GetTypeName() const override { return "system"; }
    ModelKind GetModelKind() const;

    const std::string& GetName() const override { return m_name; }
    /// Makes the name unique within the model.
    std::string SetName(std::string name);
    const std::string& GetDescription() const { return m_description; }
    std::string SetDescription(std::string text) { return Change(m_description, std::move(text)); }
    const std::string& GetDiagramSettings() const { return m_diagramSettings; }
    std::string SetDiagramSettings(std::string text)
    {
        return Change(m_diagramSettings, std::move(text), kLayoutChanged);
    }

    /// Every object with a context here, members and roles included, oldest first.
    std::vector<CMMObject*> GetObjects() const;
    /// Whether a class, an association, a state or an event lies here.
    bool HasObjects() const;

    /// The class whose behaviour a dynamic system shows; null, and not settable, for other systems.
    CMMClass* GetLinkedClass() const;
    CMMClass* SetLinkedClass(const CMMClass* linkedClass);
    /// The class and the association that the browser last selected in a static system.
    CMMClass* GetLinkedObject() const;
    void SetLinkedObject(const CMMClass* linkedClass);
    CMMClassAssociation* GetLinkedObject2() const;
    /// The linked class in either meaning. Like the getters above, null once that has been deleted.
    CMMClass* FindLinkedClass() const;

    void Check(CheckFlags flags);
    void CheckInitialFinal(CheckFlags flags);

    void Serialize(ProjectArchive& ar);

private:
    friend class CMMGContext;

    void MakeUniqueName(std::string& name) const;
    ObjectId IdWithinProject(const CMMBaseClass* element) const;
    void CheckLinkedObject(CheckFlags flags);

    std::string m_name;
    std::string m_description;
    std::string m_diagramSettings;
    ObjectId m_linkedObject = 0;
    ObjectId m_linkedObject2 = 0;
    std::vector<CMMGContext*> m_contexts; // In no order; kept by the contexts themselves.
};

/// Whether the system is the first of its model.
bool IsDefaultSystem(const CMMSystem* system);

} // namespace pwk
