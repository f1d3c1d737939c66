// The real table and the headless engine play the same hands alike. Seeded whole hands run on
// the offscreen window; each dealt hand, as the table arranged it, is then played again through
// the headless engine from the same state with the same random draws, east played alike on both
// sides (the hint's choice, 过牌 when it finds none) and every message box answered alike. The
// two logs must agree step for step: every trick (who played what in which order, who took it,
// which sets were beaten in which order), every box with its answer, and the hand's end (winner,
// fan, points). LANVORN_MATCH_HANDS sets the hands per setting.
#include <QCoreApplication>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>

#include "platform/test_seams.h"
#include "play_fixture.h"
#include "play_log.h"
#include "rules/card_model.h"
#include "rules/headless_services.h"
#include "rules/scored_headless_game.h"
#include "table/game_sequence.h"
#include "table/main_window_handlers.h"
#include "table/start_of_play.h"
#include "table/table_services.h"

namespace {

using lanvorn::globals;
using lanvorn::GlobalState;
using platform::MessageAnswer;
using platform::MessageButtons;
namespace seat = lanvorn::seat;

const char* const kHintFindsNoBeat = "玩家不能打牌，请单击过牌。";
const char* const kOpeningCaption = "炒牌提示！";

// A random source that a test can restart at any seed, so that both tables draw alike.
class HandRandom final : public platform::RandomSource {
  public:
    explicit HandRandom(unsigned seed) : engine_(seed) {}
    void seed(unsigned s) { engine_.seed(s); }
    void reseed() override {}
    int between(int low, int high) override {
        return high < low ? low : std::uniform_int_distribution<int>(low, high)(engine_);
    }

  private:
    std::mt19937 engine_;
};

// East's answers to message boxes: a seeded coin for every Yes/No question of a hand, Yes to
// going on after a full circle, Ok to every notice.
class Answers {
  public:
    void seed(unsigned s) { engine_.seed(s); }
    MessageAnswer operator()(const std::string& text, MessageButtons buttons) {
        if (buttons != MessageButtons::YesNo) return MessageAnswer::Ok;
        if (text.find("您已经玩了一圈") != std::string::npos) return MessageAnswer::Yes;
        return std::bernoulli_distribution(0.5)(engine_) ? MessageAnswer::Yes : MessageAnswer::No;
    }

  private:
    std::mt19937 engine_;
};

const char* answerName(MessageAnswer a) {
    switch (a) {
        case MessageAnswer::Yes:
            return "Yes";
        case MessageAnswer::No:
            return "No";
        case MessageAnswer::Ok:
            return "Ok";
        default:
            return "other";
    }
}

// How a hand ended, from the state both tables leave behind.
std::string handOver() {
    const auto& g = globals();
    std::ostringstream os;
    os << "hand over: winner " << play_log::seatName(g.lastWinnerSeat) << ", fan " << g.lastHandFan
       << ", points " << g.lastHandPoints << ", seat points " << g.seatPoints[1] << " " << g.seatPoints[2]
       << " " << g.seatPoints[3] << ", wins " << g.seatWins[1] << " " << g.seatWins[2] << " " << g.seatWins[3]
       << ", not counted " << g.handNotCounted;
    return os.str();
}

// One hand as the table played it.
struct HandRecord {
    int number = 0;
    unsigned seed = 0;  // the random draws of the shuffle and bank call; those of play follow from it
    lanvorn::GlobalState start;
    rules::HeadlessGame::ArrangedDeal deal;
    lanvorn::Seat banker = 0;
    std::vector<std::string> steps;
};

unsigned playSeedOf(unsigned handSeed) { return handSeed * 2654435761u + 12345u; }

std::string kindsText(const std::vector<lanvorn::CardKind>& kinds) {
    std::string out;
    for (auto k : kinds) out += (out.empty() ? "" : " ") + std::to_string(k);
    return out;
}

struct MatchSetting {
    const char* what;
    bool rotatingBank;
    bool giveUpRules;
    unsigned seed;
    friend void PrintTo(const MatchSetting& s, std::ostream* os) { *os << s.what; }
};

int handsPerSetting() { return play_test::handsFromEnvironment("LANVORN_MATCH_HANDS", 100); }

class TableMatchesHeadless : public play_test::PlayTest, public ::testing::WithParamInterface<MatchSetting> {
  protected:
    void SetUp() override {
        PlayTest::SetUp();
        const MatchSetting& s = GetParam();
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
        g.animatedDealing = 0;
        for (std::size_t i = 1; i <= 3; ++i) g.seatPoints[i] = 1000;

        tableSide.answerBox = [this](const std::string& text, MessageButtons buttons) {
            return std::optional<MessageAnswer>(tableAnswers(text, buttons));
        };
        // The hands are arranged: the hand starts here, before the give-up step.
        table::playOpening().giveUpRule = [this] {
            beginHand();
            return table::applyGiveUpRule();
        };
        tableSide.onBox = [this](const std::string& text, const std::string&, MessageAnswer a) {
            if (current && text != kHintFindsNoBeat) current->steps.push_back(boxStep(text, a));
        };
        tableSide.onScoreBoard = [this] {
            if (current) current->steps.push_back("score board");
        };
        tableSide.onNextHand = [this] {
            if (current) {
                current->steps.push_back(handOver());
                endHand();
            }
            // The next deal's draws.
            random->seed(nextSeed = settingSeed() + static_cast<unsigned>(++deals));
        };
        tableSide.watcher.onTrick = [this](const play_log::Trick& t) {
            if (current) current->steps.push_back("trick: " + t.describe());
        };
        rules::setServices(&tableSide);
    }

