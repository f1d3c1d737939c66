// The calendar window and the about box: the date and both views, the lunar names, one window
// brought forward, Esc, the end of the program with the calendar open, and the mail link.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <ostream>

#include "looks_fixture.h"
#include "players/about_box.h"
#include "players/calendar_window.h"
#include "players/lunar_calendar_widget.h"

namespace {

using looks_test::LooksTest;
using players::LunarCalendar;

// The clock is fixed at 2024-02-10 23:59:59 so the date the window opens on is known. TearDown
// deletes any calendar still open and restores the clock with an empty function, so each test
// starts without a window.
class CalendarTest : public LooksTest {
  protected:
    void SetUp() override {
        LooksTest::SetUp();
        players::setCalendarClock([] { return QDateTime(QDate(2024, 2, 10), QTime(23, 59, 59)); });
    }
    void TearDown() override {
        // openedCalendarWindow gives nullptr once the window is gone, as the check at 292 expects,
        // and deleting nullptr does nothing.
        delete players::openedCalendarWindow();
        players::setCalendarClock({});
        LooksTest::TearDown();
    }
};

// In the Gregorian view the large text is the day number and the small text names the lunar month
// on its first day, with no heading. The lunar view swaps the two texts and adds a heading with
// the year, month and lunar month.
TEST_F(CalendarTest, OpensAtTheClocksDateInTheGregorianViewAndSwitchesViews) {
    players::CalendarWindow* calendar = players::openCalendarWindow();
    EXPECT_EQ(calendar->windowTitle(), "多功能日历");
    EXPECT_EQ(calendar->size(), players_test::clientSize(376, 339));
    LunarCalendar* month = calendar->calendar();
    EXPECT_EQ(month->selectedDate(), QDate(2024, 2, 10));
    EXPECT_EQ(month->monthShown(), 2);
    EXPECT_EQ(month->view(), LunarCalendar::kGregorianView);
    EXPECT_EQ(month->largeText(QDate(2024, 2, 10)), "10");
    EXPECT_EQ(month->smallText(QDate(2024, 2, 10)), "正月");
    EXPECT_EQ(month->heading(), "");

    // The buttons are found by their object names: ll switches to the lunar view and gl switches
    // back.
    calendar->findChild<QPushButton*>("ll")->click();
    EXPECT_EQ(month->view(), LunarCalendar::kLunarView);
    EXPECT_EQ(month->largeText(QDate(2024, 2, 11)), "初二");
    EXPECT_EQ(month->smallText(QDate(2024, 2, 11)), "11");
    EXPECT_EQ(month->heading(), "甲辰年 丙寅月 正月");

    calendar->findChild<QPushButton*>("gl")->click();
    EXPECT_EQ(month->view(), LunarCalendar::kGregorianView);
    EXPECT_EQ(month->largeText(QDate(2024, 2, 11)), "11");
}

struct CellCase {
    QDate date;
    const char* name;
    // Prints the parameter as an ISO date so a failing case names its day. The invalid date prints
    // as an empty string.
    friend void PrintTo(const CellCase& c, std::ostream* os) {
        *os << c.date.toString(Qt::ISODate).toStdString();
    }
};

class LunarCells : public ::testing::TestWithParam<CellCase> {};

// On a month's first day the name is the month, including a leap month such as 2023-03-22. Any
// other day gets its day name, so 2024-02-09, the day before 正月 begins, is 三十. An invalid date
// gives an empty string.
TEST_P(LunarCells, NameTheMonthOnItsFirstDayElseTheDay) {
    EXPECT_EQ(players::lunarCellName(GetParam().date), QString::fromUtf8(GetParam().name));
}

INSTANTIATE_TEST_SUITE_P(Days, LunarCells,
                         ::testing::Values(CellCase{QDate(2024, 2, 10), "正月"},
                                           CellCase{QDate(2023, 3, 22), "闰二月"},
                                           CellCase{QDate(2024, 2, 9), "三十"},
                                           CellCase{QDate(2024, 2, 8), "廿九"},
                                           CellCase{QDate(2025, 1, 29), "正月"}, CellCase{QDate(), ""}));

TEST_F(CalendarTest, ASecondOpeningBringsTheOpenWindowForward) {
    players::CalendarWindow* first = players::openCalendarWindow();
    first->calendar()->setSelectedDate(QDate(2024, 3, 1));
    EXPECT_EQ(players::openCalendarWindow(), first);
    EXPECT_EQ(first->calendar()->selectedDate(), QDate(2024, 3, 1));
    first->findChild<QPushButton*>("gb")->click();
    // Posted DeferredDelete events are flushed, so any deletion the gb click scheduled has
    // happened before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(players::openedCalendarWindow(), nullptr);
    // A fresh window opens at the clock's date, not at the 2024-03-01 the closed one had selected.
    EXPECT_EQ(players::openCalendarWindow()->calendar()->selectedDate(), QDate(2024, 2, 10));
}

TEST_F(CalendarTest, EscDoesNothing) {
    players::CalendarWindow* calendar = players::openCalendarWindow();
    QTest::keyClick(calendar, Qt::Key_Escape);
    EXPECT_TRUE(calendar->isVisible());
}

// The table window is closed from inside the event loop. If the open calendar kept the loop
// running, the 3000 ms timer quits it and marks the test failed, so the test does not hang.
TEST_F(CalendarTest, ClosingTheTableEndsTheProgramWithTheCalendarOpen) {
    window->show();
    players::openCalendarWindow();
    bool endedByItself = true;
    // A zero-delay single shot runs only once exec has started the loop.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    // Should the calendar keep the loop alive, give up after a while and say so.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    QObject::connect(&giveUp, &QTimer::timeout, [&] {
        endedByItself = false;
        QCoreApplication::quit();
    });
    giveUp.start(3000);
    QCoreApplication::exec();
    EXPECT_TRUE(endedByItself);
}

