// GameServices without a window: plays move cards between the piles' arrays of the global state
// as the table moves its card controls; every call can be recorded in order (for tests); message
// boxes are answered from a script; the next hand is left to an optional callback. Used by the
// tests, the benchmarks and the headless driver.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "rules/game_services.h"

namespace rules {

// One call made on the services, with its arguments.
struct ServiceCall {
    enum class Kind {
        executePlay,
        startNextGame,
        showStatusText,
        playSoundEffect,
        revealComputerHands,
        showScoreBoard,
        messageBox,
        writePlayerRecord,
    };
    Kind what = Kind::executePlay;
    int cardKind = 0;     // executePlay
    int count = 0;        // executePlay
    int seat = 0;         // executePlay
    int number = 0;       // showStatusText: the pane; playSoundEffect: the effect
    std::string text;     // showStatusText, messageBox
    std::string caption;  // messageBox
    platform::MessageButtons buttons = platform::MessageButtons::Ok;
    platform::MessageIcon icon = platform::MessageIcon::None;
    platform::MessageAnswer answer = platform::MessageAnswer::Ok;  // what the box answered

    static ServiceCall play(int cardKind, int count, int seat);
    static ServiceCall status(int pane, std::string text);
    static ServiceCall simple(Kind what);

    // The call in one line, for test messages: "executePlay(16, 2, 3)".
    std::string describe() const;
    friend bool operator==(const ServiceCall& a, const ServiceCall& b);
    friend void PrintTo(const ServiceCall& c, std::ostream* os) { *os << c.describe(); }
};

class HeadlessServices : public GameServices {
  public:
    // Seat 1: the selection in eastTable leaves east's hand (kinds of eastTable sorted high to
    // low, panes 3 and 5 written). Seats 2, 3: count cards of kind leave the hand for the seat's
    // table pile, the first of that kind first. Seat 4: count cards of kind, not yet selected,
    // are added to eastTable as the human's selection and stay in his hand. Each card placed or
    // selected pauses cardMoveDelay.
    void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) override;
    void startNextGame() override;
    void showStatusText(int panel, const std::string& text) override;
    void playSoundEffect(int effect) override;
    void revealComputerHands() override;
    void showScoreBoard() override;
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons, platform::MessageIcon icon) override;
    bool writePlayerRecord() override;
    // What writePlayerRecord answers.
    bool recordWriteSucceeds = true;

    // Whether calls are kept: off by default, since a driver playing many hands has no use for
    // them; a test that reads calls turns it on.
    bool recordCalls = false;
    // Every call in order, executePlay included, while recordCalls is on.
    std::vector<ServiceCall> calls;
    // The last text written into each status pane 0..5.
    std::array<std::string, 6> statusTexts;
    // Answers of the next message boxes, first to last; then defaultAnswer; without one, the
    // box's first button (Ok or Yes).
    std::deque<platform::MessageAnswer> scriptedAnswers;
    std::optional<platform::MessageAnswer> defaultAnswer;
    // Run after startNextGame is recorded (a driver deals the next hand here).
    std::function<void()> onStartNextGame;

    // The calls of one kind, in order.
    std::vector<ServiceCall> callsOf(ServiceCall::Kind what) const;
    void clearCalls() { calls.clear(); }
};

// Installs services for a scope and puts the previous ones back.
class ScopedServices {
  public:
    explicit ScopedServices(GameServices& s) : previous_(setServices(&s)) {}
    ~ScopedServices() { setServices(previous_); }
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

  private:
    GameServices* previous_;
};

}  // namespace rules
