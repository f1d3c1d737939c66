// Painting the lunar month calendar.
#include "players/lunar_calendar_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QTextCharFormat>

#include "platform/lunar_calendar.h"

namespace players {

namespace {

std::optional<platform::LunarDate> lunarOf(QDate date) {
    // An invalid date returns before lunarDate is called.
    if (!date.isValid()) return std::nullopt;
    return platform::lunarDate(date.year(), date.month(), date.day());
}

// The platform's lunar names come as UTF-8 std::string; fromStdString reads them as UTF-8.
QString fromUtf8(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

QString lunarCellName(QDate date) {
    const auto lunar = lunarOf(date);
    if (!lunar) return {};
    // The first day of a lunar month shows the month's name (leap months included) instead of a
    // day name.
    if (lunar->day == 1) return fromUtf8(platform::lunarMonthName(lunar->month, lunar->leapMonth));
    return fromUtf8(platform::lunarDayName(lunar->day));
}

LunarCalendar::LunarCalendar(QWidget* parent) : QCalendarWidget(parent) {
    // The Chinese locale gives the Chinese month names and weekday headers.
    setLocale(QLocale(QLocale::Chinese, QLocale::China));
    setFirstDayOfWeek(Qt::Sunday);
    setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    setHorizontalHeaderFormat(QCalendarWidget::ShortDayNames);
    setGridVisible(true);
    // Weekends keep the colour of the other days; the lunar names mark the days enough.
    QTextCharFormat plain;
    // Both weekend days get the normal text colour in place of the widget's own weekend colour.
    plain.setForeground(palette().windowText());
    setWeekdayTextFormat(Qt::Saturday, plain);
    setWeekdayTextFormat(Qt::Sunday, plain);

    // The lunar view's heading stands in the navigation bar, beside the month and the year.
    if (auto* bar = findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"))) {
        heading_ = new QLabel(bar);
        heading_->setObjectName(QStringLiteral("农历标题"));
        QPalette p = heading_->palette();
        p.setColor(QPalette::WindowText, Qt::white);
        heading_->setPalette(p);
        // Position 1 places the heading after the first item in the bar's layout.
        if (auto* layout = qobject_cast<QHBoxLayout*>(bar->layout())) layout->insertWidget(1, heading_);
        heading_->hide();
    }
    // The heading follows the selected day, since it names that day's lunar year and month.
    connect(this, &QCalendarWidget::selectionChanged, this, &LunarCalendar::updateHeading);
}

void LunarCalendar::setView(int view) {
    // Any value other than kLunarView means Gregorian: setView(7) shows the Gregorian view.
    view_ = view == kLunarView ? kLunarView : kGregorianView;
    updateHeading();
    // updateCells repaints every cell with the other view's texts.
    updateCells();
}

QString LunarCalendar::largeText(QDate date) const {
    return view_ == kLunarView ? lunarCellName(date) : QString::number(date.day());
}

QString LunarCalendar::smallText(QDate date) const {
    return view_ == kLunarView ? QString::number(date.day()) : lunarCellName(date);
}

QString LunarCalendar::heading() const {
    if (view_ != kLunarView) return {};
    const auto lunar = lunarOf(selectedDate());
    if (!lunar) return {};
    // Joins the cycle year + 年, the cycle month + 月, and the lunar month name.
    return fromUtf8(platform::cycleYearName(lunar->cycleYear) + "年 " +
                    platform::cycleMonthName(lunar->cycleYear, lunar->month) + "月 " +
                    platform::lunarMonthName(lunar->month, lunar->leapMonth));
}

void LunarCalendar::updateHeading() {
    if (heading_ == nullptr) return;
    heading_->setText(heading());
    heading_->setVisible(view_ == kLunarView);
}

void LunarCalendar::paintCell(QPainter* painter, const QRect& rect, QDate date) const {
    painter->save();
    const bool selected = date == selectedDate();
    // A day belongs to the month when it is on the page now shown, not on the selected day's
    // month.
    const bool inMonth = date.month() == monthShown() && date.year() == yearShown();
    const QPalette& p = palette();
    if (selected) painter->fillRect(rect.adjusted(1, 1, -1, -1), p.color(QPalette::Highlight));
    QColor ink = selected ? p.color(QPalette::HighlightedText) : p.color(QPalette::Text);
    // Days outside the shown month use the disabled text colour unless they are selected.
    if (!inMonth && !selected) ink = p.color(QPalette::Disabled, QPalette::Text);
    painter->setPen(ink);

    // The large text fills the top 3/5, aligned to its bottom, and the small text fills the rest.
    // For a 50-px cell with top 0: split 30, large 20 px, small 12 px; for a 20-px cell the
    // minimums give 9 px and 8 px.
    const int split = rect.top() + rect.height() * 3 / 5;
    QFont large = font();
    large.setPixelSize(std::max(9, rect.height() * 2 / 5));
    // Day numbers are bold only in the Gregorian view.
    large.setBold(view_ == kGregorianView);
    painter->setFont(large);
    painter->drawText(QRect(rect.left(), rect.top(), rect.width(), split - rect.top()),
                      Qt::AlignHCenter | Qt::AlignBottom, largeText(date));

    QFont small = font();
    small.setPixelSize(std::max(8, rect.height() / 4));
    painter->setFont(small);
    // The small line gets its own colour only on unselected days of the shown month.
    if (!selected && inMonth)
        painter->setPen(view_ == kGregorianView ? QColor(160, 60, 40) : QColor(90, 90, 90));
    painter->drawText(QRect(rect.left(), split, rect.width(), rect.bottom() - split),
                      Qt::AlignHCenter | Qt::AlignTop, smallText(date));
    // The save/restore pair leaves the pen and font as the caller had them.
    painter->restore();
}

}  // namespace players
