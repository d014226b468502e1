#pragma once

#include <type_traits>

namespace pwk {

/// A set of the bits that the enum `Bit` names. Bits without a name are kept, since files store whole words.
template <class Bit>
class Flags
{
public:
    using Word = std::underlying_type_t<Bit>;

    constexpr Flags() = default;
    constexpr Flags(Bit bit) : m_word(static_cast<Word>(bit)) {}

    static constexpr Flags FromWord(Word word) { return static_cast<Bit>(word); }
    constexpr Word ToWord() const { return m_word; }

    constexpr bool Has(Flags all) const { return (m_word & all.m_word) == all.m_word; }
    constexpr bool HasAny(Flags some) const { return (m_word & some.m_word) != 0; }
    constexpr bool IsEmpty() const { return m_word == 0; }

    constexpr Flags Without(Flags bits) const { return FromWord(m_word & ~bits.m_word); }
    constexpr Flags& Set(Flags bits, bool on = true) { return *this = on ? *this | bits : Without(bits); }
    constexpr Flags& Clear(Flags bits) { return *this = Without(bits); }

    constexpr Flags operator|(Flags other) const { return FromWord(m_word | other.m_word); }
    constexpr Flags operator&(Flags other) const { return FromWord(m_word & other.m_word); }
    constexpr Flags& operator|=(Flags other) { return Set(other); }
    constexpr bool operator==(const Flags&) const = default;

private:
    Word m_word = 0;
};

/// Two bits of one scoped enum make a set: `Bit::A | Bit::B`.
template <class Bit, class = std::enable_if_t<std::is_enum_v<Bit> && !std::is_convertible_v<Bit, int>>>
constexpr Flags<Bit> operator|(Bit left, Bit right)
{
    return Flags<Bit>(left) | right;
}

} // namespace pwk
