/*
 * Pins the stored bytes of texts, counts and object tags and reads them back. One archive hands
 * its bytes to a sink that collects them in a string, and a second one loads from that string, so
 * each form is checked in both directions.
 */
#include "platform/base/archive.h"

#include <gtest/gtest.h>

namespace pwk {
namespace {

using namespace std::string_literals;

TEST(Archive, TextsTakeTheShortestFormThatHoldsThem)
{
    const auto many = [](std::size_t count) { return std::string(count, 'x'); };
    // A length up to 0xFE takes one byte, and 0xFF announces a two-byte length, low byte first.
    // 0xFFFE already needs the four-byte form, because as a two-byte length it marks the wide text
    // of the last case. Literals with zero bytes need the s suffix, or they would end at the first
    // zero.
    const std::pair<std::string, std::string> cases[] = {
        {"", "\0"s},
        {"ê€", "\x02\xEA\x80"},
        {many(0xFE), "\xFE" + many(0xFE)},
        {many(0xFF), "\xFF\xFF\0"s + many(0xFF)},
        {many(0xFFFD), "\xFF\xFD\xFF" + many(0xFFFD)},
        {many(0xFFFE), "\xFF\xFF\xFF\xFE\xFF\0\0"s + many(0xFFFE)},
        {many(0x40000), "\xFF\xFF\xFF\0\0\x04\0"s + many(0x40000)},
        {"é図", "\xFF\xFE\xFF\x02\xE9\0\xF3\x56"s},
    };
    for (auto [text, bytes] : cases)
    {
        std::string stored;
        CArchive storing([&](std::string_view piece) { stored += piece; });
        storing.Text(text);
        storing.Flush();
        EXPECT_EQ(stored, bytes);

        std::string loaded;
        CArchive(bytes).Text(loaded);
        EXPECT_EQ(loaded, text);
    }
}

TEST(Archive, LongListsAndLateObjectsGetLongNumbers)
{
    constexpr RecordClass early{"A", 3};
    constexpr RecordClass late{"B", 0xA5};
    std::string stored;
    CArchive storing([&](std::string_view piece) { stored += piece; });
    storing.Count(0xFFFF);
    // Classes and objects share one series of numbers: the class takes 1 and its first object 2.
    // The loop stops at 0x7FFE, so the late class gets 0x7FFF and its object 0x8000.
    while (storing.StoreNewObject(early) < 0x7FFE)
    {}
    storing.Flush();
    EXPECT_TRUE(stored.starts_with("\xFF\xFF\xFF\xFF\0\0\xFF\xFF\x03\0\x01\0A\x01\x80"s));
    const std::size_t before = stored.size();
    EXPECT_EQ(storing.StoreNewObject(late), 0x8000U);
    storing.StoreNewObject(late);
    storing.StoreEarlierObject(0x7FFE);
    storing.StoreEarlierObject(0x8000);
    storing.Flush();
    EXPECT_EQ(stored.substr(before), "\xFF\xFF\xA5\0\x01\0B\xFF\x7F\xFF\x7F\0\x80\xFE\x7F\xFF\x7F\0\x80\0\0"s);

    CArchive loading(stored);
    EXPECT_EQ(loading.Count(0), 0xFFFFU);
    while (loading.LoadTag().recordClass == early)
    {}
    // The loop has already consumed the first late object, so this is the second, whose tag refers
    // to its class by number.
    EXPECT_EQ(loading.LoadTag().recordClass, late);
    EXPECT_EQ(loading.LoadTag().number, 0x7FFEU);
    EXPECT_EQ(loading.LoadTag().number, 0x8000U);
    EXPECT_THROW(loading.LoadTag(), ArchiveError);
}

} // namespace
} // namespace pwk
