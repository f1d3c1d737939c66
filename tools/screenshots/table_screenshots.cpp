// A hand in learning mode with the beaten pile shown, on the game's own card pictures, for the
// documentation: learning_mode.png.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFile>
#include <QTest>
#include <random>

#include "shot_folder.h"
#include "table/card_pictures.h"
#include "table/menus_fixture.h"

namespace {

using lanvorn::globals;

class Screenshot : public menus_test::MenusTest {
  protected:
    // The picture files are checked before the base setup, so a build without them fails here with
    // a message. Then each group file is loaded and replaces the globals vector it is paired with.
    // An ASSERT failing inside the loop ends SetUp early.
    void SetUp() override {
        // The game's own card pictures.
        for (const char* group : {"spai.img", "hpai.img"}) {
            const QString from = QStringLiteral(LANVORN_GAME_DIR "/image/") + QString::fromLatin1(group);
            ASSERT_TRUE(QFile::exists(from)) << "the build has not laid out the card pictures";
        }
        MenusTest::SetUp();
        globals().verticalCardImages.clear();
        for (const auto& [group, into] : {std::pair{"spai.img", &globals().verticalCardImages},
                                          {"hpai.img", &globals().horizontalCardImages}}) {
            const auto loaded = platform::ImageGroup::load(std::string(LANVORN_GAME_DIR "/image/") + group);
            ASSERT_TRUE(loaded);
            *into = loaded->pictures();
        }
    }
};

TEST_F(Screenshot, LearningModeWithTheBeatenPileShown) {
    window->setWindowTitle(QStringLiteral("Lanvorn V6.4   【叫庄第三局】"));
    // A hand some tricks in: east 19 cards, north 17, west 16; nine cards beaten.
    std::mt19937 rng(2026);
    // Each call draws n kinds in 0 to 18 from the shared, fixed-seed generator and sorts them.
    // Every run gets the same hands, but reordering or adding calls changes every hand dealt after
    // that point.
    auto kinds = [&](int n) {
        std::vector<int> k;
        for (int i = 0; i < n; ++i) k.push_back(static_cast<int>(rng() % 19));
        std::sort(k.begin(), k.end());
        return k;
    };
    // East cards are laid 13 pixels apart from y 0, so y()/13 gives the card's index in the east
    // pile. For example, a card at y 26 takes kinds[2], and its face is verticalCardPicture(kind +
    // 1).
    for (auto* card : lay(lanvorn::eastHand, kinds(19), {655, 0}, 13, false)) {
        card->resize(55, 180);
        card->setPicture(table::verticalCardPicture(
            globals().pile(lanvorn::eastHand).kinds[static_cast<std::size_t>(card->y() / 13)] + 1));
    }
    // North and west are laid face down, as card backs.
    for (auto* card : lay(lanvorn::northHand, kinds(17), {165, 5}, 8, true)) {
        card->resize(180, 54);
        card->setPicture(table::horizontalCardBack());
    }
    for (auto* card : lay(lanvorn::westHand, kinds(16), {5, 20}, 8, false)) {
        card->resize(55, 180);
        card->setPicture(table::verticalCardBack());
    }
    std::vector<int> beatenKinds = kinds(9);
    // The nine beaten kinds come sorted, so they are shuffled with the same generator to lie in no
    // order.
    std::shuffle(beatenKinds.begin(), beatenKinds.end(), rng);
    for (auto* card : lay(lanvorn::beatenPile, beatenKinds, {120, 360}, 6, true)) {
        card->resize(180, 54);
        card->setPicture(table::horizontalCardBack());
    }
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));

    table::MainWindow::events().firstActivation = {};
    // Any message raised by choosing learning mode is answered Yes.
    prompts->expectAnyMessage(platform::MessageAnswer::Yes);
    choose("学习模式(&V)");
    // This button is what shows the beaten pile. After 200 ms only the main window is grabbed,
    // unlike the players' pictures, which take the whole screen.
    window->unit<QAbstractButton>(QStringLiteral("查看打牌"))->click();
    QTest::qWait(200);
    ASSERT_TRUE(window->grab().save(screenshots::shotFolder() + "/learning_mode.png"));
}

}  // namespace
