// The scheme, card-back, music and sound items of the menu 设置(&S) on the started table.
#include <gtest/gtest.h>

#include <ostream>

#include "menus_fixture.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "table/main_window.h"
#include "table/startup.h"

namespace {

using lanvorn::globals;
using menus_test::MenusTest;

// Exact menu captions, mnemonic marker included, since items are found by caption.
constexpr const char* kMusic = "背景音乐(&M.)";
constexpr const char* kDealing = "空闲时音乐";

// The menu ticks and globals before the choice, the item chosen, the ticks and globals after it,
// the two game.ini keys as read back, and whether music is started or stopped.
struct SwitchCase {
    const char* what;
    bool musicBefore;
    bool dealingBefore;
    const char* chosen;
    bool musicAfter;
    bool dealingAfter;
    const char* playKey;     // [backmusic] play after the choice ("" when not written)
    const char* dealingKey;  // [backmusic] xiuxiplay
    bool musicStarts;
    bool musicStops;
    friend void PrintTo(const SwitchCase& c, std::ostream* os) { *os << c.what; }
};

// The two items exclude each other. Turning music on clears dealing-only and writes both keys,
// while choosing dealing-only clears music and stops it. Turning dealing-only off writes only
// xiuxiplay, so play reads back as "".
const SwitchCase kSwitches[] = {
    {"music off", true, false, kMusic, false, false, "0", "", false, true},
    {"music on", false, false, kMusic, true, false, "1", "0", true, false},
    {"music on ends dealing-only", false, true, kMusic, true, false, "1", "0", true, false},
    {"dealing-only while music plays", true, false, kDealing, false, true, "0", "1", false, true},
    {"dealing-only from silence", false, false, kDealing, false, true, "0", "1", false, true},
    {"dealing-only off", false, true, kDealing, false, false, "", "0", false, false},
};

class MusicSwitch : public MenusTest, public ::testing::WithParamInterface<SwitchCase> {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Start from a game.ini without the two keys, so that only the choice writes them.
        platform::deleteIniKey(ini(), "backmusic", "play");
        platform::deleteIniKey(ini(), "backmusic", "xiuxiplay");
        // Gives musicid a file to play, so a choice that starts music has a track to start.
        write("musicid", "music1", folder + "/music/a.mid");
    }
};

TEST_P(MusicSwitch, TicksKeysAndMusic) {
    const SwitchCase& c = GetParam();
    // Ticks and globals are set separately so both start in the case's state. The audio record is
    // cleared so only calls made by the choice are checked.
    item(kMusic)->setChecked(c.musicBefore);
    item(kDealing)->setChecked(c.dealingBefore);
    globals().backgroundMusicOn = c.musicBefore;
    globals().musicWhileDealingOnly = c.dealingBefore;
    audio->clear();

    choose(c.chosen);

    EXPECT_EQ(item(kMusic)->isChecked(), c.musicAfter);
    EXPECT_EQ(item(kDealing)->isChecked(), c.dealingAfter);
    EXPECT_EQ(globals().backgroundMusicOn, c.musicAfter ? 1 : 0);
    EXPECT_EQ(globals().musicWhileDealingOnly, c.dealingAfter ? 1 : 0);
    // read returns "" for a key that is absent, which is how an unwritten key is expected.
    EXPECT_EQ(read("backmusic", "play"), c.playKey);
    EXPECT_EQ(read("backmusic", "xiuxiplay"), c.dealingKey);
    EXPECT_EQ(!audio->musicStarted().empty(), c.musicStarts);
    // Only a StopMusic call with an empty argument counts as stopping the music.
    const bool stopped =
        std::count(audio->calls().begin(), audio->calls().end(),
                   platform::RecordingAudio::Call{platform::RecordingAudio::Kind::StopMusic, ""}) > 0;
    EXPECT_EQ(stopped, c.musicStops);
}

INSTANTIATE_TEST_SUITE_P(Items, MusicSwitch, ::testing::ValuesIn(kSwitches));

TEST_F(MenusTest, DealingOnlyMusicOutlivesARestart) {
    item(kMusic)->setChecked(true);
    globals().backgroundMusicOn = 1;
    choose(kDealing);

    // The window is destroyed and the single-instance lock released so that start() can build the
    // table again; the new table must take both ticks and globals from the stored keys.
    window.reset();
    table::releaseSingleInstanceLock();
    audio->clear();
    start();
    EXPECT_FALSE(item(kMusic)->isChecked());
    EXPECT_TRUE(item(kDealing)->isChecked());
    EXPECT_EQ(globals().backgroundMusicOn, 0);
    EXPECT_EQ(globals().musicWhileDealingOnly, 1);
    // Lets any queued start of music run before checking that none was started.
    QCoreApplication::processEvents();
    EXPECT_TRUE(audio->musicStarted().empty());
}

TEST_F(MenusTest, SoundEffectsFollowThePlayerOnly) {
    // A second player's profile holds play=1; the toggle must write only the current player's
    // profile, leaving that file and game.ini untouched.
    const std::string other = folder + "/user/乙.ini";
    ASSERT_TRUE(platform::writeIni(other, "wavplay", "play", "1"));
    item("音效(&W.)")->setChecked(true);
    globals().soundEffectsOn = 1;

    choose("音效(&W.)");
    EXPECT_FALSE(item("音效(&W.)")->isChecked());
    EXPECT_EQ(globals().soundEffectsOn, 0);
    EXPECT_EQ(profile("wavplay", "play"), "0");
    EXPECT_EQ(platform::readIni(other, "wavplay", "play"), "1");
    EXPECT_EQ(platform::readIni(ini(), "wavplay", "play"), "");

    choose("音效(&W.)");
    EXPECT_TRUE(item("音效(&W.)")->isChecked());
    EXPECT_EQ(globals().soundEffectsOn, 1);
    EXPECT_EQ(profile("wavplay", "play"), "1");
}

