// The beat routine around the choice: the thinking pause, the plan, playing through the
// services, the narration, and the hint that only selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "rules/headless_services.h"
#include "rules/rules.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using namespace rules::kind;
using rules::ServiceCall;

// Every test starts from reset globals with the default won-card target. The thinking and
// card-move delays are set to their named constants, so that pauses.delays() can be compared
// against kThinkingMs and kCardMoveMs. The services object is handed to ScopedServices, and the
// RecordingPause collects each pause for the test to inspect.
class PlayComputerBeat : public testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.wonCardsToWin = lanvorn::kDefaultWonCardsToWin;
        g.thinkDelay = lanvorn::kThinkingMs;
        g.cardMoveDelay = lanvorn::kCardMoveMs;
        // With recording on, services.calls holds each play and status in order, which lets a test
        // compare the whole sequence with one EXPECT_EQ.
        services.recordCalls = true;
    }

    lanvorn::GlobalState& g = lanvorn::globals();
    rules::HeadlessServices services;
    rules::ScopedServices installed{services};
    platform::RecordingPause pauses;
};

// East led a pair of 猫猫 and north holds two 长二. The two cards go out as one play call with count
// 2, followed by one narration status. The pauses come as one thinking pause and then one
// card-move pause per card, so two cards give three delays. computerBusy is back to 0 afterwards,
// and lastPlayType keeps the led kind, not the kind that was played.
TEST_F(PlayComputerBeat, NorthPlaysAndNarrates) {
    lay(lanvorn::eastTable, {maomao, maomao});
    lay(lanvorn::northHand, {changer, tianpai, changer, hepai});
    EXPECT_EQ(rules::playComputerBeat(g.northHandKinds(), g.northPlanMarks, g.eastTableKinds(), seat::north),
              1);

    EXPECT_EQ(services.calls,
              (std::vector<ServiceCall>{ServiceCall::play(changer, 2, seat::north),
                                        ServiceCall::status(rules::pane::narration, "俩长二")}));
    EXPECT_EQ(g.northTableKinds(), (Cards{changer, changer}));
    EXPECT_EQ(g.northHandKinds(), (Cards{tianpai, hepai}));
    EXPECT_EQ(pauses.delays(),
              (std::vector<int>{lanvorn::kThinkingMs, lanvorn::kCardMoveMs,
                                lanvorn::kCardMoveMs}));  // thinking first, then one per card
    EXPECT_EQ(g.computerBusy, 0);
    EXPECT_EQ(g.lastPlayType, maomao);
    EXPECT_EQ(g.northPlanMarks[changer + 1], 2);  // refreshed by the beat's plan: four threats
}

// North led three cards, 地牌 with 胖八 and 三五. West answers with a pair of 天牌 and one 弯边, issued as
// two play calls with the head kind first and then its partner. The cards left in the hand keep
// their original relative order: 红九, 红九, 猫猫.
TEST_F(PlayComputerBeat, WestAnswersAFamilyHeadFirstAndSkipsAnEmptyPartner) {
    lay(lanvorn::northTable, {dipai, pangba, sanwu});
    lay(lanvorn::westHand, {hongjiu, tianpai, wanbian, hongjiu, tianpai, maomao});
    EXPECT_EQ(rules::playComputerBeat(g.westHandKinds(), g.westPlanMarks, g.northTableKinds(), seat::west),
              1);

    EXPECT_EQ(services.calls,
              (std::vector<ServiceCall>{ServiceCall::play(tianpai, 2, seat::west),
                                        ServiceCall::play(wanbian, 1, seat::west),
                                        ServiceCall::status(rules::pane::narration, "三天九")}));
    EXPECT_EQ(g.westTableKinds(), (Cards{tianpai, tianpai, wanbian}));
    EXPECT_EQ(g.westHandKinds(), (Cards{hongjiu, hongjiu, maomao}));
}

