#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace pwk {

/// The rules by which a text is coloured. As constructed, those of C++.
struct Syntax
{
    /// The versions of SQL servers, which differ in their keywords.
    enum class ServerCode
    {
        Version4 = 4,
        Version6 = 6,
        Version10 = 10,
        Version11 = 11,
        Version65 = 65,
    };

    bool colouring = true;
    bool slashComments = true;
    bool dashComments = false;
    bool backslashEscapes = true;
    bool sql = false;
    bool nestedComments = false;
    ServerCode server = ServerCode::Version4;
};

inline constexpr Syntax kCppSyntax;
inline constexpr Syntax kPlainSyntax{.colouring = false};

enum class ColourKind
{
    Text,
    Comment,
    KeyWord1,
    KeyWord2,
    KeyWord3,
    KeyWord4,
    KeyWord5,
    KeyWord6,
    String,
    Variable,
};
inline constexpr std::size_t kColourKindCount = 10;

struct KeywordTable
{
    ColourKind colour;
    /// The words are in lower case then.
    bool ignoresCase;
    /// Sorted.
    std::vector<std::string_view> words;
};

/// The six tables of the syntax, in the order they are searched.
const std::array<KeywordTable, 6>& GetKeywordTables(const Syntax& syntax);

} // namespace pwk