TEST_F(MenusTest, SchemeItemStoresTicksAndAppliesOnce) {
    choose("暖暖木纹(&2.)");
    EXPECT_EQ(read("backimage", "backimagefangan"), "2");
    EXPECT_EQ(globals().backgroundScheme, 2);
    for (const char* caption : {"淡淡清香(&1.)", "暖暖木纹(&2.)", "流行时尚(&3.)", "自定义背景"})
        EXPECT_EQ(item(caption)->isChecked(), std::string(caption) == "暖暖木纹(&2.)") << caption;
    // Already ticked: nothing is stored or applied again.
    write("backimage", "backimagefangan", "9");
    globals().backgroundScheme = 9;
    choose("暖暖木纹(&2.)");
    EXPECT_EQ(read("backimage", "backimagefangan"), "9");
    EXPECT_EQ(globals().backgroundScheme, 9);
    EXPECT_TRUE(item("暖暖木纹(&2.)")->isChecked());
}

struct SchemeCase {
    const char* caption;
    int scheme;
};

TEST_F(MenusTest, EverySchemeItemReachesItsScheme) {
    // The order 3, 4, 1 makes each choice differ from the one before, since choosing the ticked
    // item does nothing.
    const SchemeCase cases[] = {{"流行时尚(&3.)", 3}, {"自定义背景", 4}, {"淡淡清香(&1.)", 1}};
    for (const auto& c : cases) {
        choose(c.caption);
        EXPECT_EQ(globals().backgroundScheme, c.scheme) << c.caption;
        EXPECT_EQ(read("backimage", "backimagefangan"), std::to_string(c.scheme)) << c.caption;
        EXPECT_TRUE(item(c.caption)->isChecked()) << c.caption;
    }
}

TEST_F(MenusTest, CardBackItemsStoreInTheProfileAndApplyOnce) {
    // The card-back id each caption stores; shown() reads the id back from the picture on the card
    // template.
    const SchemeCase cases[] = {{"Orvinda(&1.)", 22}, {"绿色知己(&3.)", 25}, {"古典文化(&2.)", 23}};
    for (const auto& c : cases) {
        choose(c.caption);
        EXPECT_EQ(globals().cardBackId, c.scheme) << c.caption;
        EXPECT_EQ(profile("backpai", "backpaiid"), std::to_string(c.scheme)) << c.caption;
        EXPECT_EQ(shown(window->cardTemplate()), c.scheme) << c.caption;
        for (const char* other : {"Orvinda(&1.)", "古典文化(&2.)", "绿色知己(&3.)"})
            EXPECT_EQ(item(other)->isChecked(), std::string(other) == c.caption) << other;
    }
    // 古典文化 is already ticked from the last loop round, so choosing it again must leave the marker
    // "x" in the profile.
    ASSERT_TRUE(platform::writeIni(globals().userIniPath, "backpai", "backpaiid", "x"));
    choose("古典文化(&2.)");
    EXPECT_EQ(profile("backpai", "backpaiid"), "x");
}

}  // namespace

namespace {

// A choice that would make game.ini larger than the game reads is refused and told once, as the
// start-up tells a game.ini that cannot be written; the table shows the choice all the same.
TEST_F(MenusTest, AChoiceThatWouldOverfillGameIniIsToldAndTheFileKept) {
    // With the key removed, the choice has to add it back and so grow the file.
    ASSERT_TRUE(platform::deleteIniKey(ini(), "backimage", "backimagefangan"));
    std::string bytes = platform::readWholeFile(ini()).value();
    bytes += "[pad]\nx=";
    // The result is 10 bytes short of kMaxIniBytes: the header, size - 11 padding bytes and the
    // newline. A line such as backimagefangan=2 is longer than that, so storing the choice would
    // exceed the limit.
    bytes += std::string(platform::kMaxIniBytes - bytes.size() - 11, 'p') + "\n";
    ASSERT_TRUE(platform::writeFileAtomically(ini(), bytes));
    // Exactly one warning with this text and caption is expected, answered Ok; satisfied() checks
    // it later.
    prompts->expectMessage(table::kSettingsUnsavedText, platform::MessageAnswer::Ok)
        .caption("信息：")
        .icon(platform::MessageIcon::Warning);
    choose("暖暖木纹(&2.)");
    EXPECT_EQ(globals().backgroundScheme, 2);
    // The scheme still applies in memory even though it cannot be stored.
    choose("流行时尚(&3.)");  // the same trouble: told once
    EXPECT_EQ(globals().backgroundScheme, 3);
    EXPECT_TRUE(prompts->satisfied());
    // readWholeFile returns an optional; comparing it with bytes checks that the file exists and
    // is byte for byte unchanged.
    EXPECT_TRUE(platform::readWholeFile(ini()) == bytes) << "game.ini stays as it was";
    EXPECT_FALSE(read("pad", "x").empty()) << "and is read as before";
}

}  // namespace
