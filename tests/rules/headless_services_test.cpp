// The window-less services: plays on the piles, the hint's selection, the human's play, the call
// log, scripted message boxes and the next-hand callback.
#include "rules/headless_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;
using namespace rules::kind;
using rules::ServiceCall;

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// Distinct stand-ins for card controls.
lanvorn::CardUnitRef unit(std::intptr_t i) { return reinterpret_cast<lanvorn::CardUnitRef>(0x1000 + 16 * i); }

// Lays the cards on the pile and gives card i its own control reference, unit(firstUnit + i), so
// assertions can follow which control went where; with firstUnit 0, a hand of five holds unit(0)
// to unit(4).
void layWithUnits(int pileId, const Cards& cards, std::intptr_t firstUnit) {
    auto& pile = lanvorn::globals().pile(pileId);
    pile.kinds = cards;
    pile.units.clear();
    for (std::size_t i = 0; i < cards.size(); ++i)
        pile.units.push_back(unit(firstUnit + static_cast<std::intptr_t>(i)));
}

// Each test starts from reset globals. The card-move delay is set to kCardMoveMs, so each card
// moved shows in pauses as one delay of that length. recordCalls is on, so services.calls lists
// what was called.
class Headless : public testing::Test {
  protected:
    void SetUp() override {
        lanvorn::resetGlobals();
        g.cardMoveDelay = lanvorn::kCardMoveMs;
        services.recordCalls = true;
    }
    lanvorn::GlobalState& g = lanvorn::globals();
    rules::HeadlessServices services;
    platform::RecordingPause pauses;
};

// Two 猫猫 are asked for out of three. The first two in hand order, units 0 and 2, go to the table
// after the 天牌 already there, and the third (unit 4) stays. There is one pause per card moved and
// one recorded play call.
TEST_F(Headless, AComputerSeatPlaysTheFirstCardsOfTheKindWithTheirControls) {
    layWithUnits(lanvorn::westHand, {maomao, hepai, maomao, tianpai, maomao}, 0);
    layWithUnits(lanvorn::westTable, {tianpai}, 20);
    services.executePlay(maomao, 2, seat::west);

    EXPECT_EQ(g.westHandKinds(), (Cards{hepai, tianpai, maomao}));
    EXPECT_EQ(g.westHandUnits(), (std::vector<lanvorn::CardUnitRef>{unit(1), unit(3), unit(4)}));
    EXPECT_EQ(g.westTableKinds(), (Cards{tianpai, maomao, maomao}));
    EXPECT_EQ(g.westTableUnits(), (std::vector<lanvorn::CardUnitRef>{unit(20), unit(0), unit(2)}));
    EXPECT_EQ(g.pileFlags[lanvorn::westTable], 1);
    EXPECT_EQ(pauses.delays(), (std::vector<int>{lanvorn::kCardMoveMs, lanvorn::kCardMoveMs}));
    EXPECT_EQ(services.calls, (std::vector<ServiceCall>{ServiceCall::play(maomao, 2, seat::west)}));
}

// With nothing moved, the hand keeps its card and the table flag stays 0.
TEST_F(Headless, ACountOfZeroMovesNothing) {
    lay(lanvorn::northHand, {maomao});
    services.executePlay(maomao, 0, seat::north);
    EXPECT_EQ(g.northHandKinds().size(), 1u);
    EXPECT_TRUE(g.northTableKinds().empty());
    EXPECT_EQ(g.pileFlags[lanvorn::northTable], 0);
}

// The request for three is cut to the single 猫猫 held; the 和牌 stays in hand.
TEST_F(Headless, AskedForMoreThanHeldPlaysWhatThereIs) {
    lay(lanvorn::northHand, {maomao, hepai});
    services.executePlay(maomao, 3, seat::north);
    EXPECT_EQ(g.northHandKinds(), (Cards{hepai}));
    EXPECT_EQ(g.northTableKinds(), (Cards{maomao}));
}

