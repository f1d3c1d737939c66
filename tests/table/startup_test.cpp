// Starting the main window on a program folder: a first start, stored and bad settings, missing
// or damaged card pictures, a second copy, the welcome, the close question and the centred notice.
#include "table/startup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QTest>
#include <ostream>

#include "platform/other_user.h"
#include "startup_fixture.h"
#include "state/table_timings.h"
#include "table/led_display.h"
#include "table/picture_panel.h"
#include "table/scheme_look.h"
#include "table/single_instance.h"
#include "table/status_bar.h"

namespace {

using lanvorn::globals;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using startup_test::StartupTest;

// Looks up the menu item by its full caption, accelerator mark included, and reports whether it is
// checked. The caption is passed as UTF-8 so the Chinese text reaches Qt unchanged.
bool ticked(table::MainWindow& w, const char* caption) {
    return w.menuItem(QString::fromUtf8(caption))->isChecked();
}

// The fixture folder has no game.ini, so this is a first start that writes every default. The two
// .mid files are touched as b then a, yet a.mid is stored as music1 and b.mid as music2, so the
// order comes from the names and not from creation. readme.txt is not a track, which leaves music3
// empty.
TEST_F(StartupTest, FirstStartWritesTheDefaultsAndSetsUpTheTable) {
    touch("music/b.mid");
    touch("music/a.mid");
    touch("music/readme.txt");
    table::MainWindow& w = start();

    // An empty list means the recording end handler was never called, so the start-up ended
    // nothing.
    EXPECT_TRUE(endCodes.empty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Lanvorn V6.4【请登录】"));
    EXPECT_EQ(globals().gameIniPath, folder + "/game.ini");
    EXPECT_EQ(globals().imageDir, folder + "/image");
    EXPECT_EQ(globals().verticalCardImages.size(), 26u);
    EXPECT_EQ(globals().horizontalCardImages.size(), 26u);

    EXPECT_EQ(read("backimage", "backimagefangan"), "1");
    EXPECT_EQ(read("backimage", "backcolor"), "16711680");
    EXPECT_EQ(read("backimage", "zuobucolor"), "12607488");
    EXPECT_EQ(read("musicid", "music1"), folder + "/music/a.mid");
    EXPECT_EQ(read("musicid", "music2"), folder + "/music/b.mid");
    EXPECT_EQ(read("musicid", "music3"), "");
    EXPECT_EQ(read("backmusic", "play"), "1");
    EXPECT_EQ(read("backmusic", "xiuxiplay"), "0");
    EXPECT_EQ(read("flash", "flashfapai"), "0");

    // Scheme 1 is the one whose menu item is ticked, and the flags read back match the defaults
    // just written.
    EXPECT_EQ(globals().backgroundScheme, 1);
    EXPECT_TRUE(ticked(w, "淡淡清香(&1.)"));
    EXPECT_EQ(globals().defaultBackColour, table::rgb(239, 239, 239));
    EXPECT_EQ(globals().backgroundMusicOn, 1);
    EXPECT_EQ(globals().musicWhileDealingOnly, 0);
    EXPECT_TRUE(ticked(w, "背景音乐(&M.)"));
    EXPECT_FALSE(ticked(w, "空闲时音乐"));
    // start() only queues the music, so nothing has played yet. A single pass of the event loop
    // then starts the first stored track, a.mid.
    EXPECT_TRUE(audio->musicStarted().empty());  // as soon as the loop runs
    QCoreApplication::processEvents();
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{folder + "/music/a.mid"}));

    EXPECT_EQ(globals().animatedDealing, 0);
    EXPECT_EQ(globals().dealInterval, lanvorn::kDealTickMs);
    EXPECT_EQ(globals().cardMoveDelay, lanvorn::kCardMoveMs);
    EXPECT_EQ(globals().thinkDelay, lanvorn::kThinkingMs);
    EXPECT_EQ(globals().beatenViewTime, lanvorn::kBeatenPileViewMs);
    EXPECT_EQ(globals().wonCardsToWin, lanvorn::kDefaultWonCardsToWin);