    void TearDown() override {
        table::playOpening() = {};
        PlayTest::TearDown();
    }

    unsigned settingSeed() const { return GetParam().seed * 100003u; }

    static std::string boxStep(const std::string& text, MessageAnswer a) {
        return "box \"" + text + "\" -> " + answerName(a);
    }

    // The table has arranged the hands: the state as it stands now is the hand's start.
    void beginHand() {
        auto& g = globals();
        if (current) {
            ADD_FAILURE() << "hand " << current->number << " never ended";
            endHand();
        }
        current = HandRecord{};
        current->number = ++handsStarted;
        current->seed = nextSeed;
        current->banker = g.bankerSeat;
        for (lanvorn::Seat s = seat::east; s <= seat::west; ++s) {
            current->deal.hands[static_cast<std::size_t>(s - 1)] = g.pile(GlobalState::handPileOf(s)).kinds;
            current->deal.won[static_cast<std::size_t>(s - 1)] = g.pile(GlobalState::wonPileOf(s)).kinds;
        }
        random->seed(playSeedOf(current->seed));
        tableAnswers.seed(playSeedOf(current->seed));
        current->start = g;
        tableSide.watcher.start();
    }

    void endHand() {
        tableSide.watcher.stop();
        finished.push_back(std::move(*current));
        current.reset();
    }

    // One step of the game on the table: the bank call, a new game, or one action of east.
    // False when nothing could act.
    bool step() {
        auto& g = globals();
        if (window->callBankButton()->isVisibleTo(window.get()) && window->callBankButton()->isEnabled()) {
            table::callTheBank();
            return true;
        }
        if (g.roundGameNumber == 0 || (g.currentRound == 0 && g.gamesPlayed == 0)) {
            random->seed(nextSeed = settingSeed() + static_cast<unsigned>(++deals));
            table::startNewGame();
            return true;
        }
        if (g.dealFinished != 1 || window->playButton()->isHidden()) return false;
        tableSide.watcher.look();
        table::showHint();
        const std::uint32_t hand = g.handNumber;
        if (!g.eastTableKinds().empty()) {
            table::playHumanSelection();
            if (g.handNumber == hand && !g.eastTableKinds().empty() && !window->playButton()->isHidden()) {
                ADD_FAILURE() << "the table refused the hint's selection: "
                              << window->statusBar1()->paneText(3).toStdString();
                return false;
            }
        } else if (g.leaderSeat == seat::east) {
            // The hint found no lead: the headless engine stops here, so the comparison does too;
            // east leads his first card to finish the hand.
            if (current) {
                current->steps.push_back("east found no lead");
                endHand();
            }
            table::toCardControl(g.eastHandUnits().front())->click();
            table::playHumanSelection();
        } else {
            table::passHumanTurn();
        }
        tableSide.watcher.look();
        return true;
    }

    // The same hand through the headless engine, from the state the table started it in.
    std::vector<std::string> playHeadless(const HandRecord& r) {
        std::vector<std::string> steps;
        const lanvorn::GlobalState live = globals();
        globals() = r.start;
        {
            platform::RandomGuard<HandRandom> draws{playSeedOf(r.seed)};
            Answers answers;
            answers.seed(playSeedOf(r.seed));
            play_log::Watched<rules::HeadlessServices> side;
            bool over = false;
            side.answerBox = [&](const std::string& text, MessageButtons buttons) {
                return std::optional<MessageAnswer>(answers(text, buttons));
            };
            side.onBox = [&](const std::string& text, const std::string&, MessageAnswer a) {
                if (!over) steps.push_back(boxStep(text, a));
            };
            side.onScoreBoard = [&] {
                if (!over) steps.push_back("score board");
            };
            side.onNextHand = [&] {
                if (over) return;
                steps.push_back(handOver());
                side.watcher.stop();
                over = true;
            };
            side.watcher.onTrick = [&](const play_log::Trick& t) {
                steps.push_back("trick: " + t.describe());
            };
            rules::ScoredHeadlessGame game(side);
            game.deal(r.deal, r.banker);
            if (!givesUpAtOpening(side)) {
                side.watcher.start();
                const rules::HandReport report = game.playScoredHand();
                side.watcher.look();
                if (report.ending == rules::HandEnding::NoLead && report.seat == seat::east)
                    steps.push_back("east found no lead");
                for (const auto& f : report.faults) steps.push_back("headless fault: " + f);
            }
        }
        globals() = live;
        return steps;
    }

