// Small helpers shared by the rule tests: lay cards into piles and record pauses.
#pragma once

#include <utility>
#include <vector>

#include "state/global_state.h"
#include "platform/pause.h"
#include "rules/card_model.h"

namespace rules_test {

using Cards = std::vector<rules::CardKind>;

// Puts cards into a pile; the controls are left null (no window here).
inline void lay(int pileId, const Cards& cards) {
    auto& pile = lanvorn::globals().pile(pileId);
    pile.kinds = cards;
    pile.units.assign(cards.size(), nullptr);
}

// Adds n cards of the kinds nobody counts (19, 20) to a won pile, to set the won count.
inline void setWonCount(int pileId, int n) {
    Cards cards;
    for (int i = 0; i < n; ++i) cards.push_back(static_cast<rules::CardKind>(19 + i % 2));
    lay(pileId, cards);
}

inline Cards repeat(rules::CardKind k, int n) { return Cards(static_cast<std::size_t>(n), k); }

inline Cards join(std::initializer_list<Cards> parts) {
    Cards out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// Records every pause instead of sleeping, for the lifetime of the recorder.
class PauseRecorder {
  public:
    PauseRecorder() : previous_(platform::setPauseHandler([this](int ms) { delays.push_back(ms); })) {}
    ~PauseRecorder() { platform::setPauseHandler(std::move(previous_)); }
    PauseRecorder(const PauseRecorder&) = delete;
    PauseRecorder& operator=(const PauseRecorder&) = delete;

    std::vector<int> delays;

  private:
    platform::PauseHandler previous_;
};

}  // namespace rules_test
