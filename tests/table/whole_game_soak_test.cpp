// Whole hands on the real window, one after another: the hint plays for east, every prompt is
// answered from a seeded script keyed by its text (an unknown prompt fails), both bank modes,
// both deals (the animated one with its timers fired by hand), the give-up rules on and off.
// After every action of the human: all 84 cards in exactly one pile and drawn where that pile
// puts them, the LEDs showing the won counts, the points conserved, every hand ending within 84
// tricks and no more than 84 card controls alive. After every trick: the seat that took the last
// trick leads, the others answer in seat order from the leader, no seat that could beat the set
// before it was passed over, and each set leaves the table once, the last one to its owner's won
// pile, the others to the beaten pile in the order they were played. Between hands the posted
// events are dispatched, as the event loop would. LANVORN_SOAK_HANDS sets hands per setting.
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <map>
#include <random>
#include <set>

#include "platform/test_seams.h"
#include "play_fixture.h"
#include "play_log.h"
#include "rules/beating.h"
#include "rules/card_model.h"
#include "table/dealing.h"
#include "table/game_sequence.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/start_of_play.h"
#include "table/trick_flow.h"

namespace {

using lanvorn::globals;
using lanvorn::GlobalState;
using platform::MessageAnswer;
using platform::MessageButtons;
namespace seat = lanvorn::seat;

// Answers every prompt of a game by its text: Yes or No from a seeded draw where the player has
// a choice, Ok for a notice. A text that no rule knows is a failure.
class GamePrompter : public platform::Prompter {
  public:
    explicit GamePrompter(unsigned seed) : engine_(seed) {}

    MessageAnswer messageBox(const std::string& text, const std::string&, MessageButtons buttons,
                             platform::MessageIcon) override {
        ++shown[kindOf(text)];
        if (kindOf(text) == "unknown") {
            ADD_FAILURE() << "unexpected prompt: " << text;
            return buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
        }
        if (buttons != MessageButtons::YesNo) return MessageAnswer::Ok;
        return std::bernoulli_distribution(yesShare)(engine_) ? MessageAnswer::Yes : MessageAnswer::No;
    }
    std::optional<std::string> inputBox(const std::string& prompt, const std::string&, const std::string&,
                                        bool) override {
        ADD_FAILURE() << "unexpected input box: " << prompt;
        return std::nullopt;
    }

    static std::string kindOf(const std::string& text) {
        static const std::pair<const char*, const char*> known[] = {
            {"出牌完毕，开始新的一局！", "empty hand"},
            {"玩家不能打牌，请单击过牌。", "no beat"},
            {"您是否想放弃本局（炒牌）？", "east without main card"},
            {"炒牌，重新开始本局！", "computer without main card"},
            {"摆牌够15张。", "fifteen won"},
            {"打牌只剩下", "few cards"},
            {"如果为了加翻，您是否继续打牌？", "play on"},
            {"没有找到合适的出牌方法", "no lead"},
            {"您已经玩了一圈", "new circle"},
            {"报圈：现在开始", "new round"},
            {"恭喜您，您赢了一局！", "learning win"},
            {"继续努力，再来一局。", "learning loss"},
        };
        for (const auto& [part, name] : known)
            if (text.find(part) != std::string::npos) return name;
        return "unknown";
    }

    double yesShare = 0.5;
    std::map<std::string, int> shown;

