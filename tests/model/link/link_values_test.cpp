/*
 * Checks the database date and money values and the repository links on their own, without a
 * project: how dates split, join, format and parse, how money is ordered, and what a link's
 * status, Assign and equality depend on.
 */
#include "model/link/date_record.h"
#include "model/link/sql_reference.h"

#include <gtest/gtest.h>

namespace pwk {
namespace {

using Parts = CDBDATETIM4::Parts;

TEST(DbValues, EverySmallDateSplitsAndJoinsBack)
{
    for (int days = 0; days <= 0xFFFF; ++days)
    {
        const CDBDATETIM4 date(days, days % 1440);
        CDBDATETIM4 joined;
        ASSERT_TRUE(joined.Join(date.Split()) && joined == date) << days;
    }
    // From 1900-01-01 these are 100 * 365 days plus 24 leap days, as 1900 has none.
    EXPECT_EQ(CDBDATETIM4(36524, 0).Split(), (Parts{2000, 1, 1, 0, 0}));
    EXPECT_EQ(CDBDATETIM4(65535, 1439).Split(), (Parts{2079, 6, 6, 23, 59}));

    CDBDATETIM4 kept(7, 7);
    for (const Parts& bad : {Parts{1900, 2, 29, 0, 0},
                             {2079, 6, 7, 0, 0},
                             {1899, 12, 31, 0, 0},
                             {2000, 13, 1, 0, 0},
                             {2000, 1, 1, 24, 0},
                             {2000, 1, 1, 0, 60}})
        EXPECT_FALSE(kept.Join(bad));
    EXPECT_EQ(kept, CDBDATETIM4(7, 7));
}

TEST(DbValues, PatternsFormatAndParse)
{
    CDBDATETIM4 date(40000, 75);
    date.Parse("%D.%O.%Y", "07.03.1998");
    // %A gives the day of the year, 31 + 28 + 7 = 66. The unknown %x loses its percent sign, and
    // the lone one at the end vanishes.
    EXPECT_EQ(date.Format("%Y-%O-%D %H:%M é%%%A%x%"), "1998-03-07 00:00 é%66x");
    // Day 32 is passed over and the 7 stays, while the time from the same text is taken.
    date.Parse("%D à %H:%M", "32 à 9:5");
    EXPECT_EQ(date.Format("%Y-%O-%D %H:%M"), "1998-03-07 09:05");
}

TEST(DbValues, DaysAreGregorianBeyond2100)
{
    const auto parse = [](const char* text) {
        CDBDATEREC record;
        record.Parse("%Y-%O-%D %H:%M:%S.%I", text);
        return record.ToDateTime();
    };
    EXPECT_EQ(parse("2100-01-01").dtdays - parse("2099-12-31").dtdays, 1);
    EXPECT_EQ(parse("2400-01-01").dtdays - parse("2000-01-01").dtdays, 146097);
    // Time counts in 1/300 seconds: 0.999 s is 299.7, rounded up to 300, which makes a full day.
    EXPECT_EQ(parse("2000-01-01 23:59:59.999").dttime, 300 * 86400);
    EXPECT_EQ(parse("2000-01-01 00:00:00.3").dttime, 0);
}

TEST(DbValues, TheLowHalfOfMoneyIsUnsigned)
{
    // Read as signed, 0x80000000 would be negative and sort below 1.
    EXPECT_LT(CDBMONEY({0, 1}), CDBMONEY({0, 0x80000000}));
    EXPECT_LT(CDBMONEY({-1, 0xFFFFFFFF}), CDBMONEY());
}

TEST(RepositoryLink, TheStatusFollowsTheDevelopmentDates)
{
    CMMSVMM link;
    link.SetKeySpeVldDat({1, 0});
    EXPECT_EQ(link.GetStatus(), "specified");
    link.SetKeyDevDat({0, 1});
    EXPECT_EQ(link.GetStatus(), "in progress");
    link.SetKeyDevVldDat({1, 0});
    EXPECT_EQ(link.GetStatus(), "validated");
}

TEST(RepositoryLink, AssignAndEqualityLeaveOutTheOptionButNotTheLists)
{
    CMMSqlRefSP source;
    source.SetOption(3);
    source.GetParameterList().emplace_back().SetName("@a");
    source.GetParameterList().emplace_back().SetName("@b");
    source.GetResultSet(2).SetComment("second");

    CMMSqlRefSP copy;
    copy.Assign(source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(copy.GetOption(), -1);
    EXPECT_EQ(copy.GetParameterNames(), " @a, @b");
    // Were the lists shared, this would change both sides and they would still be equal.
    copy.GetParameterList().back().SetOutputFlag(1);
    EXPECT_FALSE(copy == source);
}

} // namespace
} // namespace pwk
