// The profile loaders of a login: defaults written back, value rules, portraits.
#include "players/player_profile.h"

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <fstream>

#include "platform/image_group.h"
#include "platform/ini_file.h"
#include "players_fixture.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/startup_fixture.h"

namespace {

using players_test::PlayersTest;

class ProfileTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        // Set after PlayersTest::SetUp, because that call resets the globals and would wipe a path
        // set earlier.
        lanvorn::globals().userIniPath = folder + "/user/甲.ini";
    }
    std::string read(const char* section, const char* key) {
        return platform::readIni(lanvorn::globals().userIniPath, section, key);
    }
    void write(const char* section, const char* key, const char* value) {
        // The ASSERT_TRUE inside this void helper ends only the helper when it fails; the calling
        // test still runs on.
        ASSERT_TRUE(platform::writeIni(lanvorn::globals().userIniPath, section, key, value));
    }
    // Calls every profile loader these tests cover, with rule options first and portraits last.
    void loadAll() {
        players::loadRuleOptions();
        players::loadSoundOptions();
        players::loadCardBack();
        players::loadNicknames();
        players::loadPortraits();
    }
};

// The user folder is removed, so the profile file does not exist and every key must get its
// default, both in the file and in the globals.
TEST_F(ProfileTest, AFirstLoginWritesTheWholeDefaultProfile) {
    // A group of 18 entries is saved so that loadPortraits finds a group. The entries are not
    // images; only their count is checked.
    ASSERT_TRUE(platform::ImageGroup::save(folder + "/image/face.img", std::vector<std::string>(18, "x")));
    QDir(dir.path() + "/user").removeRecursively();
    loadAll();
    const struct {
        const char* section;
        const char* key;
        const char* value;
    } keys[] = {{"guize", "zhuanzhuang", "0"},
                {"guize", "tuozhuang", "1"},
                {"guize", "fangqi1", "1"},
                {"guize", "fangqi2", "1"},
                {"guize", "zhengmengfan", "1"},
                {"guize", "zhuanzhuangfan", "1"},
                {"guize", "xianfan", "0"},
                {"guize", "buxianfan", "1"},
                {"guize", "jishu", "10"},
                {"xueximoshi", "moshi", "0"},
                {"wavplay", "play", "1"},
                {"wavplay", "play1", "1"},
                {"wavplay", "play9", "1"},
                {"backpai", "backpaiid", "23"},
                {"wanjianame", "beijianame", "贵夫人"},
                {"wanjianame", "xijianame", "老九"},
                {"faceid", "face1", "0"},
                {"faceid", "face2", "17"},
                {"faceid", "face3", "1"}};
    // The section and key are streamed so that a failure names the row that differs.
    for (const auto& k : keys) EXPECT_EQ(read(k.section, k.key), k.value) << k.section << " " << k.key;
    const auto& g = lanvorn::globals();
    EXPECT_EQ(g.ruleBankRotates, 0);
    EXPECT_EQ(g.ruleCallBankEachGame, 1);
    EXPECT_EQ(g.ruleBasePoints, 10);
    EXPECT_EQ(g.ruleNoFanCap, 1);
    EXPECT_EQ(g.cardBackId, 23);
    EXPECT_EQ(g.northName, "贵夫人");
    // The xijianame default lands in the score table's cell [3][1], not in a name field of its
    // own.
    EXPECT_EQ(g.scoreTable[3][1], "老九");
    // The default 17 is the last index of the 18-entry group.
    EXPECT_EQ(g.northPortrait, 17);
    EXPECT_EQ(g.portraitImages.size(), 18u);
    // Only flags 1 to 9 are checked; index 0 is not.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(g.soundEffectFlags[static_cast<std::size_t>(n)], 1);
}

