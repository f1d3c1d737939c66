// Start-up on a program folder with things that are not files where files should be: the game
// gives the message it has for a missing file, or goes on without the file; it never throws,
// hangs or reads without end. A game.ini that cannot be written is told to the player once.
#include <sys/stat.h>

#include <QFile>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>

#include "platform/files.h"
#include "startup_fixture.h"

namespace {

namespace fs = std::filesystem;
using lanvorn::globals;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;
using startup_test::StartupTest;

struct Planted {
    const char* what;
    std::function<void(const std::string&)> plant;  // puts the odd thing at the path
    friend void PrintTo(const Planted& c, std::ostream* os) { *os << c.what; }
};

void replaceBy(const std::string& path, const std::function<void(const std::string&)>& make) {
    fs::remove(path);
    make(path);
}

const Planted kPlanted[] = {
    {"a directory", [](const std::string& p) { fs::create_directory(p); }},
    {"a link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
    {"a named pipe", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); }},
    {"a huge sparse file",
     [](const std::string& p) {
         { std::ofstream out(p); }
         fs::resize_file(p, std::uintmax_t{1} << 30);
     }},
};

class PlantedCardGroup : public StartupTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedCardGroup, GivesTheMissingFileMessage) {
    replaceBy(folder + "/image/spai.img", GetParam().plant);
    prompts->expectMessage("文件丢失或更名，程序不能正确运行！请重新安装。", MessageAnswer::Ok)
        .caption("错误！")
        .icon(MessageIcon::Error);
    start();
    EXPECT_EQ(endCodes, std::vector<int>{0});
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_TRUE(globals().verticalCardImages.empty());
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedCardGroup, ::testing::ValuesIn(kPlanted));

class PlantedCursor : public StartupTest, public ::testing::WithParamInterface<Planted> {};

TEST_P(PlantedCursor, LeavesTheDefaultPointer) {
    replaceBy(folder + "/2.cur", GetParam().plant);
    table::MainWindow& w = start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_EQ(w.cursor().shape(), Qt::ArrowCursor);
}

INSTANTIATE_TEST_SUITE_P(Kinds, PlantedCursor, ::testing::ValuesIn(kPlanted));

// A cursor file holding one PNG picture, as large cursors are stored; the directory entry says
// 0 for a side of 256 and more.
std::string cursorWithPng(QSize size, QPoint hotSpot) {
    const std::string png = startup_test::pngOfColour(QColor(200, 30, 30), size);
    std::string out;
    const auto put = [&](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    put(0, 2);
    put(2, 2);  // a cursor
    put(1, 2);
    put(size.width() >= 256 ? 0 : static_cast<std::uint32_t>(size.width()), 1);
    put(size.height() >= 256 ? 0 : static_cast<std::uint32_t>(size.height()), 1);
    put(0, 2);
    put(static_cast<std::uint32_t>(hotSpot.x()), 2);
    put(static_cast<std::uint32_t>(hotSpot.y()), 2);
    put(static_cast<std::uint32_t>(png.size()), 4);
    put(22, 4);
    return out + png;
}

struct CursorCase {
    const char* what;
    QSize stored;
    QPoint storedHotSpot;
    QSize shown;
    QPoint shownHotSpot;
    friend void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.what; }
};

// A pointer larger than a pointer can be is scaled down with its hot spot (handed whole to an
// X server it is a request beyond the server's largest, and the connection is dropped); an
// ordinary one is shown as it is.
const CursorCase kCursors[] = {
    {"an ordinary 32 x 32 pointer", {32, 32}, {5, 7}, {32, 32}, {5, 7}},
    {"a 256 x 256 pointer", {256, 256}, {255, 0}, {256, 256}, {255, 0}},
    {"a 2100 x 2100 pointer", {2100, 2100}, {1050, 2099}, {256, 256}, {128, 255}},
    {"a 2100 x 700 pointer", {2100, 700}, {2099, 350}, {256, 85}, {255, 42}},
};

class LargeCursor : public StartupTest, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(LargeCursor, IsShownAtAPointersSizeWithItsHotSpot) {
    const CursorCase& c = GetParam();
    touch("2.cur", cursorWithPng(c.stored, c.storedHotSpot));
    table::MainWindow& w = start();
    EXPECT_TRUE(endCodes.empty());
    ASSERT_EQ(w.cursor().shape(), Qt::BitmapCursor);
    EXPECT_EQ(w.cursor().pixmap().size(), c.shown);
    EXPECT_EQ(w.cursor().hotSpot(), c.shownHotSpot);
    EXPECT_EQ(w.cursor().pixmap().toImage().pixelColor(c.shown.width() / 2, c.shown.height() / 2),
              QColor(200, 30, 30));
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargeCursor, ::testing::ValuesIn(kCursors));

TEST_F(StartupTest, SettingsThatCannotBeSavedAreToldOnceThenTheGameGoesOn) {
    fs::create_directory(ini());  // game.ini cannot be written
    table::MainWindow& w = start();
    EXPECT_TRUE(endCodes.empty());
    EXPECT_TRUE(table::settingsUnsaved());
    EXPECT_EQ(globals().backgroundScheme, 1);  // the defaults stand in for the file
    EXPECT_EQ(globals().backgroundMusicOn, 1);

    prompts->expectMessage(table::kSettingsUnsavedText, MessageAnswer::Ok)
        .buttons(MessageButtons::Ok)
        .icon(MessageIcon::Warning);
    prompts->expectAnyMessage(MessageAnswer::Ok).caption("欢迎进入Lanvorn游戏世界：");
    table::showWelcomeAndLogin(w);
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_TRUE(fs::is_directory(ini()));
}

TEST_F(StartupTest, AWritableGameIniSaysNothing) {
    write("backimage", "backimagefangan", "2");
    table::MainWindow& w = start();
    EXPECT_FALSE(table::settingsUnsaved());
    table::showWelcomeAndLogin(w);  // any prompt would fail the script
    EXPECT_TRUE(prompts->satisfied());
}

// A game.ini the game reads, but which the defaults the start-up writes would make larger than
// it reads: they are not written, the file stays as it was, and the player is told as above.
TEST_F(StartupTest, AGameIniTheDefaultsWouldOverfillIsKeptAndTold) {
    std::string bytes = "[backimage]\nbackimagefangan=2\nx=";
    bytes += std::string(platform::kMaxIniBytes - bytes.size() - 11, 'x') + "\n";
    touch("game.ini", bytes);
    start();
    EXPECT_EQ(globals().backgroundScheme, 2);
    EXPECT_EQ(globals().animatedDealing, 0);
    EXPECT_TRUE(table::settingsUnsaved());
    EXPECT_TRUE(platform::readWholeFile(ini()) == bytes) << "left as it was";
}

TEST_F(StartupTest, AnOversizedGameIniIsDamagedAndTold) {
    touch("game.ini", "[backimage]\nbackimagefangan=2\nx=" + std::string(2u << 20, 'x') + "\n");
    start();
    EXPECT_EQ(globals().backgroundScheme, 1);
    EXPECT_TRUE(table::settingsUnsaved());
    EXPECT_EQ(fs::file_size(ini()), (2u << 20) + 33);  // left as it was
}

}  // namespace
