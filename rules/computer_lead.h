// A lead worked out by the computer: north's or west's lead, and the lead that the hint
// suggests to the human (seat 4). The hand is judged once, then at most one lead is made.
#pragma once

#include <span>

#include "rules/card_model.h"
#include "rules/plan_marks.h"

namespace rules {

// What a computer lead came to. A caller must tell the empty hand apart: the next hand has
// already been started then, and the piles hold a fresh deal.
enum class LeadResult {
    Led,        // one set was led (for the hint: selected in the human's hand)
    NoLead,     // near the end of the hand nothing suitable was held; nothing moved
    HandEmpty,  // the hand had no cards: the player was told and the next hand was started
};

// 1 when a lead was made, 0 for no lead and for the empty hand.
constexpr int leadMade(LeadResult r) { return r == LeadResult::Led ? 1 : 0; }

// The lead for seat 2 (north), 3 (west) or 4 (the hint, on east's hand and won pile). marks
// are the seat's plan marks, rewritten here. handKinds may point into the seat's hand pile:
// it is read only before the first card is played.
LeadResult playComputerLead(std::span<const CardKind> handKinds, PlanMarks& marks, Seat seat);

// The two halves of the lead, once the hand has been judged.
// From 15 won cards on: the set kept for extra fan, else a play marked 9, else one marked 10.
// 1 when one of them led.
int leadNearHandEnd(const PlanMarks& marks, const KindHistogram& histogram, Seat seat);
// Below that: the tactic that the plan names (1..6); unseen are the counts the plan was made with.
void leadByPlan(LeadPlan plan, std::span<const CardKind> handKinds, const PlanMarks& marks,
                const KindHistogram& histogram, const UnseenCounts& unseen, Seat seat);

}  // namespace rules
