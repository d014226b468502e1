#pragma once

#include <string>
#include <unordered_set>

namespace pwk {

class CMMBaseClass;

/// The names in use in one scope of generated code, such as a class declaration or a body.
class CUniqueNameMap
{
public:
    /// The owner is what the message is about when a name has to be turned into an identifier.
    explicit CUniqueNameMap(const CMMBaseClass& owner) : m_owner(owner) {}

    /// Takes the name into use and answers it. When "x" is taken, that is the first free one of "x_1", "x_2" and so on.
    std::string Register(std::string name);

private:
    void MakeUnique(std::string& name) const;
    void CheckIdentifier(std::string& name) const;

    const CMMBaseClass& m_owner;
    std::unordered_set<std::string> m_names;
};

} // namespace pwk
