#include "platform/base/profile.h"

#include "platform/base/encoding.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <unordered_set>

namespace pwk {
namespace {

using CStringTool::Trim;

bool IsQuoted(std::string_view value)
{
    return value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
}

std::string_view Unquoted(std::string_view value)
{
    return IsQuoted(value) ? value.substr(1, value.size() - 2) : value;
}

/// One line, in quotes where reading would otherwise trim it.
std::string Stored(std::string_view value)
{
    std::string line(value);
    std::ranges::replace(line, '\r', ' ');
    std::ranges::replace(line, '\n', ' ');
    return Trim(line) != line || IsQuoted(line) ? '"' + line + '"' : line;
}

/// Names in the spelling of their first line, each once whatever its case.
class NameList
{
public:
    void Add(const std::string& name)
    {
        if (!name.empty() && m_seen.insert(ToLower(name)).second)
            m_names.push_back(name);
    }

    std::vector<std::string> Take() { return std::move(m_names); }

private:
    std::vector<std::string> m_names;
    std::unordered_set<std::string> m_seen;
};

std::string IndexKey(std::string_view section, std::string_view key)
{
    return ToLower(section) + '\n' + ToLower(key);
}

} // namespace

Profile::Profile(std::string path) : m_path(std::move(path))
{
    Load();
}

Profile Profile::Application()
{
    return Profile(JoinPath(SettingsFolder(), "pwk.ini"));
}

Profile Profile::Shared()
{
    return Profile(JoinPath(SettingsFolder(), "sv.ini"));
}

bool Profile::Has(std::string_view section, std::string_view key) const
{
    return Find(section, key) != nullptr;
}

std::string Profile::GetText(std::string_view section, std::string_view key, std::string_view fallback) const
{
    const Line* line = Find(section, key);
    return line ? line->value : std::string(fallback);
}

int Profile::GetInt(std::string_view section, std::string_view key, int fallback) const
{
    const Line* line = Find(section, key);
    return line && !line->value.empty() ? static_cast<int>(ParseInteger(line->value).value_or(0)) : fallback;
}

bool Profile::GetBool(std::string_view section, std::string_view key, bool fallback) const
{
    return GetInt(section, key, fallback ? 1 : 0) != 0;
}

std::vector<std::string> Profile::Sections() const
{
    NameList sections;
    for (const Line& line : m_lines)
        sections.Add(line.section);
    return sections.Take();
}

std::vector<std::string> Profile::Keys(std::string_view section) const
{
    NameList keys;
    for (const Line& line : m_lines)
    {
        if (EqualsIgnoringCase(line.section, section))
            keys.Add(line.key);
    }
    return keys.Take();
}

bool Profile::SetText(std::string_view section, std::string_view key, std::string_view value)
{
    Load();
    const std::string stored = Stored(value);
    Line entry{fmt::format("{}={}", key, stored), std::string(section), std::string(key),
               std::string(Unquoted(stored))};
    if (const Line* old = Find(section, key))
    {
        if (old->value == entry.value)
            return true;
        m_lines[static_cast<std::size_t>(old - m_lines.data())] = std::move(entry);
        Index();
        return Save();
    }

    const auto last = std::find_if(m_lines.rbegin(), m_lines.rend(), [&](const Line& line) {
        return !line.text.empty() && EqualsIgnoringCase(line.section, section);
    });
    if (last != m_lines.rend())
    {
        m_lines.insert(last.base(), std::move(entry));
        Index();
        return Save();
    }

    if (!m_lines.empty())
        m_lines.emplace_back();
    m_lines.push_back({fmt::format("[{}]", section), entry.section});
    m_lines.push_back(std::move(entry));
    Index();
    return Save();
}

bool Profile::SetInt(std::string_view section, std::string_view key, int value)
{
    return SetText(section, key, std::to_string(value));
}

void Profile::Load()
{
    std::string content;
    try
    {
        content = FromUnknownEncoding(ReadFile(m_path));
    }
    catch (const FileError&)
    {
        return;
    }

    m_lines.clear();
    std::string section;
    for (std::string_view rest = CStringTool::TrimRight(content); !rest.empty();)
    {
        const auto text = CStringTool::CutToken(rest, "\n");
        if (text.starts_with('['))
            section = Trim(text.substr(1, text.find(']') - 1));
        Line& line = m_lines.emplace_back(Line{std::string(text), section});
        const auto equals = text.find('=');
        if (equals != text.npos && !text.starts_with('[') && !text.starts_with(';'))
        {
            line.key = Trim(text.substr(0, equals));
            line.value = Unquoted(Trim(text.substr(equals + 1)));
        }
    }
    Index();
}

bool Profile::Save() const
{
    std::string content;
    for (const Line& line : m_lines)
        content += line.text + '\n';
    try
    {
        MakeFolders(FolderOf(m_path));
        ReplaceFile(m_path, content);
        return true;
    }
    catch (const FileError&)
    {
        return false;
    }
}

void Profile::Index()
{
    m_firstLine.clear();
    for (std::size_t i = 0; i < m_lines.size(); ++i)
    {
        if (!m_lines[i].key.empty())
            m_firstLine.try_emplace(IndexKey(m_lines[i].section, m_lines[i].key), i);
    }
}

const Profile::Line* Profile::Find(std::string_view section, std::string_view key) const
{
    if (key.empty())
        return nullptr;
    const auto found = m_firstLine.find(IndexKey(section, key));
    return found != m_firstLine.end() ? &m_lines[found->second] : nullptr;
}

} // namespace pwk
