// The beating chains and the can-beat test.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "rules/rules.h"
#include "state/global_state.h"

namespace {

namespace seat = lanvorn::seat;

using rules::CardKind;
using Cards = std::vector<CardKind>;
using namespace rules::kind;

// table is the led set and hand the answer offered; result is 1 when the hand beats the table and
// 0 otherwise. PrintTo puts the case's name in gtest output.
struct BeatCase {
    const char* what;
    Cards table;
    Cards hand;
    int result;

    friend void PrintTo(const BeatCase& c, std::ostream* os) { *os << c.what; }
};

class CanBeat : public testing::TestWithParam<BeatCase> {
  protected:
    // Globals are reset so a lastPlayType left by an earlier case cannot satisfy the second check.
    void SetUp() override { lanvorn::resetGlobals(); }
};

// lastPlayType is preset to 99, so the check proves canBeat writes the table's classification,
// whether the answer is 1 or 0.
TEST_P(CanBeat, AnswersAndRecordsTheTableType) {
    const auto& c = GetParam();
    lanvorn::globals().lastPlayType = 99;
    EXPECT_EQ(rules::canBeat(c.hand, c.table, seat::north), c.result) << c.what;
    EXPECT_EQ(lanvorn::globals().lastPlayType, rules::classifyPlay(c.table)) << c.what;
}

// A beat needs the same number of cards and a higher set within the same chain. Cards in the same
// group, a mixed answer, or a card from another chain give 0. 天牌, 天九, and 红九 with 弯边 are never
// beaten. An invalid or empty table gives 0, and so does a five-card table met by four 天牌.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanBeat,
    testing::Values(
        BeatCase{"two 地牌 by two 天牌", {dipai, dipai}, {tianpai, tianpai}, 1},
        BeatCase{"two 地牌, 天牌 + 红九 does not", {dipai, dipai}, {tianpai, hongjiu}, 0},
        BeatCase{"猫猫 not by 斧头 (same group)", {maomao}, {futou}, 0},
        BeatCase{"猫猫 by 长二", {maomao}, {changer}, 1}, BeatCase{"高高 by 天牌", {gaogao}, {tianpai}, 1},
        BeatCase{"three 长二 not by three 梅子", {changer, changer, changer}, {meizi, meizi, meizi}, 0},
        BeatCase{"three 长二 by three 和牌", {changer, changer, changer}, {hepai, hepai, hepai}, 1},
        BeatCase{"two 长二 not by one 天牌", {changer, changer}, {tianpai, hepai}, 0},
        BeatCase{"和牌 by 人牌", {hepai}, {renpai}, 1}, BeatCase{"人牌 not by 和牌", {renpai}, {hepai}, 0},
        BeatCase{"two 一四 not by two 拐子", {yisi, yisi}, {guaizi, guaizi}, 0},
        BeatCase{"two 一四 by two 叫鸡", {yisi, yisi}, {jiaoji, jiaoji}, 1},
        BeatCase{"叫鸡 by 红九", {jiaoji}, {hongjiu}, 1},
        BeatCase{"叫鸡 not by 天牌 (other chain)", {jiaoji}, {tianpai}, 0},
        BeatCase{"拐子 by 二五", {guaizi}, {erwu}, 1}, BeatCase{"二五 by 三五", {erwu}, {sanwu}, 1},
        BeatCase{"two 胖八 not by two 三五", {pangba, pangba}, {sanwu, sanwu}, 0},
        BeatCase{"two 胖八 by two 弯边", {pangba, pangba}, {wanbian, wanbian}, 1},
        BeatCase{"和五 by 人七", {hepai, yisi, guaizi}, {renpai, jiaoji, erwu}, 1},
        BeatCase{"和五 not by three 人牌", {hepai, yisi, guaizi}, {renpai, renpai, renpai}, 0},
        BeatCase{"地八 by 天牌 + 弯边", {dipai, pangba}, {tianpai, wanbian}, 1},
        BeatCase{"地八 not by two 天牌", {dipai, pangba}, {tianpai, tianpai}, 0},
        BeatCase{"人七 not by 和五", {renpai, erwu}, {hepai, yisi}, 0},
        BeatCase{"红九 + 弯边 never", {hongjiu, wanbian}, {tianpai, tianpai, hongjiu, wanbian}, 0},
        BeatCase{"天牌 never", {tianpai}, {tianpai, tianpai}, 0},
        BeatCase{"天九 never", {tianpai, hongjiu}, {tianpai, hongjiu, wanbian}, 0},
        BeatCase{"invalid set never", {maomao, futou}, {tianpai, tianpai}, 0},
        BeatCase{"empty table never", {}, {tianpai}, 0},
        BeatCase{"five cards, collection of four",
                 {maomao, maomao, maomao, maomao, 19},
                 {tianpai, tianpai, tianpai, tianpai},
                 0}));

}  // namespace