// The hint copies to the east table without taking from the hand. Of the three 长二 (units 0, 2, 3),
// unit 2 is already on the table, so the two asked for are units 0 and 3, appended after it, and
// the hand keeps four cards.
TEST_F(Headless, TheHintSelectsCardsNotYetSelectedAndLeavesThemInTheHand) {
    layWithUnits(lanvorn::eastHand, {changer, hepai, changer, changer}, 0);
    // The human has already picked the second 长二.
    lanvorn::globals().eastTableUnits() = {unit(2)};
    lanvorn::globals().eastTableKinds() = {changer};
    services.executePlay(changer, 2, seat::hint);

    EXPECT_EQ(g.eastHandKinds().size(), 4u);
    EXPECT_EQ(g.eastTableUnits(), (std::vector<lanvorn::CardUnitRef>{unit(2), unit(0), unit(3)}));
    EXPECT_EQ(g.eastTableKinds(), (Cards{changer, changer, changer}));
    EXPECT_EQ(g.pileFlags[lanvorn::eastTable], 1);
}

// Without controls, the count already on the table limits the choice: after two 长二 and one 和牌 are
// selected, a second request for two adds only the third 长二.
TEST_F(Headless, WithoutControlsTheHintStillSelectsEachCardOnce) {
    lay(lanvorn::eastHand, {changer, hepai, changer, changer});
    services.executePlay(changer, 2, seat::hint);
    services.executePlay(hepai, 1, seat::hint);
    services.executePlay(changer, 2, seat::hint);  // only one 长二 is left unselected
    EXPECT_EQ(g.eastTableKinds(), (Cards{changer, changer, hepai, changer}));
    EXPECT_EQ(g.eastHandKinds().size(), 4u);
}

// The east play follows the table selection, not the kind and count arguments. Units 4, 1 and 3
// leave the hand and units 0 and 2 remain. The table is resorted, pane 3 gets the expected text
// and pane 5 the two cards left, with one pause per card.
TEST_F(Headless, TheHumanPlaysHisSelection) {
    layWithUnits(lanvorn::eastHand, {hepai, guaizi, maomao, yisi, hepai}, 0);
    lanvorn::globals().eastTableUnits() = {unit(4), unit(1), unit(3)};
    lanvorn::globals().eastTableKinds() = {hepai, guaizi, yisi};
    services.executePlay(0, 0, seat::east);

    EXPECT_EQ(g.eastHandUnits(), (std::vector<lanvorn::CardUnitRef>{unit(0), unit(2)}));
    EXPECT_EQ(g.eastHandKinds(), (Cards{hepai, maomao}));
    EXPECT_EQ(g.eastTableKinds(), (Cards{guaizi, yisi, hepai}));  // highest kind first
    EXPECT_EQ(g.pileFlags[lanvorn::eastTable], 1);
    EXPECT_EQ(services.statusTexts[3], "三和五");
    EXPECT_EQ(services.statusTexts[5], "2");
    EXPECT_EQ(pauses.delays().size(), 3u);
}

// Here the two 天牌 on the table decide which hand cards leave, so 猫猫 and 和牌 remain.
TEST_F(Headless, TheHumanPlaysASelectionWithoutControls) {
    lay(lanvorn::eastHand, {maomao, tianpai, tianpai, hepai});
    lay(lanvorn::eastTable, {tianpai, tianpai});
    services.executePlay(0, 0, seat::east);
    EXPECT_EQ(g.eastHandKinds(), (Cards{maomao, hepai}));
    EXPECT_EQ(services.statusTexts[3], "俩天牌");
}

