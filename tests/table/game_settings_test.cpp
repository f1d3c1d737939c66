// game.ini at start-up: the defaults a first start writes, the stored values that are kept,
// the bad ones that fall back without being rewritten, and the first-start music scan.
#include "table/game_settings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <fstream>
#include <ostream>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "state/global_state.h"
#include "state/table_timings.h"

namespace {

using lanvorn::globals;

// Fixture: each test gets a fresh temporary folder, a game.ini path inside it that does not exist
// yet, and reset global state, so nothing stored by one test is seen by the next.
class GameSettingsTest : public ::testing::Test {
  protected:
    // The ASSERT stops the test when the temporary folder could not be made. resetGlobals runs
    // before any table call reads the globals.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        lanvorn::resetGlobals();
        ini = dir.path().toStdString() + "/game.ini";
    }
    // Reads one key with the same ini helper the code under test uses. The tests compare a key
    // that was never written with "", which is how they check that nothing extra was stored.
    std::string read(const char* section, const char* key) { return platform::readIni(ini, section, key); }
    void write(const char* section, const char* key, const std::string& v) {
        // An ASSERT inside a helper only leaves the helper. The failure is still recorded, but the
        // calling test goes on.
        ASSERT_TRUE(platform::writeIni(ini, section, key, v));
    }
    // Creates a file with the given name in the temporary folder, holding the four bytes "MThd".
    // The scan tests only need files with these names to exist.
    void touch(const std::string& name) { std::ofstream(dir.path().toStdString() + "/" + name) << "MThd"; }

    QTemporaryDir dir;
    std::string ini;
};

// buildPaths appends each fixed name to the given folder with one slash between them, e.g.
// "/opt/game" gives "/opt/game/wav".
TEST_F(GameSettingsTest, PathsLieUnderTheProgramFolder) {
    table::buildPaths("/opt/game");
    EXPECT_EQ(globals().gameIniPath, "/opt/game/game.ini");
    EXPECT_EQ(globals().wavDir, "/opt/game/wav");
    EXPECT_EQ(globals().backDir, "/opt/game/back");
    EXPECT_EQ(globals().musicDir, "/opt/game/music");
    EXPECT_EQ(globals().imageDir, "/opt/game/image");
}

// With no stored scheme, the loader returns 1 and writes the scheme key together with both colour
// keys. The test pins the exact texts stored for the colours.
TEST_F(GameSettingsTest, EmptySchemeWritesSchemeOneWithBothColours) {
    EXPECT_EQ(table::loadBackgroundSchemeSetting(ini), 1);
    EXPECT_EQ(read("backimage", "backimagefangan"), "1");
    EXPECT_EQ(read("backimage", "backcolor"), "16711680");
    EXPECT_EQ(read("backimage", "zuobucolor"), "12607488");
}

// One parameter row: a label that PrintTo uses to name the case, the text stored before loading,
// and the scheme loadBackgroundSchemeSetting must return.
struct SchemeCase {
    const char* what;
    const char* stored;
    int scheme;
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.what; }
};

class StoredScheme : public GameSettingsTest, public ::testing::WithParamInterface<SchemeCase> {};

// A stored value is never rewritten, even when it falls back to 1. The colour key stays absent
// because only the empty case writes the defaults.
TEST_P(StoredScheme, IsUsedOrFallsBackToOneAndStaysInTheFile) {
    const SchemeCase& c = GetParam();
    write("backimage", "backimagefangan", c.stored);
    EXPECT_EQ(table::loadBackgroundSchemeSetting(ini), c.scheme);
    EXPECT_EQ(read("backimage", "backimagefangan"), c.stored);
    EXPECT_EQ(read("backimage", "backcolor"), "");  // nothing else written
}

// "3" and "5" are kept, and "2.9" is truncated to 2, so a fraction is read by its whole part. "7",
// "0", "-2" and "abc" all fall back to 1.
INSTANTIATE_TEST_SUITE_P(Schemes, StoredScheme,
                         ::testing::Values(SchemeCase{"three", "3", 3}, SchemeCase{"five", "5", 5},
                                           SchemeCase{"fraction truncated", "2.9", 2},
                                           SchemeCase{"seven", "7", 1}, SchemeCase{"zero", "0", 1},
                                           SchemeCase{"negative", "-2", 1}, SchemeCase{"letters", "abc", 1}));

// Stored play and xiuxiplay texts, where an empty field means the key is not written at all. Then
// the expected flags, and the texts the two keys must hold after loading.
struct MusicCase {
    const char* what;
    const char* play;
    const char* whileDealing;
    lanvorn::Flag musicOn;
    lanvorn::Flag dealingOnly;
    const char* playAfter;
    const char* whileDealingAfter;
    friend void PrintTo(const MusicCase& c, std::ostream* os) { *os << c.what; }
};

class MusicSwitches : public GameSettingsTest, public ::testing::WithParamInterface<MusicCase> {};