// Stored values that are refused fall back to their defaults in the globals, while the file keeps
// what it held.
TEST_F(ProfileTest, ValueRules) {
    write("guize", "zhuanzhuang", "2");
    write("guize", "tuozhuang", "yes");
    write("guize", "jishu", "abc");
    write("xueximoshi", "moshi", "x");
    write("wavplay", "play", "0");
    write("wavplay", "play1", "0");
    write("backpai", "backpaiid", "30");
    write("wanjianame", "beijianame", "");
    players::loadRuleOptions();
    players::loadSoundOptions();
    players::loadCardBack();
    players::loadNicknames();
    const auto& g = lanvorn::globals();
    // A stored "2" is refused, and this global's default is 0.
    EXPECT_EQ(g.ruleBankRotates, 0);
    // "yes" is refused, so the default 1 is used.
    EXPECT_EQ(g.ruleCallBankEachGame, 1);
    EXPECT_EQ(read("guize", "zhuanzhuang"), "2") << "not rewritten";
    EXPECT_EQ(g.ruleWinnerKeepsBank, 0);
    // "abc" reads as 0 here rather than as the default 10, unlike the refused switches above.
    EXPECT_EQ(g.ruleBasePoints, 0);
    // The stored "x" gives 1 for both learningMode and handNotCounted.
    EXPECT_EQ(g.learningMode, 1);
    EXPECT_EQ(g.handNotCounted, 1);
    EXPECT_EQ(g.soundEffectsOn, 0);
    // play1=0 clears flag 1, and flag 5 follows it to 0.
    EXPECT_EQ(g.soundEffectFlags[1], 0);
    EXPECT_EQ(g.soundEffectFlags[5], 0);
    EXPECT_EQ(read("wavplay", "play5"), "") << "play2..9 are never written alone";
    EXPECT_EQ(g.cardBackId, 23);
    EXPECT_EQ(read("backpai", "backpaiid"), "30");
    EXPECT_EQ(g.northName, "贵夫人") << "present but empty counts as missing";
    EXPECT_EQ(read("wanjianame", "beijianame"), "贵夫人");
}

// A hand-edited profile may hold a switch without '=': it is missing, whatever the line before
// it holds, so its default is used and written; the keys around it keep their values.
TEST_F(ProfileTest, ASwitchWithoutEqualsSignCountsAsMissing) {
    const std::string& path = lanvorn::globals().userIniPath;
    // The file is written raw with ofstream, not through writeIni, so it can hold lines without
    // '='.
    std::ofstream(path) << "[guize]\ntuozhuang=0\nfangqi1\nfangqi2=0\n[wavplay]\nplay=0\nplay1\n";
    players::loadRuleOptions();
    players::loadSoundOptions();
    const auto& g = lanvorn::globals();
    EXPECT_EQ(g.ruleWinnerKeepsBank, 0);
    // The fangqi1 line has no '=', so it reads as missing and gets its default 1; the next line,
    // fangqi2=0, keeps its 0.
    EXPECT_EQ(g.ruleGiveUpWithoutMainCard, 1);
    EXPECT_EQ(g.ruleGiveUpFewCards, 0);
    EXPECT_EQ(read("guize", "tuozhuang"), "0");
    EXPECT_EQ(read("guize", "fangqi1"), "1");
    EXPECT_EQ(read("guize", "fangqi2"), "0");
    EXPECT_EQ(g.soundEffectsOn, 0);
    // play1 without '=' counts as missing, so all nine flags take the default 1, even though
    // play=0 turns sound off.
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(g.soundEffectFlags[static_cast<std::size_t>(n)], 1) << n;
    EXPECT_EQ(read("wavplay", "play1"), "1");
}

TEST_F(ProfileTest, BaseCardBacksAtTheEdges) {
    // Values 22 to 26 are used as stored, while 21 and 27 fall back to 23. "24.9" is read as 24,
    // so only the leading integer counts.
    for (const auto& [stored, used] : std::vector<std::pair<const char*, int>>{
             {"21", 23}, {"22", 22}, {"26", 26}, {"27", 23}, {"24.9", 24}}) {
        write("backpai", "backpaiid", stored);
        players::loadCardBack();
        EXPECT_EQ(lanvorn::globals().cardBackId, used) << stored;
    }
}

