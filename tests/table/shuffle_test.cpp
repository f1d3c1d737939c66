// The shuffle: the deck's kinds whatever the swaps, the positions drawn, the 84 cards laid out,
// the counter, the menus, the notice and whether the game then waits for the bank call.
#include "table/shuffle.h"

#include <QAction>
#include <algorithm>

#include "deal_fixture.h"
#include "table/led_display.h"
#include "table/picture_button.h"
#include "table/prompt_hooks.h"

namespace {

using deal_test::DealTest;
using lanvorn::globals;
using platform::RandomGuard;
using platform::ScriptedRandom;
using platform::SeededRandom;

// Every swap drawn as a = b = 1: the deck keeps its build order.
std::vector<int> unchangedDeck() { return std::vector<int>(840, 1); }

// For three seeds the shuffled deck has 84 cards with each kind exactly four times, so 21 kinds;
// the source is reseeded once per shuffle.
TEST(DeckKinds, HoldFourOfEachKindWhateverTheSwaps) {
    for (unsigned seed : {1u, 7u, 2024u}) {
        RandomGuard<SeededRandom> random(seed);
        const auto kinds = table::shuffledDeckKinds();
        ASSERT_EQ(kinds.size(), 84u);
        for (lanvorn::CardKind k = 0; k < lanvorn::kKindCount; ++k)
            EXPECT_EQ(std::count(kinds.begin(), kinds.end(), k), 4) << "seed " << seed << " kind " << k;
        EXPECT_EQ(random->reseeds(), 1);
    }
}

// If every draw is 1, no swap moves anything. Card i then keeps kind i % 21, the build order that
// cycles through the 21 kinds four times. The 840 scripted draws are all used, and the first draw
// is made in the range 1 to 10000.
TEST(DeckKinds, KeepTheBuildOrderWhenEverySwapIsOfOnePosition) {
    RandomGuard<ScriptedRandom> random(unchangedDeck());
    const auto kinds = table::shuffledDeckKinds();
    for (std::size_t i = 0; i < kinds.size(); ++i) EXPECT_EQ(kinds[i], static_cast<int>(i % 21)) << i;
    EXPECT_EQ(random->remaining(), 0u);
    EXPECT_EQ(random->draws().front().low, 1);
    EXPECT_EQ(random->draws().front().high, 10000);
}

struct DrawCase {
    int drawn;
    int position;  // where the first swap takes deck card 1
};

class SwapPositions : public ::testing::TestWithParam<DrawCase> {};

// The first swap draws a position and then a partner: the position is the draw mod 85, and a
// result of 0 is drawn again. For example, 10000 % 85 = 55, 86 gives 1 (nothing moves), and 170
// gives 0, so the next value, 2, is used.
TEST_P(SwapPositions, AreTheDrawModulo85WithZeroDrawnAgain) {
    const DrawCase c = GetParam();
    std::vector<int> script{c.drawn};
    // Only draws that are multiples of 85 consume an extra scripted value, so the script still
    // ends exactly when the swaps do.
    if (c.drawn % 85 == 0) script.push_back(c.position);  // drawn again
    // This is the first swap's partner, position 1, which holds deck card 1 of kind 0.
    script.push_back(1);
    // The 838 further ones complete the 840 draws of a full shuffle.
    script.resize(script.size() + 838, 1);
    RandomGuard<ScriptedRandom> random(script);
    const auto kinds = table::shuffledDeckKinds();
    EXPECT_EQ(random->remaining(), 0u);
    // Position 1 receives the kind that was at the drawn position; for 55 that is 54 % 21 = 12.
    EXPECT_EQ(kinds[0], (c.position - 1) % 21);
    EXPECT_EQ(kinds[static_cast<std::size_t>(c.position - 1)], 0);
}

INSTANTIATE_TEST_SUITE_P(Draws, SwapPositions,
                         ::testing::Values(DrawCase{1, 1}, DrawCase{84, 84}, DrawCase{85, 30},
                                           DrawCase{170, 2}, DrawCase{86, 1}, DrawCase{10000, 55}));

class ShuffleTest : public DealTest {
  protected:
    void SetUp() override {
        DealTest::SetUp();
        installNotice();
    }
    // Every test in this fixture gets a shuffle that keeps the build order unless it installs a
    // script of its own.
    RandomGuard<ScriptedRandom> random{unchangedDeck()};
};

TEST_F(ShuffleTest, Lays84BacksFromLeft497ToLeft165AndCountsThem) {
    globals().ruleCallBankEachGame = 1;
    table::shuffleDeck(true);
    auto& g = globals();
    ASSERT_EQ(g.deckUnits().size(), 84u);
    EXPECT_EQ(g.pileFlags[lanvorn::deck], 1);
    for (std::size_t i = 1; i <= 84; ++i) {
        table::CardControl* c = card(lanvorn::deck, i);
        ASSERT_NE(c, nullptr);
        // Card i sits at x = 501 − 4i, so card 1 is at 497 and card 84 at 165. Each card is 55 by
        // 180 at y = 148.
        EXPECT_EQ(c->geometry(), QRect(501 - 4 * static_cast<int>(i), 148, 55, 180)) << i;
        EXPECT_TRUE(c->isVisibleTo(window.get()));
        EXPECT_EQ(c->picture().cacheKey(), window->cardTemplate()->picture().cacheKey());
        EXPECT_EQ(g.deckKinds()[i - 1], static_cast<int>((i - 1) % 21));
    }
    // All piles before the deck must be empty, because the shuffle lays every card on the deck.
    for (int pile = lanvorn::eastHand; pile < lanvorn::deck; ++pile) EXPECT_TRUE(g.pile(pile).empty());
    EXPECT_EQ(table::ledNumber(table::deckLedPair), 84);
    EXPECT_TRUE(window->unit(QStringLiteral("牌数1"))->isVisibleTo(window.get()));
    EXPECT_TRUE(window->unit(QStringLiteral("牌数2"))->isVisibleTo(window.get()));
    EXPECT_EQ(liveCards(), 84);
}

TEST_F(ShuffleTest, DisablesTheGameMenusAndLetsCardClicksThrough) {
    // The flag is set first so that the test can see the shuffle clear it.
    globals().computerBusy = 1;
    table::shuffleDeck(true);
    for (const char* caption : {"新游戏(&N.)", "学习模式(&V)", "登录...(&O.)"})
        EXPECT_FALSE(window->menuItem(QString::fromUtf8(caption))->isEnabled()) << caption;
    EXPECT_EQ(globals().computerBusy, 0);
}

TEST_F(ShuffleTest, PlaysMusicForTheDealWhenMusicIsForDealingOnly) {
    write("musicid", "music1", folder + "/music/a.mid");
    globals().musicWhileDealingOnly = 1;
    // The first draw, 0, picks the tune, so the script holds 1 + 840 values.
    std::vector<int> script{0};  // the tune picked, then the swaps
    script.resize(841, 1);
    RandomGuard<ScriptedRandom> withTune(script);
    table::shuffleDeck(true);
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{folder + "/music/a.mid"}));
}

