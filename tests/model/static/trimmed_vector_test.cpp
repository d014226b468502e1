#include "model/static/trimmed_vector.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <random>
#include <vector>

namespace pwk {
namespace {

using testing::ElementsAreArray;

/// Erases, appends and looks at the list in a random mix, against a plain vector: short lists are searched, long
/// ones indexed, and a look now and then leaves holes for the next erase to meet.
TEST(TrimmedVector, KeepsTheOrderOfWhatIsLeftWhateverLeavesFirst)
{
    std::vector<int> storage(1000);
    struct Case
    {
        int length;
        int viewEvery; // A look at the whole list after this many changes.
    };
    for (const Case& each : {Case{10, 1}, Case{10, 7}, Case{300, 1}, Case{300, 5}, Case{300, 1000}})
    {
        for (const unsigned seed : {1u, 2u, 3u})
        {
            SCOPED_TRACE(testing::Message()
                         << "length " << each.length << ", view every " << each.viewEvery << ", seed " << seed);
            std::mt19937 random(seed);
            TrimmedVector<int*> list;
            std::vector<int*> expected;
            int next = 0;
            for (; next < each.length; ++next)
            {
                list.push_back(&storage[next]);
                expected.push_back(&storage[next]);
            }
            for (int change = 1; change <= 3 * each.length && next < int(storage.size()); ++change)
            {
                if (!expected.empty() && random() % 4 != 0)
                {
                    // Mostly either end, as most edits are, and otherwise anywhere.
                    const std::size_t pick = random() % 3 == 0   ? 0
                                             : random() % 2 == 0 ? expected.size() - 1
                                                                 : random() % expected.size();
                    ASSERT_TRUE(list.Erase(expected[pick]));
                    expected.erase(expected.begin() + std::ptrdiff_t(pick));
                }
                else
                {
                    list.push_back(&storage[next]);
                    expected.push_back(&storage[next++]);
                }
                ASSERT_EQ(list.size(), expected.size());
                if (change % each.viewEvery == 0)
                {
                    ASSERT_THAT(list.View(), ElementsAreArray(expected));
                }
            }
            ASSERT_THAT(list.View(), ElementsAreArray(expected));
            EXPECT_FALSE(list.Erase(&storage.back())); // Never listed.
            EXPECT_FALSE(list.Erase(nullptr));
            if (!expected.empty())
            {
                EXPECT_TRUE(list.Erase(expected.front()));
                EXPECT_FALSE(list.Erase(expected.front())); // Listed once, erased once.
            }
            list.clear();
            EXPECT_TRUE(list.empty());
            EXPECT_TRUE(list.View().empty());
        }
    }
}

/// Holes left inside a long list, some of which an erase at an end then takes with it: the look that follows closes
/// the others, and only those.
TEST(TrimmedVector, ClosesTheHolesThatAnEraseAtAnEndLeft)
{
    std::vector<int> storage(60);
    struct Case
    {
        std::vector<int> erased; // In this order, then a look.
    };
    for (const Case& each :
         {Case{{30, 57, 59, 58}}, Case{{30, 2, 0, 1}}, Case{{30, 40, 50, 59, 58, 57, 56, 55, 54, 53, 52, 51}},
          Case{{30, 31, 0, 1, 2, 59}}, Case{{30}}, Case{{30, 31}}})
    {
        TrimmedVector<int*> list;
        for (int& value : storage)
            list.push_back(&value);
        std::vector<int*> expected;
        for (int& value : storage)
            expected.push_back(&value);
        for (const int index : each.erased)
        {
            ASSERT_TRUE(list.Erase(&storage[index]));
            std::erase(expected, &storage[index]);
        }
        EXPECT_EQ(list.size(), expected.size());
        EXPECT_THAT(list.View(), ElementsAreArray(expected));
        // And the index still finds what is left, after the holes closed.
        ASSERT_TRUE(list.Erase(expected[expected.size() / 2]));
        expected.erase(expected.begin() + std::ptrdiff_t(expected.size() / 2));
        EXPECT_THAT(list.View(), ElementsAreArray(expected));
    }
}

} // namespace
} // namespace pwk
