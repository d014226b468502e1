#pragma once

#include "platform/base/flags.h"

#include <array>
#include <cstdint>

namespace pwk {

class CMMClassOperation;

/// The operations that a class writes itself and keeps up to date.
enum class SelfGenerated
{
    Constructor,
    Destructor,
    Serialize,
    Dump,
};
inline constexpr std::array kSelfGeneratedKinds = {SelfGenerated::Constructor, SelfGenerated::Destructor,
                                                   SelfGenerated::Serialize, SelfGenerated::Dump};

enum class SelfGeneratedMode
{
    Refresh = 1, ///< Create the operation when it is pending, else mark it modified.
    Rebuild = 4, ///< Rebuild the generated sections of its body.
};

/// Where a class stands with one of these operations: it is yet to be made, it is not wanted, or it exists.
class SelfGeneratedState
{
public:
    /// Pending.
    SelfGeneratedState() = default;
    /// None for a null operation.
    SelfGeneratedState(CMMClassOperation* operation) : m_operation(operation), m_pending(false) {}
    static SelfGeneratedState Pending() { return {}; }
    static SelfGeneratedState None() { return nullptr; }

    bool IsPending() const { return m_pending; }
    bool IsNone() const { return !m_pending && !m_operation; }
    /// Null, or a member of the class: deleting the operation turns the state to none.
    CMMClassOperation* GetOperation() const { return m_operation; }
    bool operator==(const SelfGeneratedState&) const = default;

private:
    CMMClassOperation* m_operation = nullptr;
    bool m_pending = true;
};

enum class Accessor : std::uint32_t
{
    Set = 1,
    Get = 2,
    ColumnTyped = 0x1000, ///< Only for an attribute linked to a column, and with the column's type.
};
using AccessorFlags = Flags<Accessor>;
inline constexpr AccessorFlags kBothAccessors = Accessor::Set | Accessor::Get;

} // namespace pwk