  private:
    std::mt19937 engine_;
};

struct SoakSetting {
    const char* what;
    bool rotatingBank;
    bool animatedDeal;
    bool giveUpRules;
    double yesShare;
    friend void PrintTo(const SoakSetting& s, std::ostream* os) { *os << s.what; }
};

int handsPerSetting() { return play_test::handsFromEnvironment("LANVORN_SOAK_HANDS", 80); }

class WholeGameSoak : public play_test::PlayTest, public ::testing::WithParamInterface<SoakSetting> {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        // The hands are arranged: the tricks are followed from here.
        table::playOpening().giveUpRule = [this] {
            leader = globals().bankerSeat;
            real.watcher.start();
            return table::applyGiveUpRule();
        };
        real.onNextHand = [this] { real.watcher.stop(); };
        real.watcher.onTrick = [this](const play_log::Trick& t) { checkTrick(t); };
        rules::setServices(&real);
        const SoakSetting& s = GetParam();
        auto& g = globals();
        g.ruleBankRotates = s.rotatingBank ? 1 : 0;
        g.ruleCallBankEachGame = s.rotatingBank ? 0 : 1;
        g.ruleWinnerKeepsBank = 1;
        g.ruleGiveUpWithoutMainCard = s.giveUpRules ? 1 : 0;
        g.ruleGiveUpFewCards = s.giveUpRules ? 1 : 0;
        g.ruleMainCardFan = 1;
        g.ruleBankerFan = 1;
        g.ruleNoFanCap = 1;
        g.ruleBasePoints = 10;
        g.animatedDealing = s.animatedDeal ? 1 : 0;
        g.dealInterval = 180;  // never waited for: the test fires the deal timers itself
        for (std::size_t i = 1; i <= 3; ++i) g.seatPoints[i] = 1000;
        prompter = new GamePrompter(12345u + static_cast<unsigned>(s.yesShare * 100));
        prompter->yesShare = s.yesShare;
        previousPrompter = platform::setPrompter(std::unique_ptr<platform::Prompter>(prompter));
    }
    void TearDown() override {
        platform::setPrompter(std::move(previousPrompter));
        table::playOpening() = {};
        PlayTest::TearDown();
    }

    bool timerRuns(const char* name) const {
        return table::timerInterval(window->timer(QString::fromUtf8(name))) != 0;
    }

    // One step of the game: a deal tick, the bank call, a new game, or one action of the human.
    // False when nothing could act (a stall).
    bool step(std::mt19937& engine) {
        auto& g = globals();
        if (timerRuns("发东家")) return table::slideCardToEast(), true;
        if (timerRuns("发北家")) return table::slideCardToNorth(), true;
        if (timerRuns("发西家")) return table::slideCardToWest(), true;
        if (timerRuns("发牌")) return table::dealTimerTick(), true;
        if (window->callBankButton()->isVisibleTo(window.get()) && window->callBankButton()->isEnabled()) {
            table::callTheBank();
            return true;
        }
        if (g.roundGameNumber == 0 || (g.currentRound == 0 && g.gamesPlayed == 0)) {
            table::startNewGame();
            return true;
        }
        if (g.dealFinished != 1 || window->playButton()->isHidden()) return false;
        ++actions;
        real.watcher.look();
        table::showHint();
        if (!g.eastTableKinds().empty()) {
            table::playHumanSelection();
        } else if (g.leaderSeat == seat::east) {
            // The hint found no lead near the end of the hand: east leads his first card.
            table::toCardControl(g.eastHandUnits().front())->click();
            table::playHumanSelection();
        } else if (std::uniform_int_distribution<int>(0, 1)(engine) == 0) {
            table::passHumanTurn();
        } else {
            table::toCardControl(g.eastHandUnits().front())->click();  // the pass by click
        }
        real.watcher.look();
        return true;
    }

    // The card picture's colour says which picture it shows (see the fixture's groups).
    static std::pair<int, bool> shown(const table::CardControl* c) {
        const QColor colour = c->picture().toImage().pixelColor(0, 0);
        return {colour.red(), colour.green() == 20};
    }

    void checkTable(const std::string& when) {
        auto& g = globals();
        std::set<lanvorn::CardUnitRef> seen;
        std::array<int, lanvorn::kKindCount> perKind{};
        std::size_t total = 0;
        for (int id = 1; id <= lanvorn::kPileCount; ++id) {
            const auto& pile = g.pile(id);
            ASSERT_EQ(pile.units.size(), pile.kinds.size()) << when << " pile " << id;
            const auto& hand = g.pile(lanvorn::eastHand).units;
            const bool selection = id == lanvorn::eastTable && !pile.empty() &&
                                   std::find(hand.begin(), hand.end(), pile.units.front()) != hand.end();
            if (selection) continue;  // those cards stand in east's hand
            total += pile.size();
            for (std::size_t i = 0; i < pile.size(); ++i) {
                ASSERT_NE(pile.units[i], nullptr) << when;
                ASSERT_TRUE(seen.insert(pile.units[i]).second) << when << ": a card in two places";
                ++perKind[static_cast<std::size_t>(pile.kinds[i])];
            }
        }
        if (total == 0) return;  // between hands
        ASSERT_EQ(total, 84u) << when;
        for (int k : perKind) ASSERT_EQ(k, 4) << when;
        checkPlaces(when);
        for (lanvorn::Seat s : {seat::east, seat::north, seat::west}) {
            EXPECT_EQ(table::ledNumber(s), static_cast<int>(g.pile(GlobalState::wonPileOf(s)).size()))
                << when;
        }
    }

