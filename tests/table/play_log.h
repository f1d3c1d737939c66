// Follows the tricks of a hand from the piles alone, the same way on the real table and on the
// headless one: which seat put which set on the table in what order, which seat took the trick,
// and which sets went to the beaten pile in what order. It looks at the piles before every call
// the rule engine makes on its services and whenever a test has acted, so the code it watches
// needs no hook of its own. Watched<Services> is a set of services that looks first.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "rules/game_services.h"
#include "state/global_state.h"

namespace play_log {

using lanvorn::CardKind;
using lanvorn::CardUnitRef;
using lanvorn::Seat;

// One seat's set: its kinds from high to low.
struct Set {
    Seat seat = 0;
    std::vector<CardKind> kinds;
};

inline const char* seatName(Seat s) { return s == 1 ? "east" : s == 2 ? "north" : s == 3 ? "west" : "?"; }

inline std::string describe(const Set& set) {
    std::ostringstream os;
    os << seatName(set.seat) << " [";
    for (std::size_t i = 0; i < set.kinds.size(); ++i) os << (i ? " " : "") << set.kinds[i];
    os << "]";
    return os.str();
}

inline std::string describe(const std::vector<Set>& sets) {
    std::string out;
    for (const Set& s : sets) out += (out.empty() ? "" : ", ") + describe(s);
    return out.empty() ? "none" : out;
}

struct Trick {
    std::vector<Set> plays;           // in the order they were put on the table
    std::vector<Set> takes;           // a sound trick has exactly one
    std::vector<Set> beaten;          // in the order they went to the beaten pile
    std::vector<std::string> faults;  // cards that left the table in a way the watcher cannot follow

    std::string describe() const {
        std::string out = "plays " + play_log::describe(plays) + "; takes " + play_log::describe(takes) +
                          "; beaten " + play_log::describe(beaten);
        for (const auto& f : faults) out += "; " + f;
        return out;
    }
};

class Watcher {
  public:
    // Follows a hand from the piles as they lie now.
    void start() {
        on_ = true;
        seen_.clear();
        takeBaseline();
    }
    void stop() { on_ = false; }
    bool following() const { return on_; }

    // Looks at the piles; a trick that has been settled since the last look is reported.
    void look() {
        if (!on_) return;
        auto& g = lanvorn::globals();
        bool onTable = false;
        for (Seat s = 1; s <= 3; ++s) {
            std::vector<CardUnitRef> units = played(s);
            if (units.empty()) continue;
            onTable = true;
            auto at = std::find_if(seen_.begin(), seen_.end(), [s](const Seen& x) { return x.seat == s; });
            if (at == seen_.end())
                seen_.push_back({s, std::move(units)});
            else
                at->units = std::move(units);
        }
        if (onTable) return;
        bool moved = g.pile(lanvorn::beatenPile).size() != beatenSize_;
        for (Seat s = 1; s <= 3; ++s)
            moved = moved || g.pile(lanvorn::GlobalState::wonPileOf(s)).size() != wonSize_[s];
        if (!moved && seen_.empty()) return;
        settle();
    }

    std::function<void(const Trick&)> onTrick;

  private:
    struct Seen {
        Seat seat;
        std::vector<CardUnitRef> units;
    };

    // The cards a seat has put on the table: east's selection stays in his hand until he plays it.
    static std::vector<CardUnitRef> played(Seat s) {
        auto& g = lanvorn::globals();
        const auto& table = g.pile(lanvorn::GlobalState::tablePileOf(s)).units;
        if (s != lanvorn::seat::east) return table;
        const auto& hand = g.pile(lanvorn::eastHand).units;
        std::vector<CardUnitRef> out;
        for (CardUnitRef u : table)
            if (std::find(hand.begin(), hand.end(), u) == hand.end()) out.push_back(u);
        return out;
    }

    void takeBaseline() {
        auto& g = lanvorn::globals();
        beatenSize_ = g.pile(lanvorn::beatenPile).size();
        for (Seat s = 1; s <= 3; ++s) wonSize_[s] = g.pile(lanvorn::GlobalState::wonPileOf(s)).size();
    }

    static Set setOf(Seat seat, const lanvorn::CardPile& pile, std::size_t from, std::size_t to) {
        Set set{seat,
                {pile.kinds.begin() + static_cast<std::ptrdiff_t>(from),
                 pile.kinds.begin() + static_cast<std::ptrdiff_t>(to)}};
        std::sort(set.kinds.begin(), set.kinds.end(), std::greater<>());
        return set;
    }