struct DueCase {
    bool bankCallDue;
    lanvorn::Flag callBankEachGame;
};

class BankCallDue : public ShuffleTest, public ::testing::WithParamInterface<DueCase> {};

// The call-bank button is shown and enabled only when a call is due. The banker icon is hidden
// only when the bank is called at every game. Without a due call, the notice closes after one 1000
// ms pause.
TEST_P(BankCallDue, WaitsForTheCallOrClosesTheNoticeAfterItsPause) {
    const DueCase c = GetParam();
    globals().ruleCallBankEachGame = c.callBankEachGame;
    window->bankerIcon()->show();
    window->callBankButton()->setEnabled(false);
    window->callBankButton()->hide();
    QString textAtPause;
    // The hook captures the text during the pause, because the notice is gone once the pause is
    // over.
    atPause([&](int) { textAtPause = noticeText(); });
    table::shuffleDeck(c.bankCallDue);

    table::PictureButton* call = window->callBankButton();
    EXPECT_EQ(call->isVisibleTo(window.get()), c.bankCallDue);
    EXPECT_EQ(call->isEnabled(), c.bankCallDue);
    // With the bank called at every game nobody is the banker until the call.
    EXPECT_EQ(window->bankerIcon()->isVisibleTo(window.get()), c.callBankEachGame == 0);
    if (c.bankCallDue) {
        ASSERT_NE(table::noticePopup(), nullptr);
        EXPECT_EQ(noticeText(), QStringLiteral(" 洗牌完毕，请叫庄..."));
        EXPECT_FALSE(noticeAnimates());
        EXPECT_TRUE(pauses.delays().empty());
    } else {
        EXPECT_EQ(table::noticePopup(), nullptr);
        EXPECT_EQ(pauses.delays(), std::vector<int>{1000});
        EXPECT_EQ(textAtPause, QStringLiteral(" 洗牌完毕，开始发牌！."));
    }
}

// These four cases cover both flags in every combination.
INSTANTIATE_TEST_SUITE_P(Matrix, BankCallDue,
                         ::testing::Values(DueCase{true, 1}, DueCase{true, 0}, DueCase{false, 1},
                                           DueCase{false, 0}));

}  // namespace
