#pragma once

#include <string>
#include <string_view>

// Paths split at "/" and at "\", since project files also come from systems that use the latter.
namespace pwk {

/// "a/b.h" gives "a/", and "b.h" nothing.
std::string FolderOf(std::string_view path);
/// "a/b.h" gives "b.h".
std::string FileNameOf(std::string_view path);
/// "a/b.h" gives "b".
std::string StemOf(std::string_view path);
/// "a/b.h" gives ".h".
std::string ExtensionOf(std::string_view path);

std::string JoinPath(std::string_view folder, std::string_view name);

/// A drive or UNC path, which names no file here.
bool IsForeignPath(std::string_view path);

/// Resolves a relative path against the folder, or the working folder when that is empty, and tidies it.
/// An empty or foreign path stays as it is.
std::string AbsolutePath(std::string_view path, std::string_view folder = {});

/// The folder of pwk.ini and sv.ini. It may not exist yet.
std::string SettingsFolder();
/// The folder of the user's local repository. It may not exist yet.
std::string DataFolder();
/// The folder of the running program.
std::string ProgramFolder();

} // namespace pwk
