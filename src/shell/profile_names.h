#pragma once

namespace pwk {

// The sections of pwk.ini that several parts of the shell use.
inline constexpr const char* kWindowSection = "Window size";
inline constexpr const char* kPreferenceSection = "Preference Setting";

} // namespace pwk
