#pragma once

#include "model/pointer_index.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <list>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

namespace pwk {

namespace detail {

/// Calls `visit` with each element that `resolve` still finds for a key. A visitor that answers something stops
/// the walk with its first answer that is true, non-null or non-zero.
template <class Keys, class Resolve, class Visit>
auto Walk(const Keys& keys, Resolve resolve, Visit& visit)
{
    using Answer = decltype(visit(resolve(*keys.begin())));
    for (const auto& key : keys)
    {
        auto* const element = resolve(key);
        if (!element)
            continue;
        if constexpr (std::is_void_v<Answer>)
            visit(element);
        else if (Answer answer = visit(element))
            return answer;
    }
    return Answer();
}

} // namespace detail

/// An ordered list of distinct elements, with constant-time membership, removal and reordering.
///
/// Iterate with range-for to read; use ForEach when the loop may add, remove or delete elements. Both hand out
/// plain pointers. A list never follows a pointer that it is asked about, so Contains is safe with a stale one.
template <class T, class Holder = T*>
class CMMTypedList
{
    struct Entry
    {
        Holder holder;
        std::uint64_t serial; // Tells an element from a later one at the same address.
        std::uint64_t rank;   // Ascends along the list.

        T* Get() const { return std::to_address(holder); }
    };
    using Entries = std::list<Entry>;
    using Position = typename Entries::iterator;

public:
    class Iterator
    {
    public:
        using iterator_category = std::bidirectional_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(Position position) : m_position(position) {}

        T* operator*() const { return m_position->Get(); }
        Iterator& operator++() { return ++m_position, *this; }
        Iterator& operator--() { return --m_position, *this; }
        Iterator operator++(int) { return Iterator(m_position++); }
        Iterator operator--(int) { return Iterator(m_position--); }
        bool operator==(const Iterator&) const = default;

    private:
        Position m_position;
    };

    CMMTypedList() = default;
    CMMTypedList(const CMMTypedList&) = delete;
    CMMTypedList& operator=(const CMMTypedList&) = delete;
    ~CMMTypedList()
    {
        Clear();
        for (ActiveWalk* walk = m_walks; walk; walk = walk->outer)
            walk->list = nullptr;
    }

    Iterator begin() const { return Iterator(m_entries.begin()); }
    Iterator end() const { return Iterator(m_entries.end()); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }

    /// These three answer null when there is no such element. At takes linear time.
    T* First() const { return empty() ? nullptr : m_entries.front().Get(); }
    T* Last() const { return empty() ? nullptr : m_entries.back().Get(); }
    T* At(std::size_t index) const { return index < size() ? *std::next(begin(), std::ptrdiff_t(index)) : nullptr; }

    std::vector<T*> ToVector() const { return {begin(), end()}; }
    bool Contains(const T* element) const { return Locate(element) != m_entries.end(); }

    /// Whether both are listed and `first` stands before `second`.
    bool IsBefore(const T* first, const T* second) const
    {
        const Position a = Locate(first);
        const Position b = Locate(second);
        return a != m_entries.end() && b != m_entries.end() && a->rank < b->rank;
    }

    /// The first element that `matches`, or null. The test must leave the list alone.
    template <class Predicate>
    T* FindIf(Predicate matches) const
    {
        for (T* element : *this)
        {
            if (matches(element))
                return element;
        }
        return nullptr;
    }

    /// Appends an element that is not yet listed, and answers it.
    T* Append(Holder element)
    {
        const std::uint64_t rank = (empty() ? 0 : m_entries.back().rank) + kRankGap;
        const Position position = m_entries.insert(m_entries.end(), Entry{std::move(element), ++m_edits, rank});
        if (m_index)
            m_index->Insert(position->Get(), position);
        else if (size() > kLongestUnindexed)
            BuildIndex();
        return position->Get();
    }

    /// Puts `element` just before `next`, when both are listed.
    void MoveBefore(const T* element, const T* next)
    {
        const Position from = Locate(element);
        const Position to = Locate(next);
        if (from == m_entries.end() || to == m_entries.end() || from == to)
            return;
        m_entries.splice(to, m_entries, from);
        const std::uint64_t below = from == m_entries.begin() ? 0 : std::prev(from)->rank;
        from->rank = below + (to->rank - below) / 2;
        if (from->rank == below)
            SpreadRanks();
    }

