#pragma once

#include "platform/base/flags.h"

#include <cstdint>

namespace pwk {

/// What an association means. A kind word holds one of the codes, and may add the marks.
enum class AssociationKind : std::uint32_t
{
    New = 1, ///< No kind yet.
    NLink = 2,
    Inheritance = 4, ///< The first role is the ancestor's, every other a descendant's.
    Aggregation = 8, ///< The first role is the whole's.
    ConstraintLink = 16,
    Derived = 32,
    Instance = 64,
    Propagation = 128,

    ReflexiveFlag = 0x20000000,        ///< An n-link from an end to itself.
    AssociationClassFlag = 0x40000000, ///< Only in the word of a link tool, which then attaches an association class.
    VirtualInheritanceFlag = 0x80000000,
};
using KindWord = Flags<AssociationKind>;

/// The word without its marks.
constexpr AssociationKind KindCode(KindWord word)
{
    constexpr std::uint32_t kCodeBits = 0xffff;
    return static_cast<AssociationKind>(word.ToWord() & kCodeBits);
}

} // namespace pwk
