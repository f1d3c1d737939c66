// Shared pieces of the lead tests: a GameServices that records the plays and message boxes, a
// scripted random source, and small builders for hands, marks and unseen counts.
#pragma once

#include <deque>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "state/global_state.h"
#include "platform/random.h"
#include "rules/card_model.h"
#include "rules/game_services.h"
#include "rules/headless_services.h"

namespace leadtest {

using rules::CardKind;
using rules::KindHistogram;
using rules::PlanMarks;
using rules::Seat;
using rules::UnseenCounts;
using Cards = std::vector<CardKind>;

struct Play {
    CardKind kind;
    int count;
    Seat seat;
    friend bool operator==(const Play&, const Play&) = default;
    friend void PrintTo(const Play& p, std::ostream* os) {
        *os << "{" << rules::kindName(p.kind) << "(" << p.kind << ") x" << p.count << " seat " << p.seat
            << "}";
    }
};
using Plays = std::vector<Play>;

// The window-less services, also noting computerBusy at each play; plays() lists the plays.
class RecordingServices : public rules::HeadlessServices {
  public:
    int busyDuringPlay = -1;  // computerBusy seen by the last executePlay

    void executePlay(CardKind kind, int count, Seat seat) override {
        busyDuringPlay = lanvorn::globals().computerBusy;
        HeadlessServices::executePlay(kind, count, seat);
    }
    Plays plays() const {
        Plays out;
        for (const auto& c : callsOf(rules::ServiceCall::Kind::executePlay))
            out.push_back({static_cast<CardKind>(c.cardKind), c.count, static_cast<Seat>(c.seat)});
        return out;
    }
};

// Hands out the scripted numbers in order (clamped to the asked range) and counts reseeds.
// Running out of numbers is a test failure, reported as an exception.
class ScriptedRandom : public platform::RandomSource {
  public:
    explicit ScriptedRandom(std::deque<int> script, int* reseeds = nullptr, std::vector<int>* drawn = nullptr)
        : script_(std::move(script)), reseeds_(reseeds), drawn_(drawn) {}
    void reseed() override {
        if (reseeds_) ++*reseeds_;
    }
    int between(int low, int high) override {
        if (script_.empty()) throw std::runtime_error("scripted random numbers used up");
        int v = script_.front();
        script_.pop_front();
        if (v < low) v = low;
        if (v > high) v = high;
        if (drawn_) drawn_->push_back(v);
        return v;
    }

  private:
    std::deque<int> script_;
    int* reseeds_;
    std::vector<int>* drawn_;
};

// Installs the recording services and a clean global state for one test.
class ServicesScope {
  public:
    RecordingServices services;
    ServicesScope() {
        lanvorn::resetGlobals();
        previous_ = rules::setServices(&services);
    }
    ~ServicesScope() {
        rules::setServices(previous_);
        platform::setRandomSource(nullptr);
    }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

  private:
    rules::GameServices* previous_ = nullptr;
};

// Marks with the given (entry, mark) pairs, all else 0.
inline PlanMarks marksAt(std::initializer_list<std::pair<int, int>> entries) {
    PlanMarks m{};
    for (auto [entry, mark] : entries) m[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(mark);
    return m;
}

// Marks of single kinds: (kind, mark) pairs.
inline PlanMarks kindMarks(std::initializer_list<std::pair<CardKind, int>> kinds,
                           std::initializer_list<std::pair<int, int>> familyEntries = {}) {
    PlanMarks m = marksAt(familyEntries);
    for (auto [k, mark] : kinds) m[static_cast<std::size_t>(k) + 1] = static_cast<std::int16_t>(mark);
    return m;
}

// Unseen counts: (kind, count) pairs plus the 人, 地, 天 family totals.
inline UnseenCounts unseenOf(std::initializer_list<std::pair<CardKind, int>> kinds, int ren = 0, int di = 0,
                             int tian = 0) {
    UnseenCounts u{};
    for (auto [k, n] : kinds) u[static_cast<std::size_t>(k) + 1] = static_cast<std::int16_t>(n);
    u[20] = static_cast<std::int16_t>(ren);
    u[21] = static_cast<std::int16_t>(di);
    u[22] = static_cast<std::int16_t>(tian);
    return u;
}

// n cards of kind k appended to a hand.
inline Cards& add(Cards& hand, CardKind k, int n) {
    hand.insert(hand.end(), static_cast<std::size_t>(n), k);
    return hand;
}
inline Cards cards(std::initializer_list<std::pair<CardKind, int>> kinds) {
    Cards hand;
    for (auto [k, n] : kinds) add(hand, k, n);
    return hand;
}

}  // namespace leadtest
