#pragma once

#include "model/pointer_index.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>
#include <span>
#include <vector>

namespace pwk {

/// An ordered list of distinct pointers, none of them null, that gives up an element at either end at once. One
/// elsewhere is looked for from both ends; once such a search goes deep, the list keeps a flat index of where each
/// element stands, and an element that leaves from inside leaves a hole, which the next look at the whole list
/// closes. So a list that loses its elements in any order costs no more than a walk over it for each look, and one
/// that only grows and shrinks at its ends keeps no index.
template <class T>
class TrimmedVector
{
public:
    std::span<T const> View() const
    {
        if (m_holes > 0)
            CloseHoles();
        return {m_slots.data() + m_first, m_slots.size() - m_first};
    }
    std::size_t size() const { return m_slots.size() - m_first - m_holes; }
    bool empty() const { return size() == 0; }

    void push_back(T value)
    {
        assert(value);
        if (m_places)
            m_places->Insert(value, m_slots.size() + m_dropped);
        m_slots.push_back(value);
    }

    void clear()
    {
        m_slots.clear();
        m_first = 0;
        m_holes = 0;
        m_dropped = 0;
        m_places.reset();
    }

    /// False when the value is not listed.
    bool Erase(const T& value)
    {
        const std::size_t slot = Find(value);
        if (slot == kNowhere)
            return false;
        if (m_places)
            m_places->Erase(value);
        if (slot == m_first)
        {
            ++m_first;
            SkipHolesAtFront();
        }
        else if (slot + 1 == m_slots.size())
        {
            m_slots.pop_back();
            while (m_slots.size() > m_first && !m_slots.back())
            {
                m_slots.pop_back();
                --m_holes;
            }
        }
        else if (m_places)
        {
            m_slots[slot] = T();
            // Holes never outnumber the elements, so that a look at the list walks at most twice their number.
            if (++m_holes > size())
                CloseHoles();
            return true;
        }
        else if (slot - m_first < size() / 2)
        {
            // The shorter side moves, here the front one.
            const auto first = m_slots.begin() + std::ptrdiff_t(m_first);
            std::move_backward(first, m_slots.begin() + std::ptrdiff_t(slot),
                               m_slots.begin() + std::ptrdiff_t(slot) + 1);
            ++m_first;
        }
        else
            m_slots.erase(m_slots.begin() + std::ptrdiff_t(slot));
        // The room at the front is given back once it outgrows what is listed.
        if (m_first > size())
            CloseHoles();
        return true;
    }

private:
    static constexpr std::size_t kDeepestSearch = 24;
    static constexpr std::size_t kNowhere = ~std::size_t(0);

    std::size_t Find(const T& value) const
    {
        if (!value)
            return kNowhere;
        if (!m_places)
        {
            // The search starts at both ends at once, so that an element near either is found without a walk over
            // the rest. One deeper inside a long list is looked up by an index from then on, which holds its place.
            std::size_t front = m_first;
            std::size_t back = m_slots.size();
            for (std::size_t depth = 0; front < back && m_slots[front] != value && m_slots[back - 1] != value; ++depth)
            {
                if (depth == kDeepestSearch)
                {
                    Index();
                    break;
                }
                ++front;
                --back;
            }
            if (!m_places)
            {
                if (front >= back)
                    return kNowhere;
                return m_slots[front] == value ? front : back - 1;
            }
        }
        const std::size_t* found = m_places->Find(value);
        return found ? *found - m_dropped : kNowhere;
    }

    void SkipHolesAtFront()
    {
        while (m_first < m_slots.size() && !m_slots[m_first])
        {
            ++m_first;
            --m_holes;
        }
    }

    /// Moves the elements to the start of the room, in their order and without holes.
    void CloseHoles() const
    {
        const auto first = m_slots.begin() + std::ptrdiff_t(m_first);
        if (m_holes == 0)
        {
            // Each keeps its place in the index, which counts the slots given back at the front.
            m_slots.erase(m_slots.begin(), first);
            m_dropped += m_first;
            m_first = 0;
            return;
        }
        m_slots.erase(std::move(first, std::remove(first, m_slots.end(), T()), m_slots.begin()), m_slots.end());
        m_first = 0;
        m_holes = 0;
        m_dropped = 0;
        if (m_places)
            Index();
    }

    void Index() const
    {
        // A table that is already there keeps its room: giving a large one back to the heap, and taking it anew,
        // costs more than a walk over it.
        if (m_places)
            m_places->Clear();
        else
            m_places = std::make_unique<PointerIndex<std::size_t>>();
        for (std::size_t slot = m_first; slot < m_slots.size(); ++slot)
        {
            if (m_slots[slot])
                m_places->Insert(m_slots[slot], slot + m_dropped);
        }
    }

    // Mutable so that a look at the list can close its holes.
    mutable std::vector<T> m_slots;
    mutable std::size_t m_first = 0;
    mutable std::size_t m_holes = 0;
    mutable std::size_t m_dropped = 0; // Slots given back at the front since the index was made.
    mutable std::unique_ptr<PointerIndex<std::size_t>> m_places; // Where each element stands, in a long list.
};

} // namespace pwk
