// A registered player 甲 whose record is on disk, sealed under a test pass phrase, with the
// cheapest password hashing.
#pragma once

#include <string>

#include "players/player_record.h"
#include "settings_fixture.h"

namespace settings_test {

inline constexpr const char* kTestPhrase = "s3tt1ngs0ab";

class AccountTest : public SettingsTest {
  protected:
    void SetUp() override {
        SettingsTest::SetUp();
        players::setRecordPassphrase(kTestPhrase);
        players::setHashLimits(players::minimumHashLimits());
    }

    // Logs 甲 in with the given password (empty: none) and points, and writes his record.
    void logIn(const std::string& typedPassword, std::int32_t east = 100, std::int32_t north = 200,
               std::int32_t west = -50) {
        auto& g = lanvorn::globals();
        g.loggedIn = 1;
        g.playerName = g.eastName = "甲";
        g.recordPath = players::recordPathFor("甲");
        g.playerPassword = players::hashPassword(typedPassword).value();
        g.seatPoints[1] = east;
        g.seatPoints[2] = north;
        g.seatPoints[3] = west;
        ASSERT_TRUE(players::writePlayerRecord());
    }

    // The record as it is on disk.
    players::RecordFields onDisk() {
        const auto bytes = platform::readWholeFile(lanvorn::globals().recordPath);
        EXPECT_TRUE(bytes.has_value());
        const auto text = players::openRecord(bytes.value_or(""), kTestPhrase);
        EXPECT_TRUE(text.has_value());
        return players::parseRecordText(text.value_or(""));
    }
};

}  // namespace settings_test
