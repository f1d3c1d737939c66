// The computer lead: judge the hand, then lead by the plan, or near the end of the hand lead a
// set kept for extra fan or a strong play.
#include "rules/computer_lead.h"

#include "platform/prompter.h"
#include "rules/game_services.h"
#include "rules/lead_tactics.h"
#include "rules/random_tactics.h"
#include "state/global_state.h"

namespace rules {

namespace {

// From this many won cards on the plan is not used: the seat plays its strongest cards.
constexpr int kEndgameWonCards = 15;

}  // namespace

LeadResult playComputerLead(std::span<const CardKind> handKinds, PlanMarks& marks, Seat seat) {
    auto& g = lanvorn::globals();
    if (handKinds.empty()) {
        services().messageBox("出牌完毕，开始新的一局！", platform::kDefaultCaption,
                              platform::MessageButtons::Ok, platform::MessageIcon::Information);
        services().startNextGame();
        return LeadResult::HandEmpty;
    }
    g.computerBusy = 1;
    const int won = static_cast<int>(g.pile(lanvorn::GlobalState::wonPileOf(seat)).size());
    // Built once: at most one lead follows, so it never needs rebuilding.
    const KindHistogram histogram = buildKindHistogram(handKinds);
    // Judged even when the plan is not used: the marks and tallies are refreshed for the tactics.
    UnseenCounts unseen;
    const LeadPlan plan = planLead(histogram, handKinds.size(), marks, seat, unseen);

    if (won >= kEndgameWonCards) {
        const int led = leadNearHandEnd(marks, histogram, seat);
        g.computerBusy = 0;
        return led == 1 ? LeadResult::Led : LeadResult::NoLead;
    }
    leadByPlan(plan, handKinds, marks, histogram, unseen, seat);
    // Below the end of the hand every plan leads: plans 1..4 are chosen only when such a play is
    // held, and plans 5 and 6 fall back to any held kind.
    g.computerBusy = 0;
    return LeadResult::Led;
}

int leadNearHandEnd(const PlanMarks& marks, const KindHistogram& histogram, Seat seat) {
    if (leadSet(histogram, seat) == 1) return 1;
    if (leadByMark(marks, histogram, seat, 9) == 1) return 1;
    return leadByMark(marks, histogram, seat, 10);
}

void leadByPlan(LeadPlan plan, std::span<const CardKind> handKinds, const PlanMarks& marks,
                const KindHistogram& histogram, const UnseenCounts& unseen, Seat seat) {
    switch (plan) {
        case leadPlan::topMarkedKind:
            leadTopMarkedKind(marks, histogram, seat);
            break;
        case leadPlan::byMark10:
            leadByMark(marks, histogram, seat, 10);
            break;
        case leadPlan::byMark9:
            leadByMark(marks, histogram, seat, 9);
            break;
        case leadPlan::byMark8:
            leadByMark(marks, histogram, seat, 8);
            break;
        case leadPlan::byHandSize:
            leadByHandSize(handKinds, marks, histogram, seat);
            break;
        default:
            leadByRandomTactics(marks, histogram, unseen, seat);
            break;
    }
}

}  // namespace rules
