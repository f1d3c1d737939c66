// On the real window each opener opens its window: the appearance dialog from its button and
// its menu item, the sound dialog (music stopped first), the about box, the calendar and the
// portrait editor from the portrait buttons and the 玩家肖像 items.
#include "table/looks_openers.h"

#include <QAction>

#include "looks_fixture.h"
#include "players/about_box.h"
#include "players/appearance_dialog.h"
#include "players/calendar_window.h"
#include "players/sound_dialog.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/status_bar.h"

namespace {

using looks_test::LooksTest;
using looks_test::whenModalOpens;

class OpenersTest : public LooksTest {
  protected:
    void SetUp() override {
        LooksTest::SetUp();
        players::installLooksOpeners();
    }
    void TearDown() override {
        // Deleting a null pointer does nothing, so tests that never opened the calendar pass
        // through here too.
        delete players::openedCalendarWindow();
        // Each setter is called with an empty function, so no opener stays installed once the
        // fixture's window goes away.
        for (auto* clear : {table::setAppearanceDialogOpener, table::setSoundDialogOpener,
                            table::setCalendarOpener, table::setAboutBoxOpener})
            clear({});
        LooksTest::TearDown();
    }
    void clickButton(const char* name) {
        window->unit<table::PictureButton>(QString::fromUtf8(name))->click();
    }
    void chooseItem(const char* caption) { window->menuItem(QString::fromUtf8(caption))->trigger(); }
};

TEST_F(OpenersTest, TheAppearanceDialogOpensFromItsButtonAndItsMenuItem) {
    bool opened = false;
    // The check is queued before the click because a modal dialog blocks in its own event loop;
    // the zero-delay timer fires inside that loop, records the dialog and closes it, and only then
    // does the click return.
    whenModalOpens<players::AppearanceDialog>([&](auto* d) { opened = d != nullptr; });
    clickButton("背景设置");
    EXPECT_TRUE(opened);
    // Reset so that the second check can pass only if the menu item opened the dialog by itself.
    opened = false;
    whenModalOpens<players::AppearanceDialog>([&](auto* d) { opened = d != nullptr; });
    chooseItem("外观设置...(&U.)");
    EXPECT_TRUE(opened);
    // Pane 0 of the status bar still shows the dialog's hint after the dialog has closed.
    EXPECT_EQ(window->statusBar1()->paneText(0), "选择背景方案、牌面图案或自定义背景。");
}

TEST_F(OpenersTest, TheSoundDialogOpensWithTheMusicStopped) {
    // Music is switched on so that the opener has something to stop.
    globals().backgroundMusicOn = 1;
    bool opened = false;
    std::vector<platform::RecordingAudio::Call> before;
    whenModalOpens<players::SoundDialog>([&](auto* d) {
        opened = d != nullptr;
        // The recorded calls are read while the dialog is still up. The audio log was cleared in
        // the fixture's SetUp, so everything in it comes from opening the dialog.
        before = audio->calls();
    });
    clickButton("音乐设置");
    EXPECT_TRUE(opened);
    ASSERT_FALSE(before.empty());
    // Stopping the music is the first recorded call, so it happens before anything else the opener
    // plays.
    EXPECT_EQ(before.front().kind, platform::RecordingAudio::Kind::StopMusic);
}

TEST_F(OpenersTest, TheAboutBoxAndTheCalendarOpenFromTheirItems) {
    bool opened = false;
    whenModalOpens<players::AboutBox>([&](auto* d) { opened = d != nullptr; });
    chooseItem("关于vu(&A.)");
    EXPECT_TRUE(opened);
    // The calendar is not modal, so triggering the item returns with the calendar still open and
    // no timer is needed; TearDown deletes it.
    chooseItem("多功能日历");
    ASSERT_NE(players::openedCalendarWindow(), nullptr);
    EXPECT_TRUE(players::openedCalendarWindow()->isVisible());
    EXPECT_FALSE(players::openedCalendarWindow()->isModal());
}

TEST_F(OpenersTest, PortraitButtonsAndItemsOpenTheEditor) {
    // Seats 1, 2 and 3 are expected in profilePanelSeat for the east, north and west buttons, in
    // that order.
    const std::pair<const char*, int> buttons[] = {{"东家肖像", 1}, {"北家肖像", 2}, {"西家肖像", 3}};
    for (const auto& [name, seat] : buttons) {
        clickButton(name);
        EXPECT_FALSE(window->profilePanel()->isHidden()) << name;
        EXPECT_EQ(globals().profilePanelSeat, seat);
    }
    // The menu items set the same seat numbers as the buttons do.
    const std::pair<const char*, int> items[] = {
        {"自家（东家）", 1}, {"下家（北家）", 2}, {"尾家（西家）", 3}};
    for (const auto& [caption, seat] : items) {
        QAction* item = window->menuItem(QString::fromUtf8(caption));
        ASSERT_NE(item, nullptr) << caption;
        item->trigger();
        EXPECT_EQ(globals().profilePanelSeat, seat) << caption;
    }
}

}  // namespace
