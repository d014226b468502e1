#include "platform/base/profile.h"

#include "platform/base/encoding.h"
#include "platform/base/file.h"
#include "platform/base/path.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <fmt/core.h>

#include <algorithm>
#include <mutex>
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

struct Profile::Cache
{
    std::mutex mutex;
    /// Only readings with a stamp.
    std::unordered_map<std::string, std::shared_ptr<const Lines>> readings;

    static Cache& Instance()
    {
        static Cache cache;
        return cache;
    }
};

Profile::Profile(std::string path) : m_path(std::move(path)), m_lines(std::make_shared<Lines>())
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
    for (const Line& line : m_lines->lines)
        sections.Add(line.section);
    return sections.Take();
}

std::vector<std::string> Profile::Keys(std::string_view section) const
{
    NameList keys;
    for (const Line& line : m_lines->lines)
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
    auto changed = std::make_shared<Lines>(*m_lines);
    std::vector<Line>& lines = changed->lines;
    if (const Line* old = Find(section, key))
    {
        if (old->value == entry.value)
            return true;
        lines[static_cast<std::size_t>(old - m_lines->lines.data())] = std::move(entry);
        return Store(std::move(changed));
    }

    const auto last = std::find_if(lines.rbegin(), lines.rend(), [&](const Line& line) {
        return !line.text.empty() && EqualsIgnoringCase(line.section, section);
    });
    if (last != lines.rend())
    {
        lines.insert(last.base(), std::move(entry));
        return Store(std::move(changed));
    }

    if (!lines.empty())
        lines.emplace_back();
    lines.push_back({fmt::format("[{}]", section), entry.section});
    lines.push_back(std::move(entry));
    return Store(std::move(changed));
}

bool Profile::SetInt(std::string_view section, std::string_view key, int value)
{
    return SetText(section, key, std::to_string(value));
}

bool Profile::Refresh()
{
    if (!m_watch)
        m_watch = FileWatch::Of(m_path, FileWatch::Kind::Content);
    // The count is taken before the look at the file, so a change after the look raises it again.
    const auto changes = m_watch->Changes();
    if (changes && changes == m_currentAt)
        return false;
    m_currentAt = changes;
    const auto read = m_lines;
    const auto stamp = StampOf(m_path);
    if (!stamp)
        m_lines = std::make_shared<Lines>();
    else if (stamp != m_lines->stamp)
        Load();
    return m_lines != read;
}

void Profile::Load()
{
    if (auto lines = Read(m_path))
        m_lines = std::move(lines);
}

std::shared_ptr<const Profile::Lines> Profile::Read(const std::string& path)
{
    Cache& cache = Cache::Instance();
    const auto stamp = StampOf(path);
    if (!stamp)
        return nullptr;
    {
        const std::lock_guard lock(cache.mutex);
        const auto found = cache.readings.find(path);
        if (found != cache.readings.end() && found->second->stamp == stamp)
            return found->second;
    }

    try
    {
        const std::int64_t since = StampClockNow();
        File file(path, File::Mode::Read);
        auto lines = Parse(file.ReadAll());
        const FileStamp read = file.Stamp();
        const std::lock_guard lock(cache.mutex);
        if (read.MayHideAWriteAfter(since))
        {
            cache.readings.erase(path);
            return lines;
        }
        lines->stamp = read;
        cache.readings.insert_or_assign(path, lines);
        return lines;
    }
    catch (const FileError&)
    {
        return nullptr;
    }
}

std::shared_ptr<Profile::Lines> Profile::Parse(std::string_view content)
{
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    auto parsed = std::make_shared<Lines>();
    std::string section;
    for (std::string_view rest = CStringTool::TrimRight(content); !rest.empty();)
    {
        // One line that is not UTF-8, such as a comment written in another program or a line cut inside a
        // character, says nothing of the others.
        const std::string_view bytes = CStringTool::CutToken(rest, "\n");
        std::string_view content = bytes;
        if (parsed->lines.empty() && content.starts_with(byteOrderMark))
            content = CStringTool::TrimLeft(content.substr(byteOrderMark.size()));
        const std::string decoded = IsValidUtf8(content) ? std::string(content) : FromWindows1252(content);
        const std::string_view text = decoded;

        if (text.starts_with('['))
            section = Trim(text.substr(1, text.find(']') - 1));
        Line& line = parsed->lines.emplace_back(Line{std::string(bytes), section});
        const auto equals = text.find('=');
        if (equals != text.npos && !text.starts_with('[') && !text.starts_with(';'))
        {
            line.key = Trim(text.substr(0, equals));
            line.value = Unquoted(Trim(text.substr(equals + 1)));
        }
    }
    parsed->Index();
    return parsed;
}

bool Profile::Store(std::shared_ptr<Lines> lines)
{
    lines->Index();
    lines->stamp.reset();
    m_lines = lines;
    const bool saved = Save(*lines);
    // The file has a new stamp now, or is in doubt when the write failed.
    const std::lock_guard lock(Cache::Instance().mutex);
    Cache::Instance().readings.erase(m_path);
    return saved;
}

bool Profile::Save(const Lines& lines) const
{
    std::string content;
    for (const Line& line : lines.lines)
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

void Profile::Lines::Index()
{
    firstLine.clear();
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        if (!lines[i].key.empty())
            firstLine.try_emplace(IndexKey(lines[i].section, lines[i].key), i);
    }
}

const Profile::Line* Profile::Find(std::string_view section, std::string_view key) const
{
    if (key.empty())
        return nullptr;
    const auto found = m_lines->firstLine.find(IndexKey(section, key));
    return found != m_lines->firstLine.end() ? &m_lines->lines[found->second] : nullptr;
}

} // namespace pwk