    void checkPlaces(const std::string& when) {
        auto& g = globals();
        auto at = [&](int id, std::size_t i) { return table::toCardControl(g.pile(id).units[i]); };
        // Hands: one column or row at a constant step, east face up, the others face down.
        for (lanvorn::Seat s : {seat::east, seat::north, seat::west}) {
            const int id = GlobalState::handPileOf(s);
            const auto& hand = g.pile(id);
            for (std::size_t i = 0; i < hand.size(); ++i) {
                const auto* c = at(id, i);
                ASSERT_TRUE(c->isVisibleTo(window.get())) << when;
                const auto [picture, sideways] = shown(c);
                if (s == seat::east) {
                    EXPECT_EQ(picture, hand.kinds[i]) << when;
                    EXPECT_EQ(c->x(), 655) << when;
                } else if (g.learningMode == 0) {
                    EXPECT_EQ(picture, 22) << when << " a computer card face up";
                }
                EXPECT_EQ(sideways, s == seat::north) << when;
                if (i == 0) continue;
                const auto* p = at(id, i - 1);
                if (s == seat::north) {
                    EXPECT_EQ(c->y(), 5) << when;
                    EXPECT_EQ(c->x() - p->x(), 8) << when;
                    EXPECT_EQ(c->size(), QSize(180, 54)) << when;
                } else {
                    const int step = c->y() - p->y();
                    EXPECT_EQ(c->x(), p->x()) << when;
                    EXPECT_TRUE(s == seat::east ? (step == 10 || step == 13 || step == 15) : step == 8)
                        << when << " hand step " << step;
                }
            }
        }
        // Won piles: faces, one step of 10 after the cards the hand was arranged with.
        for (lanvorn::Seat s : {seat::east, seat::north, seat::west}) {
            const int id = GlobalState::wonPileOf(s);
            const auto& won = g.pile(id);
            for (std::size_t i = 0; i < won.size(); ++i) {
                const auto [picture, sideways] = shown(at(id, i));
                EXPECT_EQ(picture, won.kinds[i]) << when;
                EXPECT_EQ(sideways, s == seat::north) << when;
            }
        }
        // The beaten pile: backs in one row.
        const auto& beaten = g.pile(lanvorn::beatenPile);
        for (std::size_t j = 0; j < beaten.size(); ++j) {
            EXPECT_EQ(at(lanvorn::beatenPile, j)->geometry(),
                      QRect(120 + 6 * static_cast<int>(j), 360, 180, 54))
                << when;
            EXPECT_EQ(shown(at(lanvorn::beatenPile, j)).first, 22) << when;
        }
        // The sets of the running trick, faces at the seat's table places.
        for (lanvorn::Seat s : {seat::north, seat::west}) {
            const int id = GlobalState::tablePileOf(s);
            for (std::size_t i = 0; i < g.pile(id).size(); ++i) {
                const auto* c = at(id, i);
                const int m = static_cast<int>(i);
                EXPECT_EQ(c->pos(), s == seat::north ? QPoint(190 + 10 * m, 120) : QPoint(120, 140 + 10 * m))
                    << when;
                EXPECT_EQ(shown(c).first, g.pile(id).kinds[i]) << when;
            }
        }
    }

