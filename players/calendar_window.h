// The calendar window 多功能日历: a month calendar with the lunar calendar, dated at the moment
// it opens, switching between the Gregorian and the lunar view. It is not modal and has no
// owner; it must not keep the program alive once the table has closed.
#pragma once

#include <QDateTime>
#include <QWidget>
#include <functional>
#include <memory>

namespace Ui {
class CalendarWindow;
}

namespace players {

class LunarCalendar;

class CalendarWindow : public QWidget {
    Q_OBJECT
  public:
    explicit CalendarWindow(QWidget* parent = nullptr);
    ~CalendarWindow() override;

    LunarCalendar* calendar() const;

    void showLunarView();
    void showGregorianView();

  private:
    std::unique_ptr<Ui::CalendarWindow> ui_;
};

// The clock the calendar is dated by (the local date and time unless a test sets another);
// an empty function puts the real clock back.
void setCalendarClock(std::function<QDateTime()> clock);

// Opens the calendar without owner, or brings the one already open forward. Returns it.
CalendarWindow* openCalendarWindow();
// The open calendar, or nullptr.
CalendarWindow* openedCalendarWindow();

}  // namespace players
