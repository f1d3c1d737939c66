// A computer seat answers the set on the table: after its thinking time it tests whether it can
// beat at all, judges its hand, chooses the beating kind (or family and counts) and has the
// table play it. The hint runs the same routine for east's hand and only selects the cards.
#pragma once

#include <span>

#include "rules/card_model.h"

namespace rules {

// Answers the set in tableKinds for a seat: 2 north, 3 west (their hands and marks), 4 the hint
// (east's hand, the hint's marks). Returns 1 when the seat answered (its cards were played
// through executePlay, or for the hint selected), 0 when it cannot beat. The thinking pause is
// taken either way. Both spans may point into the piles: the hand span is not read again once
// the first card has been played.
int playComputerBeat(std::span<const CardKind> handKinds, PlanMarks& marks,
                     std::span<const CardKind> tableKinds, Seat seat);

// Chooses the answer to the set in tableKinds and writes it into chosenKinds / chosenCounts: a
// single kind in chosenKinds entry 1 (played with as many cards as were led), or a family's head
// and partners with their counts. Reads hasWinningPlan. Returns 1 when it wrote an answer.
int chooseBeatCards(std::span<const CardKind> handKinds, const PlanMarks& marks,
                    std::span<const CardKind> tableKinds);
// The same for a hand already counted against a set of type t and n cards.
int chooseBeatCards(const KindHistogram& histogram, const PlanMarks& marks, PlayType t, int n);

// Counts out a family answer of exactly n cards with at least one head and one partner, never
// more of a kind than held: family 1 天, 2 地, 3 人. Writes chosenKinds / chosenCounts; returns 1.
int buildFamilyAnswer(int family, const KindHistogram& histogram, int n);

}  // namespace rules
