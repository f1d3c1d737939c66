// Resting in the tray and coming back, leaving from the menus, and the help, on the started table.
#include <gtest/gtest.h>

#include <QMenu>
#include <QTest>

#include "menus_fixture.h"
#include "platform/fake_launcher.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/prompt_hooks.h"

namespace {

using lanvorn::globals;
using menus_test::MenusTest;
using Kind = platform::RecordingAudio::Kind;

class TrayRest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        write("musicid", "music1", folder + "/music/a.mid");
        window->setWindowTitle(QStringLiteral("Lanvorn V6.4   【叫庄第一局】"));
        // No welcome and login when the table comes back and is activated.
        table::MainWindow::events().firstActivation = {};
        globals().soundEffectsOn = 1;
        globals().soundEffectFlags.fill(1);
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        globals().backgroundMusicOn = 1;
        audio->clear();
    }
    void TearDown() override {
        table::setExitPromptOpener({});
        MenusTest::TearDown();
    }
    // The exit prompt answers as given and counts how often it was asked.
    void answerExit(lanvorn::Flag answer) {
        table::setExitPromptOpener([this, answer](table::MainWindow&) {
            ++exitAsked;
            globals().exitConfirmed = answer;
        });
    }
    bool resting() const { return globals().inTray == 1; }
    int exitAsked = 0;
};

TEST_F(TrayRest, RestStopsEverySoundAndHidesBehindTheIcon) {
    EXPECT_FALSE(window->movableByClientArea());
    choose("休息(&P.)");
    EXPECT_TRUE(resting());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_TRUE(tray->shown());
    EXPECT_EQ(tray->tip(), QStringLiteral("Lanvorn V6.4   【叫庄第一局】"));
    EXPECT_FALSE(tray->icon().isNull());
    EXPECT_TRUE(window->movableByClientArea());
    ASSERT_EQ(audio->calls().size(), 2u);
    EXPECT_EQ(audio->calls()[0].kind, Kind::StopEffects);
    EXPECT_EQ(audio->calls()[1].kind, Kind::StopMusic);

    // Resting again does nothing.
    choose("休息(&P.)");
    EXPECT_EQ(tray->timesShown(), 1);
}

TEST_F(TrayRest, ResumeShowsTheTableAndTheMusicAndStaysDraggable) {
    choose("休息(&P.)");
    audio->clear();
    choose("接着玩");
    EXPECT_FALSE(resting());
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->windowState().testFlag(Qt::WindowMinimized));
    EXPECT_FALSE(tray->shown());
    EXPECT_EQ(audio->musicStarted(), std::vector<std::string>{folder + "/music/a.mid"});
    EXPECT_TRUE(window->movableByClientArea());
    // Not resting: 接着玩 does nothing.
    audio->clear();
    choose("接着玩");
    EXPECT_TRUE(audio->calls().empty());
}

TEST_F(TrayRest, ResumeWithoutMusicStartsNone) {
    globals().backgroundMusicOn = 0;
    choose("休息(&P.)");
    audio->clear();
    table::resumeFromTray();
    EXPECT_TRUE(audio->musicStarted().empty());
}

TEST_F(TrayRest, TheIconsClicks) {
    choose("休息(&P.)");
    tray->click(platform::kTrayDoubleClick);
    EXPECT_TRUE(resting());
    tray->click(platform::kTrayRightClick);
    EXPECT_TRUE(window->trayMenu()->isVisible());
    EXPECT_TRUE(resting());
    window->trayMenu()->hide();
    tray->click(platform::kTrayLeftClick);
    EXPECT_FALSE(resting());
    EXPECT_TRUE(window->isVisible());
}

TEST_F(TrayRest, LeavingFromTheTrayCancelledComesBack) {
    answerExit(0);
    choose("休息(&P.)");
    audio->clear();
    choose("下次再玩");
    EXPECT_EQ(exitAsked, 1);
    EXPECT_TRUE(endCodes.empty());
    EXPECT_FALSE(resting());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/tuicu.wav"});
    EXPECT_EQ(audio->musicStarted(), std::vector<std::string>{folder + "/music/a.mid"});
}

TEST_F(TrayRest, LeavingFromTheTrayConfirmedEnds) {
    answerExit(1);
    choose("休息(&P.)");
    choose("下次再玩");
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(resting());
    EXPECT_FALSE(window->isVisible());
}

