// The costs of the settings windows' two slow actions at the interactive Argon2id limits, each
// beside a baseline measured in the same run:
// - setting a password in the password window (verify the old one, hash the new one, rewrite
//   the record) against the same 确定 that removes a password (no hashing);
// - a top-up with a password (verify it, add, rewrite the record) against the same top-up of a
//   player without password.
// The windows are driven as the player drives them, on Qt's offscreen platform.
// Run: build/bench/bench_settings_dialogs (compare the times of each pair).
#include <benchmark/benchmark.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "offscreen_bench.h"
#include "platform/test_seams.h"
#include "players/buy_points_dialog.h"
#include "players/password_dialog.h"
#include "players/player_record.h"
#include "state/global_state.h"

namespace {

struct Folder {
    Folder() {
        char pattern[] = "/tmp/lanvorn-bench-XXXXXX";
        path = ::mkdtemp(pattern);
        auto& g = lanvorn::globals();
        g.imageDir = path;
        g.loggedIn = 1;
        g.playerName = g.eastName = "甲";
        g.recordPath = players::recordPathFor("甲");
        players::setRecordPassphrase("benchphrase");
        players::setHashLimits(players::interactiveHashLimits());
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::string path;
};

Folder& folder() {
    static Folder f;
    return f;
}

template <class W>
W* unit(QWidget& dialog, const char* name) {
    return dialog.findChild<W*>(QString::fromUtf8(name));
}

// Fills the password window and presses 确定; the stored field is put back outside the timing.
void changePassword(benchmark::State& state, const std::string& oldTyped, const std::string& newTyped) {
    folder();
    const std::string stored = players::hashPassword(oldTyped).value();
    for (auto _ : state) {
        state.PauseTiming();
        lanvorn::globals().playerPassword = stored;
        players::PasswordDialog dialog;
        unit<QLineEdit>(dialog, "旧密码")->setText(QString::fromStdString(oldTyped));
        unit<QLineEdit>(dialog, "新密码")->setText(QString::fromStdString(newTyped));
        unit<QLineEdit>(dialog, "确认密码")->setText(QString::fromStdString(newTyped));
        state.ResumeTiming();
        unit<QAbstractButton>(dialog, "按钮2")->click();
        if (dialog.result() != QDialog::Accepted) state.SkipWithError("the password was not changed");
    }
}

void RemovePassword(benchmark::State& state) { changePassword(state, "old-secret", ""); }
void SetPassword(benchmark::State& state) { changePassword(state, "old-secret", "new-secret"); }

// Buys 1 point for each seat; the success message is answered by the script.
void topUp(benchmark::State& state, const std::string& typed) {
    folder();
    auto& g = lanvorn::globals();
    g.playerPassword = players::hashPassword(typed).value();
    g.seatPoints[1] = g.seatPoints[2] = g.seatPoints[3] = 0;
    platform::PrompterGuard prompts;
    for (auto _ : state) {
        state.PauseTiming();
        players::BuyPointsDialog dialog;
        unit<QLineEdit>(dialog, "确认密码")->setText(QString::fromStdString(typed));
        unit<QLineEdit>(dialog, "点数")->setText(QStringLiteral("1"));
        prompts->expectAnyMessage(platform::MessageAnswer::Ok);
        state.ResumeTiming();
        unit<QAbstractButton>(dialog, "买点")->click();
        if (dialog.result() != QDialog::Accepted) state.SkipWithError("the top-up failed");
    }
}

void TopUpWithoutPassword(benchmark::State& state) { topUp(state, ""); }
void TopUpWithPassword(benchmark::State& state) { topUp(state, "secret"); }

BENCHMARK(RemovePassword)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(SetPassword)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(TopUpWithoutPassword)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(TopUpWithPassword)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return bench_kit::runOffscreen(argc, argv); }
