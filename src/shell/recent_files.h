#pragma once

#include <string>
#include <vector>

namespace pwk {

/// The project files last used, newest first. Every change goes to the profile at once.
class RecentFiles
{
public:
    static constexpr std::size_t kCapacity = 4;

    RecentFiles();

    const std::vector<std::string>& GetPaths() const { return m_paths; }
    /// The entry with its number as the mnemonic; empty when there is no such entry.
    std::string GetMenuText(std::size_t index) const;

    void Add(const std::string& path);
    void Remove(const std::string& path);

private:
    void Store() const;

    std::vector<std::string> m_paths;
};

} // namespace pwk
