// The random lead tactics: each tactic's choice, the draw that never repeats the last tactic,
// and the fall-back when no tactic leads.
#include "rules/random_tactics.h"

#include <gtest/gtest.h>

#include <optional>

#include "rules_test_kit.h"

namespace {

using namespace rules_test;
using namespace rules::kind;

using TacticFn = int (*)(const PlanMarks&, const KindHistogram&, const UnseenCounts&, Seat);

// The two low-kind tactics take no unseen counts. These wrappers drop that argument so that every
// tactic fits TacticFn and can share one case table.
int lowestKinds(const PlanMarks& m, const KindHistogram& h, const UnseenCounts&, Seat s) {
    return rules::tacticLowestKinds(m, h, s);
}
int nextLowestKinds(const PlanMarks& m, const KindHistogram& h, const UnseenCounts&, Seat s) {
    return rules::tacticNextLowestKinds(m, h, s);
}

// One table row for RandomTactic. The marks are given per kind, and the plays list the expected
// cards with a placeholder seat that the test fills in.
struct RandomCase {
    const char* what;
    TacticFn tactic;
    Cards hand;
    PlanMarks marks;
    UnseenCounts unseen;
    Plays plays;  // empty: the tactic leads nothing and answers 0

    // PrintTo makes gtest name each parameter by its description rather than dumping the struct's
    // bytes.
    friend void PrintTo(const RandomCase& c, std::ostream* os) { *os << c.what; }
};

// The ServicesScope captures every play a tactic makes, and scope.services.plays() reads them
// back.
class RandomTactic : public testing::TestWithParam<RandomCase> {
  protected:
    ServicesScope scope;
};

// The tactic runs for north on a histogram built from the case's hand. It must answer 1 exactly
// when plays are expected. The expected plays are stamped with north's seat here, so the tables
// leave the seat as 0.
TEST_P(RandomTactic, LeadsOrRefuses) {
    const auto& c = GetParam();
    const Seat seat = seat::north;
    const int result = c.tactic(c.marks, rules::buildKindHistogram(c.hand), c.unseen, seat);
    EXPECT_EQ(result, c.plays.empty() ? 0 : 1);
    Plays expected = c.plays;
    for (auto& p : expected) p.seat = seat;
    EXPECT_EQ(scope.services.plays(), expected);
}

// Marks low enough for every refusal test (a held kind is never marked 0).
PlanMarks lowMarks(const Cards& hand) {
    // Marks are indexed by kind + 1. For example, a hand of one 一四 sets only m[一四 + 1] to 1. Slot
    // 0 and the kinds not held stay 0.
    PlanMarks m{};
    for (CardKind k : hand) m[static_cast<std::size_t>(k) + 1] = 1;
    return m;
}
// The overrides are applied after the base marks, so a listed kind ends at the given mark. The 地
// family case uses this to raise 胖八 to 8, and DrawnTactic uses it to raise 红拾 to 3.
PlanMarks lowMarks(const Cards& hand, std::initializer_list<std::pair<CardKind, int>> over) {
    PlanMarks m = lowMarks(hand);
    for (auto [k, mark] : over) m[static_cast<std::size_t>(k) + 1] = static_cast<std::int16_t>(mark);
    return m;
}

// The marks are computed from the hand before the hand is moved into the case, so they see the
// full hand.
RandomCase lowCase(const char* what, TacticFn fn, Cards hand, UnseenCounts unseen, Plays plays) {
    PlanMarks marks = lowMarks(hand);
    return RandomCase{what, fn, std::move(hand), marks, unseen, std::move(plays)};
}

// The lowest-kinds tactic skips 猫猫 marked 1 and 斧头 marked 10, and leads both held 红拾 marked 5. The
// next-lowest tactic leads all three 长二 at mark 1 but refuses them at mark 9, which shows that the
// mark alone decides that case.
INSTANTIATE_TEST_SUITE_P(
    LowKinds, RandomTactic,
    testing::Values(RandomCase{"lowest kinds: passes 猫猫 marked 1 and 斧头 marked 10, leads 红拾 marked 5",
                               lowestKinds,
                               cards({{maomao, 1}, {futou, 2}, {hongshi, 2}}),
                               kindMarks({{maomao, 1}, {futou, 10}, {hongshi, 5}}),
                               {},
                               {{hongshi, 2, 0}}},
                    RandomCase{"next lowest: 长二 marked 1 is led",
                               nextLowestKinds,
                               cards({{changer, 3}}),
                               kindMarks({{changer, 1}}),
                               {},
                               {{changer, 3, 0}}},
                    RandomCase{"next lowest: 长二 marked 9 is not",
                               nextLowestKinds,
                               cards({{changer, 3}}),
                               kindMarks({{changer, 9}}),
                               {},
                               {}}));

// Each 一四 case changes one condition at a time. Held 叫鸡 equal to unseen 红九 leads one card, fewer
// leads every held copy, and three held or a mark of 5 refuses. The mark-5 case builds kindMarks
// by hand because lowMarks would give 一四 a mark of 1. The 叫鸡 cases need both an unseen 红九 and a
// held 地 family. The red group tries 一四 first.
INSTANTIATE_TEST_SUITE_P(
    RedPartners, RandomTactic,
    testing::Values(
        lowCase("一四: refused without 叫鸡 at 和 total 3", rules::tacticHarmonyRedPartner,
                cards({{hepai, 1}, {yisi, 1}, {guaizi, 1}}), unseenOf({{hongjiu, 0}}, 0, 0, 0), {}),
        lowCase("一四: one card, held 叫鸡 = unseen 红九", rules::tacticHarmonyRedPartner,
                cards({{yisi, 1}, {jiaoji, 2}}), unseenOf({{hongjiu, 2}}), {{yisi, 1, 0}}),
        lowCase("一四: all held, held 叫鸡 < unseen 红九", rules::tacticHarmonyRedPartner,
                cards({{yisi, 2}, {jiaoji, 1}}), unseenOf({{hongjiu, 2}}), {{yisi, 2, 0}}),
        lowCase("一四: one card, 地 total = unseen 天 total", rules::tacticHarmonyRedPartner,
                cards({{yisi, 1}, {dipai, 1}, {pangba, 1}}), unseenOf({}, 0, 0, 2), {{yisi, 1, 0}}),
        lowCase("一四: refused with three held", rules::tacticHarmonyRedPartner,
                cards({{yisi, 3}, {jiaoji, 2}}), unseenOf({{hongjiu, 2}}), {}),
        RandomCase{"一四: refused when marked 5",
                   rules::tacticHarmonyRedPartner,
                   cards({{yisi, 1}, {jiaoji, 2}}),
                   kindMarks({{yisi, 5}, {jiaoji, 1}}),
                   unseenOf({{hongjiu, 2}}),
                   {}},
        lowCase("叫鸡: one card on three 一四 = three unseen 红九", rules::tacticManRedPartner,
                cards({{jiaoji, 2}, {yisi, 3}, {dipai, 1}, {sanwu, 1}}), unseenOf({{hongjiu, 3}}, 0, 0, 3),
                {{jiaoji, 1, 0}}),
        lowCase("叫鸡: all held, 地 total < unseen 天 total", rules::tacticManRedPartner,
                cards({{jiaoji, 2}, {dipai, 1}, {sanwu, 1}}), unseenOf({{hongjiu, 1}}, 0, 0, 5),
                {{jiaoji, 2, 0}}),
        lowCase("叫鸡: nothing without an unseen 红九", rules::tacticManRedPartner,
                cards({{jiaoji, 2}, {dipai, 1}, {sanwu, 1}}), unseenOf({{hongjiu, 0}}, 0, 0, 5), {}),
        lowCase("叫鸡: refused without a 地 family", rules::tacticManRedPartner,
                cards({{jiaoji, 2}, {dipai, 1}}), unseenOf({{hongjiu, 2}}, 0, 0, 2), {}),
        lowCase("red group: 一四 first", rules::tacticRedPartners,
                cards({{yisi, 1}, {jiaoji, 2}, {dipai, 1}, {sanwu, 1}}), unseenOf({{hongjiu, 2}}, 0, 0, 2),
                {{yisi, 1, 0}})));

// 拐子 is led as one card when held 胖八 equals unseen 弯边, and as every held copy when held 二五 is
// below unseen 胖八. 胖八 is refused while it is held more often than 三五, and also when it carries the
// raised mark of 10. 三五 is the mirror of 胖八. The black group falls through from a refused 拐子 to
// 胖八.
INSTANTIATE_TEST_SUITE_P(
    BlackPartners, RandomTactic,
    testing::Values(
        lowCase("拐子: one card, held 胖八 = unseen 弯边", rules::tacticHarmonyBlackPartner,
                cards({{guaizi, 2}, {pangba, 1}}), unseenOf({{wanbian, 1}}), {{guaizi, 1, 0}}),
        lowCase("拐子: all held, held 二五 < unseen 胖八", rules::tacticHarmonyBlackPartner,
                cards({{guaizi, 2}, {erwu, 1}}), unseenOf({{pangba, 3}}), {{guaizi, 2, 0}}),
        lowCase("拐子: one card, 人 total = unseen 地 total", rules::tacticHarmonyBlackPartner,
                cards({{guaizi, 1}, {renpai, 1}, {jiaoji, 1}}), unseenOf({}, 0, 2, 0), {{guaizi, 1, 0}}),
        lowCase("拐子: refused at 和 total 2", rules::tacticHarmonyBlackPartner,
                cards({{guaizi, 1}, {hepai, 1}, {pangba, 1}}), unseenOf({{wanbian, 1}}), {}),
        lowCase("二五: one card, 地 total = unseen 天 total", rules::tacticManBlackPartner,
                cards({{erwu, 1}, {dipai, 2}, {pangba, 1}}), unseenOf({}, 0, 0, 3), {{erwu, 1, 0}}),
        lowCase("二五: refused at 人 total 5", rules::tacticManBlackPartner,
                cards({{erwu, 2}, {renpai, 2}, {jiaoji, 1}, {pangba, 1}}), unseenOf({{wanbian, 1}}), {}),
        lowCase("胖八: never led while held more often than 三五", rules::tacticEarthPartner,
                cards({{pangba, 2}, {sanwu, 1}}), unseenOf({{wanbian, 1}}), {}),
        lowCase("胖八: one card, held 三五 = unseen 弯边", rules::tacticEarthPartner,
                cards({{pangba, 1}, {sanwu, 1}}), unseenOf({{wanbian, 1}}), {{pangba, 1, 0}}),
        RandomCase{"胖八: refused when marked 10",
                   rules::tacticEarthPartner,
                   cards({{pangba, 1}, {sanwu, 1}}),
                   kindMarks({{pangba, 10}, {sanwu, 1}}),
                   unseenOf({{wanbian, 1}}),
                   {}},
        lowCase("三五: one card, held 胖八 = two unseen 弯边", rules::tacticEarthPartnerMirror,
                cards({{sanwu, 1}, {pangba, 2}}), unseenOf({{wanbian, 2}}), {{sanwu, 1, 0}}),
        lowCase("三五: all held, held 胖八 < unseen 弯边", rules::tacticEarthPartnerMirror,
                cards({{sanwu, 2}, {pangba, 2}}), unseenOf({{wanbian, 3}}), {{sanwu, 2, 0}}),
        lowCase("三五: one card, 人 total above 地 total = unseen 天 total", rules::tacticEarthPartnerMirror,
                cards({{sanwu, 1}, {pangba, 1}, {renpai, 1}, {jiaoji, 1}}), unseenOf({}, 0, 0, 2),
                {{sanwu, 1, 0}}),
        lowCase("black group: 拐子 refused, 胖八 leads", rules::tacticBlackPartners,
                cards({{guaizi, 1}, {hepai, 1}, {pangba, 1}, {sanwu, 1}}), unseenOf({{wanbian, 1}}),
                {{pangba, 1, 0}})));

// A family lead puts one head and one partner down together as two plays. 和 goes only when its
// total is at most the unseen 天 total, and two held 和牌 refuse it even against large unseen totals.
// 地 needs the 人 total to be two longer, not one. A 胖八 raised to 8 refuses the 地 family, with the
// rest of the marks kept low by the lowMarks overload.
INSTANTIATE_TEST_SUITE_P(
    Families, RandomTactic,
    testing::Values(lowCase("和 family when its total is at most the unseen 天 total",
                            rules::tacticHarmonyFamily, cards({{hepai, 1}, {yisi, 1}}), unseenOf({}, 1, 1, 2),
                            {{hepai, 1, 0}, {yisi, 1, 0}}),
                    lowCase("和 family not against smaller unseen families", rules::tacticHarmonyFamily,
                            cards({{hepai, 1}, {yisi, 1}}), unseenOf({}, 1, 1, 1), {}),
                    lowCase("和 family refused with two 和牌", rules::tacticHarmonyFamily,
                            cards({{hepai, 2}, {yisi, 1}}), unseenOf({}, 4, 4, 4), {}),
                    lowCase("one 人牌 with a 地 family and one unseen 天牌", rules::tacticManFamily,
                            cards({{renpai, 1}, {jiaoji, 1}, {dipai, 1}, {pangba, 1}}),
                            unseenOf({{tianpai, 1}}, 0, 0, 3), {{renpai, 1, 0}}),
                    lowCase("人 family when its total is at most the unseen 天 total", rules::tacticManFamily,
                            cards({{renpai, 1}, {jiaoji, 1}}), unseenOf({{tianpai, 2}}, 0, 0, 3),
                            {{renpai, 1, 0}, {jiaoji, 1, 0}}),
                    lowCase("地 family when the 人 total is two longer", rules::tacticEarthFamily,
                            cards({{dipai, 1}, {sanwu, 1}, {renpai, 1}, {jiaoji, 2}, {erwu, 1}}),
                            unseenOf({}), {{dipai, 1, 0}, {sanwu, 1, 0}}),
                    lowCase("地 family not when the others are only one longer", rules::tacticEarthFamily,
                            cards({{dipai, 1}, {sanwu, 1}, {renpai, 1}, {jiaoji, 2}, {hepai, 1}, {yisi, 2}}),
                            unseenOf({}), {}),
                    RandomCase{"地 family refused when 胖八 is marked 8",
                               rules::tacticEarthFamily,
                               cards({{dipai, 1}, {pangba, 1}, {renpai, 1}, {jiaoji, 2}, {erwu, 1}}),
                               lowMarks(cards({{dipai, 1}, {pangba, 1}, {renpai, 1}, {jiaoji, 2}, {erwu, 1}}),
                                        {{pangba, 8}}),
                               unseenOf({}),
                               {}}));

// The draws of the random tactics, from a scripted generator.
class RandomDraws : public testing::Test {
  protected:
    // The optional lets each test script its own numbers. script() emplaces a guard around a
    // ScriptedRandom that serves those numbers in order. drawn() and reseeds() dereference it, so
    // script() must run before either is called.
    ServicesScope scope;
    std::optional<platform::RandomGuard<platform::ScriptedRandom>> random;

