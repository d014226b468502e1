#pragma once

#include "dialogs/base/control.h"
#include "model/model_flags.h"

#include <span>

namespace pwk {

class CMMOMT;
class Profile;

/// The profile's section that holds the options of new projects.
inline constexpr const char* kProjectDefaultsSection = "Project Preference Setting";

/// One option of a project, with the control that edits it and the profile key of its default.
struct ProjectOption
{
    ControlId control;
    std::function<FieldValue(const CMMOMT&)> get;
    std::function<void(CMMOMT&, const FieldValue&)> set;
    /// Null for an option that has no default.
    const char* key;
    FieldValue fallback;

    FieldValue ReadDefault(const Profile& profile) const;
    bool WriteDefault(Profile& profile, const FieldValue& value) const;
};

/// All but the check mask, in the order in which they are stored.
std::span<const ProjectOption> GetProjectOptions();

/// One check box of the Verify page.
struct CheckBox
{
    ControlId control;
    const char* text;
    int bit;

    CheckFlags GetFlag() const { return CheckFlags::FromWord(1u << bit); }
};

/// What is checked, and what it is checked for.
std::span<const CheckBox> GetObjectChecks();
std::span<const CheckBox> GetRuleChecks();
/// Both.
std::span<const CheckBox> GetAllChecks();

/// Only the bits that have a check box.
CheckFlags ReadDefaultChecks(const Profile& profile);
bool WriteDefaultChecks(Profile& profile, CheckFlags checks);

} // namespace pwk