    // The give-up of a hand without a main card, east first, then north, then west.
    static bool givesUpAtOpening(rules::GameServices& side) {
        auto& g = globals();
        if (g.ruleGiveUpWithoutMainCard != 1) {
            g.handNotCounted = 0;
            return false;
        }
        auto giveUp = [&] {
            g.handNotCounted = 1;
            side.startNextGame();
            return true;
        };
        if (rules::lacksMainCard(g.eastHandKinds(), g.eastHistogram) == 1) {
            const auto a =
                side.messageBox("您的打牌中无正门（天、地、人、和牌），\r\n您是否想放弃本局（炒牌）？",
                                kOpeningCaption, MessageButtons::YesNo, platform::MessageIcon::Information);
            if (a == MessageAnswer::Yes) return giveUp();
        }
        if (rules::lacksMainCard(g.northHandKinds(), g.northHistogram) == 1) {
            side.messageBox(
                g.northName + "打牌中无正门（天、地、人、和牌），\r\n" + g.northName + "炒牌，重新开始本局！",
                kOpeningCaption, MessageButtons::Ok, platform::MessageIcon::Information);
            return giveUp();
        }
        if (rules::lacksMainCard(g.westHandKinds(), g.westHistogram) == 1) {
            side.messageBox(
                g.westName + "打牌中无天、地、人、和牌，\r\n" + g.westName + "炒牌，重新开始本局！",
                kOpeningCaption, MessageButtons::Ok, platform::MessageIcon::Information);
            return giveUp();
        }
        g.handNotCounted = 0;
        return false;
    }

    // Plays every finished hand headless and fails at the first step where the two differ.
    void compareFinished() {
        while (!finished.empty() && !HasFailure()) {
            const HandRecord r = std::move(finished.front());
            finished.pop_front();
            ++compared;
            const std::vector<std::string> headless = playHeadless(r);
            const std::size_t n = std::max(r.steps.size(), headless.size());
            for (std::size_t i = 0; i < n; ++i) {
                const std::string onTable = i < r.steps.size() ? r.steps[i] : "(nothing)";
                const std::string there = i < headless.size() ? headless[i] : "(nothing)";
                if (onTable == there) continue;
                std::ostringstream os;
                os << GetParam().what << ", hand " << r.number << " (seed " << r.seed << ", banker "
                   << play_log::seatName(r.banker) << ") differs at step " << i + 1
                   << ":\n  table:    " << onTable << "\n  headless: " << there;
                if (i > 0) os << "\n  after:    " << r.steps[i - 1];
                for (std::size_t s = 0; s < 3; ++s) {
                    os << "\n  " << play_log::seatName(static_cast<lanvorn::Seat>(s + 1)) << " dealt ["
                       << kindsText(r.deal.hands[s]) << "] won [" << kindsText(r.deal.won[s]) << "]";
                }
                ADD_FAILURE() << os.str();
                return;
            }
            if (r.steps.size() > 1) ++played;
            tricksCompared += std::count_if(r.steps.begin(), r.steps.end(),
                                            [](const std::string& s) { return s.rfind("trick: ", 0) == 0; });
        }
    }

    play_log::Watched<table::TableServices> tableSide;
    platform::RandomGuard<HandRandom> random{0u};
    Answers tableAnswers;
    std::optional<HandRecord> current;
    std::deque<HandRecord> finished;
    unsigned nextSeed = 0;
    int deals = 0;
    int handsStarted = 0;
    int compared = 0;
    int played = 0;  // compared hands that were played past the opening
    long tricksCompared = 0;
};

TEST_P(TableMatchesHeadless, PlaysEveryHandAsTheHeadlessEngine) {
    const int target = handsPerSetting();
    while (compared < target && !HasFailure()) {
        ASSERT_TRUE(step()) << "the game stalled after " << compared << " hands";
        ASSERT_LE(deals, 2 * target + 20) << "the table's hands were not followed";
        if (!finished.empty()) {
            // Between hands the event loop would run: posted events, then deferred deletes.
            QCoreApplication::sendPostedEvents();
            drainDeletes();
            compareFinished();
        }
    }
    if (HasFailure()) return;
    EXPECT_GE(compared, target);
    // Most hands are played, not given up at the opening.
    EXPECT_GE(played * 2, compared);
    EXPECT_GE(tricksCompared, 5L * played);
}

INSTANTIATE_TEST_SUITE_P(Settings, TableMatchesHeadless,
                         ::testing::Values(MatchSetting{"called bank, give-up on", false, true, 1u},
                                           MatchSetting{"called bank, give-up off", false, false, 2u},
                                           MatchSetting{"rotating bank, give-up on", true, true, 3u},
                                           MatchSetting{"rotating bank, give-up off", true, false, 4u}),
                         [](const auto& info) { return "setting" + std::to_string(info.index); });

}  // namespace
