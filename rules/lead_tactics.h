// The computer's lead tactics that follow the plan marks: the family lead, the lead of the top
// marked kind, the lead by mark, the lead by hand size and the set kept for extra fan.
// A tactic only decides which cards go out; the cards move through services().executePlay,
// one call per kind.
#pragma once

#include <cstdint>
#include <span>

#include "rules/card_model.h"
#include "rules/plan_marks.h"

namespace rules {

// Family numbers as the lead tactics count them: head 天牌, 地牌, 人牌, 和牌.
namespace family {
inline constexpr int tian = 1, di = 2, ren = 3, he = 4;
}

// The head kind of family 1..4 (天牌 16, 地牌 13, 人牌 10, 和牌 7); its partners follow it.
constexpr CardKind familyHead(int familyNumber) { return static_cast<CardKind>(19 - 3 * familyNumber); }

// The mark of leading kind k (marks entry k+1); the family plays sit at kHeFamilyMark .. kTianFamilyMark.
inline std::int16_t markOf(const PlanMarks& marks, CardKind k) {
    return marks[static_cast<std::size_t>(k) + 1];
}

// True when 天牌, 红九 or 弯边 is held: the cards that only the 天 family lead plays.
bool holdsTopKinds(const KindHistogram& histogram);

// Leads every held card of kind k as one set. Nothing moves when none is held.
void leadKindWhole(const KindHistogram& histogram, CardKind k, Seat seat);

// Leads the family's head and its two partners, each kind whole, head first. Refuses (0) the
// 和, 人 and 地 families when their histogram total is 0; the 天 family is never refused.
// Fills chosenKinds/chosenCounts; chosenCounts is zeroed also on a refusal.
int leadFamily(const KindHistogram& histogram, Seat seat, int familyNumber);

// The first kind 0..15 marked exactly 10 whole, else the 天 family when one of its kinds is
// held. 1 when something was led.
int leadTopMarkedKind(const PlanMarks& marks, const KindHistogram& histogram, Seat seat);

// The first play whose mark equals `mark` exactly (kinds 0..6, then each family before its
// own head and partners; the 天 family only for mark 10). 1 when a row was taken.
int leadByMark(const PlanMarks& marks, const KindHistogram& histogram, Seat seat, std::int16_t mark);

// Leads by how close the hand is to holding only strong leads; leads from every non-empty hand.
int leadByHandSize(std::span<const CardKind> handKinds, const PlanMarks& marks,
                   const KindHistogram& histogram, Seat seat);

// When the seat plays on for extra fan: the lowest kind 0..15 held four times, else three
// 和牌, 一四, 人牌, 叫鸡 or 地牌 (in that order), all in one play. 1 when led.
int leadSet(const KindHistogram& histogram, Seat seat);

}  // namespace rules