    EXPECT_EQ(w.unit(QStringLiteral("音乐设置"))->toolTip(), QStringLiteral("添加/删除音乐和音效"));
    EXPECT_EQ(w.unit(QStringLiteral("北家肖像"))->toolTip(), QStringLiteral("修改北家肖像和昵称"));
    EXPECT_EQ(w.unit(QStringLiteral("查看打牌"))->toolTip(), QStringLiteral("查看被打牌"));
    // All four LED pairs start at zero on a fresh table.
    for (int pair : {table::eastLedPair, table::northLedPair, table::westLedPair, table::deckLedPair}) {
        EXPECT_EQ(table::ledNumber(pair), 0);
    }
    // The welcome is due only because no settings existed before this start.
    EXPECT_TRUE(table::welcomeDue());

    // The look of the game does not change the table's fixed client area.
    EXPECT_EQ(w.clientArea()->size(), QSize(716, 491));
    // The status bar sits on the client area's bottom edge: 471 + 20 = 491, the area's height,
    // across its full 716 width.
    EXPECT_EQ(w.statusBar1()->geometry(), QRect(0, 471, 716, 20));
}

// A table on its way to the screen gets painted before the music starts (opening the sound
// device is slow); the music still starts right after that first paint.
TEST_F(StartupTest, StartupMusicWaitsForTheFirstPaintOfAShownTable) {
    // A stored track also makes game.ini exist. The file itself need not exist, because the
    // recording audio only notes the path it is asked to play.
    write("musicid", "music1", folder + "/music/mine.mid");
    table::MainWindow& w = start();
    // Watches the window's events and notes, at the first Paint only, whether music had already
    // started. Returning false lets every event, the paint included, go on to the window.
    struct PaintSpy : QObject {
        platform::RecordingAudio* audio;
        bool painted = false, musicBeforePaint = false;
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::Paint && !painted) {
                painted = true;
                musicBeforePaint = !audio->musicStarted().empty();
            }
            return false;
        }
    } spy;
    // Points the spy at the recording back end that the fixture's guard installed, so it sees the
    // same start list the test checks.
    spy.audio = &audio.audio();
    w.installEventFilter(&spy);
    w.show();
    // The wait lets the window be exposed and painted. QTRY_VERIFY then keeps the event loop
    // running until the queued music starts or the wait times out.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QTRY_VERIFY(!audio->musicStarted().empty());
    EXPECT_TRUE(spy.painted);
    EXPECT_FALSE(spy.musicBeforePaint);
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{folder + "/music/mine.mid"}));
    // The spy is a local while the window lives on in the fixture until TearDown, so the filter is
    // detached before the spy goes out of scope.
    w.removeEventFilter(&spy);
}

// One stored-settings case. It lists the game.ini entries written before the start, plus the
// scheme, ticked scheme item, flags and music start the test expects.
struct StoredCase {
    const char* what;
    std::vector<std::tuple<const char*, const char*, const char*>> stored;  // section, key, value
    int scheme;
    const char* tickedScheme;  // nullptr: none
    lanvorn::Flag musicOn, dealingOnly, animated;
    bool musicStarts;
    friend void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.what; }
};

class StoredSettings : public StartupTest, public ::testing::WithParamInterface<StoredCase> {};

