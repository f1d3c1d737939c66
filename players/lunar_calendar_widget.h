// The month calendar 农历月历: a QCalendarWidget that writes the Chinese lunar day under each
// Gregorian day (Gregorian view) or the lunar day large with the Gregorian day small (lunar
// view, with the lunar year and month in its heading).
#pragma once

#include <QCalendarWidget>

class QLabel;

namespace players {

class LunarCalendar : public QCalendarWidget {
    Q_OBJECT
  public:
    static constexpr int kLunarView = 0;
    static constexpr int kGregorianView = 1;

    explicit LunarCalendar(QWidget* parent = nullptr);

    // 1 Gregorian view (the calendar opens in it), 0 lunar view.
    void setView(int view);
    int view() const { return view_; }

    // The texts a day's cell shows: the large one and the small one under it.
    QString largeText(QDate date) const;
    QString smallText(QDate date) const;
    // The lunar view's heading for the selected day, e.g. "甲辰年 丙寅月 正月"; empty in the Gregorian view.
    QString heading() const;

  protected:
    void paintCell(QPainter* painter, const QRect& rect, QDate date) const override;

  private:
    void updateHeading();

    int view_ = kGregorianView;
    QLabel* heading_ = nullptr;
};

// The lunar name of a day as a cell shows it: the month's name on its first day (正月, 闰二月),
// else the day's (初二, 廿九). Empty for an invalid date.
QString lunarCellName(QDate date);

}  // namespace players