    // The rules of the trick flow, on a trick that has just been settled.
    void checkTrick(const play_log::Trick& t) {
        ++tricks;
        const std::string what = "trick " + t.describe();
        EXPECT_TRUE(t.faults.empty()) << what;
        ASSERT_FALSE(t.plays.empty()) << what;
        EXPECT_EQ(t.plays.front().seat, leader) << what << ": the seat that took the last trick leads";
        // Answers go round from the leader; a seat that did not play could not beat the set before it.
        const play_log::Set* toBeat = &t.plays.front();
        std::size_t next = 1;
        for (int i = 1; i <= 2; ++i) {
            const auto s = static_cast<lanvorn::Seat>((leader + i - 1) % 3 + 1);
            if (next < t.plays.size() && t.plays[next].seat == s) {
                toBeat = &t.plays[next++];
                continue;
            }
            const auto& hand = globals().pile(GlobalState::handPileOf(s)).kinds;
            EXPECT_NE(rules::canBeat(hand, toBeat->kinds, s), 1)
                << what << ": " << play_log::seatName(s) << " was passed over holding a beat for "
                << play_log::describe(*toBeat);
        }
        EXPECT_EQ(next, t.plays.size()) << what << ": a seat played out of turn";
        // One take, by the set that stands; every other set beaten once, in the order played.
        ASSERT_EQ(t.takes.size(), 1u) << what;
        EXPECT_EQ(t.takes.front().seat, t.plays.back().seat) << what;
        EXPECT_EQ(t.takes.front().kinds, t.plays.back().kinds) << what;
        ASSERT_EQ(t.beaten.size() + 1, t.plays.size()) << what;
        for (std::size_t i = 0; i < t.beaten.size(); ++i) {
            EXPECT_EQ(t.beaten[i].seat, t.plays[i].seat) << what;
            EXPECT_EQ(t.beaten[i].kinds, t.plays[i].kinds) << what;
        }
        leader = t.takes.front().seat;
    }

    play_log::Watched<table::TableServices> real;
    lanvorn::Seat leader = 0;  // who must lead the next trick
    int tricks = 0;
    GamePrompter* prompter = nullptr;
    std::unique_ptr<platform::Prompter> previousPrompter;
    int actions = 0;
};

TEST_P(WholeGameSoak, PlaysWholeHandsWithoutLosingACard) {
    platform::RandomGuard<platform::SeededRandom> random{2026u};
    std::mt19937 engine(99u);
    auto& g = globals();
    const std::int64_t points = std::int64_t{g.seatPoints[1]} + g.seatPoints[2] + g.seatPoints[3];
    const int target = handsPerSetting();
    int hands = 0;
    std::uint32_t hand = g.handNumber;
    int handActions = 0;
    int steps = 0;
    while (hands < target && !HasFailure()) {
        ASSERT_TRUE(step(engine)) << "the game stalled after " << hands << " hands";
        ++steps;
        if (g.handNumber != hand) {
            ++hands;
            hand = g.handNumber;
            handActions = 0;
            QCoreApplication::sendPostedEvents();
            drainDeletes();
            ASSERT_LE(liveCards(), 84) << "after hand " << hands;
        } else if (g.dealFinished == 1 && !timerRuns("发牌")) {
            ASSERT_LE(++handActions, 84) << "a hand that does not end";
        }
        if (g.dealFinished == 1 && !timerRuns("发牌")) checkTable("hand " + std::to_string(hands));
        const std::int64_t now = std::int64_t{g.seatPoints[1]} + g.seatPoints[2] + g.seatPoints[3];
        ASSERT_EQ(now, points) << "points not conserved in hand " << hands;
    }
    EXPECT_GE(hands, target);
    EXPECT_GE(tricks, hands) << "the tricks were not followed";
    EXPECT_EQ(prompter->shown.count("unknown"), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Settings, WholeGameSoak,
    ::testing::Values(SoakSetting{"called bank, instant deal, give-up on", false, false, true, 0.5},
                      SoakSetting{"rotating bank, animated deal, give-up on", true, true, true, 0.5},
                      SoakSetting{"called bank, animated deal, give-up off", false, true, false, 0.8},
                      SoakSetting{"rotating bank, instant deal, give-up off", true, false, false, 0.2}),
    [](const auto& info) { return "setting" + std::to_string(info.index); });

}  // namespace
