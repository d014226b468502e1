#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace pwk {

/// Finds a value by an address, in one flat table: a look-up reads one slot, or a few beside it, where a table of
/// nodes follows a pointer to a bucket and another to each node. Lists that span a large model look their elements
/// up on every edit, and there each pointer followed is likely a miss of the processor's caches.
template <class Value>
class PointerIndex
{
public:
    std::size_t size() const { return m_count + (m_null ? 1 : 0); }

    /// The value kept for the address, or null.
    const Value* Find(const void* key) const
    {
        if (!key)
            return m_null ? &*m_null : nullptr;
        if (m_slots.empty())
            return nullptr;
        for (std::size_t slot = Home(key);; slot = Next(slot))
        {
            if (m_slots[slot].key == key)
                return &m_slots[slot].value;
            if (!m_slots[slot].key)
                return nullptr;
        }
    }

    /// Keeps the value for an address that has none yet; one that has a value keeps it.
    void Insert(const void* key, Value value)
    {
        if (!key)
        {
            if (!m_null)
                m_null = value;
            return;
        }
        if ((m_count + 1) * 2 > m_slots.size())
            Grow();
        if (Place(key, value))
            ++m_count;
    }

    void Erase(const void* key)
    {
        if (!key)
        {
            m_null.reset();
            return;
        }
        if (m_slots.empty())
            return;
        std::size_t slot = Home(key);
        while (m_slots[slot].key != key)
        {
            if (!m_slots[slot].key)
                return;
            slot = Next(slot);
        }
        // Moves back each later entry of the run that may take the freed slot, so that no search stops short of it.
        for (std::size_t next = Next(slot);; next = Next(next))
        {
            const void* moved = m_slots[next].key;
            if (!moved)
                break;
            const std::size_t home = Home(moved);
            const bool staysPut = slot <= next ? (slot < home && home <= next) : (slot < home || home <= next);
            if (staysPut)
                continue;
            m_slots[slot] = m_slots[next];
            slot = next;
        }
        m_slots[slot] = Slot();
        --m_count;
    }

private:
    static constexpr std::size_t kFewestSlots = 16; // A power of two, as every size of the table is.

    struct Slot
    {
        const void* key = nullptr;
        Value value{};
    };

    std::size_t Home(const void* key) const
    {
        constexpr std::uint64_t kSpread = 0x9E3779B97F4A7C15; // Mixes the aligned low bits into the high ones.
        return std::size_t((std::uint64_t(reinterpret_cast<std::uintptr_t>(key)) * kSpread) >> m_shift);
    }
    std::size_t Next(std::size_t slot) const { return (slot + 1) & (m_slots.size() - 1); }

    bool Place(const void* key, Value value)
    {
        std::size_t slot = Home(key);
        for (; m_slots[slot].key; slot = Next(slot))
        {
            if (m_slots[slot].key == key)
                return false;
        }
        m_slots[slot] = Slot{key, value};
        return true;
    }

    void Grow()
    {
        std::vector<Slot> old(std::max(kFewestSlots, m_slots.size() * 2));
        old.swap(m_slots);
        m_shift = 64 - std::countr_zero(m_slots.size());
        for (const Slot& each : old)
        {
            if (each.key)
                Place(each.key, each.value);
        }
    }

    std::vector<Slot> m_slots; // A power of two of them, at most half of them taken.
    std::size_t m_count = 0;
    int m_shift = 64;
    std::optional<Value> m_null;
};

} // namespace pwk
