// Lunar dates from ICU's Chinese calendar and the names the calendar shows for them.
#include "platform/lunar_calendar.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

struct LunarCase {
    int year, month, day;
    const char* text;  // year, month and day names
    friend void PrintTo(const LunarCase& c, std::ostream* os) {
        *os << c.year << "-" << c.month << "-" << c.day;
    }
};

class LunarDates : public ::testing::TestWithParam<LunarCase> {};

TEST_P(LunarDates, NameTheYearMonthAndDay) {
    const LunarCase& c = GetParam();
    const auto lunar = platform::lunarDate(c.year, c.month, c.day);
    ASSERT_TRUE(lunar.has_value());
    EXPECT_EQ(platform::lunarDateText(*lunar), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    NewYearsLeapMonthsAndMonthEnds, LunarDates,
    ::testing::Values(LunarCase{2024, 2, 10, "甲辰年正月初一"},    // new year
                      LunarCase{2023, 3, 22, "癸卯年闰二月初一"},  // a leap month begins
                      LunarCase{2024, 2, 9, "癸卯年腊月三十"},     // a long last month ends
                      LunarCase{2024, 2, 8, "癸卯年腊月廿九"}, LunarCase{2025, 1, 29, "乙巳年正月初一"},
                      LunarCase{2023, 4, 20, "癸卯年三月初一"},   // the month after the leap month
                      LunarCase{1984, 2, 2, "甲子年正月初一"}));  // the cycle starts

TEST(LunarDate, IsNoneForADayThatDoesNotExist) {
    EXPECT_FALSE(platform::lunarDate(2023, 2, 29).has_value());
    EXPECT_FALSE(platform::lunarDate(2024, 13, 1).has_value());
    EXPECT_FALSE(platform::lunarDate(2024, 1, 0).has_value());
}

TEST(LunarDate, GivesTheLeapFlagOnlyToTheLeapMonth) {
    EXPECT_EQ(platform::lunarDate(2023, 3, 21), (platform::LunarDate{40, 2, false, 30}));
    EXPECT_EQ(platform::lunarDate(2023, 3, 22), (platform::LunarDate{40, 2, true, 1}));
}

TEST(LunarNames, CoverEveryDayAndMonth) {
    const char* days[30] = {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
                            "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
                            "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"};
    for (int d = 1; d <= 30; ++d) EXPECT_EQ(platform::lunarDayName(d), days[d - 1]) << d;
    const char* months[12] = {"正月", "二月", "三月", "四月", "五月", "六月",
                              "七月", "八月", "九月", "十月", "冬月", "腊月"};
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(platform::lunarMonthName(m, false), months[m - 1]) << m;
    EXPECT_EQ(platform::lunarMonthName(2, true), "闰二月");
    EXPECT_EQ(platform::lunarDayName(0), "");
    EXPECT_EQ(platform::lunarDayName(31), "");
    EXPECT_EQ(platform::lunarMonthName(13, false), "");
}

TEST(LunarNames, StemsAndBranchesOfYearsAndMonths) {
    EXPECT_EQ(platform::cycleYearName(1), "甲子");
    EXPECT_EQ(platform::cycleYearName(41), "甲辰");
    EXPECT_EQ(platform::cycleYearName(60), "癸亥");
    EXPECT_EQ(platform::cycleYearName(0), "");
    EXPECT_EQ(platform::cycleMonthName(41, 1), "丙寅");   // 甲 years open with 丙寅
    EXPECT_EQ(platform::cycleMonthName(40, 2), "乙卯");   // 癸 years open with 甲寅
    EXPECT_EQ(platform::cycleMonthName(42, 12), "己丑");  // 乙 years open with 戊寅
}

}  // namespace
