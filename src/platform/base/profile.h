#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace pwk {

/// An INI file, read when this object is made. Names ignore case and may hold blanks and commas.
/// A write changes only its own line of the file as it then is, so comments, unknown keys and what another running
/// program wrote all stay.
class Profile
{
public:
    /// A missing or unreadable file reads as empty.
    explicit Profile(std::string path);

    /// pwk.ini: the program's preferences.
    static Profile Application();
    /// sv.ini: the database settings and the editor's colours.
    static Profile Shared();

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
        std::string text;
        std::string section;
        std::string key; ///< empty for a heading, a comment or a blank line
        std::string value;
    };

    void Load();
    bool Save() const;
    /// Indexes the first line of each key, so that a look-up costs the same in a file of thousands of sections.
    void Index();
    const Line* Find(std::string_view section, std::string_view key) const;

    std::string m_path;
    std::vector<Line> m_lines;
    std::unordered_map<std::string, std::size_t> m_firstLine;
};

} // namespace pwk
