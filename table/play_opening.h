// The end of the start of play, once the hands are arranged: the give-up of a hand without a
// main card (east is asked, north and west give up at once), then the banker's first lead.
#pragma once

namespace table {

// False when a seat gave up and the next hand has started; true when the hand goes on.
bool applyGiveUpRule();
// The banker leads: east gets his turn; a computer banker leads (north's lead answered by west)
// and the human answers.
void leadFirstTrick();

}  // namespace table