    /// Puts the listed elements of `order` in that order among the elements that `takesPart`, moving only what is out
    /// of place, so that a list in order costs one walk. Answers whether anything moved.
    template <class TakesPart>
    bool Arrange(std::span<T* const> order, TakesPart takesPart)
    {
        bool moved = false;
        Iterator place = begin();
        for (T* element : order)
        {
            while (place != end() && !takesPart(*place))
                ++place;
            if (place == end())
                break;
            if (*place == element)
                ++place;
            else if (Contains(element))
            {
                MoveBefore(element, *place);
                moved = true;
            }
        }
        return moved;
    }

    bool Arrange(std::span<T* const> order)
    {
        return Arrange(order, [](const T*) { return true; });
    }

    /// Takes the element out and hands it over; null when it is not listed.
    Holder Extract(const T* element)
    {
        const Position position = Locate(element);
        if (position == m_entries.end())
            return nullptr;
        Holder holder = std::move(position->holder);
        if (m_index)
            m_index->Erase(element);
        m_entries.erase(position);
        ++m_edits;
        return holder;
    }

    /// Takes the element out; an owning list then deletes it, so nothing finds it half-destroyed.
    bool Remove(const T* element) { return Extract(element) != nullptr; }

    void Clear()
    {
        while (!empty())
            Remove(First());
    }

    /// Visits the elements listed at the start, skipping those that have left meanwhile. `visit` may change the
    /// list or even destroy it. When it answers something, its first true or non-null answer ends the walk.
    template <class Visit>
    auto ForEach(Visit&& visit) const
    {
        using Key = std::pair<T*, std::uint64_t>;
        std::vector<Key> keys;
        keys.reserve(size());
        for (const Entry& entry : m_entries)
            keys.emplace_back(entry.Get(), entry.serial);

        const ActiveWalk walk(this);
        return detail::Walk(
            keys, [&walk](const Key& key) { return walk.StillLists(key.first, key.second) ? key.first : nullptr; },
            visit);
    }

private:
    static constexpr std::size_t kLongestUnindexed = 24;
    static constexpr std::uint64_t kRankGap = std::uint64_t(1) << 32;

    struct ActiveWalk
    {
        explicit ActiveWalk(const CMMTypedList* walked)
            : list(walked), outer(std::exchange(walked->m_walks, this)), editsAtStart(walked->m_edits)
        {}
        ActiveWalk(const ActiveWalk&) = delete;
        ~ActiveWalk()
        {
            if (list)
                list->m_walks = outer;
        }

        bool StillLists(const T* element, std::uint64_t serial) const
        {
            if (!list)
                return false;
            if (list->m_edits == editsAtStart)
                return true;
            const Position position = list->Locate(element);
            return position != list->m_entries.end() && position->serial == serial;
        }

        mutable const CMMTypedList* list; // Null once the list is destroyed.
        ActiveWalk* outer;
        std::uint64_t editsAtStart;
    };

    Position Locate(const T* element) const
    {
        if (m_index)
        {
            const Position* found = m_index->Find(element);
            return found ? *found : m_entries.end();
        }
        Position position = m_entries.begin();
        while (position != m_entries.end() && position->Get() != element)
            ++position;
        return position;
    }

    void BuildIndex()
    {
        m_index = std::make_unique<PointerIndex<Position>>();
        for (Position position = m_entries.begin(); position != m_entries.end(); ++position)
            m_index->Insert(position->Get(), position);
    }

    void SpreadRanks()
    {
        std::uint64_t rank = 0;
        for (Entry& entry : m_entries)
            entry.rank = rank += kRankGap;
    }

    mutable Entries m_entries; // Mutable only so that one kind of iterator serves all look-ups.
    std::unique_ptr<PointerIndex<Position>> m_index;
    std::uint64_t m_edits = 0;
    mutable ActiveWalk* m_walks = nullptr;
};

/// A list that owns its elements: Append takes a unique_ptr, Extract gives it back, Remove and Clear delete.
template <class T>
using OwningList = CMMTypedList<T, std::unique_ptr<T>>;

} // namespace pwk