    void script(std::vector<int> numbers) { random.emplace(std::move(numbers)); }
    std::vector<int> drawn() {
        std::vector<int> values;
        for (const auto& d : (*random)->draws()) values.push_back(d.value);
        return values;
    }
    int reseeds() { return (*random)->reseeds(); }
};

// The last tactic was 3, so both scripted 3s are rejected. The draw of 2 then runs
// next-lowest-kinds, which leads both 长二 marked 1. Three draws cost only one reseed in this single
// call.
TEST_F(RandomDraws, NeverDrawsTheLastTacticAgain) {
    auto& g = lanvorn::globals();
    g.lastRandomTactic = 3;
    script({3, 3, 2});
    const Cards hand = cards({{changer, 2}});
    EXPECT_EQ(
        rules::tryRandomTactic(kindMarks({{changer, 1}}), rules::buildKindHistogram(hand), {}, seat::north),
        1);
    EXPECT_EQ(drawn(), (std::vector<int>{3, 3, 2}));
    EXPECT_EQ(reseeds(), 1);
    EXPECT_EQ(g.lastRandomTactic, 2);
    EXPECT_EQ(scope.services.plays(), (Plays{{changer, 2, seat::north}}));
}

// The first call draws 1, gets a refusal, answers 0 and still records 1 as the last tactic. The
// second call therefore rejects two more 1s before 2 leads. Each call reseeds once, which gives 2
// in total.
TEST_F(RandomDraws, TheLastTacticCarriesOverToTheNextLead) {
    auto& g = lanvorn::globals();
    script({1, 1, 1, 2});
    const Cards hand = cards({{maomao, 1}, {changer, 2}});
    const auto h = rules::buildKindHistogram(hand);
    const PlanMarks marks = kindMarks({{maomao, 1}, {changer, 1}});  // tactic 1 refuses 猫猫 marked 1
    EXPECT_EQ(rules::tryRandomTactic(marks, h, {}, seat::west), 0);
    EXPECT_EQ(rules::tryRandomTactic(marks, h, {}, seat::west), 1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 1, 1, 2}));
    EXPECT_EQ(reseeds(), 2);
    EXPECT_EQ(g.lastRandomTactic, 2);
}

