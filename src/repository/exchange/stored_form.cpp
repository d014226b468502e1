/*
 * Translates between the model's values and the numbers and texts that the repository's columns
 * hold. Access and operation flags share one 16-bit number, which OperationBits builds and
 * ApplyOperationBits puts back on an operation, both driven by one table of flags. Association
 * kinds go through a second table in both directions. The remaining functions cut texts to their
 * stored length, replace unknown codes with defaults and build two list requests for a project.
 */
#include "repository/exchange/stored_form.h"

#include "platform/base/text.h"
#include "platform/dbclient/redor32.h"

#include <fmt/core.h>

#include <algorithm>
#include <ranges>

namespace pwk {
namespace {

struct OperationFlag
{
    std::int16_t bit;
    // Null is not allowed here, since both loops over the table call the getter and setter
    // unchecked.
    bool (CMMClassOperation::*get)() const;
    bool (CMMClassOperation::*set)(bool);
};

/// In an order in which the rules let the flags be set, and in reverse be cleared.
constexpr OperationFlag kOperationFlags[] = {
    {0x10, &CMMClassOperation::IsConst, &CMMClassOperation::SetConst},
    {0x20, &CMMClassOperation::IsVirtual, &CMMClassOperation::SetVirtual},
    {0x40, &CMMClassOperation::IsAbstract, &CMMClassOperation::SetAbstract},
    {0x80, &CMMClassOperation::IsFriend, &CMMClassOperation::SetFriend},
    {0x8, &CMMClassOperation::IsStatic, &CMMClassOperation::SetStatic},
    {0x100, &CMMClassOperation::IsMacro, &CMMClassOperation::SetMacro},
    {0x200, &CMMClassOperation::IsInline, &CMMClassOperation::SetInline},
    {0x400, &CMMClassOperation::GetReservedWord, &CMMClassOperation::SetReservedWord},
};

struct AssociationType
{
    AssociationKind kind;
    std::string_view text;
};

constexpr AssociationType kAssociationTypes[] = {
    {AssociationKind::Inheritance, "INH"},
    {AssociationKind::Aggregation, "AGG"},
    {AssociationKind::NLink, "REL"},
    {AssociationKind::ConstraintLink, "CNS"},
};

} // namespace

std::int16_t AccessBits(Access access)
{
    if (access == Access::Private)
        return 0x4;
    return access == Access::Protected ? 0x2 : 0x1;
}

// Private is tested first, so 0x6 reads as Private, and a number with none of the access bits,
// such as 0, reads as Public.
Access AccessOf(std::int16_t bits)
{
    if (bits & AccessBits(Access::Private))
        return Access::Private;
    return bits & AccessBits(Access::Protected) ? Access::Protected : Access::Public;
}

// A protected operation that is const and virtual gives 0x2 + 0x10 + 0x20 = 0x32.
std::int16_t OperationBits(const CMMClassOperation* operation)
{
    std::int16_t bits = AccessBits(operation->GetAccess());
    for (const OperationFlag& flag : kOperationFlags)
    {
        if ((operation->*flag.get)())
            bits |= flag.bit;
    }
    return bits;
}

// Calls a setter only where the operation differs from the bits. Going from 0x31 to 0x41 clears
// virtual, then const, and then sets abstract.
void ApplyOperationBits(CMMClassOperation* operation, std::int16_t bits)
{
    if (operation->GetAccess() != AccessOf(bits))
        operation->SetAccess(AccessOf(bits));
    // Clearing comes before setting, so that a flag about to go does not stand in the way of a new
    // one. Each getter is asked again at its turn, which takes in what earlier setters changed.
    for (const OperationFlag& flag : kOperationFlags | std::views::reverse)
    {
        if (!(bits & flag.bit) && (operation->*flag.get)())
            (operation->*flag.set)(false);
    }
    for (const OperationFlag& flag : kOperationFlags)
    {
        if ((bits & flag.bit) && !(operation->*flag.get)())
            (operation->*flag.set)(true);
    }
}

// Empty for a kind that the table lacks.
std::string_view AssociationTypeText(KindWord kind)
{
    const auto found = std::ranges::find(kAssociationTypes, KindCode(kind), &AssociationType::kind);
    return found != std::end(kAssociationTypes) ? found->text : "";
}

// The match is exact, so "inh" gives nothing.
std::optional<AssociationKind> AssociationKindOf(std::string_view typeText)
{
    const auto found = std::ranges::find(kAssociationTypes, typeText, &AssociationType::text);
    return found != std::end(kAssociationTypes) ? std::optional(found->kind) : std::nullopt;
}

CMMOMT::FileGenerationMode StoredFileMode(int code)
{
    using enum CMMOMT::FileGenerationMode;
    const auto mode = static_cast<CMMOMT::FileGenerationMode>(code);
    // The range check relies on AskUser and BySystems being the lowest and highest modes.
    return mode >= AskUser && mode <= BySystems ? mode : SeparateFiles;
}

CMMOMT::CodeGenerationKind StoredGenerationKind(int code)
{
    using enum CMMOMT::CodeGenerationKind;
    const auto kind = static_cast<CMMOMT::CodeGenerationKind>(code);
    return kind >= None && kind <= AnsiCpp ? kind : None;
}

std::string_view ColumnText(std::string_view text)
{
    return FirstCharacters(text, DbTextCharacters);
}

std::string_view StoredName(const CMMBaseClass* element)
{
    return ColumnText(element->GetName());
}

std::string_view StoredName(const CMMSystem* system)
{
    constexpr std::size_t kLongestSystemName = 30;
    return FirstCharacters(system->GetName(), kLongestSystemName);
}

std::string_view StoredLayout(std::string_view text)
{
    // A layout spans three text columns, hence three times the length of one.
    return FirstCharacters(text, 3 * DbTextCharacters);
}

CMMLinkEnd* EndOf(const CMMClassRole* role)
{
    // An end object takes precedence over the class of the role.
    return role->GetEndObject() ? role->GetEndObject() : role->GetClass();
}

std::string SystemListRequest(const CMMOMT* project)
{
    return fmt::format("select IdMod from SVMM..Mod where IdDbe = {} and ModTyp = \"STA\"",
                       project->GetRepositoryKey());
}

std::string AssociationListRequest(const CMMOMT* project)
{
    return fmt::format("select IdAss, AssNam, AssTyp from SVMM..Ass where IdApp = {}", project->GetRepositoryKey());
}

} // namespace pwk