TEST_F(LooksTest, AboutBoxShowsTheDescriptionAndMailsTheFeedbackAddress) {
    // The address comes from the mailto key of the feedback section. Clicking the link must open
    // exactly one URL, made of "mailto:" and that address.
    write("feedback", "mailto", "fankui@example.org");
    players::AboutBox box;
    EXPECT_EQ(box.windowTitle(), "关于Lanvorn V6.4");
    EXPECT_EQ(box.size(), players_test::clientSize(433, 308));
    EXPECT_TRUE(box.findChild<QLabel*>("透明标签3")
                    ->text()
                    .startsWith("    "
                                "本软件是一款独具特色的牌类游戏软件，也是第一个长牌类游戏，她具有浓郁的历史文"
                                "化气息和地方特色。\n    "));
    auto* link = box.findChild<QLabel*>("超级链接框1");
    EXPECT_EQ(link->text(), "fankui@example.org");
    EXPECT_TRUE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton);
    ASSERT_EQ(shell->opened().size(), 1u);
    EXPECT_EQ(shell->opened()[0].toString(), "mailto:fankui@example.org");
}

// Without an address the contact button, label and link are hidden and the link is disabled, so a
// click opens nothing; the 按钮1 button stays visible.
TEST_F(LooksTest, AboutBoxWithoutAnAddressHidesTheContactLine) {
    players::AboutBox box;
    box.show();
    for (const char* unit : {"图形按钮1", "透明标签5", "超级链接框1"})
        EXPECT_FALSE(box.findChild<QWidget*>(unit)->isVisible()) << unit;
    EXPECT_TRUE(box.findChild<QWidget*>("按钮1")->isVisible());
    auto* link = box.findChild<QLabel*>("超级链接框1");
    EXPECT_FALSE(link->isEnabled());
    QTest::mouseClick(link, Qt::LeftButton);
    EXPECT_TRUE(shell->opened().empty());
}

// Unlike the calendar window, the about box closes on Esc with a Rejected result.
TEST_F(LooksTest, EscClosesTheAboutBox) {
    players::AboutBox box;
    box.show();
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Rejected);
}

}  // namespace
