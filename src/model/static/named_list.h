/*
 * Adds a search by name to an owning list. The base is private, so elements come and go through
 * the methods here, which keep the index in step with the list. The index holds no positions, so
 * reordering leaves it valid, and a search settles the order among equal names itself.
 */
#pragma once

#include "model/typed_list.h"

#include <memory>
#include <string_view>
#include <unordered_map>

namespace pwk {

/// An owning list that also finds its elements by name. Names need not be unique.
/// A long list builds an index at the first search; from then on it must hear of every rename.
template <class T>
class NamedList : private OwningList<T>
{
    using List = OwningList<T>;

public:
    using List::Arrange;
    using List::begin;
    using List::Contains;
    using List::empty;
    using List::end;
    using List::FindIf;
    using List::ForEach;
    using List::IsBefore;
    using List::MoveBefore;
    using List::size;

    const List& Items() const { return *this; }

    T* Append(std::unique_ptr<T> element)
    {
        // Indexed before the move below, which leaves `element` null.
        if (m_byName)
            m_byName->emplace(Hash(element->GetName()), element.get());
        return List::Append(std::move(element));
    }

    std::unique_ptr<T> Extract(const T* element)
    {
        std::unique_ptr<T> extracted = List::Extract(element);
        // The name can still be read because `extracted` keeps the element alive; a pointer that
        // is not listed is not followed here.
        if (extracted)
            Unindex(element, element->GetName());
        return extracted;
    }

    void Clear()
    {
        // The index goes first, so that it does not hold pointers to deleted elements.
        DropIndex();
        List::Clear();
    }

    void OnRenamed(T* element, std::string_view previousName)
    {
        // Call this after the rename: the old entry is found by `previousName`, the new one is
        // made from the element's current name. Without an index, or for an element not in it,
        // nothing is added.
        if (Unindex(element, previousName))
            m_byName->emplace(Hash(element->GetName()), element);
    }

    // After this, names may change without a call to OnRenamed until the next search of a long
    // list builds the index again.
    void DropIndex() { m_byName.reset(); }

    /// The first element of that name which `matches`, or null.
    template <class Predicate>
    T* FindByName(std::string_view name, Predicate matches) const
    {
        // The name itself is compared too, since different names can share a hash.
        const auto isWanted = [&](const T* element) { return element->GetName() == name && matches(element); };
        if (size() <= kLongestUnindexed)
            return FindIf(isWanted);

        // The index does not keep equal names in list order. With two matches at positions 5 and
        // 30, the one at 5 is answered whichever entry comes first.
        T* first = nullptr;
        for (auto [entry, last] = GetIndex().equal_range(Hash(name)); entry != last; ++entry)
        {
            if (isWanted(entry->second) && (!first || IsBefore(entry->second, first)))
                first = entry->second;
        }
        return first;
    }

    T* FindByName(std::string_view name) const
    {
        return FindByName(name, [](const T*) { return true; });
    }

private:
    using Index = std::unordered_multimap<std::size_t, T*>;
    // A list of 24 elements is still scanned; one of 25 is searched through the index.
    static constexpr std::size_t kLongestUnindexed = 24;

    static std::size_t Hash(std::string_view name) { return std::hash<std::string_view>()(name); }

    const Index& GetIndex() const
    {
        if (!m_byName)
        {
            m_byName = std::make_unique<Index>();
            for (T* element : *this)
                m_byName->emplace(Hash(element->GetName()), element);
        }
        return *m_byName;
    }

    bool Unindex(const T* element, std::string_view name)
    {
        if (!m_byName)
            return false;
        // Other elements may share the hash, so only the entry with this very pointer is erased.
        // Erasing invalidates `entry`, hence the immediate return.
        for (auto [entry, last] = m_byName->equal_range(Hash(name)); entry != last; ++entry)
        {
            if (entry->second == element)
            {
                m_byName->erase(entry);
                return true;
            }
        }
        return false;
    }

    // Null until a search needs it; mutable because the const search builds it.
    mutable std::unique_ptr<Index> m_byName;
};

} // namespace pwk
