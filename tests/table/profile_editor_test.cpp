// The portrait and nickname editor on the real window: where the panel slides, what it stores
// and when, the thumbnails, and an editor dropped for another seat's.
#include "table/profile_editor.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <ostream>

#include "platform/files.h"
#include "platform/qt/picture_reader.h"
#include "startup_fixture.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/portrait_thumbnails.h"
#include "table/status_bar.h"

namespace {

using lanvorn::globals;
using startup_test::StartupTest;

class ProfileEditorTest : public StartupTest {
  protected:
    void SetUp() override {
        StartupTest::SetUp();
        write("backmusic", "play", "0");
        start();
        auto& g = globals();
        g.userIniPath = folder + "/user/甲.ini";
        g.eastName = "甲";
        g.northName = "贵夫人";
        g.westName = "老九";
        window->nameLabel(1)->setText("甲");
        window->nameLabel(2)->setText("贵夫人");
        window->nameLabel(3)->setText("老九");
        setPortraits(18);
    }
    void setPortraits(int count, QSize size = {32, 32}) {
        globals().portraitImages.clear();
        for (int i = 0; i < count; ++i)
            globals().portraitImages.push_back(startup_test::pngOfColour(QColor(i * 10 % 256, 0, 0), size));
    }
    QWidget* panel() { return window->profilePanel(); }
    QLineEdit* nameBox() { return window->unit<QLineEdit>("称呼"); }
    QTimer* slideIn() { return window->timer("展开时钟"); }
    QTimer* slideOut() { return window->timer("折回时钟"); }
    QString pane0() { return window->statusBar1()->paneText(0); }
    std::string profile(const char* section, const char* key) {
        return platform::readIni(globals().userIniPath, section, key);
    }
    // Runs a slide timer's ticks until it stops; returns the panel's tops after each tick.
    std::vector<int> tickUntilStopped(QTimer* timer) {
        void (*tick)() = timer == slideIn() ? table::slideProfileEditorIn : table::slideProfileEditorOut;
        std::vector<int> tops;
        for (int guard = 0; timer->isActive() && guard < 500; ++guard) {
            tick();
            tops.push_back(panel()->y());
        }
        return tops;
    }
    // Types text as key presses (QTest::keyClicks takes ASCII only).
    static void type(QWidget* widget, const QString& text) {
        for (char32_t c : text.toUcs4()) {
            const QString one = QString::fromUcs4(&c, 1);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(widget, &press);
            QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, one);
            QApplication::sendEvent(widget, &release);
        }
    }
    QRadioButton* thumbnail(int i) {
        return panel()->findChild<QRadioButton*>(QStringLiteral("肖像%1").arg(i));
    }
};

struct SlideCase {
    const char* what;
    void (*open)();
    void (*fold)();
    int left, start, openTop, closedTop;
};

class Slides : public ProfileEditorTest, public ::testing::WithParamInterface<SlideCase> {};

TEST_P(Slides, RunFromTheEdgeToTheOpenPlaceAndBack) {
    const SlideCase& c = GetParam();
    c.open();
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(panel()->pos(), QPoint(c.left, c.start));
    EXPECT_EQ(table::timerInterval(slideIn()), table::kEditorSlideInterval);
    const std::vector<int> in = tickUntilStopped(slideIn());
    EXPECT_EQ(in.back(), c.openTop);
    EXPECT_LE(in.size(), 50u);
    c.fold();
    EXPECT_EQ(table::timerInterval(slideOut()), table::kEditorSlideInterval);
    tickUntilStopped(slideOut());
    EXPECT_TRUE(panel()->isHidden());
    EXPECT_EQ(panel()->y(), c.closedTop);
    EXPECT_EQ(globals().profilePanelSeat, 0);
    EXPECT_TRUE(window->unit<table::PictureButton>("折回")->isHidden());
    EXPECT_TRUE(window->unit<table::PictureButton>("折回2")->isHidden());
}

