// The table's timings and the winning count a fresh game starts from. Settings may change them;
// tests and headless drivers set the timings to 0 in the global state.
#pragma once

namespace lanvorn {

inline constexpr int kDealTickMs = 180;         // between two dealt cards
inline constexpr int kCardMoveMs = 30;          // per card moved to the table
inline constexpr int kThinkingMs = 200;         // before a computer seat answers
inline constexpr int kBeatenPileViewMs = 4000;  // how long the beaten cards stay shown
inline constexpr int kDefaultWonCardsToWin = 16;

}  // namespace lanvorn
