// The calendar window: dated by the clock at opening, two view buttons and a close button.
#include "players/calendar_window.h"

#include <QPointer>
#include <QPushButton>

#include "players/lunar_calendar_widget.h"
#include "players/window_look.h"
#include "ui_calendar_window.h"

namespace players {

namespace {

// The clock lives in a function-local static, so it exists before any window does and
// setCalendarClock can swap it at any time; an empty function means the real clock.
std::function<QDateTime()>& clock() {
    static std::function<QDateTime()> c;
    return c;
}

// When no clock is set, now() falls back to QDateTime::currentDateTime.
QDateTime now() { return clock() ? clock()() : QDateTime::currentDateTime(); }

// Holds the one open window; the QPointer turns null once the window is deleted on close, and
// openCalendarWindow then builds a new one.
QPointer<CalendarWindow>& opened() {
    static QPointer<CalendarWindow> w;
    return w;
}

}  // namespace

CalendarWindow::CalendarWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), ui_(std::make_unique<Ui::CalendarWindow>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    setWindowTitle(QStringLiteral("多功能日历"));
    useDefaultBackColour(*this);
    // Closing the table ends the program even while the calendar is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The date is read once, here, so the calendar keeps showing the opening day even if midnight
    // passes while it is open.
    const QDate today = now().date();
    calendar()->setSelectedDate(today);
    calendar()->setCurrentPage(today.year(), today.month());
    connect(ui_->ll, &QPushButton::clicked, this, &CalendarWindow::showLunarView);
    connect(ui_->gl, &QPushButton::clicked, this, &CalendarWindow::showGregorianView);
    connect(ui_->gb, &QPushButton::clicked, this, &QWidget::close);
}

CalendarWindow::~CalendarWindow() = default;

LunarCalendar* CalendarWindow::calendar() const { return ui_->农历月历; }

// setView changes the cell texts and the heading; repaint then redraws the whole window at once.
void CalendarWindow::showLunarView() {
    calendar()->setView(LunarCalendar::kLunarView);
    repaint();
}

void CalendarWindow::showGregorianView() {
    calendar()->setView(LunarCalendar::kGregorianView);
    repaint();
}

void setCalendarClock(std::function<QDateTime()> c) { clock() = std::move(c); }

CalendarWindow* openCalendarWindow() {
    QPointer<CalendarWindow>& window = opened();
    // A second call reuses the live window, so only one calendar exists at a time.
    if (window.isNull()) {
        window = new CalendarWindow;
        // Set only on a new window: closing deletes it, which nulls the QPointer.
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

CalendarWindow* openedCalendarWindow() { return opened().data(); }

}  // namespace players