// Writing music1 first gives every case a game.ini and a track. That is why the welcome is never
// due here and music can start whenever the flags allow it.
TEST_P(StoredSettings, AreUsedAndBadValuesStayInTheFile) {
    const StoredCase& c = GetParam();
    write("musicid", "music1", folder + "/music/mine.mid");
    for (const auto& [section, key, value] : c.stored) write(section, key, value);
    table::MainWindow& w = start();

    EXPECT_EQ(globals().backgroundScheme, c.scheme);
    // An item must be ticked exactly when its caption equals tickedScheme. A null tickedScheme
    // therefore expects all four unticked.
    for (const char* item : {"淡淡清香(&1.)", "暖暖木纹(&2.)", "流行时尚(&3.)", "自定义背景"}) {
        EXPECT_EQ(ticked(w, item), c.tickedScheme && std::string(item) == c.tickedScheme) << item;
    }
    EXPECT_EQ(globals().backgroundMusicOn, c.musicOn);
    EXPECT_EQ(globals().musicWhileDealingOnly, c.dealingOnly);
    EXPECT_EQ(ticked(w, "背景音乐(&M.)"), c.musicOn == 1);
    EXPECT_EQ(ticked(w, "空闲时音乐"), c.dealingOnly == 1);
    EXPECT_EQ(globals().animatedDealing, c.animated);
    // One pass of the event loop is where queued start-up music begins, so musicStarted reflects
    // the flags only after it.
    QCoreApplication::processEvents();
    EXPECT_EQ(!audio->musicStarted().empty(), c.musicStarts);
    // Each stored value, bad ones included, reads back unchanged, so the start-up never rewrites
    // keys it could not use.
    for (const auto& [section, key, value] : c.stored) EXPECT_EQ(read(section, key), value) << key;
    EXPECT_FALSE(table::welcomeDue());
}

// Schemes 7 and "abc" fall back to 1, while 5 is kept as the scheme but ticks no item. play=0 with
// xiuxiplay=1 gives music only while dealing and no music at the start. play=1 makes the music
// flag win and clears the dealing-only flag. A flashfapai of "yes" reads as 0.
INSTANTIATE_TEST_SUITE_P(
    Settings, StoredSettings,
    ::testing::Values(
        StoredCase{
            "scheme seven", {{"backimage", "backimagefangan", "7"}}, 1, "淡淡清香(&1.)", 1, 0, 0, true},
        StoredCase{
            "scheme letters", {{"backimage", "backimagefangan", "abc"}}, 1, "淡淡清香(&1.)", 1, 0, 0, true},
        StoredCase{
            "scheme five ticks nothing", {{"backimage", "backimagefangan", "5"}}, 5, nullptr, 1, 0, 0, true},
        StoredCase{
            "wooden scheme", {{"backimage", "backimagefangan", "2"}}, 2, "暖暖木纹(&2.)", 1, 0, 0, true},
        StoredCase{"music only while dealing",
                   {{"backmusic", "play", "0"}, {"backmusic", "xiuxiplay", "1"}},
                   1,
                   "淡淡清香(&1.)",
                   0,
                   1,
                   0,
                   false},
        StoredCase{"music on wins over while dealing",
                   {{"backmusic", "play", "1"}, {"backmusic", "xiuxiplay", "1"}},
                   1,
                   "淡淡清香(&1.)",
                   1,
                   0,
                   0,
                   true},
        StoredCase{"animated dealing", {{"flash", "flashfapai", "1"}}, 1, "淡淡清香(&1.)", 1, 0, 1, true},
        StoredCase{
            "odd dealing switch", {{"flash", "flashfapai", "yes"}}, 1, "淡淡清香(&1.)", 1, 0, 0, true}));

// One card-picture fault: which group file is spoiled, how, the message expected, and whether the
// upright group of 26 was loaded before the start-up ended.
struct PictureFault {
    const char* what;
    const char* file;
    std::optional<int> pictures;  // nullopt: the file is missing; -1: damaged bytes
    const char* message;
    bool uprightLoaded;
    friend void PrintTo(const PictureFault& c, std::ostream* os) { *os << c.what; }
};

class CardPictureFaults : public StartupTest, public ::testing::WithParamInterface<PictureFault> {};

