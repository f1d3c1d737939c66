// A computer seat's judgement of its own hand: how many cards of each kind it cannot see, a
// mark 0..10 for every lead the hand could make (10: nothing unseen can beat it), the tallies of
// strong cards, and the lead plan that follows from them. North, west and the hint (east's hand)
// are judged by the same routines.
#pragma once

#include <cstdint>
#include <span>

#include "rules/card_model.h"

namespace rules {

// What the seat leads next: 1 the first kind marked 10; 2, 3, 4 the first play marked exactly
// 10, 9, 8; 5 by hand size; 6 random tactics. Plans 1..4 are a winning plan.
using LeadPlan = std::int16_t;
namespace leadPlan {
inline constexpr LeadPlan topMarkedKind = 1, byMark10 = 2, byMark9 = 3, byMark8 = 4, byHandSize = 5,
                          randomTactics = 6;
}
inline bool isWinningPlan(LeadPlan plan) { return plan >= 1 && plan <= 4; }

// PlanMarks entries of the four family plays (和, 人, 地, 天) and UnseenCounts entries of the
// three families that can beat another (人, 地, 天).
inline constexpr int kHeFamilyMark = 20, kRenFamilyMark = 21, kDiFamilyMark = 22, kTianFamilyMark = 23;
inline constexpr int kRenFamilyUnseen = 20, kDiFamilyUnseen = 21, kTianFamilyUnseen = 22;

// Fills all 22 entries: per kind 0..18, 4 minus the cards of that kind in the beaten pile, the
// three won piles and the judged hand (given as its histogram); then the unseen 人, 地 and 天
// family totals (0 unless the head and a partner are unseen). Cards on the table count as unseen.
void countUnseenCards(const KindHistogram& histogram, UnseenCounts& unseen);

// Marks of single kinds (entry = kind + 1). Each answers 0 for an entry outside its own kinds:
// civil 1..8, 11, 14; red 9, 12; black 10, 13, 15, 16.
std::int16_t rateCivilKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry);
std::int16_t rateRedKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry);
std::int16_t rateBlackKind(const KindHistogram& histogram, const UnseenCounts& unseen, int entry);
// Mark of the 和 (totalEntry 22), 人 (23) or 地 (24) family play; stored at marks entry totalEntry - 2.
std::int16_t rateFamilyPlay(const KindHistogram& histogram, const UnseenCounts& unseen, int totalEntry);

// Judges the hand of a seat (2 north, 3 west, 4 the hint, judged as east; 1 means east too):
// rewrites all 23 marks, overwrites the four shared tallies in the global state and returns the
// plan. Reads the seat's won pile and wonCardsToWin from the global state.
LeadPlan planLead(std::span<const CardKind> handKinds, PlanMarks& marks, Seat seat);
// The same for a hand already counted: its histogram and its number of cards.
LeadPlan planLead(const KindHistogram& histogram, std::size_t cardCount, PlanMarks& marks, Seat seat);
// The same, also giving the unseen counts the hand was judged by, for the tactics that follow.
LeadPlan planLead(const KindHistogram& histogram, std::size_t cardCount, PlanMarks& marks, Seat seat,
                  UnseenCounts& unseen);

// The marks kept for a seat in the global state: north (2), west (3), the hint (1 or 4).
PlanMarks& planMarksOf(Seat seat);

}  // namespace rules
