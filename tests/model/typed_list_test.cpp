/*
 * Checks that a list stays correct when it is changed, or even destroyed, in the middle of a walk,
 * and that its lookup and order agree with a plain vector after long random edits. OwningList
 * takes its elements over and destroys them on removal, while CMMTypedList is given pointers to
 * items that live elsewhere, so the tests choose between them by who should own the items.
 */
#include "model/typed_list.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <random>

namespace pwk {
namespace {

using testing::ElementsAre;

struct Item
{
    int value = 0;
    // Runs inside the destructor, so a test can ask the list about the item while it is being
    // destroyed.
    std::function<void()> onDelete{};

    ~Item()
    {
        if (onDelete)
            onDelete();
    }
};

Item* Add(OwningList<Item>& list, int value)
{
    // The list owns the item from here on, and the returned pointer is valid only until the item
    // is removed.
    return list.Append(std::unique_ptr<Item>(new Item{value}));
}

TEST(TypedList, AWalkSkipsWhatItsVisitorDeletesAndWhatItAdds)
{
    // A short list is searched, a long one indexed.
    for (const int length : {6, 100})
    {
        OwningList<Item> list;
        std::vector<Item*> items;
        for (int value = 0; value < length; ++value)
            items.push_back(Add(list, value));

        std::vector<int> visited;
        list.ForEach([&](Item* item) {
            // Copied out first, as the item is destroyed within this visit. The lengths are even,
            // so the last item visited is length - 2 and value + 1 stays in range.
            const int value = item->value;
            visited.push_back(value);
            list.Remove(items[value + 1]);
            list.Remove(item);
            Add(list, -1);
        });

        ASSERT_EQ(std::ssize(visited), length / 2);
        for (int index = 0; index < length / 2; ++index)
            EXPECT_EQ(visited[index], 2 * index);
        // Each visit removes two elements and adds one: of 6, three visits leave 6 - 6 + 3 = 3.
        EXPECT_EQ(std::ssize(list), length / 2);
    }
}

TEST(TypedList, AWalkDoesNotTakeANewElementForTheOneThatHadItsAddress)
{
    Item first{1}, second{2};
    CMMTypedList<Item> list;
    list.Append(&first);
    list.Append(&second);

    std::vector<int> visited;
    list.ForEach([&](Item* item) {
        visited.push_back(item->value);
        // The second item comes back at the same address, so the walk cannot tell by the pointer
        // alone that it is a new entry.
        list.Remove(&second);
        list.Append(&second);
    });
    EXPECT_THAT(visited, ElementsAre(1));
}

TEST(TypedList, TheFirstAnswerEndsTheWalkAndIsPassedOn)
{
    OwningList<Item> list;
    EXPECT_EQ(list.ForEach([](Item* item) { return item; }), nullptr);
    for (const int value : {0, 7, 8})
        Add(list, value);

    int calls = 0;
    // A zero lets the walk go on and 7 ends it, so 8 is never visited.
    EXPECT_EQ(list.ForEach([&](const Item* item) { return ++calls, item->value; }), 7);
    EXPECT_EQ(calls, 2);
}

TEST(TypedList, NestedWalksEndWhenTheListIsDestroyed)
{
    auto list = std::make_unique<OwningList<Item>>();
    Add(*list, 1);
    Add(*list, 2);

    int calls = 0;
    // The inner visitor destroys the list under both walks, and neither may touch it afterwards.
    list->ForEach([&](Item*) { list->ForEach([&](Item*) { ++calls, list.reset(); }); });
    EXPECT_EQ(calls, 1);
}

TEST(TypedList, AnElementHasLeftTheListBeforeItIsDestroyed)
{
    OwningList<Item> list;
    std::vector<bool> listed;
    for (int value = 0; value < 2; ++value)
    {
        Item* item = Add(list, value);
        item->onDelete = [&, item] { listed.push_back(list.Contains(item)); };
    }
    list.Remove(list.Last());
    // Needed for more than the check: the vector is declared after the list and so destroyed
    // before it, and an item left in the list would then write to a dead vector.
    list.Clear();
    EXPECT_THAT(listed, ElementsAre(false, false));
}

TEST(TypedList, KnowsWhatItHoldsAfterAnyNumberOfAppendsAndRemovals)
{
    // Enough elements for the index, appended and removed at random, so that its slots fill, wrap and empty again.
    std::vector<Item> pool(300);
    CMMTypedList<Item> list;
    std::vector<Item*> expected;
    std::mt19937 random(1);
    for (int step = 0; step < 20000; ++step)
    {
        // Each pick toggles one item, appending it if it is absent and removing it if it is
        // listed.
        Item* item = &pool[random() % pool.size()];
        const auto listed = std::ranges::find(expected, item);
        ASSERT_EQ(list.Contains(item), listed != expected.end()) << "step " << step;
        if (listed == expected.end())
        {
            list.Append(item);
            expected.push_back(item);
        }
        else
        {
            ASSERT_TRUE(list.Remove(item));
            expected.erase(listed);
        }
    }
    EXPECT_EQ(list.ToVector(), expected);
    for (Item& item : pool)
        EXPECT_EQ(list.Contains(&item), std::ranges::find(expected, &item) != expected.end());
}

TEST(TypedList, KnowsItsOrderAfterAnyNumberOfMoves)
{
    OwningList<Item> list;
    std::vector<Item*> expected;
    for (int value = 0; value < 40; ++value)
        expected.push_back(Add(list, value));

    std::mt19937 random(1);
    // The first 200 moves go to the front and the next 200 between the first and second places;
    // the rest go anywhere.
    for (int move = 0; move < 600; ++move)
    {
        // Most go to one place, which uses up the room between its neighbours' ranks.
        Item* next = expected[move < 400 ? move / 200 : random() % expected.size()];
        Item* moved = expected[random() % expected.size()];
        list.MoveBefore(moved, next);
        if (moved != next)
        {
            // Erased before the search, since the place of next shifts when the moved item stood
            // ahead of it: in 0, 1, 2, moving 0 before 2 gives 1, 0, 2.
            std::erase(expected, moved);
            expected.insert(std::ranges::find(expected, next), moved);
        }
        ASSERT_EQ(list.ToVector(), expected);
        for (std::size_t index = 1; index < expected.size(); ++index)
            ASSERT_TRUE(list.IsBefore(expected[index - 1], expected[index])) << "after move " << move;
    }
}

} // namespace
} // namespace pwk
