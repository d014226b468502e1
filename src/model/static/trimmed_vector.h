#pragma once

#include "model/pointer_index.h"

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace pwk {

/// An ordered list of distinct pointers, none of them null, that gives up an element at either end at once. One
/// elsewhere is looked for from both ends; once such a search goes deep, the list numbers its elements in their order
/// and keeps a flat index of each one's number, and an element that leaves from inside leaves a hole, which the next
/// look at the whole list closes without renumbering. So a list that loses its elements in any order costs no more
/// than a move of the rest for each look, and one that only grows and shrinks at its ends keeps no index.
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
        m_slots.push_back(value);
        if (!m_numbers)
            return;
        // A list that runs out of memory here stays as it was.
        try
        {
            m_slotNumbers.push_back(m_nextNumber);
            m_numbers->Insert(value, m_nextNumber);
        }
        catch (...)
        {
            m_slotNumbers.resize(m_slots.size() - 1);
            m_slots.pop_back();
            throw;
        }
        ++m_nextNumber;
    }

    void clear()
    {
        m_slots.clear();
        m_first = 0;
        m_holes = 0;
        ForgetNumbers();
    }

    /// False when the value is not listed.
    bool Erase(const T& value)
    {
        const std::size_t slot = Find(value);
        if (slot == kNowhere)
            return false;
        if (m_numbers)
            m_numbers->Erase(value);
        if (slot == m_first)
        {
            ++m_first;
            while (m_first < m_slots.size() && !m_slots[m_first])
            {
                ++m_first;
                --m_holes;
            }
        }
        else if (slot + 1 == m_slots.size())
        {
            PopBack();
            while (m_slots.size() > m_first && !m_slots.back())
            {
                PopBack();
                --m_holes;
            }
        }
        else if (m_numbers)
        {
            m_slots[slot] = T();
            m_soleHole = ++m_holes == 1 ? slot : kNowhere;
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
        // Neither the holes nor the room at the front grow past the elements by more than one, so that a look at the
        // list walks about twice their number at most. A list that has become short again is searched once more.
        if (m_holes > size() || m_first > size())
            CloseHoles();
        if (m_numbers && size() <= kDeepestSearch)
        {
            CloseHoles();
            ForgetNumbers();
        }
        return true;
    }

private:
    static constexpr std::size_t kDeepestSearch = 24;
    static constexpr std::size_t kNowhere = ~std::size_t(0);

    std::size_t Find(const T& value) const
    {
        if (!value)
            return kNowhere;
        if (!m_numbers)
        {
            // The search starts at both ends at once, so that an element near either is found without a walk over
            // the rest. A short list has no holes.
            std::size_t front = m_first;
            std::size_t back = m_slots.size();
            for (std::size_t depth = 0; front < back && m_slots[front] != value && m_slots[back - 1] != value; ++depth)
            {
                if (depth == kDeepestSearch)
                {
                    Number();
                    break;
                }
                ++front;
                --back;
            }
            if (!m_numbers)
            {
                if (front >= back)
                    return kNowhere;
                return m_slots[front] == value ? front : back - 1;
            }
        }
        const std::uint64_t* number = m_numbers->Find(value);
        if (!number)
            return kNowhere;
        // The numbers rise along the slots, holes included.
        const auto from = m_slotNumbers.begin() + std::ptrdiff_t(m_first);
        return std::size_t(std::lower_bound(from, m_slotNumbers.end(), *number) - m_slotNumbers.begin());
    }

    void PopBack()
    {
        m_slots.pop_back();
        if (m_numbers)
            m_slotNumbers.pop_back();
    }

    /// Moves the elements to the start of the room, in their order and without holes; each keeps its number.
    void CloseHoles() const
    {
        if (m_soleHole != kNowhere && m_holes == 1 && m_first <= size())
            return CloseSoleHole();
        std::size_t kept = 0;
        for (std::size_t slot = m_first; slot < m_slots.size(); ++slot)
        {
            if (!m_slots[slot])
                continue;
            m_slots[kept] = m_slots[slot];
            if (m_numbers)
                m_slotNumbers[kept] = m_slotNumbers[slot];
            ++kept;
        }
        m_slots.resize(kept);
        if (m_numbers)
            m_slotNumbers.resize(kept);
        m_first = 0;
        m_holes = 0;
    }

    /// A sole hole closes as an element that leaves an unnumbered list does: the shorter side moves.
    void CloseSoleHole() const
    {
        const bool frontMoves = m_soleHole - m_first < m_slots.size() - m_soleHole;
        const auto close = [this, frontMoves](auto& room) {
            const auto hole = room.begin() + std::ptrdiff_t(m_soleHole);
            if (frontMoves)
                std::move_backward(room.begin() + std::ptrdiff_t(m_first), hole, hole + 1);
            else
            {
                std::move(hole + 1, room.end(), hole);
                room.pop_back();
            }
        };
        close(m_slots);
        close(m_slotNumbers);
        if (frontMoves)
            ++m_first;
        m_holes = 0;
    }

    void Number() const
    {
        auto numbers = std::make_unique<PointerIndex<std::uint64_t>>();
        std::vector<std::uint64_t> slotNumbers(m_slots.size(), 0);
        std::uint64_t next = m_nextNumber;
        for (std::size_t slot = m_first; slot < m_slots.size(); ++slot)
        {
            slotNumbers[slot] = next;
            numbers->Insert(m_slots[slot], next++);
        }
        m_numbers = std::move(numbers);
        m_slotNumbers = std::move(slotNumbers);
        m_nextNumber = next;
    }

    void ForgetNumbers() const
    {
        m_numbers.reset();
        m_slotNumbers.clear();
        m_slotNumbers.shrink_to_fit();
    }

    // Mutable so that a look at the list can close its holes, and a search number the list.
    mutable std::vector<T> m_slots;
    mutable std::size_t m_first = 0;
    mutable std::size_t m_holes = 0;
    mutable std::size_t m_soleHole = kNowhere; // The slot of the only hole, unless it is one of two that were.
    mutable std::unique_ptr<PointerIndex<std::uint64_t>> m_numbers; // Each element's number, in a long list.
    mutable std::vector<std::uint64_t> m_slotNumbers;               // The number in each slot, with the slots.
    mutable std::uint64_t m_nextNumber = 0;
};

} // namespace pwk
