#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace pwk {

/// An ordered list of pointers that gives up any element at the cost of moving the shorter side, so that one that
/// loses its elements in the order they came, or in the reverse, does so in constant time for each.
template <class T>
class TrimmedVector
{
public:
    std::span<T const> View() const { return {m_slots.data() + m_first, m_slots.size() - m_first}; }
    std::size_t size() const { return m_slots.size() - m_first; }
    bool empty() const { return size() == 0; }
    void push_back(T value) { m_slots.push_back(value); }
    void clear()
    {
        m_slots.clear();
        m_first = 0;
    }

    /// False when the value is not listed. The search starts at both ends at once, so that an element near either
    /// is found without a walk over the rest.
    bool Erase(const T& value)
    {
        const auto view = View();
        std::size_t front = 0;
        std::size_t back = view.size();
        while (front < back && view[front] != value && view[back - 1] != value)
        {
            ++front;
            --back;
        }
        if (front >= back)
            return false;
        const std::size_t index = m_first + (view[front] == value ? front : back - 1);
        if (index - m_first < size() / 2)
        {
            std::move_backward(m_slots.begin() + std::ptrdiff_t(m_first), m_slots.begin() + std::ptrdiff_t(index),
                               m_slots.begin() + std::ptrdiff_t(index) + 1);
            ++m_first;
            // The room at the front is given back once it outgrows what is listed.
            if (m_first > size())
            {
                m_slots.erase(m_slots.begin(), m_slots.begin() + std::ptrdiff_t(m_first));
                m_first = 0;
            }
        }
        else
            m_slots.erase(m_slots.begin() + std::ptrdiff_t(index));
        return true;
    }

private:
    std::vector<T> m_slots;
    std::size_t m_first = 0;
};

} // namespace pwk
