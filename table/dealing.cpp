// The deal, at once or animated.
#include "table/dealing.h"

#include <QTimer>

#include "state/global_state.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/start_of_play.h"

namespace table {

using lanvorn::globals;
namespace seat = lanvorn::seat;

namespace {

constexpr int kSlideInterval = 4;  // ms per slide step

QTimer* windowTimer(const char* name) {
    MainWindow* window = MainWindow::instance();
    return window != nullptr ? window->timer(QString::fromUtf8(name)) : nullptr;
}

// Card n (1-based) of a pile, nullptr when the pile no longer holds it.
CardControl* cardOf(int pile, int n) {
    const auto& units = globals().pile(pile).units;
    if (n < 1 || static_cast<std::size_t>(n) > units.size()) return nullptr;
    return toCardControl(units[static_cast<std::size_t>(n) - 1]);
}

struct Slide {
    const char* timer;
    void (*tick)();
};
const Slide kSlides[] = {
    {"发东家", slideCardToEast}, {"发北家", slideCardToNorth}, {"发西家", slideCardToWest}};

// Runs a running slide to its end (a slide takes at most six steps).
void finishSlide(const Slide& slide) {
    QTimer* timer = windowTimer(slide.timer);
    for (int step = 0; step < 8 && timerInterval(timer) != 0; ++step) slide.tick();
    setTimerInterval(timer, 0);
}

// The card being dealt, taken into a seat's hand: its reference and kind appended, the pile
// flagged. Returns the card's number within the seat.
int takeDealtCard(int pile, std::int16_t& dealtCount) {
    auto& g = globals();
    const int n = ++dealtCount;
    g.pile(pile).units.push_back(g.dealtCard);
    g.pile(pile).kinds.push_back(g.dealtCardKind);
    g.pileFlags[static_cast<std::size_t>(pile)] = 1;
    return n;
}

// Takes element 1 of the deck into the card being dealt and removes it from the deck.
void takeFromDeck() {
    auto& g = globals();
    auto& units = g.deckUnits();
    auto& kinds = g.deckKinds();
    g.dealtCard = units.front();
    g.dealtCardKind = kinds.front();
    units.erase(units.begin());
    kinds.erase(kinds.begin());
}

}  // namespace

void dealAllCards() {
    auto& g = globals();
    g.dealFinished = 0;
    while (!g.deckKinds().empty()) {
        const int m = static_cast<int>(g.deckKinds().size());
        takeFromDeck();
        dealNextCard();
        showLedNumber(deckLedPair, m);
    }
    startPlayAfterDeal();
}

void startAnimatedDeal() { setTimerInterval(windowTimer("发牌"), globals().dealInterval); }

void dealTimerTick() {
    auto& g = globals();
    const int m = static_cast<int>(g.deckKinds().size());
    showLedNumber(deckLedPair, m);
    g.dealFinished = 0;
    if (m == 0) {
        setTimerInterval(windowTimer("发牌"), 0);
        startPlayAfterDeal();
        return;
    }
    takeFromDeck();
    dealNextCard();
}

void dealNextCard() {
    auto& g = globals();
    switch (g.bankerSeat) {
        case seat::east:
            if (dealToEast() == 1) g.bankerSeat = seat::north;
            break;
        case seat::north:
            if (dealToNorth() == 1) g.bankerSeat = seat::west;
            break;
        case seat::west:
            if (dealToWest() == 1) g.bankerSeat = seat::east;
            break;
        default:
            break;
    }
}

int dealToEast() {
    auto& g = globals();
    // A card dealt while the seat's last card still slides would leave that one half-way.
    if (g.animatedDealing == 1) finishSlide(kSlides[0]);
    const int n = takeDealtCard(lanvorn::eastHand, g.eastDealtCount);
    if (CardControl* card = toCardControl(g.dealtCard)) {
        card->setPicture(verticalCardPicture(g.dealtCardKind + 1));
        card->repaint();
        if (g.animatedDealing == 1)
            setTimerInterval(windowTimer("发东家"), kSlideInterval);
        else
            card->move(655, 13 * (n - 1));
        card->raise();
    }
    return 1;
}

int dealToNorth() {
    auto& g = globals();
    if (g.animatedDealing == 1) finishSlide(kSlides[1]);
    const int n = takeDealtCard(lanvorn::northHand, g.northDealtCount);
    if (CardControl* card = toCardControl(g.dealtCard)) {
        card->setPicture(horizontalCardBack());
        card->repaint();
        card->raise();
        if (g.animatedDealing == 1)
            setTimerInterval(windowTimer("发北家"), kSlideInterval);
        else
            card->setGeometry(165 + 8 * (n - 1), 5, 180, 54);
    }
    return 1;
}

int dealToWest() {
    auto& g = globals();
    if (g.animatedDealing == 1) finishSlide(kSlides[2]);
    const int n = takeDealtCard(lanvorn::westHand, g.westDealtCount);
    if (CardControl* card = toCardControl(g.dealtCard)) {
        // Not redrawn at once and not raised: the west hand is dealt under the deck.
        card->setPicture(verticalCardBack());
        if (g.animatedDealing == 1)
            setTimerInterval(windowTimer("发西家"), kSlideInterval);
        else
            card->move(5, 20 + 8 * (n - 1));
    }
    return 1;
}

void slideCardToEast() {
    const auto& g = globals();
    const int n = g.eastDealtCount;
    CardControl* card = cardOf(lanvorn::eastHand, n);
    if (card == nullptr) return;  // the table was reset under the slide
    if (card->x() == 655) {
        setTimerInterval(windowTimer("发东家"), 0);
    } else if (card->x() <= 535) {
        card->move(card->x() + 120, 20 + 10 * (n - 1));
    } else {
        card->move(655, card->y());
    }
}

void slideCardToNorth() {
    const auto& g = globals();
    const int n = g.northDealtCount;
    CardControl* card = cardOf(lanvorn::northHand, n);
    if (card == nullptr) return;
    if (card->y() == 5) {
        setTimerInterval(windowTimer("发北家"), 0);
    } else if (card->y() >= 55) {
        card->setGeometry(165 + 8 * (n - 1), card->y() - 50, 180, 54);
    } else {
        card->move(card->x(), 5);
    }
}

void slideCardToWest() {
    const auto& g = globals();
    const int n = g.westDealtCount;
    CardControl* card = cardOf(lanvorn::westHand, n);
    if (card == nullptr) return;
    if (card->x() == 5) {
        setTimerInterval(windowTimer("发西家"), 0);
    } else if (card->x() >= 125) {
        card->move(card->x() - 120, 20 + 8 * (n - 1));
    } else {
        card->move(5, card->y());
    }
}

void finishSlides() {
    for (const Slide& slide : kSlides) finishSlide(slide);
}

void stopDealTimers() {
    for (const char* name : {"发牌", "发东家", "发北家", "发西家"}) setTimerInterval(windowTimer(name), 0);
}

bool dealTimerRunning() { return timerInterval(windowTimer("发牌")) != 0; }

}  // namespace table
