#pragma once

#include <concepts>
#include <cstdint>

namespace pwk {

/// Which stored numbers turn a switch on.
enum class SwitchRule
{
    OnlyOne, ///< The generation options: any other number is off.
    NotZero, ///< The marks, and the flags of an operation.
};

/// A yes-or-no field as the project file stores it. It keeps the number that a file gave it, so that the file saves
/// back as it was read; setting it from a bool stores 1 or 0.
template <SwitchRule Rule>
class SwitchWord
{
public:
    constexpr SwitchWord() = default;
    // Only a bool, so that a number never turns into a switch by accident.
    template <std::same_as<bool> Bool>
    constexpr SwitchWord(Bool on) : m_word(on ? 1 : 0)
    {}

    constexpr operator bool() const { return Rule == SwitchRule::OnlyOne ? m_word == 1 : m_word != 0; }
    /// Off by the number 0, and not by some other number.
    constexpr bool IsZero() const { return m_word == 0; }
    /// The stored number, for the file.
    std::int32_t& Word() { return m_word; }

private:
    std::int32_t m_word = 0;
};

using OptionSwitch = SwitchWord<SwitchRule::OnlyOne>;
using FlagSwitch = SwitchWord<SwitchRule::NotZero>;

} // namespace pwk
