// ICU's Chinese calendar behind the lunar date, and the lunar names.
#include "platform/lunar_calendar.h"

#include <unicode/calendar.h>
#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <memory>

namespace platform {

namespace {

// Each stem is chosen by (cycleYear - 1) % 10 and each branch by (cycleYear - 1) % 12, so the two
// tables cycle together through sixty names.
constexpr const char* kStems[10] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                       "午", "未", "申", "酉", "戌", "亥"};
// Index 0 is empty so a digit's index is its value; index 10 gives 初十 and 十月.
constexpr const char* kDigits[11] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九", "十"};

// Building ICU calendars is slow: one pair per thread, both on GMT so a day at noon stays that day.
struct Calendars {
    // Either calendar is left null when ICU cannot build it, and lunarDate then returns nullopt.
    std::unique_ptr<icu::Calendar> gregorian;
    std::unique_ptr<icu::Calendar> chinese;
    Calendars() {
        UErrorCode status = U_ZERO_ERROR;
        gregorian.reset(new icu::GregorianCalendar(*icu::TimeZone::getGMT(), status));
        if (U_FAILURE(status)) gregorian.reset();
        status = U_ZERO_ERROR;
        chinese.reset(icu::Calendar::createInstance(*icu::TimeZone::getGMT(),
                                                    icu::Locale("zh_CN@calendar=chinese"), status));
        if (U_FAILURE(status)) chinese.reset();
    }
};

Calendars& calendars() {
    // Each thread builds its own pair on its first call, so threads never share a calendar's
    // fields.
    thread_local Calendars c;
    return c;
}

}  // namespace

std::optional<LunarDate> lunarDate(int year, int month, int day) {
    Calendars& c = calendars();
    if (!c.gregorian || !c.chinese || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // The calendar is reused between calls, so earlier fields are cleared first; with leniency
    // off, a day such as 31 April makes getTime fail instead of rolling over.
    c.gregorian->clear();
    c.gregorian->setLenient(false);
    // ICU months count from 0.
    c.gregorian->set(year, month - 1, day, 12, 0, 0);
    const UDate at = c.gregorian->getTime(status);
    if (U_FAILURE(status)) return std::nullopt;
    c.chinese->setTime(at, status);
    LunarDate date;
    // In ICU's Chinese calendar the year field is the year within the sixty-year cycle, 1..60.
    date.cycleYear = c.chinese->get(UCAL_YEAR, status);
    date.month = c.chinese->get(UCAL_MONTH, status) + 1;
    // A leap month reports the same month number as the month before it and sets only this flag.
    date.leapMonth = c.chinese->get(UCAL_IS_LEAP_MONTH, status) != 0;
    date.day = c.chinese->get(UCAL_DATE, status);
    if (U_FAILURE(status)) return std::nullopt;
    return date;
}

std::string lunarDayName(int day) {
    if (day < 1 || day > 30) return {};
    if (day <= 10) return std::string("初") + kDigits[day];
    if (day < 20) return std::string("十") + kDigits[day - 10];
    if (day == 20) return "二十";
    // 21..29: 廿 and the units digit, e.g. 25 gives 廿五.
    if (day < 30) return std::string("廿") + kDigits[day - 20];
    return "三十";
}

std::string lunarMonthName(int month, bool leap) {
    if (month < 1 || month > 12) return {};
    std::string name = leap ? "闰" : "";
    if (month == 1)
        name += "正";
    else if (month == 11)
        name += "冬";
    else if (month == 12)
        name += "腊";
    else
        name += kDigits[month];
    return name + "月";
}

std::string cycleYearName(int cycleYear) {
    if (cycleYear < 1 || cycleYear > 60) return {};
    // For example, year 41: stem index 40 % 10 = 0 gives 甲 and branch index 40 % 12 = 4 gives 辰,
    // so 甲辰.
    return std::string(kStems[(cycleYear - 1) % 10]) + kBranches[(cycleYear - 1) % 12];
}

std::string cycleMonthName(int cycleYear, int month) {
    if (cycleYear < 1 || cycleYear > 60 || month < 1 || month > 12) return {};
    // For example, 甲 year (stem 0), month 1: (0 + 1 + 1) % 10 = 2 gives 丙 and (1 + 1) % 12 = 2
    // gives 寅; a 己 year (stem 5) gives (10 + 2) % 10 = 2, 丙 again.
    const int yearStem = (cycleYear - 1) % 10;
    // 正月 is always 寅; its stem follows the year's (甲, 己 years: 丙).
    return std::string(kStems[(yearStem * 2 + 1 + month) % 10]) + kBranches[(month + 1) % 12];
}

std::string lunarDateText(const LunarDate& date) {
    return cycleYearName(date.cycleYear) + "年" + lunarMonthName(date.month, date.leapMonth) +
           lunarDayName(date.day);
}

}  // namespace platform
