// A profile that cannot be saved (a read-only folder or file, a full disk, a file too large or
// no file at all): the login tells the player once, the game goes on with what he chooses, and
// later writes that meet the same trouble say nothing more. A large profile survives a write.
#include <sys/stat.h>

#include <QDir>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "players/login_dialog.h"
#include "players/player_profile.h"
#include "players_fixture.h"

namespace {

namespace fs = std::filesystem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using players_test::PlayersTest;

constexpr const char* kUnsaved =
    "个人设置无法保存：user 文件夹中的 甲.ini 不能写入。\n游戏可以照常进行，但更改的设置不会保存。";

// Every flush fails as on a full disk, while the guard lives.
class FullDisk {
  public:
    FullDisk()
        : previous_(platform::setSyncCall([](int) {
              errno = ENOSPC;
              return -1;
          })) {}
    ~FullDisk() { platform::setSyncCall(std::move(previous_)); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    platform::SyncCall previous_;
};

class ProfileSaving : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        profilePath = folder + "/user/甲.ini";
    }
    void login() {
        auto& g = lanvorn::globals();
        g.loggedIn = 1;
        g.playerName = "甲";
        players::applyLogin();
    }
    void expectNotice() {
        prompts->expectMessage(kUnsaved, MessageAnswer::Ok)
            .caption("信息：")
            .buttons(MessageButtons::Ok)
            .icon(MessageIcon::Warning);
    }
    std::string stored(const char* section, const char* key) {
        return platform::readIni(profilePath, section, key);
    }
    std::string profilePath;
    std::optional<std::string> bytesBefore;
};

struct Trouble {
    const char* what;
    bool profileBefore;  // a whole profile from an earlier login: this login writes nothing
    // Makes the trouble; it lasts while the returned holder lives.
    std::function<std::shared_ptr<void>(const std::string& folder, const std::string& profile)> make;
    friend void PrintTo(const Trouble& c, std::ostream* os) { *os << c.what; }
};

std::shared_ptr<void> readOnly(const std::string& path) {
    return std::make_shared<players_test::ReadOnlyFolder>(path);
}

const Trouble kTroubles[] = {
    {"user/ read-only, first login", false,
     [](const std::string& folder, const std::string&) { return readOnly(folder + "/user"); }},
    {"user/ read-only, whole profile", true,
     [](const std::string& folder, const std::string&) { return readOnly(folder + "/user"); }},
    {"the profile read-only", true,
     [](const std::string&, const std::string& profile) { return readOnly(profile); }},
    {"a full disk, first login", false,
     [](const std::string&, const std::string&) { return std::make_shared<FullDisk>(); }},
    {"a profile too large to read", false,
     [](const std::string&, const std::string& profile) {
         platform::writeFileAtomically(profile, "[guize]\njishu=30\nx=" + std::string(2u << 20, 'x') + "\n");
         return std::shared_ptr<void>();
     }},
    {"a folder in the profile's place", false,
     [](const std::string&, const std::string& profile) {
         fs::create_directory(profile);
         return std::shared_ptr<void>();
     }},
};

class ProfileTrouble : public ProfileSaving, public ::testing::WithParamInterface<Trouble> {};

TEST_P(ProfileTrouble, IsToldOnceAtLoginAndTheGameGoesOn) {
    if (GetParam().profileBefore) {
        login();
        ASSERT_EQ(stored("guize", "jishu"), "10");
    }
    {
        const auto trouble = GetParam().make(folder, profilePath);
        bytesBefore = platform::readWholeFile(profilePath);
        expectNotice();
        login();
        EXPECT_TRUE(prompts->satisfied());
        const auto& g = lanvorn::globals();
        EXPECT_EQ(g.ruleBasePoints, 10) << "the defaults stand in for what cannot be read";
        EXPECT_EQ(g.cardBackId, 23);
        // A choice while the trouble lasts is in effect, not kept, and not told again.
        EXPECT_FALSE(players::writeProfileValue("backpai", "backpaiid", "25"));
        EXPECT_FALSE(players::writeProfileValue("faceid", "face1", "3"));
    }
    EXPECT_EQ(prompts->log().size(), 1u);
    EXPECT_EQ(platform::readWholeFile(profilePath), bytesBefore) << "nothing replaced";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ProfileTrouble, ::testing::ValuesIn(kTroubles));

TEST_F(ProfileSaving, AProfileThatCanBeSavedSaysNothing) {
    login();
    login();
    EXPECT_TRUE(players::writeProfileValue("backpai", "backpaiid", "25"));
    EXPECT_TRUE(prompts->log().empty());
}

// A write that fails after the login is told; failing again is not, until a write has worked.
TEST_F(ProfileSaving, ALaterFailureIsToldOncePerRunOfFailures) {
    login();
    {
        FullDisk full;
        expectNotice();
        EXPECT_FALSE(players::writeProfileValue("faceid", "face1", "3"));
        EXPECT_FALSE(players::writeProfileValue("faceid", "face1", "4"));
        EXPECT_TRUE(prompts->satisfied());
    }
    EXPECT_TRUE(players::writeProfileValue("faceid", "face1", "5"));
    {
        FullDisk full;
        expectNotice();
        EXPECT_FALSE(players::writeProfileValue("faceid", "face1", "6"));
    }
    EXPECT_EQ(stored("faceid", "face1"), "5");
    // A text the file cannot hold is refused where it is typed, not told here.
    EXPECT_FALSE(players::writeProfileValue("wanjianame", "beijianame", "김"));
    EXPECT_EQ(prompts->log().size(), 2u);
}

// The same player logging in again hears of the same trouble again.
TEST_F(ProfileSaving, EachLoginTellsItsOwnTrouble) {
    players_test::ReadOnlyFolder readOnly(folder + "/user");
    expectNotice();
    login();
    expectNotice();
    login();
}

// A profile of 70,000 sections (980 KB, within the 1 MiB the game reads) keeps being read after
// the player's choices: a write does not make the file grow by itself.
TEST_F(ProfileSaving, ALargeProfileSurvivesAPortraitChoice) {
    std::string big = "[guize]\njishu=30\n[faceid]\nface1=0\n";
    char section[32];
    for (int n = 0; n < 70000; ++n) {
        std::snprintf(section, sizeof section, "[s%05d]\nflag\n", n);
        big += section;
    }
    ASSERT_TRUE(platform::writeFileAtomically(profilePath, big));
    login();
    EXPECT_EQ(lanvorn::globals().ruleBasePoints, 30);
    const auto afterLogin = fs::file_size(profilePath);
    EXPECT_TRUE(players::writeProfileValue("faceid", "face1", "3"));
    EXPECT_EQ(fs::file_size(profilePath), afterLogin) << "only the value changed";
    login();
    EXPECT_EQ(lanvorn::globals().ruleBasePoints, 30);
    EXPECT_EQ(stored("faceid", "face1"), "3");
    EXPECT_TRUE(prompts->log().empty());
}

}  // namespace