TEST_P(CardPictureFaults, ShowTheErrorAndEndTheProgram) {
    const PictureFault& c = GetParam();
    const std::string path = folder + "/image/" + c.file;
    // A missing optional means the file is removed, a negative count writes bytes that are no
    // readable group, and any other count writes a group with that many pictures.
    if (!c.pictures) {
        QFile::remove(QString::fromStdString(path));
    } else if (*c.pictures < 0) {
        touch(std::string("image/") + c.file, "LVIG\xff\xff\xff\x7f garbage");
    } else {
        writeGroup(c.file, startup_test::cardGroup(*c.pictures, false));
    }
    // The script expects exactly this error box, answered Ok. Any other prompt, or none at all,
    // leaves it unsatisfied.
    prompts->expectMessage(c.message, MessageAnswer::Ok)
        .caption("错误！")
        .buttons(MessageButtons::Ok)
        .icon(MessageIcon::Error);
    start();

    // The end handler was called exactly once, with code 0, after the error was answered.
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(prompts->satisfied());
    // The upright pictures are kept when only the sideways group fails, which shows spai.img is
    // loaded before hpai.img. The sideways list is always empty here.
    EXPECT_EQ(globals().verticalCardImages.size(), c.uprightLoaded ? 26u : 0u);
    EXPECT_TRUE(globals().horizontalCardImages.empty());
    // No game.ini means the settings step, which comes after the pictures, never ran.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(ini())));  // nothing after the pictures ran
}

constexpr const char* kSpaiLost = "文件丢失或更名，程序不能正确运行！请重新安装。";
constexpr const char* kHpaiLost = "文件丢失或更名，程序不能正确运行！如想继续该游戏，请重新安装。";

// Each spai.img fault (missing, damaged, 25 of 26) gives the first message with nothing loaded.
// Each hpai.img fault, with 0 pictures counting as too few, gives the second message after all 26
// upright pictures loaded.
INSTANTIATE_TEST_SUITE_P(
    Pictures, CardPictureFaults,
    ::testing::Values(PictureFault{"upright missing", "spai.img", std::nullopt, kSpaiLost, false},
                      PictureFault{"upright damaged", "spai.img", -1, kSpaiLost, false},
                      PictureFault{"upright too few", "spai.img", 25, kSpaiLost, false},
                      PictureFault{"sideways missing", "hpai.img", std::nullopt, kHpaiLost, true},
                      PictureFault{"sideways too few", "hpai.img", 0, kHpaiLost, true}));

// Holding the user's lock at the fixture's lock path makes this start a second copy. The check
// comes first, so the title stays empty and no settings path is set.
TEST_F(StartupTest, SecondCopyIsToldAndEndsBeforeAnythingElse) {
    table::SingleInstanceLock firstCopy;
    ASSERT_EQ(firstCopy.acquire(places.lockPath), table::SingleInstanceLock::Result::Acquired);
    prompts->expectMessage("谢谢，您已经运行了这个游戏！", MessageAnswer::Ok)
        .caption("程序已运行")
        .buttons(MessageButtons::Ok);
    table::MainWindow& w = start();

    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_TRUE(w.windowTitle().isEmpty());
    EXPECT_TRUE(globals().gameIniPath.empty());
}

// A copy that runs on this program folder from another session holds the folder's lock but
// not this user's: the start is still a second copy's, and lets go of the user's lock again.
TEST_F(StartupTest, ACopyOnTheSameProgramFolderFromAnotherSessionIsASecondCopy) {
    // This lock takes only the program folder's lock, at the path built from the folder and the
    // game title, as a copy from another session would hold it.
    table::SingleInstanceLock otherSession;
    ASSERT_EQ(otherSession.acquire(table::SingleInstanceLock::lockPath(folder, table::kGameTitle),
                                   table::SingleInstanceLock::Scope::Folder),
              table::SingleInstanceLock::Result::Acquired);
    prompts->expectMessage("谢谢，您已经运行了这个游戏！", MessageAnswer::Ok)
        .caption("程序已运行")
        .buttons(MessageButtons::Ok);
    start();

    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_TRUE(globals().gameIniPath.empty());
    // Taking the user's lock afterwards succeeds, which shows the refused start released the one
    // it had taken.
    table::SingleInstanceLock sameSession;
    EXPECT_EQ(sameSession.acquire(places.lockPath), table::SingleInstanceLock::Result::Acquired);
}

