// The random lead tactics of a seat with no strong plan: up to five tactics drawn at random
// (never the same tactic twice in a row, across leads, hands and games), each leading weak cards
// and choosing between one card and all held cards of a kind by comparing the seat's counts
// with the cards it cannot see; then a fall-back that leads the lowest held cards.
#pragma once

#include "rules/card_model.h"

namespace rules {

// The tactic numbers drawn by tryRandomTactic.
namespace tactic {
inline constexpr int lowestKinds = 1, nextLowestKinds = 2, redPartners = 3, blackPartners = 4, families = 5;
}

// Tries up to five random tactics, then the fall-back. 1 when a lead was made.
int leadByRandomTactics(const PlanMarks& marks, const KindHistogram& histogram, Seat seat);
// The same with the seat's unseen counts already worked out (as planLead leaves them).
int leadByRandomTactics(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat);

// The fall-back of the random tactics: the lowest held kind 0..6 whole, else the first held of
// 和 family, 和牌, 一四, 拐子, 人 family, ..., 三五, else the 天 family. 1 when a lead was made.
int leadLowestHeld(const KindHistogram& histogram, Seat seat);

// Reseeds the generator, draws a tactic other than the last one drawn, records it and runs it.
int tryRandomTactic(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                    Seat seat);

// Runs tactic 1..5 by number. 1 when it led.
int runRandomTactic(int number, const PlanMarks& marks, const KindHistogram& histogram,
                    const UnseenCounts& unseen, Seat seat);

// The five tactics.
int tacticLowestKinds(const PlanMarks& marks, const KindHistogram& histogram, Seat seat);
int tacticNextLowestKinds(const PlanMarks& marks, const KindHistogram& histogram, Seat seat);
int tacticRedPartners(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                      Seat seat);
int tacticBlackPartners(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat);
int tacticFamilies(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                   Seat seat);

// Their members: one partner kind each (one card or all held), or a family.
int tacticHarmonyRedPartner(const PlanMarks& marks, const KindHistogram& histogram,
                            const UnseenCounts& unseen, Seat seat);
int tacticManRedPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat);
int tacticHarmonyBlackPartner(const PlanMarks& marks, const KindHistogram& histogram,
                              const UnseenCounts& unseen, Seat seat);
int tacticManBlackPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                          Seat seat);
int tacticEarthPartner(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                       Seat seat);
int tacticEarthPartnerMirror(const PlanMarks& marks, const KindHistogram& histogram,
                             const UnseenCounts& unseen, Seat seat);
int tacticHarmonyFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                        Seat seat);
int tacticManFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                    Seat seat);
int tacticEarthFamily(const PlanMarks& marks, const KindHistogram& histogram, const UnseenCounts& unseen,
                      Seat seat);

}  // namespace rules
