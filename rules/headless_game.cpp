// The headless table: deal, arrange, tricks, and the checks after every trick.
#include "rules/headless_game.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <sstream>
#include <utility>

#include "rules/beating.h"
#include "rules/computer_beat.h"
#include "rules/computer_lead.h"
#include "rules/plan_marks.h"
#include "state/global_state.h"

namespace rules {

namespace {

using lanvorn::globals;
using lanvorn::GlobalState;

constexpr int kDeckSize = 84;
constexpr int kHandSize = 28;
constexpr CardKind kFirstUnnamedKind = 19;
// What a sound table holds: every card control once, four cards of every kind.
constexpr auto kOnceEach = [] {
    std::array<std::uint8_t, kDeckSize> once{};
    once.fill(1);
    return once;
}();
constexpr auto kFourOfEachKind = [] {
    std::array<std::uint8_t, lanvorn::kKindCount> four{};
    four.fill(4);
    return four;
}();

// Stand-ins for the card controls: one distinct address per card, so that a card can be
// followed by identity from pile to pile.
std::array<unsigned char, kDeckSize> cardControls{};

lanvorn::CardUnitRef controlOf(int card) { return &cardControls[static_cast<std::size_t>(card)]; }

// The card a control stands for, or -1 for a control that is none of ours.
int cardOf(lanvorn::CardUnitRef unit) {
    // Unsigned: an address below the first control wraps round to a large offset.
    const std::uintptr_t offset =
        reinterpret_cast<std::uintptr_t>(unit) - reinterpret_cast<std::uintptr_t>(cardControls.data());
    return offset < kDeckSize ? static_cast<int>(offset) : -1;
}

const char* seatName(Seat seat) {
    switch (seat) {
        case seat::east:
            return "east";
        case seat::north:
            return "north";
        case seat::west:
            return "west";
        default:
            return "?";
    }
}

// The seats that answer after the leader: east, north, west counted on from the leader.
std::array<Seat, 2> answerOrder(Seat leader) {
    return {static_cast<Seat>(leader % 3 + 1), static_cast<Seat>((leader + 1) % 3 + 1)};
}

// A lead is one kind, a family play, or 红九 with 弯边; partners without their head, mixtures,
// nothing, and kinds 19 and 20 are not.
bool isValidLead(PlayType t) { return (t >= 0 && t <= play::tianJiu) || t == play::hongjiuWanbian; }

std::string describe(const std::vector<CardKind>& kinds) {
    std::ostringstream os;
    os << describePlay(kinds) << " [";
    for (std::size_t i = 0; i < kinds.size(); ++i) os << (i ? " " : "") << kinds[i];
    os << "]";
    return os.str();
}

void movePile(lanvorn::CardPile& from, lanvorn::CardPile& to) {
    to.units.insert(to.units.end(), from.units.begin(), from.units.end());
    to.kinds.insert(to.kinds.end(), from.kinds.begin(), from.kinds.end());
    from.clear();
}

}  // namespace

const char* handEndingName(HandEnding e) {
    switch (e) {
        case HandEnding::Won:
            return "won";
        case HandEnding::GaveUp:
            return "gave up";
        case HandEnding::HandEmpty:
            return "hand empty";
        case HandEnding::NoLead:
            return "no lead";
        case HandEnding::Stopped:
            return "stopped";
    }
    return "?";
}

HeadlessGame::HeadlessGame(HeadlessServices& services, Options options)
    : services_(services), previousServices_(setServices(&services)), options_(options) {
    auto& g = globals();
    g.wonCardsToWin = static_cast<std::int16_t>(options_.wonCardsToWin);
    if (options_.noPauses) {
        g.cardMoveDelay = 0;
        g.thinkDelay = 0;
    }
}

HeadlessGame::~HeadlessGame() { setServices(previousServices_); }

void HeadlessGame::clearTable() {
    auto& g = globals();
    report_ = HandReport{};
    for (int id = 1; id <= lanvorn::kPileCount; ++id) g.pile(id).clear();
    g.pileFlags.fill(0);
    g.chosenKinds.fill(0);
    g.chosenCounts.fill(0);
    g.rated10SingleCards = g.rated10Cards = g.rated9UpCards = g.rated8UpCards = 0;
    g.playOnForFan = 0;
    g.computerBusy = 0;
}

void HeadlessGame::deal(const ArrangedDeal& cards, Seat banker) {
    auto& g = globals();
    clearTable();
    // Each card gets the next free control of its kind (kind k owns controls 4k .. 4k+3).
    std::array<int, lanvorn::kKindCount> used{};
    auto lay = [&](const std::vector<CardKind>& kinds, int pileId) {
        auto& pile = g.pile(pileId);
        for (CardKind k : kinds) {
            if (k < 0 || k >= lanvorn::kKindCount || used[static_cast<std::size_t>(k)] == 4) {
                fault("the arranged deal holds a card too many of kind " + std::to_string(k));
                continue;
            }
            pile.units.push_back(controlOf(k * 4 + used[static_cast<std::size_t>(k)]++));
            pile.kinds.push_back(k);
        }
    };
    for (Seat seat = seat::east; seat <= seat::west; ++seat) {
        const auto i = static_cast<std::size_t>(seat - 1);
        lay(cards.hands[i], GlobalState::handPileOf(seat));
        lay(cards.won[i], GlobalState::wonPileOf(seat));
    }
    banker_ = banker;
    g.leaderSeat = banker;
    g.dealFinished = 1;
}

void HeadlessGame::deal(std::uint32_t seed, Seat banker) {
    auto& g = globals();
    clearTable();

    for (int i = 0; i < kDeckSize; ++i) deck_[static_cast<std::size_t>(i)] = i;
    engine_.seed(seed);
    std::shuffle(deck_.begin(), deck_.end(), engine_);

    // Arranging: each hand from the highest kind down, cards of one kind in the order dealt (a
    // stable counting sort); kinds 19 and 20, now first, go to the owner's won pile.
    banker_ = banker;
    for (Seat seat = seat::east; seat <= seat::west; ++seat) {
        // Seat s gets every third card, starting with the banker.
        std::array<int, kHandSize> dealt{};
        std::array<int, lanvorn::kKindCount> perKind{};
        for (int n = 0, i = (seat - banker + 3) % 3; n < kHandSize; ++n, i += 3) {
            const int card = deck_[static_cast<std::size_t>(i)];
            dealt[static_cast<std::size_t>(n)] = card;
            ++perKind[static_cast<std::size_t>(card / 4)];  // four cards of each kind 0..20
        }
        // Where each kind's first card goes: after every card of a higher kind.
        std::array<int, lanvorn::kKindCount> next{};
        for (int k = lanvorn::kKindCount - 2, at = perKind.back(); k >= 0; --k) {
            next[static_cast<std::size_t>(k)] = at;
            at += perKind[static_cast<std::size_t>(k)];
        }
        std::array<int, kHandSize> arranged{};
        for (int card : dealt)
            arranged[static_cast<std::size_t>(next[static_cast<std::size_t>(card / 4)]++)] = card;

        auto& hand = g.pile(GlobalState::handPileOf(seat));
        auto& won = g.pile(GlobalState::wonPileOf(seat));
        const int unnamed = perKind[kFirstUnnamedKind] + perKind[kFirstUnnamedKind + 1];
        for (int n = 0; n < kHandSize; ++n) {
            const int card = arranged[static_cast<std::size_t>(n)];
            auto& into = n < unnamed ? won : hand;
            into.units.push_back(controlOf(card));
            into.kinds.push_back(static_cast<CardKind>(card / 4));
        }
        if (hand.size() + won.size() != kHandSize) fault("a hand was not dealt 28 cards");
    }
    g.leaderSeat = banker;
    g.dealFinished = 1;
}

HandReport HeadlessGame::playDeal(std::uint32_t seed, Seat banker) {
    deal(seed, banker);
    return playHand();
}

HandReport HeadlessGame::playHand() {
    auto& g = globals();
    std::vector<std::string> dealFaults = std::move(report_.faults);
    report_ = HandReport{};
    report_.faults = std::move(dealFaults);
    checkCards();
    Seat leader = banker_;
    while (report_.faults.empty()) {
        if (report_.tricks >= options_.trickLimit) {
            fault("the hand did not end within the trick limit");
            break;
        }
        g.leaderSeat = leader;
        if (!lead(leader)) return report_;
        for (Seat seat : answerOrder(leader)) answer(seat);
        const Seat taker = standing_;
        settleTrick();
        ++report_.tricks;
        checkCards();
        if (!report_.faults.empty()) break;
        leader = taker;
        if (auto ending = afterTrick(taker)) {
            report_.ending = *ending;
            report_.seat = taker;
            return report_;
        }
    }
    report_.ending = HandEnding::Stopped;
    return report_;
}

std::optional<HandEnding> HeadlessGame::afterTrick(Seat taker) {
    const auto& g = globals();
    if (static_cast<int>(g.pile(GlobalState::wonPileOf(taker)).size()) >= g.wonCardsToWin)
        return HandEnding::Won;
    return std::nullopt;
}

std::optional<HandEnding> HeadlessGame::beforeComputerLead(Seat) { return std::nullopt; }

void HeadlessGame::fault(std::string text) {
    std::ostringstream os;
    os << "trick " << report_.tricks + 1 << ": " << text;
    report_.faults.push_back(os.str());
}

bool HeadlessGame::lead(Seat leader) {
    auto& g = globals();
    if (leader != seat::east) {
        if (auto ending = beforeComputerLead(leader)) {
            report_.ending = *ending;
            report_.seat = leader;
            return false;
        }
    }
    // East's lead is the one the hint suggests, then played as the table plays a selection.
    const Seat judged = leader == seat::east ? seat::hint : leader;
    const LeadResult result =
        playComputerLead(g.pile(GlobalState::handPileOf(leader)).kinds, planMarksOf(judged), judged);
    if (result != LeadResult::Led) {
        report_.ending = result == LeadResult::HandEmpty ? HandEnding::HandEmpty : HandEnding::NoLead;
        report_.seat = leader;
        return false;
    }
    if (leader == seat::east) playEastSelection();

    const auto& table = g.pile(GlobalState::tablePileOf(leader)).kinds;
    if (!isValidLead(classifyPlay(table))) {
        fault(std::string(seatName(leader)) + " led an invalid set " + describe(table));
    }
    standing_ = leader;
    played_.assign(1, leader);
    return true;
}

void HeadlessGame::answer(Seat seat) {
    auto& g = globals();
    if (!report_.faults.empty()) return;
    // The set to beat is always the last set put on the table.
    set_ = g.pile(GlobalState::tablePileOf(standing_)).kinds;
    const std::vector<CardKind>& set = set_;
    const Seat judged = seat == seat::east ? seat::hint : seat;
    auto& hand = g.pile(GlobalState::handPileOf(seat)).kinds;
    const int beat = playComputerBeat(hand, planMarksOf(judged), set, judged);
    if (beat == 0) {
        // A pass is only accepted from a seat that holds no beat. A seat that passes has played
        // nothing, so its hand is still the one it passed with.
        if (canBeat(hand, set, seat) == 1)
            fault(std::string(seatName(seat)) + " passed holding a beat for " + describe(set));
        return;
    }
    if (seat == seat::east) {
        const auto& selection = g.eastTableKinds();
        if (selection.size() != set.size())
            fault("the hint selected " + describe(selection) + " against " + describe(set));
        playEastSelection();
    }
    const auto& answerKinds = g.pile(GlobalState::tablePileOf(seat)).kinds;
    if (answerKinds.size() != set.size() || canBeat(answerKinds, set, seat) != 1) {
        fault(std::string(seatName(seat)) + "'s answer " + describe(answerKinds) + " does not beat " +
              describe(set));
    }
    standing_ = seat;
    played_.push_back(seat);
}

void HeadlessGame::playEastSelection() {
    if (globals().eastTableKinds().empty()) {
        fault("the hint selected nothing");
        return;
    }
    services_.executePlay(0, 0, 1);
}

void HeadlessGame::settleTrick() {
    auto& g = globals();
    movePile(g.pile(GlobalState::tablePileOf(standing_)), g.pile(GlobalState::wonPileOf(standing_)));
    // The beaten sets go in the order they were played, as the table moves them.
    played_.push_back(seat::east);  // then anything left over, in seat order
    played_.push_back(seat::north);
    played_.push_back(seat::west);
    for (Seat seat : played_) {
        auto& table = g.pile(GlobalState::tablePileOf(seat));
        if (!table.empty()) movePile(table, g.pile(lanvorn::beatenPile));
    }
    played_.clear();
    for (int id = lanvorn::eastTable; id <= lanvorn::westTable; ++id)
        g.pileFlags[static_cast<std::size_t>(id)] = 0;
}

bool HeadlessGame::cardsInOrder() const {
    const auto& g = globals();
    std::array<std::uint8_t, lanvorn::kKindCount> perKind{};
    std::array<std::uint8_t, kDeckSize> timesSeen{};  // per card control
    std::size_t total = 0;
    for (int id = 1; id <= lanvorn::kPileCount; ++id) {
        const auto& pile = g.pile(id);
        const std::size_t count = pile.size();
        if (pile.units.size() != count) return false;
        total += count;
        const CardKind* kinds = pile.kinds.data();
        const lanvorn::CardUnitRef* units = pile.units.data();
        for (std::size_t i = 0; i < count; ++i) {
            const CardKind k = kinds[i];
            const int card = cardOf(units[i]);
            if (k < 0 || k >= lanvorn::kKindCount || card < 0) return false;
            ++perKind[static_cast<std::size_t>(k)];
            ++timesSeen[static_cast<std::size_t>(card)];
        }
    }
    // With 84 cards in all, no count can have wrapped.
    if (total != kDeckSize || timesSeen != kOnceEach || perKind != kFourOfEachKind) return false;
    for (int id = lanvorn::eastTable; id <= lanvorn::westTable; ++id) {
        if (!g.pile(id).empty() && report_.tricks > 0) return false;
    }
    return true;
}

void HeadlessGame::checkCards() {
    // The quick pass finds nothing wrong in a sound hand; only otherwise does the full pass
    // below work out, in order, what is wrong.
    if (cardsInOrder()) return;
    const auto& g = globals();
    std::array<int, lanvorn::kKindCount> perKind{};
    // Each of our controls seen once at most; controls that are none of ours are kept apart.
    std::array<bool, kDeckSize> seen{};
    int controls = 0;
    strangeControls_.clear();
    std::size_t total = 0;
    for (int id = 1; id <= lanvorn::kPileCount; ++id) {
        const auto& pile = g.pile(id);
        if (pile.units.size() != pile.kinds.size())
            fault("pile " + std::to_string(id) + " lost its card controls");
        total += pile.size();
        // Read through locals: a fault, which the compiler cannot see through, changes no pile.
        const CardKind* kinds = pile.kinds.data();
        const lanvorn::CardUnitRef* units = pile.units.data();
        const std::size_t count = pile.size(), withUnits = std::min(count, pile.units.size());
        for (std::size_t i = 0; i < count; ++i) {
            const CardKind k = kinds[i];
            if (k < 0 || k >= lanvorn::kKindCount) {
                fault("pile " + std::to_string(id) + " holds kind " + std::to_string(k));
                continue;
            }
            ++perKind[static_cast<std::size_t>(k)];
            if (i < withUnits) {
                const auto unit = units[i];
                // The table gives east's played controls the faces of the sorted play, so a control
                // may change its kind there; it must still be one of ours.
                const int card = cardOf(unit);
                bool twice = false;
                if (card < 0) {
                    fault("pile " + std::to_string(id) + " holds a strange card control");
                    twice = std::find(strangeControls_.begin(), strangeControls_.end(), unit) !=
                            strangeControls_.end();
                    if (!twice) strangeControls_.push_back(unit);
                } else {
                    twice = std::exchange(seen[static_cast<std::size_t>(card)], true);
                }
                if (twice)
                    fault("a card lies in two places");
                else
                    ++controls;
            }
        }
    }
    if (total != kDeckSize) fault(std::to_string(total) + " cards on the table instead of 84");
    if (controls != kDeckSize) fault(std::to_string(controls) + " card controls instead of 84");
    for (int k = 0; k < lanvorn::kKindCount; ++k) {
        if (perKind[static_cast<std::size_t>(k)] != 4)
            fault(std::to_string(perKind[static_cast<std::size_t>(k)]) + " cards of kind " +
                  std::to_string(k));
    }
    for (int id = lanvorn::eastTable; id <= lanvorn::westTable; ++id) {
        if (!g.pile(id).empty() && report_.tricks > 0) fault("cards left on the table after the trick");
    }
}

}  // namespace rules