// A program folder that cannot hold the lock file (read-only, or something else in its place)
// starts as before, guarded by the user's lock alone.
TEST_F(StartupTest, AProgramFolderWithoutItsLockFileStartsOnTheUsersLock) {
    // A directory put where the folder's lock file belongs means that lock cannot be made. The
    // later HeldElsewhere shows the user's lock alone is held.
    QDir().mkpath(QString::fromStdString(table::SingleInstanceLock::lockPath(folder, table::kGameTitle)));
    start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(globals().gameIniPath.empty());
    table::SingleInstanceLock second;
    EXPECT_EQ(second.acquire(places.lockPath), table::SingleInstanceLock::Result::HeldElsewhere);
}

// Without a runtime folder the user's lock lies in /tmp, where another user can make a file of
// that name first and hold it: that file is not the player's lock, and the game starts, guarded
// by the program folder's lock.
TEST_F(StartupTest, AnotherUsersFileUnderTheUsersLockNameDoesNotStopTheStart) {
    // The test needs to run code as another user, which needs root, so without that it is skipped
    // rather than failed.
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    // Mode 01777 makes the folder world-writable with the sticky bit, like /tmp, so another user
    // can plant a file in it.
    ASSERT_EQ(::chmod(QFile::encodeName(tmp.path()).constData(), 01777), 0);
    places.lockPath = tmp.path().toStdString() + "/lanvorn-0-Lanvorn V6.4.lock";
    // The handlers are installed again so the start-up uses the new user's lock path.
    table::installStartupHandlers(places);
    const std::string planted = places.lockPath;
    // The callback runs as nobody and answers 'y' once it has made and holds a file under the
    // player's lock name.
    platform_test::OtherUser other(platform_test::kNobody,
                                   [&] { return platform_test::makeAndHold(planted.c_str(), 0644); });
    ASSERT_EQ(other.answer(), 'y');

    start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(globals().gameIniPath.empty());
    // The folder's lock is held by the started game, so this Folder-scope attempt finds it
    // HeldElsewhere.
    table::SingleInstanceLock sameFolder;
    EXPECT_EQ(sameFolder.acquire(table::SingleInstanceLock::lockPath(folder, table::kGameTitle),
                                 table::SingleInstanceLock::Scope::Folder),
              table::SingleInstanceLock::Result::HeldElsewhere);
}

// A runtime folder that is the program folder: both locks are one file, and the game starts and
// holds the folder against a copy from another session.
TEST_F(StartupTest, ARuntimeFolderThatIsTheProgramFolderStarts) {
    // Pointing the user's lock at the folder's lock path makes both locks one file.
    places.lockPath = table::SingleInstanceLock::lockPath(folder, table::kGameTitle);
    table::installStartupHandlers(places);
    start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(globals().gameIniPath.empty());
    table::SingleInstanceLock otherSession;
    EXPECT_EQ(otherSession.acquire(places.lockPath, table::SingleInstanceLock::Scope::Folder),
              table::SingleInstanceLock::Result::HeldElsewhere);
}

// A runtime folder that is the program folder, where another user's copy made the lock file and
// runs: the file is not this user's own lock, but it is still the folder's, and this copy is a
// second copy.
TEST_F(StartupTest, ARuntimeFolderThatIsTheProgramFolderStillFindsAnotherUsersCopy) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    // Mode 0777 lets nobody create the lock file in the program folder.
    ASSERT_EQ(::chmod(folder.c_str(), 0777), 0);
    places.lockPath = table::SingleInstanceLock::lockPath(folder, table::kGameTitle);
    table::installStartupHandlers(places);
    const std::string lockFile = places.lockPath;
    platform_test::OtherUser other(platform_test::kNobody, [&] {
        // Static, so the lock object outlives the callback and keeps holding the folder's lock
        // while this start runs.
        static table::SingleInstanceLock copy;
        return copy.acquire(lockFile, table::SingleInstanceLock::Scope::Folder) ==
                       table::SingleInstanceLock::Result::Acquired
                   ? 'y'
                   : 'n';
    });
    ASSERT_EQ(other.answer(), 'y');
    prompts->expectMessage("谢谢，您已经运行了这个游戏！", MessageAnswer::Ok)
        .caption("程序已运行")
        .buttons(MessageButtons::Ok);
    start();

    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_TRUE(globals().gameIniPath.empty());
}

