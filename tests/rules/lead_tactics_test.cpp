// The lead tactics that follow the plan marks: the family lead, the top marked kind, the lead by
// mark, the lead by hand size and the set kept for extra fan.
#include <gtest/gtest.h>

#include <array>

#include "lead_test_support.h"
#include "rules/lead_tactics.h"

namespace {

using namespace leadtest;
using namespace rules::kind;
namespace family = rules::family;

enum class Tactic { Family, TopMarked, ByMark, HandSize, Set };

struct TacticCase {
    const char* what;
    Tactic tactic;
    Cards hand;
    PlanMarks marks;
    int arg = 0;                            // the family number, or the wanted mark
    std::array<int, 4> tallies{};           // rated10Single, rated10, rated9Up, rated8Up
    int playOnForFan = 0;
    int result = 1;
    Plays plays;

    friend void PrintTo(const TacticCase& c, std::ostream* os) { *os << c.what; }
};

class LeadTactic : public testing::TestWithParam<TacticCase> {
protected:
    ServicesScope scope;
};

TEST_P(LeadTactic, LeadsTheExpectedCards) {
    const auto& c = GetParam();
    auto& g = lanvorn::globals();
    g.rated10SingleCards = static_cast<std::int16_t>(c.tallies[0]);
    g.rated10Cards = static_cast<std::int16_t>(c.tallies[1]);
    g.rated9UpCards = static_cast<std::int16_t>(c.tallies[2]);
    g.rated8UpCards = static_cast<std::int16_t>(c.tallies[3]);
    g.playOnForFan = c.playOnForFan;
    const KindHistogram h = rules::buildKindHistogram(c.hand);
    const Seat seat = 3;
    int result = -1;
    switch (c.tactic) {
        case Tactic::Family:
            result = rules::leadFamily(h, seat, c.arg);
            break;
        case Tactic::TopMarked:
            result = rules::leadTopMarkedKind(c.marks, h, seat);
            break;
        case Tactic::ByMark:
            result = rules::leadByMark(c.marks, h, seat, static_cast<std::int16_t>(c.arg));
            break;
        case Tactic::HandSize:
            result = rules::leadByHandSize(c.hand, c.marks, h, seat);
            break;
        case Tactic::Set:
            result = rules::leadSet(h, seat);
            break;
    }
    EXPECT_EQ(result, c.result);
    Plays expected = c.plays;
    for (auto& p : expected) p.seat = seat;
    EXPECT_EQ(scope.services.plays(), expected);
    EXPECT_EQ(g.computerBusy, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Family, LeadTactic,
    testing::Values(
        TacticCase{"地 family refused without a partner", Tactic::Family, cards({{dipai, 2}}), {}, family::di, {}, 0,
                   0, {}},
        TacticCase{"天 family without 天牌 leads 红九 then 弯边", Tactic::Family, cards({{hongjiu, 1}, {wanbian, 2}}), {},
                   family::tian, {}, 0, 1, {{hongjiu, 1, 0}, {wanbian, 2, 0}}},
        TacticCase{"和 family skips the missing 一四", Tactic::Family, cards({{hepai, 2}, {guaizi, 1}, {dipai, 1}}), {},
                   family::he, {}, 0, 1, {{hepai, 2, 0}, {guaizi, 1, 0}}},
        TacticCase{"人 family head first, partners in order", Tactic::Family,
                   cards({{erwu, 1}, {jiaoji, 2}, {renpai, 1}}), {}, family::ren, {}, 0, 1,
                   {{renpai, 1, 0}, {jiaoji, 2, 0}, {erwu, 1, 0}}}));

INSTANTIATE_TEST_SUITE_P(
    TopMarked, LeadTactic,
    testing::Values(
        TacticCase{"first kind marked 10 led whole", Tactic::TopMarked, cards({{gaogao, 2}, {guaizi, 1}}),
                   kindMarks({{gaogao, 10}, {guaizi, 10}}), 0, {}, 0, 1, {{gaogao, 2, 0}}},
        TacticCase{"only 天牌 marked 10: the whole 天 family", Tactic::TopMarked,
                   cards({{tianpai, 2}, {wanbian, 1}, {maomao, 1}}), kindMarks({{tianpai, 10}, {maomao, 1}}), 0, {}, 0,
                   1, {{tianpai, 2, 0}, {wanbian, 1, 0}}},
        TacticCase{"nothing marked 10, no 天 kinds: nothing", Tactic::TopMarked, cards({{maomao, 1}, {hepai, 3}}),
                   kindMarks({{maomao, 1}, {hepai, 9}}), 0, {}, 0, 0, {}}));

INSTANTIATE_TEST_SUITE_P(
    ByMark, LeadTactic,
    testing::Values(
        TacticCase{"和 family before 和牌 when both are marked 10", Tactic::ByMark,
                   cards({{hepai, 2}, {yisi, 1}, {guaizi, 1}}), kindMarks({{hepai, 10}, {yisi, 1}, {guaizi, 1}}, {{20, 10}}),
                   10, {}, 0, 1, {{hepai, 2, 0}, {yisi, 1, 0}, {guaizi, 1, 0}}},
        TacticCase{"猫猫 before the 地 family for mark 9", Tactic::ByMark,
                   cards({{maomao, 4}, {dipai, 2}, {pangba, 1}}), kindMarks({{maomao, 9}, {dipai, 1}, {pangba, 1}}, {{22, 9}}),
                   9, {}, 0, 1, {{maomao, 4, 0}}},
        TacticCase{"a play marked 10 is not taken by a search for 9", Tactic::ByMark,
                   cards({{zhongsan, 1}, {hepai, 3}}), kindMarks({{zhongsan, 10}, {hepai, 9}}), 9, {}, 0, 1,
                   {{hepai, 3, 0}}},
        TacticCase{"地 family ahead of 地牌", Tactic::ByMark, cards({{dipai, 3}, {sanwu, 1}}),
                   kindMarks({{dipai, 9}, {sanwu, 1}}, {{22, 9}}), 9, {}, 0, 1, {{dipai, 3, 0}, {sanwu, 1, 0}}},
        TacticCase{"三五 marked 8", Tactic::ByMark, cards({{sanwu, 3}, {changer, 1}}),
                   kindMarks({{sanwu, 8}, {changer, 1}}), 8, {}, 0, 1, {{sanwu, 3, 0}}},
        TacticCase{"two 红九 only: the 天 family for mark 10", Tactic::ByMark, cards({{hongjiu, 2}, {maomao, 1}}),
                   kindMarks({{hongjiu, 10}, {maomao, 1}}), 10, {}, 0, 1, {{hongjiu, 2, 0}}},
        TacticCase{"two 红九 only: nothing for mark 9", Tactic::ByMark, cards({{hongjiu, 2}, {maomao, 1}}),
                   kindMarks({{hongjiu, 10}, {maomao, 1}}), 9, {}, 0, 0, {}},
        TacticCase{"marks of 天牌 and the 天 family are not read for 9", Tactic::ByMark, cards({{tianpai, 1}, {hongjiu, 1}}),
                   kindMarks({{tianpai, 9}, {hongjiu, 9}}, {{23, 9}}), 9, {}, 0, 0, {}}));

INSTANTIATE_TEST_SUITE_P(
    HandSize, LeadTactic,
    testing::Values(
        TacticCase{"tier of single 10s applies at hand - tally = 8", Tactic::HandSize,
                   cards({{hongshi, 2}, {maomao, 2}, {changer, 2}, {guaizi, 2}, {erwu, 2}}),
                   kindMarks({{hongshi, 10}, {maomao, 1}, {changer, 2}, {guaizi, 1}, {erwu, 1}}), 0, {2, 2, 2, 2}, 0, 1,
                   {{hongshi, 2, 0}}},
        TacticCase{"tier of 10s leads by mark 10 (11 cards, tallies 2 and 3)", Tactic::HandSize,
                   cards({{renpai, 1}, {jiaoji, 1}, {erwu, 1}, {maomao, 2}, {changer, 2}, {guaizi, 2}, {futou, 2}}),
                   kindMarks({{maomao, 5}, {changer, 2}, {guaizi, 1}, {futou, 5}}, {{21, 10}}), 0, {2, 3, 3, 3}, 0, 1,
                   {{renpai, 1, 0}, {jiaoji, 1, 0}, {erwu, 1, 0}}},
        TacticCase{"tier of 9s: 中三 marked 9 before the 和 family marked 10", Tactic::HandSize,
                   cards({{zhongsan, 1}, {hepai, 1}, {yisi, 1}, {maomao, 2}, {futou, 2}, {gaogao, 2}}),
                   kindMarks({{zhongsan, 9}, {hepai, 1}, {yisi, 1}, {maomao, 1}, {futou, 1}, {gaogao, 1}}, {{20, 10}}), 0,
                   {0, 0, 1, 1}, 0, 1, {{zhongsan, 1, 0}}},
        TacticCase{"tier of 9s finds nothing, tier of 8s leads 拐子", Tactic::HandSize,
                   cards({{guaizi, 2}, {maomao, 2}, {futou, 2}, {gaogao, 2}, {changer, 1}}),
                   kindMarks({{guaizi, 8}, {maomao, 1}, {futou, 1}, {gaogao, 1}, {changer, 1}}), 0, {0, 0, 1, 1}, 0, 1,
                   {{guaizi, 2, 0}}},
        TacticCase{"tier search leads the 天 family without a mark test", Tactic::HandSize,
                   cards({{hongjiu, 1}, {maomao, 2}, {futou, 2}, {gaogao, 2}, {changer, 2}}),
                   kindMarks({{hongjiu, 10}, {maomao, 1}, {futou, 1}, {gaogao, 1}, {changer, 1}}), 0, {0, 0, 1, 1}, 0, 1,
                   {{hongjiu, 1, 0}}},
        TacticCase{"no tier: a kind marked 1 passed over for one marked 2", Tactic::HandSize,
                   cards({{maomao, 2}, {changer, 2}, {guaizi, 2}, {erwu, 2}}),
                   kindMarks({{maomao, 1}, {changer, 2}, {guaizi, 1}, {erwu, 1}}), 0, {}, 0, 1, {{changer, 2, 0}}},
        TacticCase{"no tier: all marked 1, the lowest held kind", Tactic::HandSize,
                   cards({{futou, 1}, {changer, 2}, {guaizi, 2}, {erwu, 3}}),
                   kindMarks({{futou, 1}, {changer, 1}, {guaizi, 1}, {erwu, 1}}), 0, {}, 0, 1, {{futou, 1, 0}}},
        TacticCase{"a held 弯边 gives the first tier its 天 family lead", Tactic::HandSize,
                   cards({{futou, 1}, {changer, 2}, {guaizi, 2}, {wanbian, 1}}),
                   kindMarks({{futou, 1}, {changer, 1}, {guaizi, 1}, {wanbian, 10}}), 0, {}, 0, 1, {{wanbian, 1, 0}}},
        TacticCase{"12 cards, no tier applies: first kind marked above 1", Tactic::HandSize,
                   cards({{maomao, 1}, {futou, 3}, {changer, 4}, {guaizi, 4}}),
                   kindMarks({{maomao, 1}, {futou, 3}, {changer, 9}, {guaizi, 1}}), 0, {3, 3, 3, 3}, 0, 1,
                   {{futou, 3, 0}}}));

INSTANTIATE_TEST_SUITE_P(
    Set, LeadTactic,
    testing::Values(TacticCase{"not playing on for fan", Tactic::Set, cards({{changer, 4}, {hepai, 3}}), {}, 0, {}, 0,
                               0, {}},
                    TacticCase{"four 长二 before three 和牌", Tactic::Set, cards({{changer, 4}, {hepai, 3}}), {}, 0, {}, 1,
                               1, {{changer, 4, 0}}},
                    TacticCase{"three 和牌 before three 地牌", Tactic::Set, cards({{dipai, 3}, {hepai, 3}}), {}, 0, {}, 1,
                               1, {{hepai, 3, 0}}},
                    TacticCase{"three 一四 before three 人牌", Tactic::Set, cards({{renpai, 3}, {yisi, 3}}), {}, 0, {},
                               1, 1, {{yisi, 3, 0}}},
                    TacticCase{"pairs only: nothing", Tactic::Set, cards({{dipai, 2}, {hepai, 2}, {maomao, 2}}), {}, 0,
                               {}, 1, 0, {}},
                    TacticCase{"three 拐子 is no set", Tactic::Set, cards({{guaizi, 3}, {tianpai, 4}}), {}, 0, {}, 1, 0,
                               {}}));

TEST(LeadFamily, RefusalZeroesTheChosenCountsAndKeepsTheKinds) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    g.chosenKinds = {{7, 8, 9}};
    g.chosenCounts = {{1, 1, 1}};
    EXPECT_EQ(rules::leadFamily(rules::buildKindHistogram(cards({{dipai, 3}})), 2, family::di), 0);
    EXPECT_EQ(g.chosenCounts, (lanvorn::Array1<std::int16_t, 3>{{0, 0, 0}}));
    EXPECT_EQ(g.chosenKinds, (lanvorn::Array1<std::int16_t, 3>{{7, 8, 9}}));
}

TEST(LeadFamily, FillsTheChosenSetAndIsBusyWhilePlaying) {
    ServicesScope scope;
    auto& g = lanvorn::globals();
    EXPECT_EQ(rules::leadFamily(rules::buildKindHistogram(cards({{dipai, 1}, {sanwu, 2}})), 2, family::di), 1);
    EXPECT_EQ(g.chosenKinds, (lanvorn::Array1<std::int16_t, 3>{{dipai, pangba, sanwu}}));
    EXPECT_EQ(g.chosenCounts, (lanvorn::Array1<std::int16_t, 3>{{1, 0, 2}}));
    EXPECT_EQ(scope.services.busyDuringPlay, 1);
    EXPECT_EQ(g.computerBusy, 0);
}

}  // namespace
