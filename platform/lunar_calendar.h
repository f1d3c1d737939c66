// The Chinese lunar calendar for the month calendar: a Gregorian day's lunar year (in the
// sixty-year cycle), month, leap flag and day from ICU's Chinese calendar, and the names the
// game shows for them (初一, 正月, 闰二月, 甲辰年).
#pragma once

#include <optional>
#include <string>

namespace platform {

struct LunarDate {
    int cycleYear = 0;  // 1..60 within the sixty-year cycle (1 is 甲子)
    int month = 0;      // 1..12
    bool leapMonth = false;
    int day = 0;  // 1..30
    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The lunar date of a Gregorian day (month 1..12); nullopt for a day that does not exist.
std::optional<LunarDate> lunarDate(int year, int month, int day);

// 初一 .. 初十, 十一 .. 十九, 二十, 廿一 .. 廿九, 三十; empty outside 1..30.
std::string lunarDayName(int day);
// 正月, 二月 .. 十月, 冬月, 腊月, with 闰 before a leap month; empty outside 1..12.
std::string lunarMonthName(int month, bool leap);
// The stem and branch of a cycle year, e.g. 甲辰; empty outside 1..60.
std::string cycleYearName(int cycleYear);
// The stem and branch of a lunar month of a cycle year (正月 of 甲 and 己 years is 丙寅); a leap
// month has no name of its own and takes its month's. Empty for a bad year or month.
std::string cycleMonthName(int cycleYear, int month);
// 甲辰年正月初一
std::string lunarDateText(const LunarDate& date);

}  // namespace platform
