// The card model: histograms, play types, play texts and the no-main-card test.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "rules/rules.h"

namespace {

using rules::CardKind;
using Cards = std::vector<CardKind>;
using namespace rules::kind;

// type is the play type expected from classifyPlay, and text the string expected from
// describePlay.
struct ClassifyCase {
    const char* what;
    Cards cards;
    rules::PlayType type;
    const char* text;

    friend void PrintTo(const ClassifyCase& c, std::ostream* os) { *os << c.what; }
};

class ClassifyPlay : public testing::TestWithParam<ClassifyCase> {};

// Both functions get the same cards, so each case checks the type and text together.
TEST_P(ClassifyPlay, TypeAndText) {
    const auto& c = GetParam();
    EXPECT_EQ(rules::classifyPlay(c.cards), c.type) << c.what;
    EXPECT_EQ(rules::describePlay(c.cards), c.text) << c.what;
}

// The text starts with a count word set by the number of cards: one 和牌 gives 块和牌 and two give 俩和牌.
// Types 23 to 27 and the empty set share the text 特殊出法。. Kinds 19 and 20 still count toward the
// length but not the type: {梅子, 20} is type 5 with text 俩梅子. A set of only those kinds gives -1,
// and thirteen 猫猫 give type 0 with no count word.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClassifyPlay,
    testing::Values(ClassifyCase{"empty", {}, 28, "特殊出法。"},
                    ClassifyCase{"one 和牌", {hepai}, 7, "块和牌"},
                    ClassifyCase{"two 和牌", {hepai, hepai}, 7, "俩和牌"},
                    ClassifyCase{"two 天牌", {tianpai, tianpai}, 16, "俩天牌"},
                    ClassifyCase{"four 天牌", {tianpai, tianpai, tianpai, tianpai}, 16, "四天牌"},
                    ClassifyCase{"和牌 + 一四", {hepai, yisi}, 19, "俩和五"},
                    ClassifyCase{"three of 和五", {hepai, hepai, guaizi}, 19, "三和五"},
                    ClassifyCase{"three 和牌 + 拐子", {hepai, hepai, hepai, guaizi}, 19, "四和五"},
                    ClassifyCase{"人七", {renpai, jiaoji, erwu}, 20, "三人七"},
                    ClassifyCase{"地八", {dipai, sanwu}, 21, "俩地八"},
                    ClassifyCase{"天九 whole", {tianpai, hongjiu, wanbian}, 22, "三天九"},
                    ClassifyCase{"一四 + 拐子", {yisi, guaizi}, 23, "特殊出法。"},
                    ClassifyCase{"叫鸡 + 二五 + 二五", {jiaoji, erwu, erwu}, 24, "特殊出法。"},
                    ClassifyCase{"胖八 + 三五", {sanwu, pangba}, 25, "特殊出法。"},
                    ClassifyCase{"红九 + 弯边", {hongjiu, wanbian}, 26, "特殊出法。"},
                    ClassifyCase{"和牌 + 一四 + 人牌", {hepai, yisi, renpai}, 27, "特殊出法。"},
                    ClassifyCase{"猫猫 + 斧头", {maomao, futou}, 27, "特殊出法。"},
                    ClassifyCase{"叫鸡 + 二五 + 地牌", {jiaoji, erwu, dipai}, 27, "特殊出法。"},
                    ClassifyCase{"胖八 + 三五 + 天牌", {pangba, sanwu, tianpai}, 27, "特殊出法。"},
                    ClassifyCase{"kind 19 mixed into 和五", {hepai, 19, yisi, 20}, 19, "四和五"},
                    ClassifyCase{"kind 20 with one 梅子", {meizi, 20}, 5, "俩梅子"},
                    ClassifyCase{"only kinds 19 and 20", {19, 20}, -1, "特殊出法。"},
                    ClassifyCase{"twelve of 和五",
                                 Cards{hepai, hepai, hepai, hepai, yisi, yisi, yisi, yisi, guaizi, guaizi,
                                       guaizi, guaizi},
                                 19, "十二和五"},
                    ClassifyCase{"thirteen cards", Cards(13, maomao), 0, "猫猫"}));

// Slots 8, 9 and 21 hold single-kind counts here. Slot 22 totals the 和 family only when its head
// and a partner are both present: 和牌 with 一四 gives 2, but 一四 with 拐子 gives 0. Likewise three 人牌
// leave slot 23 at 0. In the last hand, slot 25 counts two 天牌 plus 弯边 as 3, and slot 24 counts 地牌,
// 胖八 and 三五 as 3.
TEST(KindHistogram, CountsKindsAndFamilyTotalsOnlyWithHeadAndPartner) {
    auto h = rules::buildKindHistogram(Cards{hepai, yisi, 20, 20});
    EXPECT_EQ(h[8], 1);
    EXPECT_EQ(h[9], 1);
    EXPECT_EQ(h[21], 2);
    EXPECT_EQ(h[22], 2);  // 和 family

    h = rules::buildKindHistogram(Cards{yisi, guaizi});  // partners without the head
    EXPECT_EQ(h[22], 0);
    h = rules::buildKindHistogram(Cards{renpai, renpai, renpai});  // head alone
    EXPECT_EQ(h[23], 0);
    h = rules::buildKindHistogram(Cards{tianpai, tianpai, wanbian, dipai, pangba, sanwu});
    EXPECT_EQ(h[25], 3);
    EXPECT_EQ(h[24], 3);
}

// The histogram is an output and is fully overwritten, so the 7 in slot 3 must vanish. An empty
// hand gives 1 with every slot zero; a hand with 天牌 gives 0 and records one card in slot 17; the
// hand 一四, 叫鸡, 胖八, 红九 gives 1.
TEST(LacksMainCard, Cases) {
    lanvorn::KindHistogram h;
    h[3] = 7;  // stale content is overwritten
    EXPECT_EQ(rules::lacksMainCard(Cards{}, h), 1);
    EXPECT_EQ(h, lanvorn::KindHistogram{});
    EXPECT_EQ(rules::lacksMainCard(Cards{tianpai, maomao}, h), 0);
    EXPECT_EQ(h[17], 1);
    EXPECT_EQ(rules::lacksMainCard(Cards{yisi, jiaoji, pangba, hongjiu}, h), 1);
}

}  // namespace
