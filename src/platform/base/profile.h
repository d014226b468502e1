#pragma once

#include "platform/base/file.h"
#include "platform/base/file_watch.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pwk {

/// An INI file, read when this object is made. Names ignore case and may hold blanks and commas.
/// A write changes only its own line of the file as it then is, so comments, unknown keys and what another running
/// program wrote all stay. Each line is UTF-8 when it is valid as that, else Windows-1252, and the lines that no write
/// changes keep their bytes.
/// The process keeps the last reading of each file for as long as the file's stamp says it is unchanged, so that a
/// setting read at every call costs no reading and parsing.
class Profile
{
public:
    /// A missing or unreadable file reads as empty.
    explicit Profile(std::string path);

    /// pwk.ini: the program's preferences.
    static Profile Application();
    /// sv.ini: the database settings and the editor's colours.
    static Profile Shared();

    /// Reads the file again when it has changed since this profile read it, as another program may have written it.
    /// Costs one read of the kernel's reports on the file when it has not, or one look at its stamp where the kernel
    /// cannot report its changes. True when what the profile reads may have changed.
    bool Refresh();

    bool Has(std::string_view section, std::string_view key) const;
    std::string GetText(std::string_view section, std::string_view key, std::string_view fallback = {}) const;
    /// A value that is there but does not start with a number reads as 0.
    int GetInt(std::string_view section, std::string_view key, int fallback) const;
    bool GetBool(std::string_view section, std::string_view key, bool fallback) const;

    std::vector<std::string> Sections() const;
    std::vector<std::string> Keys(std::string_view section) const;

    // False when the file could not be written.
    bool SetText(std::string_view section, std::string_view key, std::string_view value);
    bool SetInt(std::string_view section, std::string_view key, int value);

private:
    struct Line
    {
        std::string text; ///< as the file holds it
        std::string section;
        std::string key; ///< empty for a heading, a comment or a blank line
        std::string value;
    };

    /// One reading of the file. Never changed once made, so that every profile of the file can share it.
    struct Lines
    {
        std::vector<Line> lines;
        /// The first line of each key, so that a look-up costs the same in a file of thousands of sections.
        std::unordered_map<std::string, std::size_t> firstLine;
        /// The file's stamp when it was read, if the stamp is sure to change with the file; else nothing.
        std::optional<FileStamp> stamp;

        void Index();
    };

    struct Cache;

    /// Leaves the lines as they were when the file cannot be read.
    void Load();
    /// The file's lines, from the cache while its stamp is the one they were read at. Null when it cannot be read.
    static std::shared_ptr<const Lines> Read(const std::string& path);
    static std::shared_ptr<Lines> Parse(std::string_view content);
    bool Save(const Lines& lines) const;
    const Line* Find(std::string_view section, std::string_view key) const;
    /// Puts the changed lines in place of this profile's and writes them.
    bool Store(std::shared_ptr<Lines> lines);

    std::string m_path;
    std::shared_ptr<const Lines> m_lines;
    /// Made at the first refresh, and shared by the copies of this profile.
    std::shared_ptr<FileWatch> m_watch;
    /// The watch's count of changes when the lines were last known to be the file's.
    std::optional<std::uint64_t> m_currentAt;
};

} // namespace pwk
