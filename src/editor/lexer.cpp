/*
 * Splits one line into coloured tokens and works out what it leaves open for the next. Scan first
 * finishes a string or comment carried over from the line before, then lets ScanCode take one
 * token at a time until the line ends. The caller passes each result in as the state of the
 * following line, so lines must be scanned in order. Without a token list only the state is worked
 * out, and words are not looked up.
 */
#include "editor/lexer.h"

#include "editor/edit_line.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

#include <algorithm>

namespace pwk {
namespace {

class LineScanner
{
public:
    LineScanner(const Syntax& syntax, std::u32string_view line, std::vector<Token>* tokens)
        : m_syntax(syntax), m_line(line), m_tokens(tokens)
    {}

    LexState Scan(LexState state)
    {
        if (state != LexState::Code)
            state = ScanEnclosed(0, state);
        while (m_at < m_line.size())
            state = ScanCode();
        // In SQL an open string runs on over line ends. Elsewhere it ends with its line unless a
        // backslash continues it, so one missing quote does not colour the rest of the text.
        const bool isQuoted = state == LexState::SingleQuoted || state == LexState::DoubleQuoted;
        return isQuoted && !m_syntax.sql && !IsContinued() ? LexState::Code : state;
    }

private:
    bool Take(std::u32string_view token)
    {
        const bool found = m_line.substr(m_at).starts_with(token);
        m_at += found ? token.size() : 0;
        return found;
    }

    void Add(std::size_t start, ColourKind kind)
    {
        // An empty line inside a comment has m_at equal to start and adds no token.
        if (m_tokens && m_at > start && kind != ColourKind::Text)
            m_tokens->push_back({static_cast<int>(start), static_cast<int>(m_at), kind});
    }

    /// Passes one token, and answers what it leaves open.
    LexState ScanCode()
    {
        const std::size_t start = m_at;
        if (Take(U"/*"))
            return ScanEnclosed(start, LexState::Comment);
        if (Take(U"'"))
            return ScanEnclosed(start, LexState::SingleQuoted);
        if (Take(U"\""))
            return ScanEnclosed(start, LexState::DoubleQuoted);
        if (m_syntax.slashComments ? Take(U"//") : m_syntax.dashComments && Take(U"--"))
        {
            m_at = m_line.size();
            Add(start, ColourKind::Comment);
        }
        else if (const char32_t first = m_line[m_at++]; m_tokens && (IsInWord(first) || first == U'#'))
        {
            while (m_at < m_line.size() && (IsInWord(m_line[m_at]) || (first == U'@' && m_line[m_at] == U'$')))
                ++m_at;
            Add(start, KindOfWord(start));
        }
        return LexState::Code;
    }

    /// Passes a string or a comment up to its end, or to that of the line.
    LexState ScanEnclosed(std::size_t start, LexState state)
    {
        const bool isComment = state >= LexState::Comment;
        int depth = static_cast<int>(state) - static_cast<int>(LexState::Comment) + 1;
        bool closed = false;
        while (m_at < m_line.size() && !closed)
        {
            if (!isComment)
            {
                const char32_t c = m_line[m_at++];
                closed = c == (state == LexState::SingleQuoted ? U'\'' : U'"');
                // Steps over the escaped character, so the quote in \" does not close the string.
                if (c == U'\\' && m_syntax.backslashEscapes && m_at < m_line.size())
                    ++m_at;
            }
            else if (Take(U"*/"))
                closed = --depth == 0;
            else if (m_syntax.nestedComments && Take(U"/*"))
                ++depth;
            else
                ++m_at;
        }
        Add(start, isComment ? ColourKind::Comment : ColourKind::String);
        if (closed)
            return LexState::Code;
        return isComment ? static_cast<LexState>(static_cast<int>(LexState::Comment) + depth - 1) : state;
    }

    bool IsInWord(char32_t c) const { return IsWordCharacter(c) && (m_syntax.sql || (c != U'#' && c != U'@')); }

    ColourKind KindOfWord(std::size_t start) const
    {
        // A word directly after another word character is not a keyword: in C++ "x#if" splits into
        // "x" and "#if", and the latter stays Text. After @ the lookup goes ahead.
        if (start > 0 && IsWordCharacter(m_line[start - 1]) && m_line[start - 1] != U'@')
            return ColourKind::Text;
        const std::string word = FromUtf32(m_line.substr(start, m_at - start));
        for (const KeywordTable& table : GetKeywordTables(m_syntax))
        {
            if (std::ranges::binary_search(table.words, table.ignoresCase ? ToLower(word) : word))
                return table.colour;
        }
        return word.starts_with('@') ? ColourKind::Variable : ColourKind::Text;
    }

    /// Whether an open string goes on in the next line.
    bool IsContinued() const
    {
        // With only blanks in the line, npos + 1 wraps to 0 and the line counts as continued.
        // Otherwise an odd number of final backslashes continues it: two are an escaped backslash,
        // three continue.
        const std::u32string_view trimmed = m_line.substr(0, m_line.find_last_not_of(U" \t") + 1);
        const std::size_t backslashes = trimmed.size() - (trimmed.find_last_not_of(U'\\') + 1);
        return trimmed.empty() || backslashes % 2 == 1;
    }

    const Syntax& m_syntax;
    std::u32string_view m_line;
    std::vector<Token>* m_tokens;
    std::size_t m_at = 0;
};

} // namespace

LexState ScanLine(const Syntax& syntax, std::u32string_view line, LexState state, std::vector<Token>* tokens)
{
    return LineScanner(syntax, line, tokens).Scan(state);
}

} // namespace pwk
