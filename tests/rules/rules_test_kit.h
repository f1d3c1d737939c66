// The rule tests' kit: card lists and pile layouts, marks and unseen counts, the headless services
// recording every call, fixtures with a fresh global state, and a play-out that runs seeded whole
// hands and checks what must hold after every one of them. Standard C++ and GoogleTest only.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/test_seams.h"
#include "rules/card_model.h"
#include "rules/game_services.h"
#include "rules/headless_game.h"
#include "rules/headless_services.h"
#include "state/global_state.h"
#include "state/table_timings.h"

namespace rules_test {

using rules::CardKind;
using rules::KindHistogram;
using rules::PlanMarks;
using rules::Seat;
using rules::UnseenCounts;
namespace seat = lanvorn::seat;
using Cards = std::vector<CardKind>;
using Calls = std::vector<std::string>;

// ---- card lists

template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Cards repeat(CardKind k, int n) { return Cards(static_cast<std::size_t>(n), k); }

inline Cards join(std::initializer_list<Cards> parts) {
    Cards out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// n cards of kind k appended to a hand.
inline Cards& add(Cards& hand, CardKind k, int n) {
    hand.insert(hand.end(), static_cast<std::size_t>(n), k);
    return hand;
}

// A hand from (kind, count) pairs.
inline Cards cards(std::initializer_list<std::pair<CardKind, int>> kinds) {
    Cards hand;
    for (auto [k, n] : kinds) add(hand, k, n);
    return hand;
}

// Won cards that make no fan: 猫猫 .. 和牌 in turn, so no kind reaches three before 17 cards.
inline Cards plainWonPile(int count) {
    Cards won;
    for (int i = 0; static_cast<int>(won.size()) < count; ++i) won.push_back(static_cast<CardKind>(i % 8));
    return won;
}

// Weak cards for a hand: 猫猫 .. 中三 in turn (no set, no top card while count < 22).
inline Cards weakHand(int count) {
    Cards hand;
    for (int i = 0; i < count; ++i) hand.push_back(static_cast<CardKind>(i % 7));
    return hand;
}

// ---- piles

// Puts cards into a pile; the controls are left null (no window here).
inline void lay(int pileId, const Cards& kinds) {
    auto& pile = lanvorn::globals().pile(pileId);
    pile.kinds = kinds;
    pile.units.assign(kinds.size(), nullptr);
}

// Fills a won pile with n cards of the kinds nobody counts (19, 20), to set the won count.
inline void setWonCount(int pileId, int n) {
    Cards kinds;
    for (int i = 0; i < n; ++i) kinds.push_back(static_cast<CardKind>(lanvorn::kNamedKindCount + i % 2));
    lay(pileId, kinds);
}

// ---- marks and unseen counts

// Marks with the given (entry, mark) pairs, all else 0.
inline PlanMarks marksAt(std::initializer_list<std::pair<int, int>> entries) {
    PlanMarks m{};
    for (auto [entry, mark] : entries) m[static_cast<std::size_t>(entry)] = static_cast<std::int16_t>(mark);
    return m;
}

// Marks of single kinds: (kind, mark) pairs, plus family entries as (entry, mark).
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

// ---- recording services

// One play as the services saw it.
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

// The headless services, installed for their lifetime, with every call readable as one short
// line. Questions are strict by default: a Yes/No box the test did not script fails it.
class RecordingServices final : public rules::HeadlessServices {
  public:
    RecordingServices() { recordCalls = true; }
    bool strictQuestions = true;
    int busyDuringPlay = -1;  // computerBusy seen by the last executePlay

    void executePlay(CardKind kind, int count, Seat seat) override {
        busyDuringPlay = lanvorn::globals().computerBusy;
        HeadlessServices::executePlay(kind, count, seat);
    }

    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons,
                                       platform::MessageIcon icon) override {
        if (buttons == platform::MessageButtons::Ok) {
            // An OK box takes no scripted answer.
            std::deque<platform::MessageAnswer> held;
            held.swap(scriptedAnswers);
            auto answer = HeadlessServices::messageBox(text, caption, buttons, icon);
            held.swap(scriptedAnswers);
            return answer;
        }
        if (strictQuestions && scriptedAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            scriptedAnswers.push_back(platform::MessageAnswer::No);
        }
        return HeadlessServices::messageBox(text, caption, buttons, icon);
    }

    Plays plays() const {
        Plays out;
        for (const auto& c : callsOf(rules::ServiceCall::Kind::executePlay))
            out.push_back({static_cast<CardKind>(c.cardKind), c.count, static_cast<Seat>(c.seat)});
        return out;
    }

    // "executePlay(..)", "next", "status 0 text", "sound 5", "reveal", "board", "box text", "record".
    Calls lines() const {
        using Kind = rules::ServiceCall::Kind;
        Calls out;
        for (const auto& c : calls) {
            switch (c.what) {
                case Kind::executePlay:
                    out.push_back(c.describe());
                    break;
                case Kind::startNextGame:
                    out.push_back("next");
                    break;
                case Kind::showStatusText:
                    out.push_back("status " + std::to_string(c.number) + " " + c.text);
                    break;
                case Kind::playSoundEffect:
                    out.push_back("sound " + std::to_string(c.number));
                    break;
                case Kind::revealComputerHands:
                    out.push_back("reveal");
                    break;
                case Kind::showScoreBoard:
                    out.push_back("board");
                    break;
                case Kind::messageBox:
                    out.push_back("box " + c.text);
                    break;
                case Kind::writePlayerRecord:
                    out.push_back("record");
                    break;
            }
        }
        return out;
    }
    std::vector<rules::ServiceCall> boxes() const { return callsOf(rules::ServiceCall::Kind::messageBox); }

  private:
    rules::ScopedServices scope_{*this};
};

// ---- fixtures

// A clean global state and recording services (questions not strict) for one test; the random
// source in place when it ends is dropped.
class ServicesScope {
  public:
    ServicesScope() {
        lanvorn::resetGlobals();
        services.strictQuestions = false;
    }
    ~ServicesScope() { platform::setRandomSource(nullptr); }
    ServicesScope(const ServicesScope&) = delete;
    ServicesScope& operator=(const ServicesScope&) = delete;

