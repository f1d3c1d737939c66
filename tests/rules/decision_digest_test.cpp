// Every decision and ending of a few thousand seeded hands, folded into one digest per driver.
// The digests were taken from the rule engine before it was made fast: any change to what a seat
// leads, answers, announces or scores changes them. A change that is meant to alter decisions
// must say so and record the new digests printed by the failure.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <string>

#include "rules/rules.h"
#include "rules/scored_headless_game.h"
#include "rules_test_kit.h"
#include "state/global_state.h"

namespace {

using namespace rules_test;

// FNV-1a over everything fed to it.
class Digest {
  public:
    // Eight bytes, lowest first, taken by shifting, so the digest does not depend on the machine's
    // byte order; an int converts to int64 and adds the same eight bytes.
    void add(std::int64_t v) {
        for (int i = 0; i < 8; ++i) byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    // The length goes in first, so "ab" followed by "c" hashes differently from "a" followed by
    // "bc".
    void add(const std::string& s) {
        add(static_cast<std::int64_t>(s.size()));
        for (char c : s) byte(static_cast<unsigned char>(c));
    }
    // Each element is widened to int64, so an array adds eight bytes per entry whatever its
    // element type.
    template <class T, std::size_t N>
    void add(const lanvorn::Array1<T, N>& a) {
        for (const auto& v : a) add(static_cast<std::int64_t>(v));
    }
    std::uint64_t value() const { return h_; }

  private:
    // One FNV-1a step: xor the byte in, then multiply by the 64-bit FNV prime, wrapping modulo
    // 2^64.
    void byte(unsigned char b) {
        h_ ^= b;
        h_ *= 0x100000001b3ULL;
    }
    // The 64-bit FNV offset basis, where every Digest starts.
    std::uint64_t h_ = 0xcbf29ce484222325ULL;
};

// Feeds every call on the services into the digest as it is made, whether or not calls are kept.
class DigestServices final : public rules::HeadlessServices {
  public:
    Digest digest;

    // Each override adds its own tag from 1 to 8 with its arguments and then hands on to the
    // headless base, so both the kind and the order of every call reach the digest.
    void executePlay(CardKind kind, int count, Seat seat) override {
        note(1, kind, count, seat);
        HeadlessServices::executePlay(kind, count, seat);
    }
    void startNextGame() override {
        note(2);
        HeadlessServices::startNextGame();
    }
    void showStatusText(int panel, const std::string& text) override {
        note(3, panel);
        digest.add(text);
        HeadlessServices::showStatusText(panel, text);
    }
    void playSoundEffect(int effect) override {
        note(4, effect);
        HeadlessServices::playSoundEffect(effect);
    }
    void revealComputerHands() override {
        note(5);
        HeadlessServices::revealComputerHands();
    }
    void showScoreBoard() override {
        note(6);
        HeadlessServices::showScoreBoard();
    }
    // The base answers first, so the answer is folded in with the buttons and icon; the text and
    // caption follow.
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons,
                                       platform::MessageIcon icon) override {
        const auto answer = HeadlessServices::messageBox(text, caption, buttons, icon);
        note(7, static_cast<int>(buttons), static_cast<int>(icon), static_cast<int>(answer));
        digest.add(text);
        digest.add(caption);
        return answer;
    }
    bool writePlayerRecord() override {
        note(8);
        return HeadlessServices::writePlayerRecord();
    }

  private:
    // Always four values of eight bytes, unused arguments as 0, so every call adds the same 32
    // bytes before any text.
    void note(int what, int a = 0, int b = 0, int c = 0) {
        digest.add(what);
        digest.add(a);
        digest.add(b);
        digest.add(c);
    }
};

// The hand's report and what it left in the state: piles, marks, tallies, choices and points.
void addHand(Digest& d, const rules::HandReport& r) {
    d.add(static_cast<int>(r.ending));
    d.add(r.seat);
    d.add(r.tricks);
    // Only the number of faults counts, not their contents.
    d.add(static_cast<std::int64_t>(r.faults.size()));
    const auto& g = lanvorn::globals();
    // Piles 1 to kPileCount, each as its size followed by its kinds, so a card moving from one
    // pile to the next changes the digest.
    for (int id = 1; id <= lanvorn::kPileCount; ++id) {
        d.add(static_cast<std::int64_t>(g.pile(id).size()));
        for (CardKind k : g.pile(id).kinds) d.add(k);
    }
    d.add(g.northPlanMarks);
    d.add(g.westPlanMarks);
    d.add(g.hintPlanMarks);
    d.add(g.chosenKinds);
    d.add(g.chosenCounts);
    for (std::int64_t v : {g.rated10SingleCards, g.rated10Cards, g.rated9UpCards, g.rated8UpCards}) d.add(v);
    // The braces build an initializer_list of int64, so each field is converted to that one type
    // explicitly.
    for (std::int64_t v :
         {std::int64_t{g.hasWinningPlan}, std::int64_t{g.lastPlayType}, std::int64_t{g.playOnForFan},
          std::int64_t{g.lastRandomTactic}, std::int64_t{g.lastWinnerSeat}, std::int64_t{g.lastHandFan},
          std::int64_t{g.lastHandPoints}})
        d.add(v);
    d.add(g.seatPoints);
    d.add(g.seatWins);
}

// 19 bytes hold "0x", sixteen zero-padded hex digits and the terminator, so every digest prints at
// the width of the expected strings.
std::string hex(std::uint64_t v) {
    char text[19];
    std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(v));
    return text;
}