INSTANTIATE_TEST_SUITE_P(Seats, Slides,
                         ::testing::Values(SlideCase{"north", table::editNorthProfile,
                                                     table::foldEditorSavingNorthName, 0, -163, 0, -165},
                                           SlideCase{"west", table::editWestProfile,
                                                     table::foldEditorSavingWestName, 0, 416, 187, 354},
                                           SlideCase{"east", table::editEastProfileFromMenu,
                                                     table::foldEditorSavingWestName, 315, 416, 187, 354}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(ProfileEditorTest, NicknameFollowsTheKeysButIsStoredOnlyWhenFolded) {
    table::editNorthProfile();
    tickUntilStopped(slideIn());
    EXPECT_EQ(nameBox()->text(), "贵夫人");
    EXPECT_TRUE(nameBox()->hasSelectedText());
    nameBox()->clear();
    type(nameBox(), "小<b>红</b>");
    EXPECT_EQ(window->nameLabel(2)->text(), "小<b>红</b>");
    EXPECT_EQ(window->nameLabel(2)->textFormat(), Qt::PlainText);
    EXPECT_EQ(globals().northName, "贵夫人");
    EXPECT_EQ(profile("wanjianame", "beijianame"), "");
    table::foldEditorSavingNorthName();
    EXPECT_EQ(globals().northName, "小<b>红</b>");
    EXPECT_EQ(profile("wanjianame", "beijianame"), "小<b>红</b>");
    EXPECT_EQ(globals().scoreTable[2][1], "小<b>红</b>");
    EXPECT_EQ(globals().westName, "老九");
}

TEST_F(ProfileEditorTest, RefusesCharactersTheProfileCannotHold) {
    table::editWestProfile();
    nameBox()->clear();
    type(nameBox(), QString::fromUtf8("老\U0001F600七"));
    EXPECT_EQ(nameBox()->text(), "老七");
    table::foldEditorSavingWestName();
    EXPECT_EQ(profile("wanjianame", "xijianame"), "老七");
}

// The profile cannot hold blanks at the ends of a value: the name is stored (and kept) without them.
TEST_F(ProfileEditorTest, BlanksAroundANicknameAreDropped) {
    table::editWestProfile();
    nameBox()->clear();
    type(nameBox(), QString::fromUtf8("  老七 "));
    table::foldEditorSavingWestName();
    EXPECT_EQ(profile("wanjianame", "xijianame"), "老七");
    EXPECT_EQ(globals().westName, "老七");
}

TEST_F(ProfileEditorTest, AnotherSeatDropsTheSlidingEditorUnstored) {
    table::editWestProfile();
    table::slideProfileEditorIn();
    nameBox()->clear();
    type(nameBox(), "阿七");
    table::editNorthProfile();
    // North writes no narration of its own: the notice stays.
    EXPECT_EQ(pane0(), "正在修改玩家！");
    EXPECT_EQ(globals().profilePanelSeat, 2);
    EXPECT_EQ(panel()->y(), -163);
    EXPECT_FALSE(window->unit<table::PictureButton>("折回")->isHidden());
    EXPECT_TRUE(window->unit<table::PictureButton>("折回2")->isHidden());
    EXPECT_EQ(globals().westName, "老九");
    EXPECT_EQ(window->nameLabel(3)->text(), "阿七");  // the label already showed it
    EXPECT_EQ(profile("wanjianame", "xijianame"), "");
}

TEST_F(ProfileEditorTest, NarrationNamesTheSeatBeingEdited) {
    table::editWestProfile();
    EXPECT_EQ(pane0(), "修改老九肖像或称呼。");
    table::editEastProfile();
    EXPECT_EQ(pane0(), "修改甲肖像，称呼不能修改。");
}

TEST_F(ProfileEditorTest, EastIsReadOnlyAndNorthEditableAfterIt) {
    table::editEastProfile();
    EXPECT_TRUE(nameBox()->isReadOnly());
    EXPECT_FALSE(nameBox()->hasSelectedText());
    EXPECT_EQ(window->profilePanel()->findChild<QLabel*>("标签1")->text(), "欢迎您选择喜欢的肖像！");
    table::foldEditorSavingWestName();
    tickUntilStopped(slideOut());
    EXPECT_EQ(globals().northName, "贵夫人");
    EXPECT_EQ(globals().westName, "老九");
    table::editNorthProfile();
    EXPECT_FALSE(nameBox()->isReadOnly());
    EXPECT_EQ(window->profilePanel()->findChild<QLabel*>("标签1")->text(), "欲修改对手的称呼，请输入：");
    type(nameBox(), "阿");
    EXPECT_EQ(window->nameLabel(2)->text(), "阿");
}

TEST_F(ProfileEditorTest, AChosenPortraitShowsAndIsStoredAtOnce) {
    table::editWestProfile();
    QRadioButton* fifth = thumbnail(5);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(fifth->property("tag").toString(), "5");
    fifth->click();
    EXPECT_EQ(globals().westPortrait, 4);
    EXPECT_EQ(profile("faceid", "face3"), "4");
    EXPECT_EQ(window->portrait(3)->picture().toImage().pixelColor(5, 5), QColor(40, 0, 0));
    EXPECT_EQ(profile("faceid", "face1"), "");
}

// A portrait that cannot be stored (here: the disk is full) shows all the same, and the player
// is told once; the next failure is told again only after a portrait was stored in between.
TEST_F(ProfileEditorTest, APortraitThatCannotBeStoredIsToldOncePerRunOfFailures) {
    const char* const unsaved =
        "个人设置无法保存：user 文件夹中的 甲.ini 不能写入。\n游戏可以照常进行，但更改的设置不会保存。";
    const auto fullDisk = [] {
        return platform::setSyncCall([](int) {
            errno = ENOSPC;
            return -1;
        });
    };
    table::editWestProfile();
    auto previous = fullDisk();
    prompts->expectMessage(unsaved, platform::MessageAnswer::Ok)
        .caption("信息：")
        .icon(platform::MessageIcon::Warning);
    thumbnail(5)->click();
    EXPECT_EQ(globals().westPortrait, 4);
    EXPECT_EQ(window->portrait(3)->picture().toImage().pixelColor(5, 5), QColor(40, 0, 0));
    thumbnail(6)->click();
    EXPECT_EQ(globals().westPortrait, 5);
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_EQ(profile("faceid", "face3"), "");

    platform::setSyncCall(previous);
    thumbnail(7)->click();
    EXPECT_EQ(profile("faceid", "face3"), "6");
    fullDisk();
    prompts->expectMessage(unsaved, platform::MessageAnswer::Ok);
    thumbnail(8)->click();
    platform::setSyncCall(previous);
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_EQ(profile("faceid", "face3"), "6");
}

struct ThumbnailCase {
    int count;
    int built;                                   // the thumbnails that begin inside the panel
    std::vector<std::pair<int, QPoint>> places;  // thumbnail number, top-left
    friend void PrintTo(const ThumbnailCase& c, std::ostream* os) { *os << c.count << " portraits"; }
};

class Thumbnails : public ProfileEditorTest, public ::testing::WithParamInterface<ThumbnailCase> {};

TEST_P(Thumbnails, StandInRowsOfSixAndTheThirdRowGoesOn) {
    setPortraits(GetParam().count);
    table::editNorthProfile();
    EXPECT_EQ(panel()->findChildren<QRadioButton*>().size(),
              GetParam().built + 1);  // and the hidden template
    for (const auto& [number, place] : GetParam().places) {
        ASSERT_NE(thumbnail(number), nullptr) << number;
        EXPECT_EQ(thumbnail(number)->geometry(), QRect(place, QSize(34, 34))) << number;
    }
    EXPECT_EQ(thumbnail(GetParam().built + 1), nullptr);
    // Built once: a second opening adds none.
    table::editWestProfile();
    EXPECT_EQ(panel()->findChildren<QRadioButton*>().size(), GetParam().built + 1);
}

// The panel is 270 wide: the nineteenth thumbnail begins at 246 and shows in part; a twentieth
// would begin at 286, outside the panel.
INSTANTIATE_TEST_SUITE_P(
    Counts, Thumbnails,
    ::testing::Values(ThumbnailCase{18, 18, {{1, {6, 15}}, {6, {206, 15}}, {7, {6, 54}}, {18, {206, 93}}}},
                      ThumbnailCase{19, 19, {{13, {6, 93}}, {19, {246, 93}}}},
                      ThumbnailCase{20, 19, {{19, {246, 93}}}}, ThumbnailCase{1000, 19, {{19, {246, 93}}}}));

TEST_F(ProfileEditorTest, LargePortraitsAreDecodedToTheBoxesTheyAreShownIn) {
    setPortraits(3, {600, 400});
    table::editEastProfile();
    ASSERT_NE(thumbnail(2), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnail(2)->icon().isNull(); }, 10000));
    const QList<QSize> iconSizes = thumbnail(2)->icon().availableSizes();
    ASSERT_FALSE(iconSizes.isEmpty());
    EXPECT_EQ(iconSizes.front(), QSize(32, 21));  // the icon keeps the picture's proportions
    thumbnail(2)->click();
    EXPECT_EQ(window->portrait(1)->picture().size(), QSize(34, 34));
    EXPECT_EQ(window->portrait(1)->picture().toImage().pixelColor(17, 17), QColor(10, 0, 0));
}

