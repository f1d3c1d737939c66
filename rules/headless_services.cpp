// The window-less services: plays on the piles' kind arrays, a log of calls, scripted answers.
#include "rules/headless_services.h"

#include <algorithm>
#include <functional>
#include <sstream>
#include <utility>

#include "platform/pause.h"
#include "rules/card_model.h"
#include "state/global_state.h"

namespace rules {

using lanvorn::CardPile;
using lanvorn::globals;

// Only the executePlay fields are filled; the rest keep their defaults, which operator== still
// compares, so a call built here equals a recorded one only when those unused fields were also
// left alone.
ServiceCall ServiceCall::play(int cardKind, int count, int seat) {
    ServiceCall c;
    c.what = Kind::executePlay;
    c.cardKind = cardKind;
    c.count = count;
    c.seat = seat;
    return c;
}

ServiceCall ServiceCall::status(int pane, std::string text) {
    ServiceCall c;
    c.what = Kind::showStatusText;
    c.number = pane;
    c.text = std::move(text);
    return c;
}

ServiceCall ServiceCall::simple(Kind what) {
    ServiceCall c;
    c.what = what;
    return c;
}

// Each Kind has its own format; the message-box enums are printed as their integer values, and the
// answer follows the arrow.
std::string ServiceCall::describe() const {
    std::ostringstream os;
    switch (what) {
        case Kind::executePlay:
            os << "executePlay(" << cardKind << ", " << count << ", " << seat << ")";
            break;
        case Kind::startNextGame:
            os << "startNextGame()";
            break;
        case Kind::showStatusText:
            os << "showStatusText(" << number << ", \"" << text << "\")";
            break;
        case Kind::playSoundEffect:
            os << "playSoundEffect(" << number << ")";
            break;
        case Kind::revealComputerHands:
            os << "revealComputerHands()";
            break;
        case Kind::showScoreBoard:
            os << "showScoreBoard()";
            break;
        case Kind::messageBox:
            os << "messageBox(\"" << text << "\", \"" << caption << "\", buttons "
               << static_cast<int>(buttons) << ", icon " << static_cast<int>(icon) << ") -> "
               << static_cast<int>(answer);
            break;
        case Kind::writePlayerRecord:
            os << "writePlayerRecord()";
            break;
    }
    return os.str();
}

// Every field takes part, including the ones that a call's kind does not use.
bool operator==(const ServiceCall& a, const ServiceCall& b) {
    return a.what == b.what && a.cardKind == b.cardKind && a.count == b.count && a.seat == b.seat &&
           a.number == b.number && a.text == b.text && a.caption == b.caption && a.buttons == b.buttons &&
           a.icon == b.icon && a.answer == b.answer;
}

namespace {

// The pile's units and kinds are parallel arrays, so both lose entry i together and stay the same
// length; i must be below the pile's size.
void removeAt(CardPile& pile, std::size_t i) {
    pile.units.erase(pile.units.begin() + static_cast<std::ptrdiff_t>(i));
    pile.kinds.erase(pile.kinds.begin() + static_cast<std::ptrdiff_t>(i));
}

// Whether east's hand card i is already in the human's selection. Cards are told apart by their
// control; where a pile carries no controls (null refs), the selected cards of a kind are taken
// to be the first ones of that kind in the hand.
bool isSelected(const CardPile& hand, const CardPile& selection, std::size_t i) {
    const lanvorn::CardUnitRef unit = hand.units[i];
    if (unit != nullptr)
        return std::find(selection.units.begin(), selection.units.end(), unit) != selection.units.end();
    // With null refs the count decides. With hand kinds [5, 5, 5] and two 5s selected, entries 0
    // and 1 have 0 and 1 earlier 5s, both below 2, so they are selected; entry 2 has 2 earlier 5s
    // and is not.
    const CardKind k = hand.kinds[i];
    const auto before =
        std::count(hand.kinds.begin(), hand.kinds.begin() + static_cast<std::ptrdiff_t>(i), k);
    const auto chosen = std::count(selection.kinds.begin(), selection.kinds.end(), k);
    return before < chosen;
}

// The hand entry that is the selection's card i: the same control, or with null refs the same kind.
std::optional<std::size_t> findSelectedCard(const CardPile& hand, lanvorn::CardUnitRef unit, CardKind k) {
    // A card with a control matches only that control. A card without one matches the first hand
    // entry that also has no control and has the same kind. Nullopt means the card is not in the
    // hand.
    for (std::size_t i = 0; i < hand.size(); ++i) {
        if (unit != nullptr ? hand.units[i] == unit : (hand.units[i] == nullptr && hand.kinds[i] == k))
            return i;
    }
    return std::nullopt;
}

}  // namespace

void HeadlessServices::executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) {
    // Every call is recorded before it has any effect, whatever the seat and even when count is 0.
    if (recordCalls) calls.push_back(ServiceCall::play(kind, count, seat));
    auto& g = globals();
    const int delay = g.cardMoveDelay;

    // East ignores kind and count. What moves is whatever already lies in eastTable, put there by
    // the hint or by the human's selection.
    if (seat == seat::east) {
        // The human plays his selection.
        CardPile& hand = g.pile(lanvorn::eastHand);
        CardPile& table = g.pile(lanvorn::eastTable);
        g.pileFlags[lanvorn::eastTable] = 1;
        showStatusText(pane::humanMessages, describePlay(table.kinds));
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Each table card removes at most one hand entry. A table card that is not found in
            // the hand removes nothing.
            if (auto at = findSelectedCard(hand, table.units[i], table.kinds[i])) removeAt(hand, *at);
        }
        // Only the kinds are sorted: the controls then show the play from the highest kind down.
        std::sort(table.kinds.begin(), table.kinds.end(), std::greater<>());
        // One pause for each card on the table, the same as one pause per card placed.
        for (std::size_t i = 0; i < table.size(); ++i) platform::pause(delay);
        showStatusText(pane::cardsLeft, std::to_string(hand.size()));
        return;
    }

    // Reached only by seats 2, 3 and 4. A non-positive count moves nothing and skips the pauses.
    if (count <= 0) return;

    if (seat == seat::north || seat == seat::west) {
        CardPile& hand = g.pile(lanvorn::GlobalState::handPileOf(seat));
        CardPile& table = g.pile(lanvorn::GlobalState::tablePileOf(seat));
        g.pileFlags[static_cast<std::size_t>(lanvorn::GlobalState::tablePileOf(seat))] = 1;
        // The first `count` cards of the kind go to the table in hand order (fewer when fewer are
        // held); the rest of the hand closes up, in one pass from the first of them.
        const std::size_t size = hand.size();
        // When the kind is not held, first equals size: the loop then does nothing and the hand
        // keeps its size. Example: kinds [3, 7, 7, 9, 7], kind 7, count 2 gives first 1. Entries 1
        // and 2 go to the table; 9 and the last 7 slide down to 1 and 2, kept is 3, and the hand
        // becomes [3, 9, 7].
        const auto first = static_cast<std::size_t>(std::find(hand.kinds.begin(), hand.kinds.end(), kind) -
                                                    hand.kinds.begin());
        int moved = 0;
        std::size_t kept = first;
        for (std::size_t i = first; i < size; ++i) {
            if (moved < count && hand.kinds[i] == kind) {
                table.units.push_back(hand.units[i]);
                table.kinds.push_back(hand.kinds[i]);
                ++moved;
            } else {
                hand.units[kept] = hand.units[i];
                hand.kinds[kept] = hand.kinds[i];
                ++kept;
            }
        }
        hand.units.resize(kept);
        hand.kinds.resize(kept);
        // Pauses follow the cards actually moved, not count.
        for (int c = 0; c < moved; ++c) platform::pause(delay);
        return;
    }

    if (seat == seat::hint) {
        // The hint: the cards are selected for the human and stay in his hand.
        const CardPile& hand = g.pile(lanvorn::eastHand);
        CardPile& selection = g.pile(lanvorn::eastTable);
        g.pileFlags[lanvorn::eastTable] = 1;
        // Each round rescans the hand from the start for the first card of the kind not yet
        // selected, so repeated rounds take successive cards. It stops early when fewer than count
        // are left unselected.
        for (int c = 0; c < count; ++c) {
            std::optional<std::size_t> pick;
            for (std::size_t i = 0; i < hand.size() && !pick; ++i) {
                if (hand.kinds[i] == kind && !isSelected(hand, selection, i)) pick = i;
            }
            if (!pick) break;
            selection.units.push_back(hand.units[*pick]);
            selection.kinds.push_back(hand.kinds[*pick]);
            platform::pause(delay);
        }
    }
}

