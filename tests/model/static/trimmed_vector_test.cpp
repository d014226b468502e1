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

} // namespace
} // namespace pwk