// A decode held back until the test lets it go, as a camera photo holds its worker; it notes
// how many began and whether any ran on the table's thread.
class HeldDecode {
  public:
    HeldDecode() {
        previous_ = table::setThumbnailDecode([this](std::string_view picture, QSize box) {
            if (QThread::currentThread() == QCoreApplication::instance()->thread()) ++onTableThread;
            ++begun;
            std::unique_lock lock(mutex_);
            // Bounded, so that a failing test cannot hang the program's end.
            released_.wait_for(lock, std::chrono::seconds(20), [this] { return released; });
            return platform::decodePicture(picture, box, platform::PictureFit::KeepAspect);
        });
    }
    ~HeldDecode() {
        release();
        table::waitForThumbnailDecodes();
        table::setThumbnailDecode(previous_);
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            released = true;
        }
        released_.notify_all();
    }
    std::atomic<int> begun{0};
    std::atomic<int> onTableThread{0};

  private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool released = false;
    table::ThumbnailDecode previous_;
};

TEST_F(ProfileEditorTest, LargePortraitsShowWhenDecodedWhileTheEditorAnswers) {
    setPortraits(18, {64, 48});
    HeldDecode held;
    table::editNorthProfile();
    // The editor is open and its thumbnails stand in place, empty while their pictures decode.
    EXPECT_FALSE(panel()->isHidden());
    EXPECT_EQ(table::timerInterval(slideIn()), table::kEditorSlideInterval);
    for (int i = 1; i <= 18; ++i) {
        ASSERT_NE(thumbnail(i), nullptr) << i;
        EXPECT_TRUE(thumbnail(i)->icon().isNull()) << i;
    }
    // The portraits may change meanwhile: the workers decode what was queued.
    const auto portraits = globals().portraitImages;
    globals().portraitImages.clear();
    // The table's events run while the decodes are held: the slide goes on and a timer fires.
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired && held.begun > 0; }, 10000));
    QTest::qWait(50);
    EXPECT_LE(held.begun.load(), 2);  // a few at a time
    EXPECT_TRUE(thumbnail(1)->icon().isNull());
    // A click meanwhile is answered as always.
    globals().portraitImages = portraits;
    thumbnail(5)->click();
    EXPECT_EQ(globals().northPortrait, 4);

    held.release();
    for (int i = 1; i <= 18; ++i)
        ASSERT_TRUE(QTest::qWaitFor([&] { return !thumbnail(i)->icon().isNull(); }, 20000)) << i;
    EXPECT_EQ(held.begun.load(), 18);
    EXPECT_EQ(held.onTableThread.load(), 0);
    EXPECT_EQ(thumbnail(5)->icon().availableSizes().value(0), QSize(32, 24));
    EXPECT_EQ(thumbnail(5)->icon().pixmap(32, 24).toImage().pixelColor(10, 10), QColor(40, 0, 0));
}

// The table closed while thumbnails decode: the waiting ones are dropped, those under way end on
// their workers and reach nothing.
TEST_F(ProfileEditorTest, ClosingTheTableWhileThumbnailsDecodeIsSafe) {
    setPortraits(18, {64, 48});
    HeldDecode held;
    table::editWestProfile();
    ASSERT_TRUE(QTest::qWaitFor([&] { return held.begun > 0; }, 10000));
    window.reset();
    globals().portraitImages.clear();
    held.release();
    table::waitForThumbnailDecodes();
    QCoreApplication::processEvents();
    EXPECT_LE(held.begun.load(), 2);
}

TEST_F(ProfileEditorTest, WithoutPortraitsOnlyTheNicknameCanBeEdited) {
    setPortraits(0);
    table::editNorthProfile();
    EXPECT_EQ(panel()->findChildren<QRadioButton*>().size(), 1);
    EXPECT_TRUE(nameBox()->isEnabled());
}

}  // namespace
