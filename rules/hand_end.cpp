// The end-of-hand test and the take-the-win decision.
#include "rules/hand_end.h"

#include <string>

#include "platform/random.h"
#include "rules/game_services.h"
#include "rules/scoring.h"
#include "state/global_state.h"

namespace rules {

using lanvorn::globals;

namespace {

// The give-up offer comes only at exactly this many won cards. Below it, with more than kFewCards
// in hand, no test is made at all.
constexpr int kGiveUpWonCards = 15;
// A hand of this many cards or fewer opens the few-cards give-up test, but only while
// ruleGiveUpFewCards is 1.
constexpr int kFewCards = 8;
const char* const kGiveUpCaption = "是否放弃本局？";

// The human's Yes to a give-up offer ends the hand at once.
bool humanGivesUp(const std::string& text) {
    // On Yes, east is recorded as the last winner and the next hand is started before returning.
    // Any other answer changes nothing.
    const auto answer = services().messageBox(text, kGiveUpCaption, platform::MessageButtons::YesNo,
                                              platform::MessageIcon::Question);
    if (answer != platform::MessageAnswer::Yes) return false;
    globals().lastWinnerSeat = seat::east;
    services().playSoundEffect(sound::handGivenUp);
    services().startNextGame();
    return true;
}

// A computer seat at a give-up point gives up when decideTakeWin says the hand should end.
HandEnd computerGiveUp(Seat seat, const KindHistogram& histogram, const PlanMarks& marks, HandEnd result) {
    // When decideTakeWin answers 1, the seat is recorded as the last winner and the given give-up
    // kind is returned. Otherwise play goes on.
    if (decideTakeWin(histogram, marks, seat) != 1) return hand_end::playOn;
    globals().lastWinnerSeat = seat;
    return result;
}

bool holdsTopCard(const KindHistogram& h) {
    return countOf(h, kind::tianpai) > 0 || countOf(h, kind::hongjiu) > 0 || countOf(h, kind::wanbian) > 0;
}

bool handIsEmpty(const KindHistogram& h) {
    for (CardKind k = 0; k < lanvorn::kKindCount; ++k)
        if (countOf(h, k) > 0) return false;
    return true;
}

}  // namespace

// A pick outside 1..4 gives an empty string.
const char* praiseWord(int pick) {
    switch (pick) {
        case 1:
            return "真棒！";
        case 2:
            return "太好了！";
        case 3:
            return "真不错！";
        case 4:
            return "真行呵！";
        default:
            return "";
    }
}

// Kinds 0..15 count only when held exactly four times; the five named kinds count from three.
bool holdsFanSet(const KindHistogram& h) {
    for (CardKind k = 0; k <= 15; ++k)
        if (countOf(h, k) == 4) return true;
    for (CardKind k : {kind::hepai, kind::yisi, kind::renpai, kind::jiaoji, kind::dipai})
        if (countOf(h, k) >= 3) return true;
    return false;
}

HandEnd checkHandEnd(Seat seat, std::span<const CardKind> wonKinds, std::span<const CardKind> handKinds,
                     const PlanMarks& marks) {
    auto& g = globals();
    // Cleared first, so the flag is set only when decideTakeWin sets it during this call.
    g.playOnForFan = 0;
    const auto won = static_cast<int>(wonKinds.size());
    const auto hand = static_cast<int>(handKinds.size());
    // For example, 10 won cards and 12 in hand return playOn without building a histogram.
    if (won < kGiveUpWonCards && hand > kFewCards) return hand_end::playOn;

    const KindHistogram histogram = buildKindHistogram(handKinds);

    // The win test comes before both give-up tests. In learning mode nothing is scored or
    // revealed, yet the win is still recorded.
    if (won >= g.wonCardsToWin) {
        if (decideTakeWin(histogram, marks, seat) != 1) return hand_end::playOn;
        if (g.learningMode != 1) {
            scoreHand(seat);
            services().revealComputerHands();
        }
        g.lastWinnerSeat = seat;
        return hand_end::won;
    }

    // With 16 won cards, still below the win point, this is skipped and only the few-cards test
    // can follow.
    if (won == kGiveUpWonCards) {
        if (seat == seat::east) {
            // The wording differs only when the winner-keeps-bank rule is on and east holds the
            // bank.
            const char* question = (g.ruleWinnerKeepsBank == 1 && g.bankerSeat == seat::east)
                                       ? "放弃本局继续坐庄吗？"
                                       : "放弃本局吗？";
            const std::string text = g.eastName + "摆牌够15张。" + g.eastName + question;
            return humanGivesUp(text) ? hand_end::gaveUpAt15 : hand_end::playOn;
        }
        return computerGiveUp(seat, histogram, marks, hand_end::gaveUpAt15);
    }

    if (g.ruleGiveUpFewCards == 1 && hand <= kFewCards) {
        if (seat == seat::east) {
            const std::string text =
                g.eastName + "打牌只剩下" + std::to_string(g.eastHandKinds().size()) + "张。是否放弃本局？";
            return humanGivesUp(text) ? hand_end::gaveUpFewCards : hand_end::playOn;
        }
        return computerGiveUp(seat, histogram, marks, hand_end::gaveUpFewCards);
    }
    return hand_end::playOn;
}

int decideTakeWin(const KindHistogram& h, const PlanMarks& marks, Seat seat) {
    auto& g = globals();
    platform::random().reseed();
    g.playOnForFan = 0;

    // East is asked only when holding a fan set or a top card. Otherwise the win is taken at once,
    // and here Yes means play on.
    if (seat == seat::east) {
        if (!holdsFanSet(h) && !holdsTopCard(h)) return 1;
        const int pick = platform::random().between(1, 4);
        const std::string text = g.eastName + praiseWord(pick) + "您赢了！\r\n如果为了加翻，您是否继续打牌？";
        const auto answer =
            services().messageBox(text, platform::kDefaultCaption, platform::MessageButtons::YesNo,
                                  platform::MessageIcon::Information);
        return answer == platform::MessageAnswer::Yes ? 0 : 1;
    }
    // Any seat other than east, north and west, such as the hint, always ends the hand.
    if (seat != seat::north && seat != seat::west) return 1;

    // The marks were worked out before the seat played its part of the trick it has just
    // taken, so they can still praise cards it no longer holds. With nothing left to lead,
    // playing on would only throw the hand away: take the win (or give up) now.
    if (handIsEmpty(h)) return 1;

    if (holdsFanSet(h)) {
        g.playOnForFan = 1;
        return 0;
    }
    if (holdsTopCard(h)) return 0;

    // Mark 10 always keeps the seat playing. Mark 9 does so only below the win point. For example,
    // with 15 won cards, a win point of 20 and entry 3 marked 9, the seat plays on; at 20 won
    // cards the same mark takes the win.
    const auto won = static_cast<int>(g.pile(lanvorn::GlobalState::wonPileOf(seat)).size());
    const bool belowWin = won < g.wonCardsToWin;
    auto strong = [&](std::int16_t mark) { return mark == 10 || (belowWin && mark == 9); };
    for (std::size_t entry = 1; entry <= 16; ++entry)
        if (strong(marks[entry])) return 0;
    for (std::size_t entry : {20u, 21u, 22u})
        if (strong(marks[entry])) return 0;
    return 1;
}

}  // namespace rules