// A single 高高 is led. With the won pile preset so that two 天牌 meet the need, the beat sets
// hasWinningPlan to 1 and takes the trick with one 天牌 instead of the cheaper 长二.
TEST_F(PlayComputerBeat, AWinningPlanTakesTheTrickWithTheTopCard) {
    rules_test::setWonCount(lanvorn::northWon, 13);  // two 天牌 reach the need of 2
    lay(lanvorn::westTable, {gaogao});
    lay(lanvorn::northHand, {changer, tianpai, tianpai});
    EXPECT_EQ(rules::playComputerBeat(g.northHandKinds(), g.northPlanMarks, g.westTableKinds(), seat::north),
              1);
    EXPECT_EQ(g.hasWinningPlan, 1);
    EXPECT_EQ(g.northTableKinds(), (Cards{tianpai}));
}

// This mirrors the test above. hasWinningPlan is preset to 1, but the won pile is empty, so the
// beat clears the flag to 0 and plays the cheapest card that wins, one 长二.
TEST_F(PlayComputerBeat, WithoutAWinningPlanTheCheapestBeatGoes) {
    g.hasWinningPlan = 1;
    lay(lanvorn::westTable, {gaogao});
    lay(lanvorn::northHand, {changer, tianpai, tianpai});
    EXPECT_EQ(rules::playComputerBeat(g.northHandKinds(), g.northPlanMarks, g.westTableKinds(), seat::north),
              1);
    EXPECT_EQ(g.hasWinningPlan, 0);
    EXPECT_EQ(g.northTableKinds(), (Cards{changer}));
}

// For seat::hint the beat plays from east's hand with the hint's own plan marks. It issues one
// play call of two 长二 out of the four held. The hand stays unchanged while the east table shows
// the pair and pileFlags marks that pile. No narration text is written, and north's plan marks
// stay all zero.
TEST_F(PlayComputerBeat, TheHintSelectsDistinctCards) {
    const Cards hand = {meizi, changer, tianpai, changer, changer, changer};
    lay(lanvorn::eastHand, hand);
    lay(lanvorn::northTable, {futou, futou});
    EXPECT_EQ(rules::playComputerBeat(g.eastHandKinds(), g.hintPlanMarks, g.northTableKinds(), seat::hint),
              1);

    EXPECT_EQ(services.calls.size(), 1u);
    EXPECT_EQ(services.calls[0], ServiceCall::play(changer, 2, seat::hint));
    EXPECT_EQ(g.eastHandKinds(), hand);
    EXPECT_EQ(g.eastTableKinds(), (Cards{changer, changer}));
    EXPECT_EQ(g.pileFlags[lanvorn::eastTable], 1);
    EXPECT_TRUE(services.statusTexts[0].empty());
    EXPECT_NE(g.hintPlanMarks, lanvorn::PlanMarks{});  // the hint's own marks were refreshed
    EXPECT_EQ(g.northPlanMarks, lanvorn::PlanMarks{});
}

// Globals are preset to distinctive values, so the test can show which ones a pass leaves alone.
// Returning 0 costs exactly one thinking pause and no service calls. lastPlayType is still set to
// the led 地牌, while the chosen kinds and counts, the winning-plan flag, west's marks and west's
// three cards all keep their values.
TEST_F(PlayComputerBeat, ASeatThatPassesStillThinks) {
    lay(lanvorn::eastTable, {dipai, dipai});
    lay(lanvorn::westHand, {tianpai, hongjiu, maomao});
    g.computerBusy = 0;
    g.chosenKinds.fill(3);
    g.chosenCounts.fill(2);
    g.hasWinningPlan = 1;
    g.westPlanMarks.fill(4);

    EXPECT_EQ(rules::playComputerBeat(g.westHandKinds(), g.westPlanMarks, g.eastTableKinds(), seat::west), 0);
    EXPECT_EQ(pauses.delays(), (std::vector<int>{lanvorn::kThinkingMs}));
    EXPECT_TRUE(services.calls.empty());
    EXPECT_EQ(g.computerBusy, 0);
    EXPECT_EQ(g.lastPlayType, dipai);
    EXPECT_EQ(g.chosenKinds[1], 3);
    EXPECT_EQ(g.chosenCounts[3], 2);
    EXPECT_EQ(g.hasWinningPlan, 1);
    EXPECT_EQ(g.westPlanMarks[1], 4);
    EXPECT_EQ(g.westHandKinds().size(), 3u);
}

