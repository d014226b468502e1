#pragma once

#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

namespace pwk {

/// Whether the name is one of the twelve built-in types that every project offers.
bool IsBasicType(std::string_view name);

/// The type names that a project offers: each once, in the order they were added.
class TypeList
{
public:
    TypeList() = default;
    TypeList(const TypeList&) = delete;
    TypeList& operator=(const TypeList&) = delete;

    auto begin() const { return m_names.begin(); }
    auto end() const { return m_names.end(); }
    std::size_t size() const { return m_names.size(); }
    bool empty() const { return m_names.empty(); }
    bool Contains(std::string_view name) const { return m_index.contains(name); }

    void Add(std::string_view name);
    void AddBasicTypes();
    void Remove(std::string_view name);
    void Clear();

private:
    std::list<std::string> m_names;
    std::unordered_map<std::string_view, std::list<std::string>::iterator> m_index; // Keys view m_names.
};

} // namespace pwk
