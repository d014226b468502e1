/*
 * Cuts a request into tokens from left to right, each a view into the caller's text, which must
 * outlive them. `Next` skips blanks and picks a reader by the first one or two characters; the
 * reader measures its piece, and `Take` cuts it off the rest. Malformed pieces raise no error but
 * come out as `Other`, for the caller to judge.
 */
#include "platform/dbclient/server/sql_tokens.h"

#include "platform/base/text.h"

namespace pwk::dbclient {
namespace {

using Kind = Token::Kind;

constexpr bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

constexpr bool IsOutsideAscii(char c)
{
    // Where char is signed, such a byte is negative and would fail the comparison without the
    // cast.
    return static_cast<unsigned char>(c) >= 0x80;
}

/// Both engines read bytes outside ASCII as letters of a name, and "$" inside one.
constexpr bool IsNameCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_' || c == '$' || IsOutsideAscii(c);
}

constexpr bool IsTagCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || c == '_';
}

} // namespace

// A quoted name or a text never matches, even when it spells a key word.
bool Token::Is(std::string_view word) const
{
    return (kind == Kind::Word && EqualsIgnoringCase(text, word)) || (kind == Kind::Symbol && text == word);
}

bool Tokenizer::AtEnd()
{
    SkipBlanks();
    return m_rest.empty();
}

void Tokenizer::SkipBlanks()
{
    while (!m_rest.empty() && IsBlank(m_rest.front()))
        m_rest.remove_prefix(1);
}

Token Tokenizer::Take(Kind kind, std::size_t length)
{
    // A length past the end, npos included, is cut to what is left, so callers may pass on a
    // failed find.
    const Token token{kind, m_rest.substr(0, length)};
    m_rest.remove_prefix(token.text.size());
    return token;
}

Token Tokenizer::Next()
{
    if (AtEnd())
        return {Kind::Other, {}};
    const char c = m_rest.front();
    const char next = m_rest.size() > 1 ? m_rest[1] : '\0';
    if ((c == '-' && next == '-') || (c == '/' && next == '*'))
        return TakeComment();
    if (c == '\'')
        return TakeQuoted(Kind::Text, '\'');
    // Must precede the test for names, or the E would become a word and the backslash escapes be
    // missed.
    if ((c == 'E' || c == 'e') && next == '\'')
        return TakeQuoted(Kind::Text, '\'', 2, true);
    if (c == '"')
        return TakeQuoted(Kind::QuotedName, '"');
    if (c == '`')
        return TakeQuoted(Kind::QuotedName, '`');
    if (c == '[')
        return TakeQuoted(Kind::QuotedName, ']');
    // Must also precede it, since "$" counts as a name character.
    if (c == '$')
        return TakeDollar();
    if (IsAsciiDigit(c))
        return TakeRun(Kind::Number);
    if (IsNameCharacter(c))
        return TakeRun(Kind::Word);
    if (c > ' ' && c < 0x7f)
        return Take(Kind::Symbol, 1);
    return Take(Kind::Other, 1);
}

Token Tokenizer::TakeQuoted(Kind kind, char close, std::size_t opening, bool backslashEscapes)
{
    // In 'it''s' the pair at 3 and 4 is skipped and the mark at 6 closes, which takes 7
    // characters.
    for (std::size_t i = opening; i < m_rest.size(); ++i)
    {
        if (backslashEscapes && m_rest[i] == '\\')
            ++i;
        else if (m_rest[i] == close)
        {
            // A doubled mark stands for itself, but a bracket closes at once.
            if (close != ']' && i + 1 < m_rest.size() && m_rest[i + 1] == close)
                ++i;
            else
                return Take(kind, i + 1);
        }
    }
    return Take(Kind::Other, m_rest.size());
}

Token Tokenizer::TakeComment()
{
    if (m_rest.front() == '-')
        return Take(Kind::Comment, m_rest.find('\n'));
    int depth = 0;
    for (std::size_t i = 0; i + 1 < m_rest.size(); ++i)
    {
        if (m_rest[i] == '/' && m_rest[i + 1] == '*')
        {
            ++depth;
            ++i;
        }
        else if (m_rest[i] == '*' && m_rest[i + 1] == '/')
        {
            ++i;
            if (--depth == 0)
                return Take(Kind::Comment, i + 1);
        }
    }
    return Take(Kind::Comment, m_rest.size());
}

/// "$1" is a parameter, and "$tag$" or "$$" opens a text that the same mark closes.
Token Tokenizer::TakeDollar()
{
    std::size_t end = 1;
    if (end < m_rest.size() && IsAsciiDigit(m_rest[end]))
        return TakeRun(Kind::Parameter);
    while (end < m_rest.size() && IsTagCharacter(m_rest[end]))
        ++end;
    if (end == m_rest.size() || m_rest[end] != '$')
        return Take(Kind::Other, end);
    const std::string_view tag = m_rest.substr(0, end + 1);
    // The search starts behind the opening mark: in "$$a$$" it finds 3, and the text takes 5
    // characters.
    const std::size_t close = m_rest.find(tag, tag.size());
    return close == m_rest.npos ? Take(Kind::Other, m_rest.size()) : Take(Kind::Text, close + tag.size());
}

/// A number or a parameter runs up to a character that no name holds, or else is `Other`, as "5e3", "0x1F" and
/// "1.5" are: the engines read those differently, or as one number.
Token Tokenizer::TakeRun(Kind kind)
{
    // Skips the "$" of a parameter, which would fail the test for digits.
    std::size_t end = kind == Kind::Parameter ? 1 : 0;
    bool plain = true;
    while (end < m_rest.size() && IsNameCharacter(m_rest[end]))
    {
        const char c = m_rest[end++];
        plain = plain && !IsOutsideAscii(c) && (kind == Kind::Word || IsAsciiDigit(c));
    }
    // A word stops before the dot, so "a.b" gives three tokens, while "1.5.2" is a single `Other`.
    if (kind != Kind::Word && end < m_rest.size() && m_rest[end] == '.')
    {
        plain = false;
        while (end < m_rest.size() && (IsNameCharacter(m_rest[end]) || m_rest[end] == '.'))
            ++end;
    }
    return Take(plain ? kind : Kind::Other, end);
}

std::vector<Token> Tokenize(std::string_view sql)
{
    std::vector<Token> tokens;
    // Ends because `Next` takes at least one character whenever `AtEnd` is false.
    for (Tokenizer tokenizer(sql); !tokenizer.AtEnd();)
        tokens.push_back(tokenizer.Next());
    return tokens;
}

} // namespace pwk::dbclient
