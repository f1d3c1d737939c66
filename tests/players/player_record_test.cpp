// The player record: its plain text, the reading rules, the seal, names, and writes that fail or
// are cut short by a killed process.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <random>

#include "platform/gbk.h"
#include "players_fixture.h"

namespace {

using players::RecordFields;
using players_test::PlayersTest;

// value() throws when the UTF-8 text has no GBK form, which fails the test at that point.
std::string gbk(const std::string& utf8) { return platform::utf8ToGbk(utf8).value(); }

// A name whose GBK bytes hold "密码：" starting inside its first character: B0C3 DCC2 EBA3 BAB0.
std::string nameFakingAMarker() { return platform::gbkToUtf8("\xB0\xC3\xDC\xC2\xEB\xA3\xBA\xB0").value(); }

// The record text is the name, then 密码： and the password, then 东家：, 北家： and 西家：, each followed by
// its number, with no separators between fields.
TEST(RecordText, NewPlayerWithoutPasswordIsTheGluedText) {
    EXPECT_EQ(players::buildRecordText({"甲", "", 888, 888, 888}).value(),
              gbk("甲密码：东家：888北家：888西家：888"));
}

TEST(RecordText, PointsFieldsReadAsTheirLeadingNumber) {
    const struct {
        const char* field;
        std::int32_t points;
    } cases[] = {{"12abc", 12}, {"-7", -7}, {"3.9", 3}, {"", 0}, {"1e5", 1}, {"abc", 0}, {"-3.9", -3}};
    for (const auto& c : cases) {
        const RecordFields read = players::parseRecordText(
            gbk(std::string("甲密码：东家：") + c.field + "北家：" + c.field + "西家：" + c.field));
        EXPECT_EQ(read.name, "甲") << c.field;
        EXPECT_EQ(read.east, c.points) << c.field;
        EXPECT_EQ(read.north, c.points) << c.field;
        EXPECT_EQ(read.west, c.points) << c.field;
    }
}

TEST(RecordText, MissingOrDisorderedMarkersReadAsDamaged) {
    for (const char* text :
         {"甲东家：1北家：2西家：3", "甲密码：东家：1西家：3", "甲密码：北家：2东家：1西家：3", "",
          "西家：3密码：东家：1北家：2", "甲密码：东家：1北家：2"}) {
        const RecordFields read = players::parseRecordText(gbk(text));
        EXPECT_EQ(read.name, "") << text;
        EXPECT_EQ(read.password, "") << text;
        EXPECT_EQ(read.east, 0) << text;
        EXPECT_EQ(read.north, 0) << text;
        EXPECT_EQ(read.west, 0) << text;
    }
}

TEST(RecordText, TextEndsAtAZeroByte) {
    std::string text = gbk("甲密码：东家：5北家：6西家：7");
    // The three bytes are a zero byte and "99". Parsing stops at the zero, so west stays 7 rather
    // than 799.
    text += std::string(
        "\0"
        "99",
        3);
    EXPECT_EQ(players::parseRecordText(text).west, 7);
    std::string cut = gbk("甲密码：东家：5北家：6");
    // A zero byte before 西家： hides that marker, so the whole record reads as damaged.
    cut += std::string("\0", 1) + gbk("西家：7");
    EXPECT_EQ(players::parseRecordText(cut).name, "");
}

TEST(RecordText, PointsClampToThirtyTwoBits) {
    const RecordFields read =
        players::parseRecordText(gbk("甲密码：东家：99999999999北家：-99999999999西家：0"));
    EXPECT_EQ(read.east, INT32_MAX);
    EXPECT_EQ(read.north, INT32_MIN);
}

TEST(RecordSeal, OpensOnlyUnderItsPassPhraseAndUnchanged) {
    const std::string sealed = players::sealRecord("text", players_test::kPhrase);
    EXPECT_EQ(players::openRecord(sealed, players_test::kPhrase).value(), "text");
    EXPECT_NE(players::sealRecord("text", players_test::kPhrase), sealed) << "a fresh nonce each time";
    EXPECT_FALSE(players::openRecord(sealed, "otherphrase"));
    // The flipped bit sits at the first byte, at byte 30 and at the last byte, so changes at the
    // start, middle and end are all refused.
    for (std::size_t at : {std::size_t{0}, std::size_t{30}, sealed.size() - 1}) {
        std::string flipped = sealed;
        flipped[at] = static_cast<char>(flipped[at] ^ 1);
        EXPECT_FALSE(players::openRecord(flipped, players_test::kPhrase)) << at;
    }
    EXPECT_FALSE(players::openRecord("", players_test::kPhrase));
    // A sealed text one byte short also fails to open.
    EXPECT_FALSE(players::openRecord(sealed.substr(0, sealed.size() - 1), players_test::kPhrase));
}

TEST(RecordPassphrase, ElevenLowerCaseLettersOrDigits) {
    // Exactly eleven characters, each a lower-case letter or a digit. Ten or twelve characters, an
    // upper-case letter, a hyphen or a space are all refused.
    EXPECT_TRUE(players::validPassphrase("abcdefghij0"));
    for (const char* bad : {"", "abcdefghij", "abcdefghij01", "Abcdefghij0", "abcdefghij-", "abcdefghij "})
        EXPECT_FALSE(players::validPassphrase(bad)) << bad;
}

TEST(Passwords, HashVerifiesAndEmptyMatchesOnlyEmpty) {
    players::setHashLimits(players::minimumHashLimits());
    const std::string stored = players::hashPassword("秘密1").value();
    // rfind(..., 0) checks that the stored hash begins with "$argon2id$".
    EXPECT_EQ(stored.rfind("$argon2id$", 0), 0u);
    EXPECT_TRUE(players::passwordMatches(stored, "秘密1"));
    EXPECT_FALSE(players::passwordMatches(stored, "秘密2"));
    EXPECT_FALSE(players::passwordMatches(stored, ""));
    EXPECT_FALSE(players::passwordMatches(stored, stored)) << "the stored field is no password";
    EXPECT_EQ(players::hashPassword(""), "");
    // Hashing that cannot get its memory gives no field at all, never an empty one.
    players::setHashLimits({players::minimumHashLimits().opsLimit, SIZE_MAX});
    EXPECT_EQ(players::hashPassword("秘密1"), std::nullopt);
    players::setHashLimits(players::minimumHashLimits());
    EXPECT_TRUE(players::passwordMatches("", ""));
    EXPECT_FALSE(players::passwordMatches("", "x"));
}

TEST(PlayerNames, RefusesWhatCannotNameItsFiles) {
    for (const char* good : {"甲", "仓号", "Player 1", "a.b"})
        EXPECT_TRUE(players::validPlayerName(good)) << good;
    const std::string tooLong(240, 'a');
    for (const std::string& bad :
         {std::string(), std::string("访客"), std::string("a\\b"), std::string("a/b"), std::string("a:b"),
          std::string("a*b"), std::string("a?b"), std::string("a\"b"), std::string("a<b"), std::string("a>b"),
          std::string("a|b"), std::string("a\tb"), std::string("a\x7f"), std::string("甲：乙"),
          std::string("\xF0\x9F\x98\x80"), tooLong}) {
        EXPECT_FALSE(players::validPlayerName(bad)) << bad;
    }
    // 239 bytes is accepted, so 239 is the longest name allowed.
    EXPECT_TRUE(players::validPlayerName(std::string(239, 'a')));
}

TEST(PlayerNames, SayWhyANameIsRefused) {
    using players::NameProblem;
    const struct {
        std::string name;
        NameProblem problem;
    } cases[] = {
        {"Tom\u3000", NameProblem::None},
        {"访客\u3000", NameProblem::None},
        {"", NameProblem::Empty},
        {"访客", NameProblem::GuestName},
        {"a*b", NameProblem::Character},
        {"😀", NameProblem::Character},
        {"김😀", NameProblem::Character},
        {"a\u200Bb", NameProblem::Character},
        {"김철수", NameProblem::Unsavable},
        {"甲\U00020000", NameProblem::Unsavable},
        {std::string(240, 'a'), NameProblem::TooLong},
    };
    for (const auto& c : cases) EXPECT_EQ(players::playerNameProblem(c.name), c.problem) << c.name;
}

class RecordFileTest : public PlayersTest {
  protected:
    void SetUp() override {
        PlayersTest::SetUp();
        auto& g = lanvorn::globals();
        g.playerName = "甲";
        g.recordPath = players::recordPathFor(g.playerName);
    }
    // Seats 1 to 3 hold east, north and west; index 0 is not set here.
    void setPoints(std::int32_t e, std::int32_t n, std::int32_t w) {
        auto& g = lanvorn::globals();
        g.seatPoints[1] = e;
        g.seatPoints[2] = n;
        g.seatPoints[3] = w;
    }
};

TEST_F(RecordFileTest, RoundTrips) {
    const std::string hash = players::hashPassword("pw").value();
    const struct {
        std::string name;
        std::string password;
        std::int32_t east, north, west;
    } cases[] = {{"甲", "", 888, 888, 888},
                 {"甲", hash, 1, 2, 3},
                 {"乙", "", -5, 0, -32769},
                 {"丙", hash, INT32_MAX, INT32_MIN, 0},
                 {nameFakingAMarker(), hash, 7, 8, 9}};
    auto& g = lanvorn::globals();
    for (const auto& c : cases) {
        g.playerName = c.name;
        g.playerPassword = c.password;
        g.recordPath = players::recordPathFor(c.name);
        setPoints(c.east, c.north, c.west);
        ASSERT_TRUE(players::writePlayerRecord()) << c.name;
        // "x" is a stale marker: the assertion below passes only if loadPlayerRecord really sets
        // recordName.
        g.recordName = "x";
        players::loadPlayerRecord();
        EXPECT_EQ(g.recordName, c.name);
        EXPECT_EQ(g.recordPassword, c.password);
        EXPECT_EQ(g.recordEastPoints, c.east);
        EXPECT_EQ(g.recordNorthPoints, c.north);
        EXPECT_EQ(g.recordWestPoints, c.west);
    }
    // recordPathFor("甲") places the record at image/甲jf.img.
    EXPECT_TRUE(platform::fileExists(folder + "/image/甲jf.img"));
}

TEST_F(RecordFileTest, CreationHashesThePasswordAndGives888) {
    auto& g = lanvorn::globals();
    ASSERT_EQ(players::createPlayerRecord("甲", "pw"), players::NewPlayer::Created);
    EXPECT_EQ(g.loggedIn, 1);
    EXPECT_EQ(g.playerName, "甲");
    EXPECT_TRUE(players::passwordMatches(g.playerPassword, "pw"));
    EXPECT_EQ(g.recordEastPoints, 888);
    players::loadPlayerRecord();
    // After reloading, the record holds the in-memory hash, not the plain "pw".
    EXPECT_EQ(g.recordPassword, g.playerPassword);
    EXPECT_EQ(g.recordWestPoints, 888);
}

// The record holds the password's hash: other users of the machine may not copy it. A record
// whose permissions the player changed keeps them.
TEST_F(RecordFileTest, ANewRecordIsReadableByItsOwnerOnly) {
    const std::string path = folder + "/image/甲jf.img";
    const mode_t before = ::umask(022);
    const bool created = players::createPlayerRecord("甲", "pw") == players::NewPlayer::Created;
    ::umask(before);
    ASSERT_TRUE(created);
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    // The player's 0640 survives a later writePlayerRecord, so a rewrite keeps the existing mode.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_TRUE(players::writePlayerRecord());
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
}

TEST_F(RecordFileTest, DamagedFilesReadAsDamagedAndStayAsTheyAre) {
    auto& g = lanvorn::globals();
    setPoints(1, 2, 3);
    ASSERT_TRUE(players::writePlayerRecord());
    const std::string good = bytesOf(g.recordPath);
    std::string flipped = good;
    // The middle byte has its bit 0x40 flipped.
    flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
    const std::string foreign =
        players::sealRecord(players::buildRecordText({"甲", "", 1, 2, 3}).value(), "otherphrase");
    // The four damaged inputs are a flipped byte, a seal under another phrase, an empty file and a
    // record three bytes short. Each one loads, leaves every field empty and is left byte for byte
    // as it was.
    for (const std::string& bytes : {flipped, foreign, std::string(), good.substr(0, good.size() - 3)}) {
        ASSERT_TRUE(platform::writeFileAtomically(g.recordPath, bytes));
        g.recordName = "x";
        g.recordEastPoints = 5;
        EXPECT_TRUE(players::loadPlayerRecord()) << "damaged is not unreadable";
        EXPECT_EQ(g.recordName, "");
        EXPECT_EQ(g.recordPassword, "");
        EXPECT_EQ(g.recordEastPoints, 0);
        EXPECT_EQ(bytesOf(g.recordPath), bytes);
    }
}

// Another OS user's record in a shared program folder: there, but not for this user to read.
TEST_F(RecordFileTest, ARecordThisUserMayNotReadIsToldApart) {
    auto& g = lanvorn::globals();
    setPoints(1, 2, 3);
    ASSERT_TRUE(players::writePlayerRecord());
    const std::string bytes = bytesOf(g.recordPath);
    // Ownership goes to uid and gid 65534, so this process is neither owner nor group and depends
    // on the "other" bits.
    ASSERT_EQ(::chown(g.recordPath.c_str(), 65534, 65534), 0);
    const struct {
        mode_t mode;
        bool readable;
    } cases[] = {{0600, false}, {0200, false}, {0644, true}};
    for (const auto& c : cases) {
        ASSERT_EQ(::chmod(g.recordPath.c_str(), c.mode), 0);
        g.recordName = "x";
        g.recordEastPoints = 5;
        bool read = false;
        {
            // Dropping the effective capabilities makes even root face the permission bits.
            players_test::WithoutPrivileges plainUser;
            read = players::loadPlayerRecord();
        }
        EXPECT_EQ(read, c.readable) << std::oct << c.mode;
        EXPECT_EQ(g.recordName, c.readable ? "甲" : "");
        EXPECT_EQ(g.recordEastPoints, c.readable ? 1 : 0);
    }
    // No load changed the file.
    EXPECT_EQ(bytesOf(g.recordPath), bytes);
}

TEST_F(RecordFileTest, AReadOnlyFolderFailsTheWriteAndKeepsTheOldRecord) {
    auto& g = lanvorn::globals();
    setPoints(1, 2, 3);
    ASSERT_TRUE(players::writePlayerRecord());
    const std::string old = bytesOf(g.recordPath);
    setPoints(4, 5, 6);
    {
        players_test::ReadOnlyFolder readOnly(g.imageDir);
        EXPECT_FALSE(players::writePlayerRecord());
    }
    EXPECT_EQ(bytesOf(g.recordPath), old);
    EXPECT_EQ(g.seatPoints[1], 4) << "the points stay in memory for the next write";
    EXPECT_TRUE(players::writePlayerRecord());
    players::loadPlayerRecord();
    EXPECT_EQ(g.recordEastPoints, 4);
}

// A child rewrites the record in a loop with two point sets; killed at random moments, it
// always leaves one whole record or the other.
TEST_F(RecordFileTest, AKilledWriterLeavesAWholeRecord) {
    auto& g = lanvorn::globals();
    setPoints(100, 200, 300);
    ASSERT_TRUE(players::writePlayerRecord());
    // The seed is printed on failure, so a failing round can be run again with the same waits.
    const std::random_device::result_type seed = std::random_device{}();
    std::mt19937 random(seed);
    // Each round kills the child after a random wait of 0 to 3000 microseconds.
    std::uniform_int_distribution<int> wait(0, 3000);  // microseconds
    for (int round = 0; round < 200; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child writes the two point sets in turn forever and never returns, so only SIGKILL
        // ends it.
        if (child == 0) {
            for (int i = 0;; ++i) {
                if (i % 2 == 0)
                    setPoints(-1, -2, -3);
                else
                    setPoints(100, 200, 300);
                players::writePlayerRecord();
            }
        }
        ::usleep(static_cast<useconds_t>(wait(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        // Whenever the kill lands, the parent must read one complete set, never a mix of the two
        // and never a damaged record.
        players::loadPlayerRecord();
        const bool first = g.recordEastPoints == -1 && g.recordNorthPoints == -2 && g.recordWestPoints == -3;
        const bool second =
            g.recordEastPoints == 100 && g.recordNorthPoints == 200 && g.recordWestPoints == 300;
        ASSERT_TRUE(first || second) << "round " << round << ", seed " << seed << ": " << g.recordEastPoints;
        ASSERT_EQ(g.recordName, "甲");
    }
}

}  // namespace
