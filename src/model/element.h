#pragma once

#include "model/catalogue.h"
#include "model/model_flags.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace pwk {

class CMMOMT;
class CMMOMTModel;
class CMMSVMM;
class CMMWorkspace;
class ProjectArchive;
enum class LockMode;

/// Unique within a project, never reused; 0 stands for none.
using ObjectId = std::uint32_t;
/// An element's key in the repository; 0 while it is not there.
using RepositoryKey = std::int32_t;

/// Selects the constructor that a file reader uses: no id handed out, no context, no message, no change marked.
struct ForLoading
{
};

/// The root of every element of a project: the project itself, its models, systems, contexts and objects.
class CMMBaseClass
{
public:
    CMMBaseClass(const CMMBaseClass&) = delete;
    CMMBaseClass& operator=(const CMMBaseClass&) = delete;
    virtual ~CMMBaseClass();

    /// Never null. An object's owner is its model, a model's the project, the project's itself.
    CMMOMTModel* GetOwner() const { return m_owner; }
    CMMOMT* GetProject() const { return m_project; }
    CMMWorkspace* GetWorkspace() const;
    /// Hands the element to another model of the same project.
    void SetOwner(CMMOMTModel* owner) { m_owner = owner; }

    ObjectId GetId() const { return m_id; }
    /// Takes a stored id. The project finds the element under it, unless another had it first, and never hands it out.
    ObjectId SetId(ObjectId id);

    virtual const std::string& GetName() const;
    virtual std::string GetTypeName() const { return "object"; }
    /// The type name with a capital.
    std::string GetTypeTitle() const;
    /// 1 for a model, 2 for what a diagram is made of, 3 for a member of a class, 0 for the rest.
    virtual int GetObjectLevel() const { return 0; }

    virtual std::string GetInfoText() const;
    /// Reports the info text line by line and raises the messages window.
    void ShowInfo() const;

    /// Records a change. Each element passes it up, to end at the project.
    virtual void SetModified(ModifiedFlags flags = kChanged);
    /// Brings an element read from an older file up to date.
    virtual void UpgradeFormat(int oldVersion, int newVersion);

    /// Adds a catalogue message to the project's list. The two elements, which may be null, are what it is about.
    template <class... Args>
    void ReportMessage(Msg number, const CMMBaseClass* object1, const CMMBaseClass* object2, const Args&... args) const
    {
        Report(number, object1, object2, {MessageArg(args)...});
    }

    /// The project's state word.
    StateFlags GetStateFlags() const;
    bool TestAnyStateFlag(StateFlags mask) const;

    /// Never null. Made at first use, as most elements never meet a repository.
    CMMSVMM* GetRepositoryLink() const;
    RepositoryKey GetRepositoryKey() const;
    virtual RepositoryKey SetRepositoryKey(RepositoryKey key);

    bool CanRead(bool report = true);
    bool CanModify(bool report = true);
    /// Without `onServer` the lock is only counted locally.
    bool Lock(LockMode mode, bool onServer);
    bool Unlock(LockMode mode, bool onServer);

protected:
    explicit CMMBaseClass(CMMOMTModel* owner);
    CMMBaseClass(CMMOMTModel* owner, ForLoading);

    /// The body of a setter: stores the value, marks the change and answers the previous value.
    template <class T>
    T Change(T& field, std::type_identity_t<T> value, ModifiedFlags flags = kChanged)
    {
        T previous = std::exchange(field, std::move(value));
        SetModified(flags);
        return previous;
    }

    /// The body of a setter whose rule says no: answers the value that stays.
    template <class T>
    T Refuse(const T& field)
    {
        SetModified(kRefreshOnly);
        return field;
    }

    /// The same, with a message about this element whose argument is its name.
    template <class T>
    T Refuse(const T& field, Msg reason)
    {
        SetModified(kRefreshOnly);
        ReportMessage(reason, this, nullptr, GetName());
        return field;
    }

    /// Makes an identifier of the name, with a message when that changes it. Answers the name as it came.
    virtual std::string CheckIdentifier(std::string& name);

private:
    friend class CMMOMTModel; // Models are not indexed by id, and the project is its own owner.

    CMMBaseClass(CMMOMTModel* owner, CMMOMT* project, ObjectId id);
    void Report(Msg number, const CMMBaseClass* object1, const CMMBaseClass* object2, MessageArgs args) const;
    void Comment(std::string_view action) const;

    CMMOMTModel* m_owner;
    CMMOMT* m_project;
    mutable std::unique_ptr<CMMSVMM> m_repositoryLink;
    ObjectId m_id = 0;
    bool m_indexed = false;
};

/// Sets bits of the project's state word for a scope, and afterwards clears those that were not set before.
class StateGuard
{
public:
    StateGuard(const CMMBaseClass* element, StateFlags bits);
    StateGuard(const StateGuard&) = delete;
    StateGuard& operator=(const StateGuard&) = delete;
    ~StateGuard();

    /// False when every bit was set already: the same work is running further up the stack.
    bool Entered() const { return !m_added.IsEmpty(); }

private:
    CMMOMT* m_project;
    StateFlags m_added;
};

} // namespace pwk
