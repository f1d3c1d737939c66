// The human's side of a trick: selecting and taking back cards, the pass (by 过牌, or by a click
// when he holds no beat), playing his selection with the whole trick that follows, the hint and
// the tips over his cards.
#include <QToolTip>

#include "rules/beating.h"
#include "rules/card_model.h"
#include "rules/computer_beat.h"
#include "rules/computer_lead.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/card_control.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/play_execution.h"
#include "table/table_services.h"
#include "table/trick_flow.h"

namespace table {

using lanvorn::CardPile;
using lanvorn::globals;
namespace seat = lanvorn::seat;
namespace pane = rules::pane;
namespace sound = rules::sound;

namespace {

void playSound(int effect) { rules::services().playSoundEffect(effect); }

// The pass test: true when the human holds no beat for the set on the table (the last set put
// there: west's when west's table holds cards, else north's).
bool humanCannotBeat() {
    auto& g = globals();
    bool cannot = false;
    if (!g.westTableKinds().empty())
        cannot = rules::canBeat(g.eastHandKinds(), g.westTableKinds(), seat::east) != 1;
    else if (!g.northTableKinds().empty())
        cannot = rules::canBeat(g.eastHandKinds(), g.northTableKinds(), seat::east) != 1;
    g.humanCanBeat = cannot ? 0 : 1;
    if (cannot) say(pane::humanMessages, g.eastName + "不打");
    return cannot;
}

// The human passes: the trick is settled between the two computer seats.
void passForHuman() {
    auto& g = globals();
    if (g.leaderSeat == seat::north) {
        if (g.westTableKinds().empty()) {
            takeTrick(seat::north);
            computerLeads(seat::north);
        } else {
            takeTrick(seat::west);
            moveToBeatenPile(seat::north);
            computerLeads(seat::west);
        }
    } else if (g.leaderSeat == seat::west) {
        if (!computerAnswers(seat::north, seat::west)) {
            takeTrick(seat::west);
            computerLeads(seat::west);
        } else {
            takeTrick(seat::north);
            moveToBeatenPile(seat::west);
            computerLeads(seat::north);
        }
    }
}

// The human leads; north, then west answer.
void humanLeads() {
    playSound(sound::playCards);
    executePlay(0, 0, seat::east);
    if (!computerAnswers(seat::north, seat::east)) {
        if (!computerAnswers(seat::west, seat::east)) {
            playSound(sound::eastTakes);
            takeTrick(seat::east);
            globals().leaderSeat = seat::east;
            testEastHandEnd();
        } else {
            takeTrick(seat::west);
            playSound(sound::eastBeaten);
            moveToBeatenPile(seat::east);
            computerLeads(seat::west);
        }
    } else if (!computerAnswers(seat::west, seat::north)) {
        takeTrick(seat::north);
        playSound(sound::eastBeaten);
        moveToBeatenPile(seat::east);
        computerLeads(seat::north);
    } else {
        takeTrick(seat::west);
        playSound(sound::eastBeaten);
        moveToBeatenPile(seat::east);
        moveToBeatenPile(seat::north);
        computerLeads(seat::west);
    }
}

// The refusals of an answer: too few cards, no beat, too many.
struct AnswerTexts {
    const char* tooFew;
    const char* noBeat;
    const char* tooMany;
};

bool answerRefused(const std::vector<lanvorn::CardKind>& set, const AnswerTexts& texts) {
    auto& g = globals();
    const auto& selection = g.eastTableKinds();
    const char* refusal = nullptr;
    if (selection.size() < set.size())
        refusal = texts.tooFew;
    else if (rules::canBeat(selection, set, seat::east) != 1)
        refusal = texts.noBeat;
    else if (selection.size() > set.size())
        refusal = texts.tooMany;
    if (refusal != nullptr) say(pane::humanMessages, refusal);
    return refusal != nullptr;
}

// The human answers west's set: west led (north answers last), or north led and west beat it.
void humanAnswersWest() {
    auto& g = globals();
    if (answerRefused(g.westTableKinds(),
                      {"出牌张数不够！", "不能打牌，请重新出牌！", "出牌张数比打牌张数多！"}))
        return;
    playSound(sound::playCards);
    executePlay(0, 0, seat::east);
    if (g.leaderSeat == seat::north) {
        playSound(sound::eastTakes);
        takeTrick(seat::east);
        g.leaderSeat = seat::east;
        moveToBeatenPile(seat::north);
        moveToBeatenPile(seat::west);
        testEastHandEnd();
    } else if (!computerAnswers(seat::north, seat::east)) {
        playSound(sound::eastTakes);
        takeTrick(seat::east);
        g.leaderSeat = seat::east;
        moveToBeatenPile(seat::west);
        testEastHandEnd();
    } else {
        playSound(sound::eastBeaten);
        takeTrick(seat::north);
        moveToBeatenPile(seat::west);
        moveToBeatenPile(seat::east);
        computerLeads(seat::north);
    }
}

// The human answers north's set (north led, west passed); he answers last.
void humanAnswersNorth() {
    auto& g = globals();
    if (answerRefused(g.northTableKinds(), {"张数不够！", "不能打牌！", "张数多，请退回牌！"})) return;
    playSound(sound::playCards);
    executePlay(0, 0, seat::east);
    playSound(sound::eastTakes);
    takeTrick(seat::east);
    g.leaderSeat = seat::east;
    moveToBeatenPile(seat::north);
    testEastHandEnd();
}

// The human's turn may be taken: the hand is dealt, no computer routine or card move runs.
bool humanMayAct() {
    const auto& g = globals();
    return g.dealFinished == 1 && g.computerBusy == 0;
}

}  // namespace

void toggleCardSelection(CardControl* card) {
    auto& g = globals();
    if (card == nullptr) return;
    // The tick has flipped already; each refusal puts it back. It is put back before anything
    // acts, since the action may end the hand and take this card off the table.
    const bool ticked = card->isChecked();
    auto restoreTick = [card, ticked] { card->setChecked(!ticked); };
    CardPile& hand = g.pile(lanvorn::eastHand);
    CardPile& selection = g.pile(lanvorn::eastTable);
    const auto unit = toUnitRef(card);
    const auto inHand = std::find(hand.units.begin(), hand.units.end(), unit);
    if (!humanMayAct() || inHand == hand.units.end()) {
        restoreTick();
        return;
    }
    if (g.leaderSeat != seat::east && humanCannotBeat()) {
        restoreTick();
        passForHuman();
        return;
    }
    MainWindow* window = MainWindow::instance();
    if (ticked) {
        selection.kinds.push_back(hand.kinds[static_cast<std::size_t>(inHand - hand.units.begin())]);
        if (rules::classifyPlay(selection.kinds) == rules::play::invalid) {
            selection.kinds.pop_back();
            restoreTick();
            return;
        }
        selection.units.push_back(unit);
        playSound(sound::selectCard);
        card->move(card->x() - kSelectionShift, card->y());
        if (window != nullptr) {
            if (window->playButton()->isHidden()) window->setHumanButtonsShown(true);
            window->playButton()->setEnabled(true);
            window->playButton()->repaint();
        }
        return;
    }
    const auto at = std::find(selection.units.begin(), selection.units.end(), unit);
    if (at == selection.units.end()) {
        restoreTick();
        return;
    }
    playSound(sound::takeBack);
    card->move(card->x() + kSelectionShift, card->y());
    const auto i = at - selection.units.begin();
    selection.units.erase(at);
    selection.kinds.erase(selection.kinds.begin() + i);
}

void passHumanTurn() {
    auto& g = globals();
    if (!humanMayAct()) return;
    if (g.leaderSeat == seat::east) {
        if (MainWindow* window = MainWindow::instance()) window->passButton()->setEnabled(false);
        return;
    }
    // A pass is accepted only from a human who holds no beat.
    if (!humanCannotBeat()) return;
    passForHuman();
}

void playHumanSelection() {
    auto& g = globals();
    if (!humanMayAct()) return;
    g.lastPlayType = rules::classifyPlay(g.eastTableKinds());
    const rules::PlayType t = g.lastPlayType;
    if (t == rules::play::yisiGuaizi || t == rules::play::jiaojiErwu || t == rules::play::pangbaSanwu) {
        say(pane::humanMessages, "出法错误！请重新选择出牌。");
        return;
    }
    if (t == rules::play::invalid || t == rules::play::empty || t == rules::play::none) return;
    if (g.leaderSeat == seat::east) {
        humanLeads();
    } else if (!g.westTableKinds().empty()) {
        humanAnswersWest();
    } else if (!g.northTableKinds().empty()) {
        humanAnswersNorth();
    }
}

void showHint() {
    auto& g = globals();
    if (!humanMayAct() || !g.eastTableKinds().empty()) return;
    if (g.leaderSeat == seat::east) {
        rules::playComputerLead(g.eastHandKinds(), g.hintPlanMarks, seat::hint);
        return;
    }
    const std::vector<lanvorn::CardKind> set =
        !g.westTableKinds().empty() ? g.westTableKinds() : g.northTableKinds();
    if (rules::playComputerBeat(g.eastHandKinds(), g.hintPlanMarks, set, seat::hint) == 0) {
        rules::services().messageBox("玩家不能打牌，请单击过牌。", "过牌：", platform::MessageButtons::Ok,
                                     platform::MessageIcon::Information);
    }
}

void showCardTip(CardControl* card) {
    auto& g = globals();
    if (card == nullptr) return;
    MainWindow* window = MainWindow::instance();
    const bool dealing = window != nullptr && timerInterval(window->timer(QStringLiteral("发牌"))) != 0;
    const CardPile& hand = g.pile(lanvorn::eastHand);
    const auto at = std::find(hand.units.begin(), hand.units.end(), toUnitRef(card));
    QString tip;
    if (!dealing && at != hand.units.end()) {
        tip = !g.eastTableKinds().empty()
                  ? QStringLiteral("请出牌。")
                  : QString::fromStdString(
                        cardKindName(hand.kinds[static_cast<std::size_t>(at - hand.units.begin())]));
    }
    // Other cards show nothing, also a card that has left the hand since its last tip.
    card->setToolTip(tip);
}

}  // namespace table
