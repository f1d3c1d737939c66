// Every window laid out at its template's size keeps that size: its units sit at fixed places, so
// the window can be neither resized nor maximised (minimum and maximum size are its own size,
// which the window manager reads from the window's size hints).
#include <gtest/gtest.h>

#include <QWidget>
#include <functional>
#include <memory>
#include <ostream>

#include "looks_fixture.h"
#include "players/about_box.h"
#include "players/appearance_dialog.h"
#include "players/buy_points_dialog.h"
#include "players/calendar_window.h"
#include "players/login_dialog.h"
#include "players/notice_popup.h"
#include "players/password_dialog.h"
#include "players/prompts.h"
#include "players/rules_dialog.h"
#include "players/score_board.h"
#include "players/sound_dialog.h"

namespace {

using looks_test::LooksTest;
using Make = std::function<std::unique_ptr<QWidget>(table::MainWindow&)>;

struct FixedWindow {
    const char* name;
    Make make;
    QSize size;  // the client size its template gives
    friend void PrintTo(const FixedWindow& c, std::ostream* os) { *os << c.name; }
};

template <class W>
Make plain() {
    return [](table::MainWindow&) { return std::make_unique<W>(); };
}
template <class W>
Make ownedBy() {
    return [](table::MainWindow& window) { return std::make_unique<W>(window); };
}

QSize client(int outerWidth, int outerHeight) { return players_test::clientSize(outerWidth, outerHeight); }
QSize prompt(int outerWidth) { return client(outerWidth, players::kPromptHeight); }

const FixedWindow kWindows[] = {
    {"LoginDialog", plain<players::LoginDialog>(), client(294, 195)},
    {"ScoreBoardWindow", plain<players::ScoreBoardWindow>(), client(384, 227)},
    {"RulesDialog", plain<players::RulesDialog>(), client(374, 245)},
    {"PasswordDialog", plain<players::PasswordDialog>(), client(302, 167)},
    {"BuyPointsDialog", plain<players::BuyPointsDialog>(), client(333, 180)},
    {"SoundDialog", plain<players::SoundDialog>(), client(360, 277)},
    {"AppearanceDialog", plain<players::AppearanceDialog>(), client(373, 437)},
    {"AboutBox", plain<players::AboutBox>(), client(433, 308)},
    {"CalendarWindow", plain<players::CalendarWindow>(), client(376, 339)},
    {"ExitPrompt", ownedBy<players::ExitPrompt>(), prompt(261)},
    {"NewGamePrompt", ownedBy<players::NewGamePrompt>(), prompt(283)},
    {"ReloginPrompt", ownedBy<players::ReloginPrompt>(), prompt(283)},
    {"NoticePopup", ownedBy<players::NoticePopup>(),
     QSize(players::NoticePopup::kWidth, players::NoticePopup::kHeight)},
};

class TemplateWindow : public LooksTest, public ::testing::WithParamInterface<FixedWindow> {};

TEST_P(TemplateWindow, KeepsItsTemplateSize) {
    const FixedWindow& c = GetParam();
    globals().ruleBasePoints = 10;  // as a login leaves it; the rules dialog refuses 0
    std::unique_ptr<QWidget> shown = c.make(*window);
    shown->show();
    EXPECT_EQ(shown->size(), c.size);
    EXPECT_EQ(shown->minimumSize(), c.size);
    EXPECT_EQ(shown->maximumSize(), c.size);
    // A maximise request leaves it as it was.
    shown->showMaximized();
    EXPECT_EQ(shown->size(), c.size);
    shown->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, TemplateWindow, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
