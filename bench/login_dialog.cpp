// What a login costs as the player list and the profile grow:
// - opening the login window with N names in game.ini (the list filled, the name preselected);
// - registering one more name at the end of that list (Enter in the name box);
// - a login applied (with its five profile loaders) on a profile that holds every key plus 60,000 others,
//   and on one that holds only the others (a first login: every default is written back).
// Each figure is meant as a ratio between two builds of the same run (bench/compare_builds.sh);
// BM_IniRead_* is the cost of one read of the same files, the unit of the others.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bench_login_dialog
#include "players/login_dialog.h"

#include <benchmark/benchmark.h>

#include <QComboBox>
#include <QTemporaryDir>
#include <string>

#include "offscreen_bench.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "players/player_profile.h"
#include "state/global_state.h"

namespace {

constexpr int kJunkKeys = 60000;

struct Folder {
    QTemporaryDir dir;
    std::string root = dir.path().toStdString();
    Folder() {
        QDir().mkpath(dir.path() + "/image");
        QDir().mkpath(dir.path() + "/user");
        auto& g = lanvorn::globals();
        g.gameIniPath = root + "/game.ini";
        g.imageDir = root + "/image";
        g.userIniPath = root + "/user/甲.ini";
        g.backgroundScheme = 1;
    }
};

// game.ini with N names and the last one preselected, as the game writes it.
std::string playerList(int names) {
    std::string text = "[username]\n";
    for (int n = 0; n < names; ++n) text += "name" + std::to_string(n) + "=玩家" + std::to_string(n) + "\n";
    text += "addname=-1\n\n[backimage]\nbackimagefangan=1\n";
    return text;
}

void BM_LoginDialogOpening(benchmark::State& state) {
    Folder folder;
    platform::writeFileAtomically(lanvorn::globals().gameIniPath,
                                  playerList(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        players::LoginDialog dialog;
        benchmark::DoNotOptimize(dialog.nameBox()->count());
    }
}
BENCHMARK(BM_LoginDialogOpening)->Arg(500)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

void BM_RegisterName(benchmark::State& state) {
    Folder folder;
    auto& g = lanvorn::globals();
    const std::string list = playerList(static_cast<int>(state.range(0)));
    platform::writeFileAtomically(g.gameIniPath, list);
    players::LoginDialog dialog;
    for (auto _ : state) {
        state.PauseTiming();
        platform::writeFileAtomically(g.gameIniPath, list);
        g.nameSlotCursor = 0;
        dialog.nameBox()->setEditText(QStringLiteral("新玩家"));
        state.ResumeTiming();
        dialog.registerTypedPlayerName();
    }
}
BENCHMARK(BM_RegisterName)->Arg(500)->Arg(2000)->Arg(6000)->Unit(benchmark::kMillisecond);

std::string junkSection() {
    std::string text = "[notes]\n";
    for (int n = 0; n < kJunkKeys; ++n)
        text += "note" + std::to_string(n) + "=" + std::to_string(n * 7) + "\n";
    return text;
}

const char* const kWholeProfile =
    "[guize]\nzhuanzhuang=0\ntuozhuang=1\nfangqi1=1\nfangqi2=1\nzhengmengfan=1\nzhuanzhuangfan=1\n"
    "xianfan=0\nbuxianfan=1\njishu=10\n[xueximoshi]\nmoshi=0\n[wavplay]\nplay=1\nplay1=1\nplay2=1\n"
    "play3=1\nplay4=1\nplay5=1\nplay6=1\nplay7=1\nplay8=1\nplay9=1\n[backpai]\nbackpaiid=23\n"
    "[wanjianame]\nbeijianame=贵夫人\nxijianame=老九\n";

// A registered player's login applied: points, captions and the five profile loaders.
void loadProfile() {
    auto& g = lanvorn::globals();
    g.loggedIn = 1;
    g.playerName = "甲";
    players::applyLogin();
}

void BM_ProfileLoad_AllKeys(benchmark::State& state) {
    Folder folder;
    platform::writeFileAtomically(lanvorn::globals().userIniPath, kWholeProfile + junkSection());
    for (auto _ : state) loadProfile();
}
BENCHMARK(BM_ProfileLoad_AllKeys)->Unit(benchmark::kMillisecond);

void BM_ProfileLoad_FirstLogin(benchmark::State& state) {
    Folder folder;
    const std::string junk = junkSection();
    for (auto _ : state) {
        state.PauseTiming();
        platform::writeFileAtomically(lanvorn::globals().userIniPath, junk);
        state.ResumeTiming();
        loadProfile();
    }
}
BENCHMARK(BM_ProfileLoad_FirstLogin)->Unit(benchmark::kMillisecond);

// One read of each file: what a single pass costs.
void BM_IniRead_PlayerList(benchmark::State& state) {
    Folder folder;
    platform::writeFileAtomically(lanvorn::globals().gameIniPath, playerList(6000));
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::readIni(lanvorn::globals().gameIniPath, "username", "addname"));
}
BENCHMARK(BM_IniRead_PlayerList)->Unit(benchmark::kMillisecond);

void BM_IniRead_Profile(benchmark::State& state) {
    Folder folder;
    platform::writeFileAtomically(lanvorn::globals().userIniPath, kWholeProfile + junkSection());
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::readIni(lanvorn::globals().userIniPath, "guize", "jishu"));
}
BENCHMARK(BM_IniRead_Profile)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench_kit::runOffscreen(argc, argv); }