    // Every set of the trick has left the table: where to, and in what order.
    void settle() {
        auto& g = lanvorn::globals();
        Trick trick;
        std::vector<std::optional<Set>> finals(seen_.size());
        auto seenAt = [&](CardUnitRef first) -> std::ptrdiff_t {
            for (std::size_t i = 0; i < seen_.size(); ++i)
                if (!seen_[i].units.empty() && seen_[i].units.front() == first)
                    return static_cast<std::ptrdiff_t>(i);
            return -1;
        };
        std::vector<Set> unseenTakes;
        for (Seat s = 1; s <= 3; ++s) {
            const auto& won = g.pile(lanvorn::GlobalState::wonPileOf(s));
            if (won.size() <= wonSize_[s]) continue;
            Set take = setOf(s, won, wonSize_[s], won.size());
            trick.takes.push_back(take);
            const auto i = seenAt(won.units[wonSize_[s]]);
            if (i >= 0 && seen_[static_cast<std::size_t>(i)].seat == s)
                finals[static_cast<std::size_t>(i)] = take;
            else
                unseenTakes.push_back(take);  // put there and taken between two looks
        }
        const auto& beaten = g.pile(lanvorn::beatenPile);
        std::size_t at = beatenSize_;
        while (at < beaten.size()) {
            const auto i = seenAt(beaten.units[at]);
            if (i < 0) {
                trick.faults.push_back("beaten cards that were never seen on the table");
                break;
            }
            // The set runs to where the next seen set starts.
            std::size_t end = at + 1;
            while (end < beaten.size() && seenAt(beaten.units[end]) < 0) ++end;
            const Set set = setOf(seen_[static_cast<std::size_t>(i)].seat, beaten, at, end);
            trick.beaten.push_back(set);
            finals[static_cast<std::size_t>(i)] = set;
            at = end;
        }
        for (std::size_t i = 0; i < seen_.size(); ++i) {
            if (finals[i])
                trick.plays.push_back(*finals[i]);
            else
                trick.faults.push_back(std::string(seatName(seen_[i].seat)) +
                                       "'s set went to neither a won pile nor the beaten pile");
        }
        trick.plays.insert(trick.plays.end(), unseenTakes.begin(), unseenTakes.end());
        seen_.clear();
        takeBaseline();
        if (onTrick) onTrick(trick);
    }

    bool on_ = false;
    std::vector<Seen> seen_;  // the running trick's sets, in the order first seen
    std::array<std::size_t, 4> wonSize_{};
    std::size_t beatenSize_ = 0;
};

// Services that let the watcher look before every call, and tell a test about message boxes,
// status texts, the score board and the next hand. A box the test answers (answerBox gives a
// value) does not reach Base.
template <class Base>
class Watched : public Base {
  public:
    void executePlay(CardKind kind, int count, Seat seat) override {
        watcher.look();
        Base::executePlay(kind, count, seat);
    }
    void startNextGame() override {
        watcher.look();
        if (onNextHand) onNextHand();
        Base::startNextGame();
    }
    void showStatusText(int panel, const std::string& text) override {
        watcher.look();
        if (onStatus) onStatus(panel, text);
        Base::showStatusText(panel, text);
    }
    void playSoundEffect(int effect) override {
        watcher.look();
        Base::playSoundEffect(effect);
    }
    void revealComputerHands() override {
        watcher.look();
        Base::revealComputerHands();
    }
    void showScoreBoard() override {
        watcher.look();
        if (onScoreBoard)
            onScoreBoard();
        else
            Base::showScoreBoard();
    }
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons,
                                       platform::MessageIcon icon) override {
        watcher.look();
        std::optional<platform::MessageAnswer> answer;
        if (answerBox) answer = answerBox(text, buttons);
        if (!answer) answer = Base::messageBox(text, caption, buttons, icon);
        if (onBox) onBox(text, caption, *answer);
        return *answer;
    }
    bool writePlayerRecord() override {
        watcher.look();
        return Base::writePlayerRecord();
    }

    Watcher watcher;
    std::function<void()> onNextHand;
    std::function<void(int, const std::string&)> onStatus;
    std::function<void()> onScoreBoard;  // set: the board is not shown
    std::function<std::optional<platform::MessageAnswer>(const std::string&, platform::MessageButtons)>
        answerBox;
    std::function<void(const std::string&, const std::string&, platform::MessageAnswer)> onBox;
};

}  // namespace play_log
