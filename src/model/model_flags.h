#pragma once

#include "platform/base/flags.h"

#include <cstdint>

namespace pwk {

/// The bits of a model's change word, and of the argument of every SetModified.
enum class Modified : std::uint32_t
{
    Unsaved = 1, ///< Modified since the last save.
    Refresh = 2, ///< The idle pass has diagrams and dialogs to bring up to date.
    Pending = 4, ///< A second pending-change mark.
    Counted = 8, ///< Counts toward the autosave.
};
using ModifiedFlags = Flags<Modified>;

/// An accepted change (15).
inline constexpr auto kChanged = ModifiedFlags::FromWord(15);
/// A change that does not count toward the autosave, such as a layout (7).
inline constexpr auto kLayoutChanged = ModifiedFlags::FromWord(7);
/// A project setting that no window shows (9).
inline constexpr auto kSettingChanged = ModifiedFlags::FromWord(9);
/// Nothing to save, but the windows must show the model's value again: a refused change (6).
inline constexpr auto kRefreshOnly = ModifiedFlags::FromWord(6);

/// The bits of a project's state word. Set them with a StateGuard.
enum class ProjectState : std::uint32_t
{
    Ready = 0x1,
    Loading = 0x2,
    Saving = 0x4,
    Autosaving = 0x8,
    Generating = 0x20,
    Exchanging = 0x40,   ///< Objects travel to or from the repository.
    ReadingLink = 0x100, ///< The repository link of an attribute or operation is being read.
    NoRefresh = 0x400,   ///< Changes do not ask the windows to refresh.
    RepositoryLoad = 0x1000,
    RepositorySave = 0x2000,
    Initialising = 0x10000000,
    Destroying = 0x20000000,
};
using StateFlags = Flags<ProjectState>;

/// The two bits that a code generation sets together.
inline constexpr auto kGeneratingCode = StateFlags::FromWord(0x420);
/// Initialising, destroying, loading, saving or autosaving: changes made then are not the user's.
inline constexpr auto kProjectBusy = StateFlags::FromWord(0x3000000e);

/// How many times `times` marks with these flags reach the model: its marks are bits that stay set, so only a change
/// that counts toward the autosave needs each time.
inline std::uint32_t CountedMarks(ModifiedFlags flags, std::uint32_t times)
{
    return flags.Has(Modified::Unsaved | Modified::Counted) ? times : 1;
}

/// The groups of tests of the consistency check.
enum class CheckFlag : std::uint32_t
{
    checkEmptyDescription = 0x1,
    checkCodeRules = 0x2,
    checkOrphanClass = 0x4,
    checkEmptyObject = 0x8,
    checkRedefinedAttribute = 0x10,
    checkAbstractLeft = 0x20,
    checkOverload = 0x40,
    checkRepository = 0x80,
    checkRepositoryRecheck = 0x100,
    checkRepositoryStatus = 0x1000,
    checkStates = 0x80000,
    checkEvents = 0x100000,
    checkUseCaseModel = 0x200000,
    checkDynamicModel = 0x400000,
    checkStaticModel = 0x800000,
    checkSystems = 0x2000000,
    checkConstraints = 0x4000000,
    checkQualifiers = 0x8000000,
    checkAssociations = 0x10000000,
    checkOperations = 0x20000000,
    checkAttributes = 0x40000000,
    checkClasses = 0x80000000,
};
using enum CheckFlag;
using CheckFlags = Flags<CheckFlag>;

inline constexpr auto checkEverything = CheckFlags::FromWord(0xffffffff);
/// Attributes and operations of the static model, against the repository.
inline constexpr auto checkRepositoryLinks = CheckFlags::FromWord(0x60800080);

/// Visibility of an attribute, an operation or a role.
enum class Access : std::int32_t
{
    Public = 0,
    Protected = 1,
    Private = 2
};

enum class ModelKind : std::int32_t
{
    Project = 1,
    Static = 2,
    Dynamic = 3,
    UseCase = 4
};

} // namespace pwk