    RecordingServices services;
};

// A fresh state with the start-up win point, base points 10, named seats and 100 points each;
// strict questions; the random source answers the low end of every range (praise word 1).
class HandFixture : public testing::Test {
  protected:
    RecordingServices services;

    void SetUp() override {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.wonCardsToWin = lanvorn::kDefaultWonCardsToWin;
        g.ruleBasePoints = 10;
        g.eastName = "东东";
        g.northName = "北北";
        g.westName = "西西";
        for (std::size_t s = seat::east; s <= seat::west; ++s) g.seatPoints[s] = 100;
        random_->setLowEndWhenUsedUp(true);
    }

  private:
    platform::RandomGuard<platform::ScriptedRandom> random_;
};

// ---- play-outs

// What a play-out saw.
struct PlayOut {
    int hands = 0;
    long tricks = 0;
    std::map<rules::HandEnding, int> endings;
};

// The cards on the table, in hands, won and beaten piles and the deck, counted together.
inline std::size_t cardsInPlay() {
    std::size_t n = 0;
    for (int id = lanvorn::eastHand; id <= lanvorn::deck; ++id) n += lanvorn::globals().pile(id).size();
    return n;
}

inline std::int64_t pointsOfAllSeats() {
    const auto& g = lanvorn::globals();
    return std::int64_t{g.seatPoints[seat::east]} + g.seatPoints[seat::north] + g.seatPoints[seat::west];
}

// Plays `hands` whole hands, deal seeds firstSeed, firstSeed + 1, ..., the bank going round, and
// checks each: no fault after any trick (84 cards kept, every lead a valid set, every answer a
// legal beat), an ending, all 84 cards still there, and the seats' points summing as before.
// The services' calls are cleared before each hand. `play` plays one deal (by default
// HeadlessGame::playDeal); `eachHand` sees every report that passed, with the hand's calls.
template <class Game, class PlayDeal, class EachHand>
PlayOut playOut(rules::HeadlessServices& services, Game& game, int hands, std::uint32_t firstSeed,
                PlayDeal play, EachHand eachHand) {
    PlayOut out;
    for (int i = 0; i < hands; ++i) {
        services.clearCalls();
        const auto seed = firstSeed + static_cast<std::uint32_t>(i);
        const auto banker = static_cast<Seat>(i % 3 + seat::east);
        const std::int64_t pointsBefore = pointsOfAllSeats();
        const rules::HandReport r = play(game, seed, banker);
        ++out.hands;
        out.tricks += r.tricks;
        ++out.endings[r.ending];
        if (!r.faults.empty()) {
            ADD_FAILURE() << "deal " << seed << " (banker " << banker << "): " << r.faults.front();
            break;
        }
        if (r.ending == rules::HandEnding::Stopped) {
            ADD_FAILURE() << "deal " << seed << " (banker " << banker << ") stopped";
            break;
        }
        if (cardsInPlay() != 84u || pointsOfAllSeats() != pointsBefore) {
            ADD_FAILURE() << "deal " << seed << " (banker " << banker << "): " << cardsInPlay()
                          << " cards, points " << pointsBefore << " -> " << pointsOfAllSeats();
            break;
        }
        eachHand(r);
    }
    return out;
}

template <class Game>
PlayOut playOut(rules::HeadlessServices& services, Game& game, int hands, std::uint32_t firstSeed) {
    return playOut(
        services, game, hands, firstSeed,
        [](Game& g, std::uint32_t seed, Seat banker) { return g.playDeal(seed, banker); },
        [](const rules::HandReport&) {});
}

}  // namespace rules_test