TEST_F(ProfileTest, PortraitsFallBackToTheSeatsBuiltInOnes) {
    auto& g = lanvorn::globals();
    // -1 gives the seat's built-in picture; it is taken before any group is loaded and serves as
    // the reference for the fallbacks below.
    const std::string builtinNorth = players::portraitPictureFor(2, -1);
    ASSERT_FALSE(builtinNorth.empty());
    // No face.img: built-in pictures, nothing read or written.
    g.portraitImages = {"kept"};
    players::loadPortraits();
    EXPECT_EQ(read("faceid", "face2"), "");
    EXPECT_EQ(g.portraitImages.size(), 1u);
    // 18 pictures: north's default 17 is the last one.
    std::vector<std::string> pictures;
    for (int i = 0; i < 18; ++i) pictures.push_back("picture" + std::to_string(i));
    ASSERT_TRUE(platform::ImageGroup::save(folder + "/image/face.img", pictures));
    players::loadPortraits();
    EXPECT_EQ(players::portraitPictureFor(2, g.northPortrait), "picture17");
    // face2 = 40 lies outside the group: north's built-in portrait, the value kept.
    write("faceid", "face2", "40");
    players::loadPortraits();
    EXPECT_EQ(g.northPortrait, 40);
    EXPECT_EQ(players::portraitPictureFor(2, g.northPortrait), builtinNorth);
    EXPECT_EQ(read("faceid", "face2"), "40");
    // An empty group, and a damaged one.
    for (const std::string& bytes : {platform::ImageGroup::serialize({}), std::string("LVIG\x05")}) {
        ASSERT_TRUE(platform::writeFileAtomically(folder + "/image/face.img", bytes));
        players::loadPortraits();
        EXPECT_TRUE(g.portraitImages.empty());
        EXPECT_EQ(players::portraitPictureFor(1, g.eastPortrait), players::portraitPictureFor(1, -1));
    }
}

// A face.img of many pictures, one of them a photo: the portrait buttons get pictures of their
// box's size, and a stored number far beyond what the editor shows still works.
TEST_F(ProfileTest, PortraitsAreDecodedToTheirBoxWhateverTheirSizeOrNumber) {
    // The window exists before loadPortraits runs, and the test then reads the pictures of its
    // portrait buttons.
    table::MainWindow window;
    // Here 998 entries are 32x32 grey; entry 0 is 1200x900 and entry 700 is 640x640, both far
    // larger than the 34x34 box.
    std::vector<std::string> pictures(1000, startup_test::pngOfColour(Qt::gray, {32, 32}));
    pictures[0] = startup_test::pngOfColour(QColor(200, 30, 30), {1200, 900});
    pictures[700] = startup_test::pngOfColour(QColor(30, 30, 200), {640, 640});
    ASSERT_TRUE(platform::ImageGroup::save(folder + "/image/face.img", pictures));
    write("faceid", "face1", "0");
    write("faceid", "face2", "700");
    players::loadPortraits();
    const QImage east = window.portrait(1)->picture().toImage();
    const QImage north = window.portrait(2)->picture().toImage();
    // The 1200x900 picture is not square, yet it still comes out 34x34, and its centre pixel at
    // (17,17) keeps the source colour.
    EXPECT_EQ(east.size(), QSize(34, 34));
    EXPECT_EQ(east.pixelColor(17, 17), QColor(200, 30, 30));
    EXPECT_EQ(north.size(), QSize(34, 34));
    EXPECT_EQ(north.pixelColor(17, 17), QColor(30, 30, 200));
    // West has no stored face3, so it takes the default 1, a grey 32x32 entry that is not
    // enlarged.
    EXPECT_EQ(window.portrait(3)->picture().size(), QSize(32, 32));  // a small one stays as it is
}

// A player's profile is the player's own, as the record is.
TEST_F(ProfileTest, ANewProfileIsReadableByItsOwnerOnly) {
    QFile::remove(QString::fromStdString(lanvorn::globals().userIniPath));
    // Under umask 022 a plain create would give 0644, so the 0600 checked below shows the mode is
    // set explicitly. The old umask is restored after loading.
    const mode_t before = ::umask(022);
    loadAll();
    ::umask(before);
    struct stat st {};
    ASSERT_EQ(::stat(lanvorn::globals().userIniPath.c_str(), &st), 0);
    // Masking with 07777 drops the file-type bits and keeps only the permission bits.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(ProfileTest, TheUserFolderIsMadeWhenMissing) {
    // With user/ gone, loadRuleOptions must create the folder before it can write jishu.
    QDir(dir.path() + "/user").removeRecursively();
    players::loadRuleOptions();
    EXPECT_EQ(read("guize", "jishu"), "10");
}

}  // namespace
