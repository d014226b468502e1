#pragma once

#include "model/element.h"
#include "model/switch_word.h"
#include "model/system.h"
#include "model/typed_list.h"

#include <string>
#include <string_view>

namespace pwk {

/// What the project and its three models share: a name, systems, and the marks of pending changes and findings.
class CMMOMTModel : public CMMBaseClass
{
public:
    ~CMMOMTModel() override;

    virtual ModelKind GetModelKind() const = 0;
    int GetObjectLevel() const final { return 1; }

    const std::string& GetName() const final { return m_name; }
    virtual std::string SetName(std::string name) { return Change(m_name, std::move(name)); }
    const std::string& GetDescription() const { return m_description; }
    std::string SetDescription(std::string text) { return Change(m_description, std::move(text)); }

    /// Marks this model's change word, then tells the project.
    void SetModified(ModifiedFlags flags = kChanged) override;
    /// What `times` calls of this model's SetModified with the same flags do.
    void SetModifiedTimes(ModifiedFlags flags, std::uint64_t times);
    /// Asks the windows to refresh without making the project modified.
    void MarkChanged() { SetModified(kRefreshOnly); }
    ModifiedFlags GetChangeFlags() const { return m_changeFlags; }
    void SetChangeFlags(ModifiedFlags flags) { m_changeFlags = flags; }
    bool IsModified() const;
    void ClearModified();
    void ClearChangeMark();

    /// Set by every finding of a check, warnings included.
    bool GetErrorFlag() const { return m_errorFlag; }
    bool SetErrorFlag(bool value) { return std::exchange(m_errorFlag, value); }
    /// Reports a finding of the check and sets this model's error flag.
    template <class... Args>
    void ReportFinding(Msg number, const CMMBaseClass* object1, const CMMBaseClass* object2, const Args&... args)
    {
        ReportMessage(number, object1, object2, args...);
        m_errorFlag = true;
    }

    /// Here: checks each system.
    virtual void Check(CheckFlags flags);
    /// Empties the model. Not even a default system is left.
    virtual void ReInitialize();
    /// Called before the model is written to a file.
    virtual void PrepareSave() {}
    /// Reports what the model holds, after a load.
    virtual void ReportContents() const {}

    /// Appends a system; an empty name gets a made-up one. A model's first system is its default system.
    CMMSystem* NewSystem(std::string name);
    /// Deletes one of the model's systems. Objects still in it fall back into the default system.
    virtual void DeleteSystem(CMMSystem* system);
    /// Differs from DeleteSystem only where that deletes objects too: in the static model.
    virtual void DeleteSystemKeepObjects(CMMSystem* system) { CMMOMTModel::DeleteSystem(system); }

    const OwningList<CMMSystem>& GetSystemList() const { return m_systems; }
    template <class Visit>
    auto ForEachSystem(Visit&& visit) const
    {
        return m_systems.ForEach(visit);
    }
    bool ContainsSystem(const CMMSystem* system) const { return m_systems.Contains(system); }
    bool SystemHasObjects(const CMMSystem* system) const { return ContainsSystem(system) && system->HasObjects(); }
    CMMSystem* FindSystemByName(std::string_view name) const;
    CMMSystem* FindSystemByRepositoryKey(RepositoryKey key) const;
    CMMSystem* GetDefaultSystem() const { return m_systems.First(); }
    /// Where new objects go. The last system stands in for one that is not in the list.
    CMMSystem* GetCurrentSystem() const;
    CMMSystem* SetCurrentSystem(CMMSystem* system);

    virtual void Serialize(ProjectArchive& ar);
    void SerializeSystems(ProjectArchive& ar);
    /// Completes the model once the whole file has been read.
    virtual void FinishLoad(ProjectArchive& ar);
    /// Gives a model without systems its default system, makes that current, and leaves the model unmodified.
    void CreateDefaultSystem();

protected:
    /// A model of `project`, without systems: the derived constructor ends with CreateDefaultSystem.
    CMMOMTModel(CMMOMT* project, std::string name);
    /// The project's own model part.
    CMMOMTModel(CMMOMT* self, ObjectId id, std::string name);

    /// The part of SetModified that the project shares.
    void MarkChangeWord(ModifiedFlags flags);
    void SerializeCurrentSystem(ProjectArchive& ar);

    std::string m_name;
    std::string m_description;
    OwningList<CMMSystem> m_systems;
    CMMSystem* m_currentSystem = nullptr;
    FlagSwitch m_errorFlag = false;

private:
    void EvacuateSystem(CMMSystem* system);

    ModifiedFlags m_changeFlags = kRefreshOnly;
};

} // namespace pwk
