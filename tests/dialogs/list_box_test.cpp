/*
 * Tests the list box on its own, without a dialog around it. Rows go in as text with tabs between
 * the columns and have to come back unchanged, whatever was shown or selected before.
 */
#include "dialogs/lists/list_box_drag.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QScrollBar>
#include <gmock/gmock.h>

#include <random>

namespace pwk {
namespace {

TEST(ListBox, AnyRowsCanFollowAnyOthersWithoutPassingForAUsersSelection)
{
    CListBoxDrag list(true);
    const QAbstractItemModelTester tester(list.model(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    // The signal is meant for picks made by the user, so setting rows or a selection from code
    // must not emit it.
    QObject::connect(&list, &CListBoxDrag::SelectionEdited, [] { ADD_FAILURE() << "Nobody selected anything"; });

    const std::string texts[] = {"a", "b", "a\tb", "a\t\tc"};
    // The fixed seed repeats the same sequence in each run, so a failing round can be reproduced.
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round)
    {
        // Gives 0 to 5 rows from four texts, so empty lists and duplicate rows both come up.
        std::vector<std::string> rows(random() % 6);
        std::vector<int> selected;
        for (int row = 0; row < std::ssize(rows); ++row)
        {
            rows[row] = texts[random() % std::size(texts)];
            if (random() % 2 == 0)
                selected.push_back(row);
        }
        list.SetRows(rows);
        list.SelectRows(selected);
        ASSERT_EQ(list.GetRows(), rows);
        ASSERT_EQ(list.GetSelectedRows(), selected);
    }
}

TEST(ListBox, TabsStartColumnsAndALongRowCanBeScrolledTo)
{
    CListBoxDrag list(false);
    list.resize(200, 100);
    list.show();
    list.SetRows({"speed :\tint", "name :\t" + std::string(200, 'x')});
    QCoreApplication::processEvents();
    EXPECT_EQ(list.model()->index(0, 1).data().toString(), "int");
    EXPECT_GT(list.horizontalScrollBar()->maximum(), 200);

    // Short rows must take the scroll range back to 0 instead of keeping the width of the long
    // row.
    list.SetRows({"speed"});
    QCoreApplication::processEvents();
    EXPECT_EQ(list.horizontalScrollBar()->maximum(), 0);
}

} // namespace
} // namespace pwk