// Scripted answers are used in order whatever the buttons. Once the script is empty, a YesNo box
// gets the default (Yes until defaultAnswer is set to No) and an Ok box answers Ok. Each of the
// five boxes is recorded with its text, buttons, icon and answer.
TEST_F(Headless, MessageBoxesAnswerFromTheScriptThenTheDefault) {
    services.scriptedAnswers = {MessageAnswer::No, MessageAnswer::Cancel};
    EXPECT_EQ(services.messageBox("a", "c", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::No);
    EXPECT_EQ(services.messageBox("b", "c", MessageButtons::OkCancel, MessageIcon::None),
              MessageAnswer::Cancel);
    EXPECT_EQ(services.messageBox("c", "c", MessageButtons::YesNo, MessageIcon::None), MessageAnswer::Yes);
    EXPECT_EQ(services.messageBox("d", "c", MessageButtons::Ok, MessageIcon::None), MessageAnswer::Ok);
    services.defaultAnswer = MessageAnswer::No;
    EXPECT_EQ(services.messageBox("e", "c", MessageButtons::YesNo, MessageIcon::None), MessageAnswer::No);

    const auto boxes = services.callsOf(ServiceCall::Kind::messageBox);
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].text, "a");
    EXPECT_EQ(boxes[0].buttons, MessageButtons::YesNo);
    EXPECT_EQ(boxes[0].icon, MessageIcon::Question);
    EXPECT_EQ(boxes[0].answer, MessageAnswer::No);
    EXPECT_EQ(boxes[4].answer, MessageAnswer::No);
}

// describe() writes the pane and sound as numbers, so pane::narration shows as 0 and
// sound::eastBeaten as 4; startNextGame also runs onStartNextGame once.
TEST_F(Headless, RecordsEveryCallInOrderAndRunsTheNextHandCallback) {
    int dealt = 0;
    services.onStartNextGame = [&] { ++dealt; };
    services.showStatusText(rules::pane::narration, "x");
    services.playSoundEffect(rules::sound::eastBeaten);
    services.revealComputerHands();
    services.showScoreBoard();
    services.writePlayerRecord();
    services.startNextGame();

    EXPECT_EQ(dealt, 1);
    std::vector<std::string> names;
    for (const auto& c : services.calls) names.push_back(c.describe());
    EXPECT_EQ(names, (std::vector<std::string>{"showStatusText(0, \"x\")", "playSoundEffect(4)",
                                               "revealComputerHands()", "showScoreBoard()",
                                               "writePlayerRecord()", "startNextGame()"}));
}

// This second services object is not put in scope and has recordCalls unset. It keeps no calls,
// yet the play still moves the card, the status text is stored, the scripted answer is used up and
// the callback runs.
TEST_F(Headless, WithoutRecordingNothingIsKeptButEveryCallStillActs) {
    rules::HeadlessServices quiet;
    int dealt = 0;
    quiet.onStartNextGame = [&] { ++dealt; };
    quiet.scriptedAnswers = {MessageAnswer::No};
    lay(lanvorn::westHand, {maomao, hepai});
    quiet.executePlay(maomao, 1, seat::west);
    quiet.showStatusText(rules::pane::narration, "x");
    EXPECT_EQ(quiet.messageBox("q", "", MessageButtons::YesNo, MessageIcon::Question), MessageAnswer::No);
    quiet.startNextGame();

    EXPECT_TRUE(quiet.calls.empty());
    EXPECT_EQ(g.westTableKinds(), (Cards{maomao}));
    EXPECT_EQ(quiet.statusTexts[rules::pane::narration], "x");
    EXPECT_TRUE(quiet.scriptedAnswers.empty());
    EXPECT_EQ(dealt, 1);
}

// Each ScopedServices makes its object the one services() returns and puts the previous one back
// when it goes out of scope, so nested scopes unwind in order.
TEST_F(Headless, ScopedServicesPutsThePreviousBack) {
    rules::HeadlessServices other;
    rules::ScopedServices outer(services);
    {
        rules::ScopedServices inner(other);
        EXPECT_EQ(&rules::services(), &other);
    }
    EXPECT_EQ(&rules::services(), &services);
}

}  // namespace