void HeadlessServices::startNextGame() {
    if (recordCalls) calls.push_back(ServiceCall::simple(ServiceCall::Kind::startNextGame));
    // The callback runs only when one is set, and only after the call was recorded.
    if (onStartNextGame) onStartNextGame();
}

void HeadlessServices::showStatusText(int panel, const std::string& text) {
    if (recordCalls) calls.push_back(ServiceCall::status(panel, text));
    // A pane outside the six is still recorded but stored nowhere.
    if (panel >= 0 && panel < static_cast<int>(statusTexts.size()))
        statusTexts[static_cast<std::size_t>(panel)] = text;
}

void HeadlessServices::playSoundEffect(int effect) {
    // Recording is the only effect of a sound effect.
    if (!recordCalls) return;
    ServiceCall c = ServiceCall::simple(ServiceCall::Kind::playSoundEffect);
    c.number = effect;
    calls.push_back(std::move(c));
}

void HeadlessServices::revealComputerHands() {
    if (recordCalls) calls.push_back(ServiceCall::simple(ServiceCall::Kind::revealComputerHands));
}

void HeadlessServices::showScoreBoard() {
    if (recordCalls) calls.push_back(ServiceCall::simple(ServiceCall::Kind::showScoreBoard));
}

platform::MessageAnswer HeadlessServices::messageBox(const std::string& text, const std::string& caption,
                                                     platform::MessageButtons buttons,
                                                     platform::MessageIcon icon) {
    using platform::MessageAnswer;
    using platform::MessageButtons;
    MessageAnswer answer;
    // Scripted answers are used up even while recordCalls is off, so a script lines up with the
    // boxes shown, not with the calls recorded.
    if (!scriptedAnswers.empty()) {
        answer = scriptedAnswers.front();
        scriptedAnswers.pop_front();
    } else if (defaultAnswer) {
        answer = *defaultAnswer;
    } else {
        // Without a script or a default, Ok and OkCancel boxes answer Ok and every other button
        // set answers Yes.
        answer = (buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel) ? MessageAnswer::Ok
                                                                                        : MessageAnswer::Yes;
    }
    if (!recordCalls) return answer;
    ServiceCall c = ServiceCall::simple(ServiceCall::Kind::messageBox);
    c.text = text;
    c.caption = caption;
    c.buttons = buttons;
    c.icon = icon;
    c.answer = answer;
    calls.push_back(std::move(c));
    return answer;
}

bool HeadlessServices::writePlayerRecord() {
    if (recordCalls) calls.push_back(ServiceCall::simple(ServiceCall::Kind::writePlayerRecord));
    // The record is never written here; the answer is whatever the test set.
    return recordWriteSucceeds;
}

std::vector<ServiceCall> HeadlessServices::callsOf(ServiceCall::Kind what) const {
    std::vector<ServiceCall> out;
    // The matching calls are copied in the order they were made; the log itself is left as it is.
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out),
                 [what](const ServiceCall& c) { return c.what == what; });
    return out;
}

}  // namespace rules