// A key is written only when the case gives text, so an empty field tests an absent key, not a
// stored empty value.
TEST_P(MusicSwitches, FollowTheStoredValues) {
    const MusicCase& c = GetParam();
    if (*c.play) write("backmusic", "play", c.play);
    if (*c.whileDealing) write("backmusic", "xiuxiplay", c.whileDealing);
    const auto options = table::loadMusicOptions(ini);
    EXPECT_EQ(options.backgroundMusicOn, c.musicOn);
    EXPECT_EQ(options.musicWhileDealingOnly, c.dealingOnly);
    EXPECT_EQ(read("backmusic", "play"), c.playAfter);
    EXPECT_EQ(read("backmusic", "xiuxiplay"), c.whileDealingAfter);
}

// The rows trace these rules. An absent play turns music on and writes play=1 and xiuxiplay=0,
// overwriting a stored xiuxiplay=1. "0" turns music off and takes the dealing-only switch from
// xiuxiplay. "1" and "1.0" turn music on, and dealing-only then stays 0 even with xiuxiplay=1. "2"
// counts as off. With play=0 and no xiuxiplay, dealing-only is 0 and the key stays unwritten.
INSTANTIATE_TEST_SUITE_P(Music, MusicSwitches,
                         ::testing::Values(MusicCase{"first start writes on", "", "", 1, 0, "1", "0"},
                                           MusicCase{"empty play resets the dealing switch", "", "1", 1, 0,
                                                     "1", "0"},
                                           MusicCase{"off, only while dealing", "0", "1", 0, 1, "0", "1"},
                                           MusicCase{"on wins over while dealing", "1", "1", 1, 0, "1", "1"},
                                           MusicCase{"one as a fraction", "1.0", "0", 1, 0, "1.0", "0"},
                                           MusicCase{"two is off", "2", "0", 0, 0, "2", "0"},
                                           MusicCase{"off without dealing key", "0", "", 0, 0, "0", ""}));

// A hand-edited file may hold "play" without '=': it is a key with an empty value, so the music
// starts and the default is written, whatever the line before it holds.
TEST_F(GameSettingsTest, AMusicSwitchWithoutEqualsSignReadsEmpty) {
    // Raw CRLF text, so the whole-file check can show that the bare "play" line is rewritten in
    // place as "play=1". The line order and the CRLF endings are kept.
    std::ofstream(ini) << "[backmusic]\r\nxiuxiplay=0\r\nplay\r\n";
    const auto options = table::loadMusicOptions(ini);
    EXPECT_EQ(options.backgroundMusicOn, 1);
    EXPECT_EQ(options.musicWhileDealingOnly, 0);
    EXPECT_EQ(read("backmusic", "play"), "1");
    EXPECT_EQ(read("backmusic", "xiuxiplay"), "0");
    // readWholeFile yields an optional. value_or("") turns a missing file into a plain mismatch.
    EXPECT_EQ(platform::readWholeFile(ini).value_or(""), "[backmusic]\r\nxiuxiplay=0\r\nplay=1\r\n");
}

// Stored flashfapai text (empty means the key is not written), the expected flag, and the key's
// text after loading.
struct FlashCase {
    const char* what;
    const char* stored;
    lanvorn::Flag animated;
    const char* after;
    friend void PrintTo(const FlashCase& c, std::ostream* os) { *os << c.what; }
};

class AnimatedDealing : public GameSettingsTest, public ::testing::WithParamInterface<FlashCase> {};

// Only "1" turns animated dealing on. An absent key is written as "0". Any other stored text, such
// as "yes" or "2", reads as off and is left as it was.
TEST_P(AnimatedDealing, OnlyOneSwitchesItOnAndOnlyEmptyIsRewritten) {
    const FlashCase& c = GetParam();
    if (*c.stored) write("flash", "flashfapai", c.stored);
    EXPECT_EQ(table::loadAnimatedDealing(ini), c.animated);
    EXPECT_EQ(read("flash", "flashfapai"), c.after);
}

INSTANTIATE_TEST_SUITE_P(Flash, AnimatedDealing,
                         ::testing::Values(FlashCase{"empty", "", 0, "0"}, FlashCase{"on", "1", 1, "1"},
                                           FlashCase{"off", "0", 0, "0"}, FlashCase{"text", "yes", 0, "yes"},
                                           FlashCase{"two", "2", 0, "2"}));

// Sixty .mid files plus a text file. The scan fills music1..music50 with full paths in name order,
// returns 50 and leaves musicScanIndex at 50. The ten files after the cap get no entry.
TEST_F(GameSettingsTest, MusicScanWritesAtMostFiftyMidiFilesInNameOrder) {
    // Names below 10 get a leading zero, e.g. i=7 gives "tune07.mid", so that name order matches
    // number order.
    for (int i = 0; i < 60; ++i) touch("tune" + std::string(i < 10 ? "0" : "") + std::to_string(i) + ".mid");
    touch("notes.txt");
    EXPECT_EQ(table::scanMusicFolder(ini, dir.path().toStdString()), 50);
    EXPECT_EQ(read("musicid", "music1"), dir.path().toStdString() + "/tune00.mid");
    EXPECT_EQ(read("musicid", "music50"), dir.path().toStdString() + "/tune49.mid");
    EXPECT_EQ(read("musicid", "music51"), "");
    EXPECT_EQ(globals().musicScanIndex, 50);
}

