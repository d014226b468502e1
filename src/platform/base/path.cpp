#include "platform/base/path.h"

#include "platform/base/text.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace pwk {
namespace {

namespace fs = std::filesystem;

bool HasDrive(std::string_view path)
{
    return path.size() >= 2 && IsAsciiLetter(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

std::size_t NameStart(std::string_view path)
{
    return std::max<std::size_t>(path.find_last_of("/\\") + 1, HasDrive(path) ? 2 : 0);
}

std::string UserFolder(const char* variable, std::string_view belowHome)
{
    const char* chosen = std::getenv(variable);
    const char* home = std::getenv("HOME");
    return JoinPath(chosen && *chosen ? chosen : JoinPath(home ? home : ".", belowHome), "plenwick");
}

} // namespace

std::string FolderOf(std::string_view path)
{
    return std::string(path.substr(0, NameStart(path)));
}

std::string FileNameOf(std::string_view path)
{
    return std::string(path.substr(NameStart(path)));
}

std::string StemOf(std::string_view path)
{
    const auto name = path.substr(NameStart(path));
    return std::string(name.substr(0, name.rfind('.')));
}

std::string ExtensionOf(std::string_view path)
{
    return FileNameOf(path).substr(StemOf(path).size());
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (NameStart(path) < path.size())
        path += '/';
    return path.append(name);
}

bool IsForeignPath(std::string_view path)
{
    return HasDrive(path) || path.starts_with("\\\\");
}

std::string AbsolutePath(std::string_view path, std::string_view folder)
{
    std::string local(path);
    if (path.empty() || IsForeignPath(path))
        return local;
    std::ranges::replace(local, '\\', '/');
    if (!local.starts_with('/'))
    {
        std::error_code ignored;
        const bool useFolder = !folder.empty() && !IsForeignPath(folder);
        local = JoinPath(useFolder ? AbsolutePath(folder) : fs::current_path(ignored).string(), local);
    }
    return fs::path(local).lexically_normal();
}

std::string SettingsFolder()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::string DataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}

std::string ProgramFolder()
{
    std::error_code ignored;
    return fs::read_symlink("/proc/self/exe", ignored).parent_path();
}

} // namespace pwk
