#pragma once

#include <string_view>
#include <vector>

namespace pwk::dbclient {

/// One piece of a request. Where SQLite and PostgreSQL would read a piece differently, it is `Other`, or a kind that
/// a guard can refuse as a whole (a comment, a quoted name).
struct Token
{
    enum class Kind
    {
        Word,       ///< a name or a key word: ASCII letters, digits, "_" and "$", not beginning with a digit or "$"
        Number,     ///< digits alone
        Parameter,  ///< "$" and digits
        Text,       ///< in single quotes, E'' and dollar quoting included
        QuotedName, ///< in double quotes, brackets or back quotes
        Comment,    ///< "--" to the line's end, or "/*" to its "*/", nested as PostgreSQL nests them, or to the end
        Symbol,     ///< one ASCII character of punctuation or an operator
        Other,      ///< a character outside ASCII or a control character, a number run into letters or a ".", a
                    ///< quotation that is not closed
    };

    Kind kind;
    std::string_view text;

    /// A word of any case, or a symbol.
    bool Is(std::string_view word) const;
};

/// The blanks between tokens (space, tab, line ends and form feed) are left out.
class Tokenizer
{
public:
    explicit Tokenizer(std::string_view sql) : m_rest(sql) {}

    bool AtEnd();
    /// The next token; at the end, an empty `Other`.
    Token Next();

private:
    void SkipBlanks();
    Token Take(Token::Kind kind, std::size_t length);
    Token TakeQuoted(Token::Kind kind, char close, std::size_t opening = 1, bool backslashEscapes = false);
    Token TakeComment();
    Token TakeDollar();
    Token TakeRun(Token::Kind kind);

    std::string_view m_rest;
};

std::vector<Token> Tokenize(std::string_view sql);

} // namespace pwk::dbclient