// A first copy holds both locks: the user's at the fixture path and the folder's at the path built
// from the folder and the title.
TEST_F(StartupTest, FirstCopyGoesOnAndHoldsTheLock) {
    start();
    EXPECT_TRUE(endCodes.empty());
    table::SingleInstanceLock second, sameFolder;
    EXPECT_EQ(second.acquire(places.lockPath), table::SingleInstanceLock::Result::HeldElsewhere);
    EXPECT_EQ(sameFolder.acquire(table::SingleInstanceLock::lockPath(folder, table::kGameTitle),
                                 table::SingleInstanceLock::Scope::Folder),
              table::SingleInstanceLock::Result::HeldElsewhere);
}

// Someone who can only read the program folder holds a lock of his own on its lock file, as
// `flock -s` does, for as long as he likes: he is no running copy, and the game starts and holds
// the folder.
TEST_F(StartupTest, ALockHeldByAUserWhoCanOnlyReadTheFolderDoesNotStopTheStart) {
    if (!platform_test::canActAsOtherUsers()) GTEST_SKIP() << "acting as other users needs root";
    // Mode 0755 lets nobody open files in the folder for reading but not create any.
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string lockFile = table::SingleInstanceLock::lockPath(folder, table::kGameTitle);
    {
        table::SingleInstanceLock earlierGame;
        ASSERT_EQ(earlierGame.acquire(lockFile, table::SingleInstanceLock::Scope::Folder),
                  table::SingleInstanceLock::Result::Acquired);
    }
    platform_test::OtherUser reader(platform_test::kNobody, [&] {
        // Nobody opens the file read-only and takes a shared lock without waiting. The answer is
        // 'y' only if both succeed.
        const int fd = ::open(lockFile.c_str(), O_RDONLY);
        return fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 ? 'y' : 'n';
    });
    ASSERT_EQ(reader.answer(), 'y');

    start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(globals().gameIniPath.empty());
    table::SingleInstanceLock sameFolder;
    EXPECT_EQ(sameFolder.acquire(lockFile, table::SingleInstanceLock::Scope::Folder),
              table::SingleInstanceLock::Result::HeldElsewhere);
}

// The welcome is due because start() ran on a folder with no settings. Its text is checked for one
// line of the rules, and the status bar pane shows the login greeting afterwards.
TEST_F(StartupTest, WelcomeOnTheFirstStartThenTheStatusText) {
    table::MainWindow& w = start();
    prompts->expectAnyMessage(MessageAnswer::Ok)
        .caption("欢迎进入Lanvorn游戏世界：")
        .buttons(MessageButtons::Ok)
        .icon(MessageIcon::Information);
    table::showWelcomeAndLogin(w);
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_NE(prompts->log().at(0).text.find("⑵打牌顺序是：东方打西方，北方打东方，西方打北方；"),
              std::string::npos);
    EXPECT_EQ(w.statusBar1()->paneText(0), QStringLiteral("欢迎登录到Lanvorn V6.4游戏世界！"));
}

// A game.ini written before the start means the welcome is no longer due, though the status text
// is still set.
TEST_F(StartupTest, NoWelcomeOnceTheGameHasSettings) {
    write("backimage", "backimagefangan", "1");
    table::MainWindow& w = start();
    table::showWelcomeAndLogin(w);  // any prompt would fail the script
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_EQ(w.statusBar1()->paneText(0), QStringLiteral("欢迎登录到Lanvorn V6.4游戏世界！"));
}

