#pragma once

#include "model/element.h"

#include <array>
#include <unordered_map>

namespace pwk {

/// The live elements of a project by id. Ids are handed out in sequence, so they are kept in pages of neighbours:
/// a hash node for each element would cost more than the element's own record does to load.
class ElementIndex
{
public:
    CMMBaseClass* Find(ObjectId id) const
    {
        const auto page = m_pages.find(id / kPageSize);
        return page == m_pages.end() ? nullptr : page->second[id % kPageSize];
    }

    /// False when another element has the id.
    bool Add(ObjectId id, CMMBaseClass* element)
    {
        CMMBaseClass*& slot = m_pages[id / kPageSize][id % kPageSize];
        if (!slot)
            slot = element;
        return slot == element;
    }

    void Remove(ObjectId id) { m_pages[id / kPageSize][id % kPageSize] = nullptr; }

private:
    static constexpr ObjectId kPageSize = 128;

    std::unordered_map<ObjectId, std::array<CMMBaseClass*, kPageSize>> m_pages;
};

} // namespace pwk
