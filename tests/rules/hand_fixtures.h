// Helpers of the end-of-hand and scoring tests: a services fake that records every call as one
// line of text, in order, and answers message boxes from a script (an unexpected question fails
// the test); a scripted random source; card lists and a fixture with a plain table.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "frame/global_state.h"
#include "platform/random.h"
#include "rules/game_services.h"

namespace testing_rules {

class RecordingServices final : public rules::GameServices {
  public:
    RecordingServices() { previous_ = rules::setServices(this); }
    ~RecordingServices() override { rules::setServices(previous_); }

    std::vector<std::string> calls;
    std::deque<platform::MessageAnswer> answers;

    struct Box {
        std::string text, caption;
        platform::MessageButtons buttons;
        platform::MessageIcon icon;
    };
    std::vector<Box> boxes;

    void executePlay(lanvorn::CardKind kind, int count, lanvorn::Seat seat) override {
        calls.push_back("play " + std::to_string(kind) + "x" + std::to_string(count) + " seat " +
                        std::to_string(seat));
    }
    void startNextGame() override { calls.push_back("next"); }
    void showStatusText(int panel, const std::string& text) override {
        calls.push_back("status " + std::to_string(panel) + " " + text);
    }
    void playSoundEffect(int effect) override { calls.push_back("sound " + std::to_string(effect)); }
    void revealComputerHands() override { calls.push_back("reveal"); }
    void showScoreBoard() override { calls.push_back("board"); }
    platform::MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                       platform::MessageButtons buttons,
                                       platform::MessageIcon icon) override {
        calls.push_back("box " + text);
        boxes.push_back({text, caption, buttons, icon});
        if (buttons == platform::MessageButtons::Ok) return platform::MessageAnswer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return platform::MessageAnswer::No;
        }
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    void writePlayerRecord() override { calls.push_back("record"); }

  private:
    rules::GameServices* previous_ = nullptr;
};

// Gives the scripted numbers in turn (then the low end of the range), counting reseeds.
class ScriptedRandom final : public platform::RandomSource {
  public:
    explicit ScriptedRandom(std::deque<int> script, int* reseeds)
        : script_(std::move(script)), reseeds_(reseeds) {}
    void reseed() override { ++*reseeds_; }
    int between(int low, int high) override {
        if (script_.empty()) return low;
        int v = script_.front();
        script_.pop_front();
        EXPECT_GE(v, low);
        EXPECT_LE(v, high);
        return v;
    }

  private:
    std::deque<int> script_;
    int* reseeds_;
};

using Cards = std::vector<lanvorn::CardKind>;
using Calls = std::vector<std::string>;

template <class T>
std::vector<T> operator+(std::vector<T> a, const std::vector<T>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Cards repeat(lanvorn::CardKind k, int n) { return Cards(static_cast<std::size_t>(n), k); }

// Won cards that make no fan: 猫猫 .. 和牌 in turn, so no kind reaches three before 17 cards.
inline Cards plainWonPile(int count) {
    Cards won;
    for (int i = 0; static_cast<int>(won.size()) < count; ++i)
        won.push_back(static_cast<lanvorn::CardKind>(i % 8));
    return won;
}

// Weak cards for a hand: 猫猫 .. 中三 in turn (no set, no top card while count < 22).
inline Cards weakHand(int count) {
    Cards hand;
    for (int i = 0; i < count; ++i) hand.push_back(static_cast<lanvorn::CardKind>(i % 7));
    return hand;
}

inline void setPile(int id, const Cards& kinds) {
    auto& pile = lanvorn::globals().pile(id);
    pile.kinds = kinds;
    pile.units.assign(kinds.size(), nullptr);
}

// A fresh state with the start-up win point, base points 10, named seats and 100 points each;
// the random source always draws the low end (praise word 1).
class HandFixture : public testing::Test {
  protected:
    RecordingServices services;

    void SetUp() override {
        lanvorn::resetGlobals();
        auto& g = lanvorn::globals();
        g.wonCardsToWin = 16;
        g.ruleBasePoints = 10;
        g.eastName = "东东";
        g.northName = "北北";
        g.westName = "西西";
        for (std::size_t s = 1; s <= 3; ++s) g.seatPoints[s] = 100;
        previousRandom_ =
            platform::setRandomSource(std::make_unique<ScriptedRandom>(std::deque<int>{}, &reseeds_));
    }
    void TearDown() override { platform::setRandomSource(std::move(previousRandom_)); }

  private:
    int reseeds_ = 0;
    std::unique_ptr<platform::RandomSource> previousRandom_;
};

}  // namespace testing_rules
