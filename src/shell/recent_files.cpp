/*
 * Keeps the list of recent projects in memory and mirrors it in numbered profile entries. The
 * constructor reads the entries, and Add and Remove change the list and then write it all back
 * through Store. GetMenuText shortens a path for display only, so the stored paths stay whole.
 */
#include "shell/recent_files.h"

#include "platform/base/path.h"
#include "platform/base/profile.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

namespace pwk {

namespace {

constexpr const char* kSection = "Recent File List";
constexpr std::size_t kLongestShownPath = 60;

std::string KeyOf(std::size_t index)
{
    // Entries count from 1, so index 0 is "File1".
    return "File" + std::to_string(index + 1);
}

std::string Abbreviate(std::string_view path)
{
    // A file in the folder where a bare name would resolve is shown by its name alone.
    if (FolderOf(path) == FolderOf(AbsolutePath(FileNameOf(path))))
        return FileNameOf(path);
    if (CountCharacters(path) <= kLongestShownPath)
        return std::string(path);
    // Drops leading folders one at a time, so "/a/b/c.omf" becomes "/b/c.omf". The search starts
    // at 1 to pass over the leading slash, and the file name is never cut, however long.
    while (CountCharacters(path) > kLongestShownPath && path.find('/', 1) != std::string_view::npos)
        path.remove_prefix(path.find('/', 1));
    return "..." + std::string(path);
}

} // namespace

RecentFiles::RecentFiles()
{
    const Profile profile = Profile::Application();
    for (std::size_t index = 0; index < kCapacity; ++index)
        m_paths.push_back(profile.GetText(kSection, KeyOf(index)));
    // Empty slots are dropped, and later entries move up.
    std::erase(m_paths, "");
}

std::string RecentFiles::GetMenuText(std::size_t index) const
{
    if (index >= m_paths.size())
        return {};
    // A single "&" would mark a mnemonic, so "a&b.omf" appears in the first entry as "&1
    // a&&b.omf".
    return "&" + std::to_string(index + 1) + " " + CStringTool::ReplaceAll(Abbreviate(m_paths[index]), "&", "&&");
}

void RecentFiles::Add(const std::string& path)
{
    const std::string fullPath = AbsolutePath(path);
    // Erasing first moves a known path to the front instead of listing it twice.
    std::erase(m_paths, fullPath);
    m_paths.insert(m_paths.begin(), fullPath);
    if (m_paths.size() > kCapacity)
        m_paths.pop_back();
    Store();
}

void RecentFiles::Remove(const std::string& path)
{
    std::erase(m_paths, path);
    Store();
}

void RecentFiles::Store() const
{
    Profile profile = Profile::Application();
    // Writes unused slots as empty texts too, or a removed path would come back at the next start.
    for (std::size_t index = 0; index < kCapacity; ++index)
        profile.SetText(kSection, KeyOf(index), index < m_paths.size() ? m_paths[index] : "");
}

} // namespace pwk
