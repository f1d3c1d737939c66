// The players' temporary program folder with a player's profile path and the game's default rule
// options, and the dialogs' units found by name.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QWidget>
#include <string>

#include "players_fixture.h"

namespace settings_test {

using players_test::ReadOnlyFolder;

class SettingsTest : public players_test::PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        auto& g = lanvorn::globals();
        g.userIniPath = folder + "/user/甲.ini";
        // The rules of a first login: the bank called every game, base points 10.
        g.ruleBankRotates = 0;
        g.ruleCallBankEachGame = 1;
        g.ruleWinnerKeepsBank = 1;
        g.ruleGiveUpWithoutMainCard = 1;
        g.ruleGiveUpFewCards = 1;
        g.ruleMainCardFan = 1;
        g.ruleBankerFan = 1;
        g.ruleFanCapThree = 0;
        g.ruleNoFanCap = 1;
        g.ruleBasePoints = 10;
    }

    template <class W = QWidget>
    static W* unit(QWidget& dialog, const char* name) {
        W* w = dialog.findChild<W*>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    static void click(QWidget& dialog, const char* name) { unit<QAbstractButton>(dialog, name)->click(); }
};

}  // namespace settings_test