// Five attempts use alternating draws, so no draw repeats its predecessor, and no tactic leads.
// leadByRandomTactics then falls back to the lowest held kind and plays the single 猫猫.
TEST_F(RandomDraws, FiveFailedTacticsThenTheLowestHeldKind) {
    auto& g = lanvorn::globals();
    script({1, 2, 1, 2, 3});
    // 猫猫 marked 1 and 长二 marked 9: neither low-kind tactic takes them; nothing else is held.
    const Cards hand = cards({{maomao, 1}, {changer, 2}});
    EXPECT_EQ(rules::leadByRandomTactics(kindMarks({{maomao, 1}, {changer, 9}}),
                                         rules::buildKindHistogram(hand), seat::west),
              1);
    EXPECT_EQ(drawn(), (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_EQ(reseeds(), 5);
    EXPECT_EQ(g.randomTacticAttempts, 5);
    EXPECT_EQ(scope.services.plays(), (Plays{{maomao, 1, seat::west}}));
}

// The first drawn tactic leads nothing, and the second leads the one 红拾 marked 4. The attempts
// stop at 2, and no further draws happen.
TEST_F(RandomDraws, StopsAtTheFirstTacticThatLeads) {
    auto& g = lanvorn::globals();
    script({2, 1});
    const Cards hand = cards({{hongshi, 1}, {changer, 2}});
    EXPECT_EQ(rules::leadByRandomTactics(kindMarks({{hongshi, 4}, {changer, 9}}),
                                         rules::buildKindHistogram(hand), seat::north),
              1);
    EXPECT_EQ(g.randomTacticAttempts, 2);
    EXPECT_EQ(scope.services.plays(), (Plays{{hongshi, 1, seat::north}}));
}

// Each drawn number runs its own tactic.
struct DrawnCase {
    const char* what;
    int draw;
    Cards hand;
    UnseenCounts unseen;
    Plays plays;
    friend void PrintTo(const DrawnCase& c, std::ostream* os) { *os << c.what; }
};

// DrawnTactic reuses RandomDraws's scripted random and adds one DrawnCase as its parameter.
class DrawnTactic : public RandomDraws, public testing::WithParamInterface<DrawnCase> {};

// Exactly one number is scripted, so the tactic it names must lead on the first draw.
// lastRandomTactic must then equal that number. The marks come from lowMarks with 红拾 raised to 3.
TEST_P(DrawnTactic, RunsTheTacticOfTheNumberDrawn) {
    const auto& c = GetParam();
    script({c.draw});
    const Seat seat = seat::west;
    EXPECT_EQ(rules::tryRandomTactic(lowMarks(c.hand, {{hongshi, 3}}), rules::buildKindHistogram(c.hand),
                                     c.unseen, seat),
              1);
    EXPECT_EQ(lanvorn::globals().lastRandomTactic, c.draw);
    Plays expected = c.plays;
    for (auto& p : expected) p.seat = seat;
    EXPECT_EQ(scope.services.plays(), expected);
}

// One hand that every tactic can lead from, each with its own cards.
const Cards kEveryTacticHand = cards({{hongshi, 1},
                                      {changer, 1},
                                      {yisi, 1},
                                      {jiaoji, 2},
                                      {guaizi, 1},
                                      {pangba, 1},
                                      {hepai, 1},
                                      {renpai, 1},
                                      {erwu, 1}});

// On the shared hand, draw 1 leads 红拾 and draw 2 leads 长二. This shows the two low-kind tactics
// picking different kinds from the same cards. Draws 3 to 5 use hands matching their rows in the
// tactic tables above.
INSTANTIATE_TEST_SUITE_P(Cases, DrawnTactic,
                         testing::Values(DrawnCase{"1: the lowest kinds",
                                                   1,
                                                   kEveryTacticHand,
                                                   unseenOf({{hongjiu, 2}, {wanbian, 1}}, 0, 0, 3),
                                                   {{hongshi, 1, 0}}},
                                         DrawnCase{"2: the next lowest kinds",
                                                   2,
                                                   kEveryTacticHand,
                                                   unseenOf({{hongjiu, 2}, {wanbian, 1}}, 0, 0, 3),
                                                   {{changer, 1, 0}}},
                                         DrawnCase{"3: the red partners",
                                                   3,
                                                   cards({{yisi, 1}, {jiaoji, 2}}),
                                                   unseenOf({{hongjiu, 2}}),
                                                   {{yisi, 1, 0}}},
                                         DrawnCase{"4: the black partners",
                                                   4,
                                                   cards({{guaizi, 2}, {pangba, 1}}),
                                                   unseenOf({{wanbian, 1}}),
                                                   {{guaizi, 1, 0}}},
                                         DrawnCase{"5: the families",
                                                   5,
                                                   cards({{hepai, 1}, {yisi, 1}}),
                                                   unseenOf({}, 1, 1, 2),
                                                   {{hepai, 1, 0}, {yisi, 1, 0}}}));

struct FallBackCase {
    const char* what;
    Cards hand;
    Plays plays;
    friend void PrintTo(const FallBackCase& c, std::ostream* os) { *os << c.what; }
};

class FallBack : public testing::TestWithParam<FallBackCase> {
  protected:
    ServicesScope scope;
};

// The test passes 3 as the seat and expects the plays to carry seat::west. An empty expectation
// means the call answers 0 and plays nothing.
TEST_P(FallBack, LeadsTheLowestHeldPlay) {
    const auto& c = GetParam();
    EXPECT_EQ(rules::leadLowestHeld(rules::buildKindHistogram(c.hand), 3), c.plays.empty() ? 0 : 1);
    Plays expected = c.plays;
    for (auto& p : expected) p.seat = seat::west;
    EXPECT_EQ(scope.services.plays(), expected);
}

// The fall-back leads every held copy of the chosen kind. It puts 和牌 down with one 拐子 and 人牌 with
// one 二五, leads 一四 alone when no 和牌 is held, and plays 天牌 together with 红九. An empty hand leads
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FallBack,
    testing::Values(
        FallBackCase{"the lowest kind 0..6", {zhongsan, meizi, meizi, tianpai}, {{meizi, 2, 0}}},
        FallBackCase{"the 和 family ahead of 和牌", {hepai, guaizi, renpai}, {{hepai, 1, 0}, {guaizi, 1, 0}}},
        FallBackCase{"一四 without 和牌", {yisi, yisi, renpai, jiaoji}, {{yisi, 2, 0}}},
        FallBackCase{"the 人 family", {renpai, erwu, dipai}, {{renpai, 1, 0}, {erwu, 1, 0}}},
        FallBackCase{"三五 alone", {sanwu, tianpai}, {{sanwu, 1, 0}}},
        FallBackCase{"天牌 and 红九 together", {tianpai, hongjiu}, {{tianpai, 1, 0}, {hongjiu, 1, 0}}},
        FallBackCase{"an empty hand", {}, {}}));

}  // namespace
