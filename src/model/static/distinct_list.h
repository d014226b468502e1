#pragma once

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace pwk {

/// Collects values in order, each once. Short lists, the usual case, do without the hash set.
template <class T>
class DistinctList
{
public:
    void Add(T value)
    {
        if (IsNew(value))
            m_values.push_back(std::move(value));
    }

    std::size_t size() const { return m_values.size(); }
    const T& operator[](std::size_t index) const { return m_values[index]; }
    std::vector<T> Take() { return std::move(m_values); }

private:
    static constexpr std::size_t kLongestUnindexed = 32;

    bool IsNew(const T& value)
    {
        if (m_values.size() < kLongestUnindexed)
            return std::find(m_values.begin(), m_values.end(), value) == m_values.end();
        if (m_seen.empty())
            m_seen.insert(m_values.begin(), m_values.end());
        return m_seen.insert(value).second;
    }

    std::vector<T> m_values;
    std::unordered_set<T> m_seen;
};

} // namespace pwk
