/*
 * Items are found by plain search: the first "{key " counts, and the next closing brace ends it,
 * so a value cannot hold a closing brace itself.
 */
#include "platform/graph/braced_items.h"

#include <algorithm>
#include <charconv>

namespace pwk {

namespace {

std::string ItemPrefix(std::string_view key)
{
    // // The blank keeps a key from matching a longer one: "Font" does not find "{FontSize 8}".
    return '{' + std::string(key) + ' ';
}

} // namespace

std::string GetBracketValue(std::string_view text, std::string_view key)
{
    const std::string prefix = ItemPrefix(key);
    const auto start = text.find(prefix);
    if (start == text.npos)
        return {};
    text.remove_prefix(start + prefix.size());
    const auto end = text.find('}');
    return end == text.npos ? std::string() : std::string(text.substr(0, end));
}

std::string SetBracketValue(std::string_view text, std::string_view key, std::string_view item)
{
    const auto start = text.find(ItemPrefix(key));
    // // Without the item both positions are `npos`: the whole text is kept and "a" becomes "a {k
    // 1}".
    const auto end = text.find('}', start);
    return std::string(text.substr(0, start))
        .append(" {")
        .append(item)
        .append(end == text.npos ? "}" : text.substr(end));
}

int LeadingNumber(std::string_view text)
{
    // // `min` turns the `npos` of an all-blank text into its length. On failure `from_chars`
    // leaves the value at 0.
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(" \t")));
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace pwk
