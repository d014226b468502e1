/*
 * Pins down the text helpers on short inputs: cutting and counting by characters, making
 * identifiers, splitting and replacing, and converting between UTF-8, UTF-16 and Windows-1252.
 */
#include "platform/base/encoding.h"
#include "platform/base/string_tool.h"
#include "platform/base/text.h"

#include <gtest/gtest.h>

namespace pwk {
namespace {

TEST(Text, CutsCountCharactersAndNeverSplitOne)
{
    // In UTF-8 these characters take 2, 3, 1 and 4 bytes, so 10 bytes count as 4.
    EXPECT_EQ(CountCharacters("é図a😀"), 4U);
    EXPECT_EQ(FirstCharacters("é図a😀", 2), "é図");
    EXPECT_EQ(FirstCharacters("é図", 3), "é図");
    EXPECT_EQ(FirstCharacters("é", 0), "");
}

TEST(Text, IdentifiersKeepTheirLengthInCharacters)
{
    // The two bytes of "ê" become one underscore, and a tilde survives at the start but not
    // inside.
    const std::pair<const char*, const char*> cases[] = {
        {"2nd value", "_nd_value"}, {"Prêt", "Pr_t"}, {"~Car", "~Car"}, {"a~1", "a_1"}, {"", ""}};
    for (const auto& [text, identifier] : cases)
        EXPECT_EQ(CStringTool::MakeIdentifier(text), identifier);
}

TEST(Text, TokensAreTrimmedButTheRestIsNot)
{
    // CutToken moves the view past the separator, so the next call goes on from there.
    std::string_view text = " a , b";
    EXPECT_EQ(CStringTool::CutToken(text, ","), "a");
    EXPECT_EQ(text, " b");
    EXPECT_EQ(CStringTool::CutToken(text, ","), "b");
    EXPECT_EQ(text, "");
    EXPECT_EQ(CStringTool::Trim(" \t\r\n"), "");
}

TEST(Text, ReplacementsAreNotSearchedAgain)
{
    EXPECT_EQ(CStringTool::ReplaceAll("aab", "ab", "b"), "ab");
    EXPECT_EQ(CStringTool::ReplaceAll("aa", "a", "aa"), "aaaa");
    EXPECT_EQ(CStringTool::ReplaceAll("aa", "", "b"), "aa");
    // The first "[" and the next "]" after it bound the replaced part; an earlier "]" is passed
    // over.
    EXPECT_EQ(CStringTool::ReplaceBetween("]a[b]c]", "[", "]", "x"), "]a[x]c]");
    EXPECT_EQ(CStringTool::ReplaceBetween("a]", "[", "]", "x"), "a]");
    EXPECT_EQ(CStringTool::ReplaceBetween("]a[", "[", "]", "x"), "]a[");
}

TEST(Encoding, EveryWindows1252ByteComesBack)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes += static_cast<char>(byte);
    EXPECT_EQ(ToWindows1252(FromWindows1252(bytes)), bytes);
    EXPECT_EQ(FromWindows1252("\x80\xEA"), "€ê");
    EXPECT_FALSE(ToWindows1252("図"));
    // These bytes are U+0080. Byte 80 already means "€", so the character has no byte to go to.
    EXPECT_FALSE(ToWindows1252("\xC2\x80"));
}

TEST(Encoding, WideTextsComeBackAndMalformedOnesAreRecognised)
{
    EXPECT_EQ(ToUtf16("é😀"), u"é😀");
    EXPECT_EQ(FromUtf16(u"é😀"), "é😀");
    EXPECT_EQ(FromUtf16(std::u16string(1, 0xD800)), "\uFFFD");
    // In turn: a stray continuation byte, a cut sequence, an overlong form, a surrogate, a code
    // past U+10FFFF and a lone E9.
    for (const char* bytes : {"\x80", "\xC3", "\xC0\x80", "\xED\xA0\x80", "\xF4\x90\x80\x80", "caf\xE9 "})
        EXPECT_FALSE(IsValidUtf8(bytes));
    EXPECT_EQ(FromUnknownEncoding("caf\xE9"), "café");
    EXPECT_EQ(FromUnknownEncoding("\uFEFFcafé"), "café");
}

} // namespace
} // namespace pwk
