/*
 * Keeps names in insertion order in a list and finds them through a hash index of list positions.
 */
#include "model/type_list.h"

#include <algorithm>

namespace pwk {

namespace {

constexpr std::string_view kBasicTypes[] = {"void",          "int",   "unsigned int",   "char",
                                            "unsigned char", "short", "unsigned short", "long",
                                            "unsigned long", "float", "double",         "long double"};

} // namespace

bool IsBasicType(std::string_view name)
{
    return std::ranges::find(kBasicTypes, name) != std::end(kBasicTypes);
}

void TypeList::Add(std::string_view name)
{
    if (Contains(name))
        return;
    const auto position = m_names.emplace(m_names.end(), name);
    // The key views the node's own string, as the caller's text may not outlive the call.
    m_index.emplace(*position, position);
}

void TypeList::AddBasicTypes()
{
    for (const std::string_view name : kBasicTypes)
        Add(name);
}

void TypeList::Remove(std::string_view name)
{
    if (const auto entry = m_index.extract(name))
        m_names.erase(entry.mapped());
}

void TypeList::Clear()
{
    // The index goes first, because its keys view the strings in the list.
    m_index.clear();
    m_names.clear();
}

} // namespace pwk