// ".MID" is accepted as well as ".mid", while ".midi" and ".wav" are skipped. "B.MID" comes before
// "a.mid", as a byte-wise comparison of names orders them.
TEST_F(GameSettingsTest, MusicScanTakesUpperCaseNamesAndSkipsOtherFiles) {
    touch("B.MID");
    touch("a.mid");
    touch("c.midi");
    touch("d.wav");
    EXPECT_EQ(table::scanMusicFolder(ini, dir.path().toStdString()), 2);
    EXPECT_EQ(read("musicid", "music1"), dir.path().toStdString() + "/B.MID");
    EXPECT_EQ(read("musicid", "music2"), dir.path().toStdString() + "/a.mid");
    EXPECT_EQ(read("musicid", "music3"), "");
}

// Once music1 holds a value, the scan writes nothing and returns 0.
TEST_F(GameSettingsTest, MusicScanLeavesAStoredListAlone) {
    write("musicid", "music1", "/music/mine.mid");
    touch("a.mid");
    EXPECT_EQ(table::scanMusicFolder(ini, dir.path().toStdString()), 0);
    EXPECT_EQ(read("musicid", "music1"), "/music/mine.mid");
    EXPECT_EQ(read("musicid", "music2"), "");
}

// A missing folder is not an error: the scan returns 0 and writes no list.
TEST_F(GameSettingsTest, MusicScanOfAMissingFolderWritesNothing) {
    EXPECT_EQ(table::scanMusicFolder(ini, dir.path().toStdString() + "/none"), 0);
    EXPECT_EQ(read("musicid", "music1"), "");
}

// gatherMusicList reads music1, music2 and so on in order. It stops at the first empty value or
// after 20 entries, whichever comes first.
TEST_F(GameSettingsTest, GatheredListEndsAtTheFirstGapAndAtTwenty) {
    for (int i = 1; i <= 25; ++i)
        write("musicid", ("music" + std::to_string(i)).c_str(), "m" + std::to_string(i));
    const auto list = table::gatherMusicList(ini);
    ASSERT_EQ(list.size(), 20u);
    EXPECT_EQ(list.front(), "m1");
    EXPECT_EQ(list.back(), "m20");

    // With music3 emptied, the list is only m1 and m2, even though music4..music25 are still set.
    write("musicid", "music3", "");
    EXPECT_EQ(table::gatherMusicList(ini), (std::vector<std::string>{"m1", "m2"}));
}

// The program's own timings and winning count, which stored settings and players expect.
TEST(TableTimings, KeepTheirValues) {
    // These constants are pinned here, so changing any of them fails this test.
    EXPECT_EQ(lanvorn::kDealTickMs, 180);
    EXPECT_EQ(lanvorn::kCardMoveMs, 30);
    EXPECT_EQ(lanvorn::kThinkingMs, 200);
    EXPECT_EQ(lanvorn::kBeatenPileViewMs, 4000);
    EXPECT_EQ(lanvorn::kDefaultWonCardsToWin, 16);
}

// setTimingDefaults stores the dealing flag and copies each timing constant into the globals.
TEST_F(GameSettingsTest, TimingDefaultsAndTheWonCardsRange) {
    table::setTimingDefaults(1);
    EXPECT_EQ(globals().animatedDealing, 1);
    EXPECT_EQ(globals().dealInterval, lanvorn::kDealTickMs);
    EXPECT_EQ(globals().cardMoveDelay, lanvorn::kCardMoveMs);
    EXPECT_EQ(globals().thinkDelay, lanvorn::kThinkingMs);
    EXPECT_EQ(globals().beatenViewTime, lanvorn::kBeatenPileViewMs);
    EXPECT_EQ(globals().wonCardsToWin, lanvorn::kDefaultWonCardsToWin);

    // Fields named in the braces replace the defaults. A dealInterval of 0 is kept, and a
    // wonCardsToWin of 20 is kept.
    table::setTimingDefaults(0, {.dealInterval = 0, .wonCardsToWin = 20});
    EXPECT_EQ(globals().dealInterval, 0);
    EXPECT_EQ(globals().wonCardsToWin, 20);
    table::setTimingDefaults(0, {.wonCardsToWin = 21});
    // 21 and 9 both fall back to the default 16, so 20 is the largest value accepted.
    EXPECT_EQ(globals().wonCardsToWin, 16);
    table::setTimingDefaults(0, {.wonCardsToWin = 9});
    EXPECT_EQ(globals().wonCardsToWin, 16);
}

// feedbackAddress returns an empty string while the key is absent, and the stored text unchanged
// once it is set.
TEST_F(GameSettingsTest, FeedbackAddressIsEmptyUntilTheInstallationSetsOne) {
    EXPECT_EQ(table::feedbackAddress(ini), "");
    write("feedback", "mailto", "games@example.org");
    EXPECT_EQ(table::feedbackAddress(ini), "games@example.org");
}

}  // namespace
