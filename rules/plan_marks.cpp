// Unseen cards, plan marks, the tallies of strong cards and the lead plan.
#include "rules/plan_marks.h"

#include "frame/global_state.h"

namespace rules {

void countUnseenCards(const KindHistogram&, UnseenCounts& unseen) { unseen.fill(0); }
std::int16_t rateCivilKind(const KindHistogram&, const UnseenCounts&, int) { return 0; }
std::int16_t rateRedKind(const KindHistogram&, const UnseenCounts&, int) { return 0; }
std::int16_t rateBlackKind(const KindHistogram&, const UnseenCounts&, int) { return 0; }
std::int16_t rateFamilyPlay(const KindHistogram&, const UnseenCounts&, int) { return 0; }
LeadPlan planLead(std::span<const CardKind>, PlanMarks& marks, Seat) {
    marks.fill(0);
    return leadPlan::randomTactics;
}

PlanMarks& planMarksOf(Seat seat) {
    auto& g = lanvorn::globals();
    if (seat == 2) return g.northPlanMarks;
    if (seat == 3) return g.westPlanMarks;
    return g.hintPlanMarks;
}

}  // namespace rules
