// The card model: the 21 kinds, the kind histogram, play types and their texts, and the test
// for a hand without a main card (正门).
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "state/game_types.h"

namespace rules {

using lanvorn::CardKind;
using lanvorn::KindHistogram;
using lanvorn::PlanMarks;
using lanvorn::Seat;
using lanvorn::UnseenCounts;
namespace seat = lanvorn::seat;

// The code of a set of cards: 0..18 one kind; 19 和五, 20 人七, 21 地八, 22 天九; 23 一四+拐子,
// 24 叫鸡+二五, 25 胖八+三五 (partners without their head); 26 红九+弯边; 27 no valid set;
// 28 empty; -1 a set of only kinds 19 and 20.
using PlayType = std::int16_t;

namespace kind {
inline constexpr CardKind maomao = 0, futou = 1, hongshi = 2, gaogao = 3, changer = 4, meizi = 5,
                          zhongsan = 6, hepai = 7, yisi = 8, guaizi = 9, renpai = 10, jiaoji = 11, erwu = 12,
                          dipai = 13, pangba = 14, sanwu = 15, tianpai = 16, hongjiu = 17, wanbian = 18;
}

namespace play {
inline constexpr PlayType heWu = 19, renQi = 20, diBa = 21, tianJiu = 22, yisiGuaizi = 23, jiaojiErwu = 24,
                          pangbaSanwu = 25, hongjiuWanbian = 26, invalid = 27, empty = 28, none = -1;
}

// Family totals in the histogram: 22 和, 23 人, 24 地, 25 天.
inline constexpr int kHeFamilyEntry = 22, kRenFamilyEntry = 23, kDiFamilyEntry = 24, kTianFamilyEntry = 25;

// The name of kind 0..18; empty for 19, 20 and anything else.
const char* kindName(CardKind k);

// Histogram entry of kind k (1-based entry k+1).
inline std::int16_t& countOf(KindHistogram& h, CardKind k) { return h[static_cast<std::size_t>(k) + 1]; }
inline std::int16_t countOf(const KindHistogram& h, CardKind k) { return h[static_cast<std::size_t>(k) + 1]; }

void buildKindHistogram(std::span<const CardKind> cards, KindHistogram& histogram);
KindHistogram buildKindHistogram(std::span<const CardKind> cards);

// 1 when the cards hold none of 和牌, 人牌, 地牌 and 天牌; fills the histogram either way.
int lacksMainCard(std::span<const CardKind> cards, KindHistogram& histogram);

PlayType classifyPlay(std::span<const CardKind> cards);

// The count word and the play's name ("俩天牌", "三和五"), or "特殊出法。".
std::string describePlay(std::span<const CardKind> cards);

}  // namespace rules
