// The beaten-pile viewer: 查看打牌 shows the face-down beaten cards face up, sorted, for a few
// seconds (the timer 退回查牌, beatenViewTime); its tick lays them face down again. The handlers
// are viewBeatenPile and turnBeatenPileBack (main_window_handlers.h).
#pragma once

namespace table {

// Whether the beaten cards are shown now (the timer 退回查牌 runs).
bool beatenPileShown();

}  // namespace table
