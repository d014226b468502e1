#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace pwk {

class CMMClass;
class CMMClassAssociation;
class CMMOMT;
class CMMOMTDynamic;
class CMMOMTModel;
class CMMOMTStatic;
class CMMObject;
class CMMSystem;

/// Edits projects as a tireless and careless user would: creations, renames, links, copies and deletions in the
/// static and dynamic models, also from one project to another. A seed always gives the same edits.
class RandomEditor
{
public:
    RandomEditor(std::uint32_t seed, std::vector<CMMOMT*> projects);

    void Edit(int count = 1);

private:
    void EditSystems();
    void CreateClass();
    void EditClass();
    void EditAttributes();
    void EditOperations();
    void CreateAssociation();
    void EditAssociation();
    void EditRole();
    void CreateStateOrEvent();
    void EditStateOrEvent();
    void EditObject(CMMObject* object);

    std::size_t Below(std::size_t limit) { return m_random() % limit; }
    bool Chance(std::size_t percent) { return Below(100) < percent; }
    /// Null for an empty list.
    template <class List>
    auto Pick(const List& list)
    {
        return list.empty() ? nullptr : *std::next(list.begin(), std::ptrdiff_t(Below(list.size())));
    }
    template <class T>
    T OneOf(std::initializer_list<T> values)
    {
        return values.begin()[Below(values.size())];
    }
    std::string AnyName();
    std::string AnyText();
    CMMOMTStatic* Static() const;
    CMMOMTDynamic* Dynamic() const;
    CMMClass* AnyClass();
    CMMClass* AnyClassOfAnyProject();
    CMMClassAssociation* AnyAssociation();
    CMMSystem* AnySystem(const CMMOMTModel* model);

    std::mt19937 m_random;
    std::vector<CMMOMT*> m_projects;
    CMMOMT* m_project = nullptr; // Where the current edit starts.
};

} // namespace pwk
