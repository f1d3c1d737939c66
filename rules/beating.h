// The beating chains and the can-beat test.
#pragma once

#include <span>

#include "rules/card_model.h"

namespace rules {

// True for the play types nothing can beat: 16 天牌, 17 红九, 18 弯边, 22 天九, 26 红九+弯边.
bool isUnbeatable(PlayType t);

// The single kinds that beat a single-kind play of type t (empty for other types).
std::span<const CardKind> singleBeaters(PlayType t);

// The family-total entries (23 人, 24 地, 25 天) that beat a family play of type t.
std::span<const int> familyBeaters(PlayType t);

// 1 when the cards hold a beat for the table set, else 0. Always sets lastPlayType to the
// table set's type. The seat is accepted for the callers' sake and not used.
int canBeat(std::span<const CardKind> cards, std::span<const CardKind> table, Seat seat);
// The same test for a hand already counted (cardCount cards) against a set of type t and n cards;
// sets nothing.
int canBeat(const KindHistogram& hand, std::size_t cardCount, PlayType t, std::size_t n);

}  // namespace rules
