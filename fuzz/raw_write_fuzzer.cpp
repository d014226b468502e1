/*
 * Checks the SQL tokenizer and the reader of raw writes on the same arbitrary text. The tokens
 * have to cover the text in order, with only blanks around them. If ReadWritten accepts the text,
 * its tokens must also be plain ones and its table must lie outside the catalogue.
 */
#include "fuzzer.h"

#include "platform/dbclient/server/raw_write.h"
#include "platform/dbclient/server/sql_tokens.h"

#include <algorithm>

namespace {

using namespace pwk::dbclient;

// Holds for an empty text too, so tokens may touch, as in "a=1".
bool AreBlanks(std::string_view text)
{
    return std::ranges::all_of(text,
                               [](char c) { return std::string_view(" \t\n\r\f").find(c) != std::string_view::npos; });
}

/// What both engines read alike, and the guard's form needs.
bool IsPlain(const Token& token)
{
    using enum Token::Kind;
    // The symbol is searched for as a whole: "=" passes, ";" and "<=" do not.
    return token.kind == Word || token.kind == Number || token.kind == Parameter ||
           (token.kind == Symbol && std::string_view("=,+-()").find(token.text) != std::string_view::npos);
}

} // namespace

void pwk::Fuzz(std::string_view input)
{
    const std::vector<Token> tokens = Tokenize(input);
    const char* at = input.data();
    for (const Token& token : tokens)
    {
        // The end of the previous token is kept in at: for "a = 1" it moves from 0 to 1, 3 and 5.
        // This check comes first because the next one needs a token that does not start before at.
        Expect(!token.text.empty() && token.text.data() >= at &&
                   token.text.data() + token.text.size() <= input.data() + input.size(),
               "the tokens are pieces of the text, in its order");
        Expect(AreBlanks({at, token.text.data()}), "only blanks lie between tokens");
        at = token.text.data() + token.text.size();
    }
    Expect(AreBlanks({at, input.data() + input.size()}), "only blanks follow the last token");

    const Value literals[] = {Integer{5}, std::string("x")};
    try
    {
        const Written written = ReadWritten(input, literals);
        Expect(std::ranges::all_of(tokens, IsPlain), "an accepted write holds no comment, quotation or statement end");
        Expect(!written.table->catalogue, "no write reaches the catalogue");
    }
    catch (const Error&)
    {
        // Refused.
    }
}