// The hint holds 天牌, 天牌, 红九 and 弯边 against a led 红九 with 弯边. It answers 0 after a single thinking
// pause and puts nothing on the east table.
TEST_F(PlayComputerBeat, AnUnbeatableSetIsPassedAfterThinking) {
    lay(lanvorn::northTable, {hongjiu, wanbian});
    lay(lanvorn::eastHand, {tianpai, tianpai, hongjiu, wanbian});
    EXPECT_EQ(rules::playComputerBeat(g.eastHandKinds(), g.hintPlanMarks, g.northTableKinds(), seat::hint),
              0);
    EXPECT_EQ(pauses.delays(), (std::vector<int>{lanvorn::kThinkingMs}));
    EXPECT_TRUE(g.eastTableKinds().empty());
}

// This is a property check over 400 seeded deals; seed 11 makes the run repeatable. Zero delays
// keep the loop fast, and the test checks that each result agrees with canBeat and that every play
// really beats the led set.
TEST_F(PlayComputerBeat, RandomHandsAlwaysPlayALegalBeatFromTheHand) {
    std::mt19937 rng(11);
    g.thinkDelay = 0;
    g.cardMoveDelay = 0;
    int answered = 0;
    for (int round = 0; round < 400; ++round) {
        Cards deck;
        for (int k = 0; k < 21; ++k)
            for (int i = 0; i < 4; ++i) deck.push_back(static_cast<rules::CardKind>(k));
        std::shuffle(deck.begin(), deck.end(), rng);
        // The led set: one to three cards of the first card's kind, and for a 和, 人 or 地 head
        // also a partner; the hand: 28 of the other cards, without kinds 19 and 20.
        const auto first = deck[0];
        Cards led;
        // The lead size is 1 to 3 cards of the first card's kind.
        const std::size_t want = 1 + rng() % 3;
        // A 和, 人 or 地 head may be followed by its partner kinds first + 1 or first + 2. Exactly
        // one such partner is added, the first one found in deck order.
        const bool familyLead = first == hepai || first == renpai || first == dipai;
        std::vector<bool> used(deck.size());
        for (std::size_t i = 0; i < deck.size() && led.size() < want; ++i) {
            if (deck[i] == first) {
                led.push_back(deck[i]);
                used[i] = true;
            }
        }
        for (std::size_t i = 0; familyLead && i < deck.size(); ++i) {
            if (deck[i] == first + 1 || deck[i] == first + 2) {
                led.push_back(deck[i]);
                used[i] = true;
                break;
            }
        }
        Cards hand;
        // The hand skips every card already used in the lead and every kind above 弯边, and it stops
        // at 28 cards.
        for (std::size_t i = 0; i < deck.size() && hand.size() < 28; ++i) {
            if (!used[i] && deck[i] <= wanbian) hand.push_back(deck[i]);
        }
        // Globals are reset each round so that the previous round's piles, flags and marks cannot
        // leak into this one. The won-card target is restored as SetUp does.
        lanvorn::resetGlobals();
        g.wonCardsToWin = lanvorn::kDefaultWonCardsToWin;
        lay(lanvorn::eastTable, led);
        lay(lanvorn::westHand, hand);
        // Clearing the calls limits the recorded list to this round's calls.
        services.clearCalls();
        // canBeat on the untouched hand serves as the oracle: the beat must play exactly when an
        // answer exists.
        const int beats = rules::canBeat(hand, led, seat::west);
        const int result =
            rules::playComputerBeat(g.westHandKinds(), g.westPlanMarks, g.eastTableKinds(), seat::west);
        ASSERT_EQ(result, beats);
        if (!result) continue;
        ++answered;
        // The played cards must match the lead in number, and the hand must shrink by the same
        // count. The played cards themselves must also beat the lead, and the failure message
        // names both sets.
        ASSERT_EQ(g.westTableKinds().size(), led.size());
        ASSERT_EQ(g.westHandKinds().size() + led.size(), hand.size());
        const Cards played = g.westTableKinds();
        ASSERT_EQ(rules::canBeat(played, led, seat::west), 1)
            << rules::describePlay(led) << " by " << rules::describePlay(played);
    }
    // Requiring more than 50 answered rounds keeps the check from passing vacuously on deals where
    // nothing could be played.
    EXPECT_GT(answered, 50);
}

}  // namespace