class DecisionDigest : public testing::Test {
  protected:
    // Each test starts from reset globals with fixed names, base points and unequal seat points,
    // so the digest depends only on the seeds and the rules.
    void SetUp() override {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.eastName = "东家";
        g.northName = "北家";
        g.westName = "西家";
        g.ruleBasePoints = 10;
        g.seatPoints[seat::east] = 1000;
        g.seatPoints[seat::north] = -250;
        g.seatPoints[seat::west] = 40;
    }

    // One fixed seed for the whole test; these members are built before SetUp runs.
    platform::RandomGuard<platform::SeededRandom> random{20261214u};
    DigestServices services;
};

// The plain test plays all 2000 hands; each scored rule set plays half.
constexpr int kHands = 2000;

TEST_F(DecisionDigest, PlainHands) {
    rules::HeadlessGame game(services);
    // Seeds 1000 to 2999; the seat argument is i % 3 added to seat::east, cycling through three
    // seats.
    for (int i = 0; i < kHands; ++i) {
        const auto seed = 1000u + static_cast<std::uint32_t>(i);
        addHand(services.digest, game.playDeal(seed, static_cast<Seat>(i % 3 + seat::east)));
        // The digest took each call as it was made, so the kept calls can be dropped between
        // hands.
        services.clearCalls();
    }
    // Compared as hex text, so a failure prints the new digest in the same form as the expected
    // value.
    EXPECT_EQ(hex(services.digest.value()), "0x06edde8b85471ee8");
}

struct Rules {
    const char* what;
    platform::MessageAnswer answer;  // to every question: give up? play on?
    // Each flag is copied into its global rule below; callEachGame also sets bank rotation to its
    // opposite.
    int callEachGame, bankerFan, mainCardFan, capThree, fewCards, withoutMainCard, learning;
    std::uint32_t firstSeed;
    const char* digest;

    friend void PrintTo(const Rules& r, std::ostream* os) { *os << r.what; }
};

// Reuses the seeded fixture and adds the rule set as the parameter.
class ScoredDigest : public DecisionDigest, public testing::WithParamInterface<Rules> {};

TEST_P(ScoredDigest, ScoredHands) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.ruleCallBankEachGame = c.callEachGame;
    g.ruleBankRotates = 1 - c.callEachGame;
    g.ruleBankerFan = c.bankerFan;
    g.ruleMainCardFan = c.mainCardFan;
    g.ruleFanCapThree = c.capThree;
    g.ruleGiveUpFewCards = c.fewCards;
    g.ruleGiveUpWithoutMainCard = c.withoutMainCard;
    g.ruleWinnerKeepsBank = 1;
    g.learningMode = c.learning;
    g.loggedIn = 1;
    // Every message box in the run gets this answer.
    services.defaultAnswer = c.answer;
    rules::ScoredHeadlessGame game(services);
    // 1000 hands per rule set from its firstSeed, the banker cycling like the plain test's seat
    // and the round going 1 to 4.
    for (int i = 0; i < kHands / 2; ++i) {
        const auto seed = c.firstSeed + static_cast<std::uint32_t>(i);
        const auto banker = static_cast<Seat>(i % 3 + seat::east);
        g.currentRound = i % 4 + 1;
        g.bankerSeat = banker;
        // Cleared each hand, so a hand's winner and not-counted flag never carry into the next
        // deal.
        g.lastWinnerSeat = 0;
        g.handNotCounted = 0;
        addHand(services.digest, game.playScoredDeal(seed, banker));
        // How the hand ended is folded in as well.
        services.digest.add(game.lastHandEnd());
        services.clearCalls();
    }
    // After all hands, the count of empty-hand wins is added once.
    services.digest.add(game.emptyHandWins());
    EXPECT_EQ(hex(services.digest.value()), c.digest);
}

// Three rule sets, each with its own 1000 seeds from 5000, 9000 and 13000, overlapping neither
// each other nor the plain test's 1000 to 2999.
INSTANTIATE_TEST_SUITE_P(Rules, ScoredDigest,
                         testing::Values(Rules{"plain rules, the human plays on", platform::MessageAnswer::No,
                                               0, 0, 0, 0, 0, 0, 0, 5000, "0x2dfe731fbabe2f3f"},
                                         Rules{"every rule on, the human says yes",
                                               platform::MessageAnswer::Yes, 1, 1, 1, 1, 1, 1, 0, 9000,
                                               "0x8be8cb847cac299f"},
                                         Rules{"fans and learning mode", platform::MessageAnswer::No, 0, 1, 1,
                                               0, 1, 0, 1, 13000, "0xfc8824793fe4cc50"}));

}  // namespace
