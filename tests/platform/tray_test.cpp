// The tray seam: the recording tray passes clicks on a shown icon only; the guard puts back the
// tray installed before it; the desktop's tray stays quiet without a desktop.
#include "platform/qt/tray.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPixmap>

namespace {

TEST(RecordingTray, PassesClicksOnAShownIconOnly) {
    platform::TrayGuard guard;
    std::vector<int> codes;
    platform::tray().setActivationHandler([&](int code) { codes.push_back(code); });
    guard->click(platform::kTrayLeftClick);  // nothing shown yet
    QPixmap picture(16, 16);
    picture.fill(Qt::red);
    platform::tray().show(QIcon(picture), QStringLiteral("Lanvorn V6.4"));
    EXPECT_TRUE(guard->shown());
    EXPECT_EQ(guard->tip(), QStringLiteral("Lanvorn V6.4"));
    for (int code : {platform::kTrayLeftClick, platform::kTrayDoubleClick, platform::kTrayRightClick})
        guard->click(code);
    platform::tray().hide();
    guard->click(platform::kTrayRightClick);
    EXPECT_EQ(codes, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(guard->timesShown(), 1);
}

TEST(TrayGuard, PutsThePreviousTrayBack) {
    platform::Tray* outer = nullptr;
    {
        platform::TrayGuard first;
        outer = &platform::tray();
        {
            platform::TrayGuard second;
            EXPECT_NE(&platform::tray(), outer);
        }
        EXPECT_EQ(&platform::tray(), outer);
    }
}

TEST(DesktopTray, WithoutADesktopTrayNothingShows) {
    platform::DesktopTray tray;
    if (tray.available()) GTEST_SKIP() << "this desktop has a tray";
    EXPECT_FALSE(tray.shown());
    tray.hide();
}

}  // namespace
