#pragma once

#include "model/context.h"
#include "model/element.h"
#include "model/typed_list.h"
#include "platform/base/clock.h"

#include <string>
#include <vector>

namespace pwk {

class CMMClass;
class CMMSystem;

/// Marks that a class keeps for descendants that pass them on to nobody, in place of marking each of them: an object
/// that it holds marks for reads its revision and modified time as its own and those of the marks since it caught up.
struct HeldMarks
{
    CMMClass* holder = nullptr;
    std::uint32_t times = 0;
    Time time = 0;
    /// How many objects take the marks, by the flags that their own marks take.
    std::uint32_t classes = 0;
    std::uint32_t operations = 0;
};

/// A named object of a model: its texts, its times, and its place in the systems that show it.
class CMMObject : public CMMBaseClass
{
public:
    ~CMMObject() override;

    const std::string& GetName() const final { return m_name; }
    /// Applies the identifier rule. Like every setter, answers the previous value.
    virtual std::string SetName(std::string name);
    /// Drops the trailing digits and underscores of a name of two characters or more.
    static void StripNumberSuffix(std::string& name);

    const std::string& GetDescription() const { return m_description; }
    std::string SetDescription(std::string text) { return Change(m_description, std::move(text)); }
    const std::string& GetExtraText() const { return m_extraText; }
    std::string SetExtraText(std::string text) { return Change(m_extraText, std::move(text)); }
    const std::string& GetExtraText2() const { return m_extraText2; }
    std::string SetExtraText2(std::string text) { return Change(m_extraText2, std::move(text)); }
    std::int32_t GetOptionWord() const { return m_optionWord; }
    std::int32_t SetOptionWord(std::int32_t value) { return Change(m_optionWord, value); }

    /// The generator's notes on whether the object's header and source are written.
    std::int32_t GetHeaderMark() const { return m_headerMark; }
    std::int32_t SetHeaderMark(std::int32_t value) { return Change(m_headerMark, value); }
    std::int32_t GetSourceMark() const { return m_sourceMark; }
    std::int32_t SetSourceMark(std::int32_t value) { return Change(m_sourceMark, value); }
    /// Adds whether the project's generation selection takes the object's header and source; true when both are taken.
    virtual bool CollectOptionFlags(bool& header, bool& source) const;
    virtual void ClearOptionFlags();

    Time GetCreatedTime() const { return m_createdTime; }
    Time SetCreatedTime(Time time) { return std::exchange(m_createdTime, time); }
    Time GetModifiedTime() const { return HeldTimes() != 0 ? m_heldMarks->time : m_modifiedTime; }
    Time SetModifiedTime(Time time)
    {
        CatchUpHeldMarks();
        return std::exchange(m_modifiedTime, time);
    }
    /// Raised by every SetModified: a window keeps the one it showed.
    std::uint32_t GetRevision() const { return m_revision + HeldTimes(); }
    bool HasChangedSince(std::uint32_t revision) const { return revision != GetRevision(); }

    /// From now on the object takes the marks that `held` keeps, and counts among its `count`.
    void HoldMarksAt(HeldMarks* held, std::uint32_t HeldMarks::*count);
    /// Takes the marks kept for it so far and is marked on its own again.
    void LetGoOfHeldMarks();
    const HeldMarks* GetHeldMarks() const { return m_heldMarks; }

    void SetModified(ModifiedFlags flags = kChanged) override;
    /// What this class's own part of SetModified does when it runs `times` times over with the same flags.
    void SetModifiedTimes(ModifiedFlags flags, std::uint32_t times);
    std::string GetInfoText() const override;
    virtual void Check(CheckFlags flags);

    /// Does nothing when the object is there already, or the system is another model's.
    virtual void AddToSystem(CMMSystem* system);
    /// Leaves the system, even if it is the last one. False when the object was not in it.
    virtual bool RemoveFromSystem(CMMSystem* system);
    /// Leaves the system, falling back into the default system when it was the last. False when it was not in it.
    virtual bool RemoveFromSystemKeep(CMMSystem* system);
    bool IsInSystem(const CMMSystem* system) const { return FindContextBySystem(system) != nullptr; }
    bool IsOnlyInDefaultSystem() const;
    /// The systems that show the object, in the order it joined them.
    std::vector<CMMSystem*> GetSystems() const;
    /// For a state or an event: the class whose behaviour its first system shows.
    CMMClass* FindSystemLinkedClass() const;

    const OwningList<CMMGContext>& GetContextList() const { return m_contexts; }
    CMMGContext* FindContextBySystem(const CMMSystem* system) const;
    /// The context in the model's current system, made when missing; null when the model has no system.
    CMMGContext* GetGContext();
    void DeleteContext(CMMGContext* context) { m_contexts.Remove(context); }

    /// The two layout texts in a system. Empty, and not settable, where the object is not shown.
    const std::string& GetGraphicInfo(const CMMSystem* system) const;
    std::string SetGraphicInfo(const CMMSystem* system, std::string text);
    const std::string& GetGraphicInfo2(const CMMSystem* system) const;
    std::string SetGraphicInfo2(const CMMSystem* system, std::string text);
    virtual void ClearGraphicInfo();

    void Serialize(ProjectArchive& ar);

protected:
    /// A nameless object in the model's current system.
    explicit CMMObject(CMMOMTModel* owner);
    CMMObject(CMMOMTModel* owner, ForLoading);

    /// Takes the texts of another object, and its name through SetName. The owner stays.
    void CopyFrom(const CMMObject* source);
    /// Drops the context, unless it is the only one and in the default system; the last one is replaced by one there.
    virtual void RemoveContext(CMMGContext* context);

    /// The clash rule: while `isTaken(name)`, replaces the name's number suffix by the next value of the counter.
    template <class IsTaken>
    static void SolveNameClash(std::string& name, std::uint32_t& counter, IsTaken isTaken)
    {
        while (isTaken(name))
        {
            StripNumberSuffix(name);
            name += '_' + std::to_string(counter++);
        }
    }

    std::string m_name;

private:
    CMMGContext* AppendContext(CMMSystem* system);
    std::uint32_t HeldTimes() const { return m_heldMarks ? m_heldMarks->times - m_heldSeen : 0; }
    void CatchUpHeldMarks();

    std::string m_description;
    std::string m_extraText;
    std::string m_extraText2;
    OwningList<CMMGContext> m_contexts;
    Time m_createdTime;
    Time m_modifiedTime;
    std::uint32_t m_revision = 1;
    HeldMarks* m_heldMarks = nullptr;
    std::uint32_t HeldMarks::*m_heldCount = nullptr;
    std::uint32_t m_heldSeen = 0;
    std::int32_t m_optionWord = 0;
    std::int32_t m_headerMark = 0;
    std::int32_t m_sourceMark = 0;
};

} // namespace pwk