// Each close test starts with one track, runs the event loop so the music plays, and turns every
// sound effect on, so closing plays its effect.
class CloseQuestion : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        touch("music/a.mid");
        start();
        QCoreApplication::processEvents();
        globals().soundEffectsOn = 1;
        globals().soundEffectFlags.fill(1);
    }
};

// With no exit prompt opener set the close is not asked about: it succeeds, plays tuicu.wav once
// and stops the music.
TEST_F(CloseQuestion, WithoutThePromptTheCloseGoesOnAndTheMusicStops) {
    window->show();
    ASSERT_TRUE(audio->musicPlaying());
    EXPECT_TRUE(window->close());
    EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/tuicu.wav"});
    EXPECT_FALSE(audio->musicPlaying());
}

TEST_F(CloseQuestion, AnsweringStayKeepsTheWindowAndTheMusic) {
    window->show();
    int asked = 0;
    table::setExitPromptOpener([&](table::MainWindow&) {
        ++asked;
        globals().exitConfirmed = 0;
    });
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/tuicu.wav"});
    EXPECT_TRUE(audio->musicPlaying());
}

// With no notice to locate, keepNoticePopupCentred only sets mainWindowMoved to 1.
TEST_F(StartupTest, NoticeIsKeptCentredWhenTheWindowMoves) {
    table::MainWindow& w = start();
    EXPECT_EQ(globals().mainWindowMoved, 0);
    table::keepNoticePopupCentred(w);  // no notice: only the flag
    EXPECT_EQ(globals().mainWindowMoved, 1);

    QWidget notice;
    notice.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Odd sizes make the half-differences fractional. For a frame 800 wide at left 100, 100 + (800
    // - 201) / 2.0 = 399.5, and the cast truncates it to 399.
    notice.resize(201, 101);
    table::setNoticePopupLocator([&] { return &notice; });
    w.move(100, 50);
    table::keepNoticePopupCentred(w);
    const QRect main = w.frameGeometry();
    EXPECT_EQ(notice.frameGeometry().left(), static_cast<int>(main.left() + (main.width() - 201) / 2.0));
    EXPECT_EQ(notice.frameGeometry().top(), static_cast<int>(main.top() + (main.height() - 101) / 2.0));
}

// Without 2.cur the default arrow stays. The window and the lock are released so the second
// start() is not refused as a second copy.
TEST_F(StartupTest, CursorFileGivesThePointerAndAMissingOneLeavesTheDefault) {
    table::MainWindow& plain = start();
    EXPECT_EQ(plain.cursor().shape(), Qt::ArrowCursor);
    window.reset();
    table::releaseSingleInstanceLock();

    // The cursor file shipped with the build is looked up under the LANVORN_GAME_DIR path, and the
    // rest of the test is skipped when it is absent.
    const QString shipped = QStringLiteral(LANVORN_GAME_DIR "/2.cur");
    if (!QFile::exists(shipped)) GTEST_SKIP() << "the build has not laid out 2.cur";
    ASSERT_TRUE(QFile::copy(shipped, dir.path() + "/2.cur"));
    table::MainWindow& dressed = start();
    EXPECT_EQ(dressed.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(dressed.cursor().pixmap().size(), QSize(32, 32));
    EXPECT_EQ(dressed.cursor().hotSpot(), QPoint(1, 1));  // the arrow's tip
}

TEST_F(StartupTest, DamagedCursorFileLeavesTheDefault) {
    // The explicit length of 30 keeps the embedded zero bytes that the string would otherwise stop
    // at, and a cursor file this damaged leaves the default arrow.
    touch("2.cur", std::string("\0\0\2\0\1\0garbage-garbage-garbage", 30));
    table::MainWindow& w = start();
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

}  // namespace
