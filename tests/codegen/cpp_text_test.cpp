/*
 * Checks two text helpers of the generator against literal strings: one strips default arguments,
 * the other makes comment blocks.
 */
#include "codegen/cpp_text.h"

#include <gtest/gtest.h>

namespace pwk {
namespace {

TEST(CppText, DropsDefaultArgumentsAndNothingElse)
{
    // A comma inside a string, brackets or template arguments does not end a default, while the <
    // in x < y opens no bracket. An unclosed string swallows the rest, closing parenthesis
    // included.
    const std::pair<const char*, const char*> cases[] = {
        {"( int a = 1, int b=2 )", "( int a, int b )"},
        {"(int a = f(1, 2), int b = {3}) : m(a == 1), n(b)", "(int a, int b) : m(a == 1), n(b)"},
        {R"x((const char* s = "\",)", char c = ')'))x", "(const char* s, char c)"},
        {"(map<int, int> m = map<int, int>(), pair<A, B> p = {})", "(map<int, int> m, pair<A, B> p)"},
        {"(bool a = x < y, bool b = z > 1)", "(bool a, bool b)"},
        {"(int a = 1 << 2, int b = p->q)", "(int a, int b)"},
        {"(int a = 1'000, void (*f)(int) = nullptr)", "(int a, void (*f)(int))"},
        {"(int a /* = 1 */, int b[n == 1])", "(int a /* = 1 */, int b[n == 1])"},
        {"(int a = \"open)", "(int a"},
    };
    for (const auto& [signature, expected] : cases)
        EXPECT_EQ(WithoutDefaultArguments(signature), expected);
}

TEST(CppText, CommentsEveryLineAndLetsNoneEndInABackslash)
{
    EXPECT_EQ(CommentBlock(" one\r\ntwo\n", "\t"), "\n\t// one\r\n\t// two");
    // A final backslash would pull the next line into the comment, so // is put after it, even
    // when a blank follows the backslash.
    EXPECT_EQ(CommentBlock("C:\\a\\ \r\nC:\\b\\", ""), "\n// C:\\a\\ // \r\n// C:\\b\\ //");
}

} // namespace
} // namespace pwk
