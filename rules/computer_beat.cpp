// The computer beat: thinking pause, can-beat test, plan, choice of the answer, play, narration.
#include "rules/computer_beat.h"

#include "frame/global_state.h"

namespace rules {

int playComputerBeat(std::span<const CardKind>, PlanMarks&, std::span<const CardKind>, Seat) { return 0; }
int chooseBeatCards(std::span<const CardKind>, const PlanMarks&, std::span<const CardKind>) { return 0; }
int buildFamilyAnswer(int, const KindHistogram&, int) { return 1; }

}  // namespace rules
