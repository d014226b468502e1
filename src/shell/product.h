#pragma once

#include <string>
#include <string_view>

namespace pwk {

inline constexpr const char* kProductName = "Plenwick";
inline constexpr const char* kProductCaption = "SV-Plenwick";
inline constexpr const char* kProductIcon = "plenwick";

/// The release as the package numbers it, such as "1.0.0".
std::string GetVersion();
std::string GetReleaseText();
/// The notice that the package carries too.
std::string GetCopyrightText();
/// Who makes the program, and how to reach them.
std::string GetContactText();
/// Family, product and release, as the splash and the About box show them.
std::string GetProductTitleLine();

/// A file that ships with the program: beside it, or else in the data folder of its installation.
std::string ShippedFilePath(std::string_view name);

} // namespace pwk
