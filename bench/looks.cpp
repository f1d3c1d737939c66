// Opening the appearance dialog with 30 pictures in back/, and turning the lunar calendar to the
// next month, each against a bare Qt baseline built and painted in the same run:
//   appearance dialog (built, filled, painted)  vs  a same-size dialog with a tab control and a
//                                                  30-item combo, painted
//   lunar calendar: next month, painted          vs  a plain QCalendarWidget: next month, painted
// The ratios are printed after the table. Run: QT_QPA_PLATFORM=offscreen build/bench/bench_looks
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <cstdio>
#include <map>

#include "offscreen_bench.h"
#include "platform/ini_file.h"
#include "players/appearance_dialog.h"
#include "players/lunar_calendar_widget.h"
#include "state/global_state.h"

namespace {

std::string jpeg(int seed) {
    return bench_kit::plainPicture({320, 200}, QColor(seed * 7 % 256, 120, 200), "JPEG");
}

// A program folder with 30 pictures in back/ and the custom scheme chosen.
struct Folder {
    QTemporaryDir dir;
    Folder() {
        const std::string root = dir.path().toStdString();
        QDir().mkpath(dir.path() + "/back");
        for (int i = 0; i < 30; ++i) {
            QFile file(QString::fromStdString(root + "/back/picture" + std::to_string(10 + i) + ".jpg"));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray::fromStdString(jpeg(i)));
        }
        auto& g = lanvorn::globals();
        g.gameIniPath = root + "/game.ini";
        g.backDir = root + "/back";
        g.backgroundScheme = 4;
        g.cardBackId = 23;
        g.verticalCardImages.clear();
        for (int i = 0; i < 26; ++i)
            g.verticalCardImages.push_back(bench_kit::plainPicture({54, 180}, QColor(i * 9, 40, 90)));
        platform::writeIni(g.gameIniPath, "backdinyi", "backimage1", root + "/back/picture12.jpg");
    }
};

void AppearanceDialogOpening(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        players::AppearanceDialog dialog;
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(AppearanceDialogOpening)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BareDialogOpening(benchmark::State& state) {
    for (auto _ : state) {
        QDialog dialog;
        dialog.resize(367, 407);  // the appearance dialog's client size
        auto* tabs = new QTabWidget(&dialog);
        tabs->setGeometry(10, 4, 347, 364);
        auto* page = new QWidget;
        tabs->addTab(page, QStringLiteral("游戏背景"));
        tabs->addTab(new QWidget, QStringLiteral("牌面图案"));
        auto* combo = new QComboBox(page);
        combo->setGeometry(187, 255, 139, 20);
        for (int i = 0; i < 30; ++i) combo->addItem(QStringLiteral("picture%1").arg(10 + i));
        dialog.show();
        benchmark::DoNotOptimize(dialog.grab());
    }
}
BENCHMARK(BareDialogOpening)->Unit(benchmark::kMillisecond)->MinTime(1.0);

template <class Calendar>
void MonthChange(benchmark::State& state) {
    Calendar calendar;
    calendar.resize(365, 262);
    calendar.show();
    calendar.setCurrentPage(2024, 1);
    int month = 0;
    for (auto _ : state) {
        calendar.setCurrentPage(2024 + month / 12, month % 12 + 1);
        benchmark::DoNotOptimize(calendar.grab());
        ++month;
    }
}
void LunarCalendarMonthChange(benchmark::State& state) { MonthChange<players::LunarCalendar>(state); }
void PlainCalendarMonthChange(benchmark::State& state) { MonthChange<QCalendarWidget>(state); }
BENCHMARK(LunarCalendarMonthChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(PlainCalendarMonthChange)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The console table, then each measurement as a ratio to its baseline.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.iterations > 0) ms_[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("AppearanceDialogOpening", "BareDialogOpening");
        ratio("LunarCalendarMonthChange", "PlainCalendarMonthChange");
    }

  private:
    void ratio(const std::string& measured, const std::string& baseline) {
        if (!ms_.count(measured) || !ms_.count(baseline) || ms_[baseline] <= 0) return;
        std::printf("%-26s %8.3f ms = %5.2f x %s (%.3f ms)\n", measured.c_str(), ms_[measured],
                    ms_[measured] / ms_[baseline], baseline.c_str(), ms_[baseline]);
    }
    std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
    RatioReporter reporter;
    return bench_kit::runOffscreen(argc, argv, &reporter);
}