TEST_F(TrayRest, WithoutATrayTheTableRestsMinimisedAndComesBackAsResumed) {
    tray->setAvailable(false);
    choose("休息(&P.)");
    EXPECT_TRUE(resting());
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    EXPECT_FALSE(tray->shown());
    audio->clear();
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(resting());
    EXPECT_TRUE(window->isVisible());
    // The music is back (the start-up's own start may come with the first paint too).
    EXPECT_FALSE(audio->musicStarted().empty());
    EXPECT_TRUE(audio->musicPlaying());
    // A second rest without a tray works the same.
    choose("休息(&P.)");
    EXPECT_TRUE(resting());
    window->showNormal();
    QCoreApplication::processEvents();
    EXPECT_FALSE(resting());
}

TEST_F(TrayRest, ExitFromTheMenuEndsAtOnceWithoutTheCloseQuestion) {
    answerExit(1);
    choose("退出(&E.)");
    EXPECT_EQ(exitAsked, 1);  // the may-close question would have asked again
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/tuicu.wav"});
    EXPECT_FALSE(audio->musicPlaying());
    EXPECT_EQ(audio->calls().back().kind, Kind::StopMusic);
}

TEST_F(TrayRest, ExitFromTheMenuCancelledChangesNothing) {
    answerExit(0);
    choose("退出(&E.)");
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(audio->calls().size(), 1u);  // the exit sound only
}

TEST_F(TrayRest, HelpOpensThePageOfTheProgramFolder) {
    const char* const kNoHelp = "无法打开帮助文件 ZEzaza.html，请用浏览器打开程序文件夹中的这个文件。";
    // No page, then a page but no program to show it: a box says what to do.
    prompts->expectMessage(kNoHelp, platform::MessageAnswer::Ok).caption("帮助：");
    choose("游戏帮助");
    touch("ZEzaza.html", "<html></html>");
    shell->refuse(true);
    prompts->expectMessage(kNoHelp, platform::MessageAnswer::Ok).caption("帮助：");
    choose("游戏帮助");
    EXPECT_TRUE(shell->opened().empty());
    EXPECT_TRUE(prompts->satisfied());
    shell->refuse(false);
    choose("游戏帮助");
    ASSERT_EQ(shell->opened().size(), 1u);
    EXPECT_EQ(shell->opened()[0], platform::documentUrl(folder + "/ZEzaza.html"));
}

TEST_F(TrayRest, HelpSaysSoWhenTheDesktopsLauncherFindsNoViewer) {
    // The desktop's launcher tells only when it ends: the menu has come back by then and the
    // table goes on; the box follows a failing end, and a page that opened gets none.
    touch("ZEzaza.html", "<html></html>");
    prompts->setFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    fake_launcher::DesktopShellInstalled desktop;
    for (const std::string end : {"exit 3", "exit 0"}) {
        fake_launcher::FakeLauncher launcher(end);
        choose("游戏帮助");
        ASSERT_TRUE(launcher.waitStarted()) << end;
        EXPECT_EQ(prompts->log().size(), end == "exit 3" ? 0u : 1u) << end;
        if (end == "exit 3") {
            prompts
                ->expectMessage("无法打开帮助文件 ZEzaza.html，请用浏览器打开程序文件夹中的这个文件。",
                                platform::MessageAnswer::Ok)
                .caption("帮助：");
        }
        launcher.release();
        ASSERT_TRUE(launcher.waitCollected()) << end;
        EXPECT_TRUE(prompts->satisfied()) << end;
    }
    EXPECT_EQ(prompts->log().size(), 1u);
}

TEST_F(TrayRest, HelpPressedAgainWhileItsLauncherRunsStartsNoOtherAndTellsOnce) {
    // A launcher that does not come back (a viewer left open, or a hung one): fifty presses leave
    // one launcher, and its failure is told in one box.
    touch("ZEzaza.html", "<html></html>");
    prompts->setFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    fake_launcher::DesktopShellInstalled desktop;
    fake_launcher::FakeLauncher launcher("exit 3");
    for (int press = 0; press < 50; ++press) choose("游戏帮助");
    ASSERT_TRUE(launcher.waitStarted());
    EXPECT_EQ(platform::launchersRunning(), 1);
    EXPECT_TRUE(prompts->log().empty());
    prompts
        ->expectMessage("无法打开帮助文件 ZEzaza.html，请用浏览器打开程序文件夹中的这个文件。",
                        platform::MessageAnswer::Ok)
        .caption("帮助：");
    launcher.release();
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_EQ(prompts->log().size(), 1u);
}

}  // namespace
