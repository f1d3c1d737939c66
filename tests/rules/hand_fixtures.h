// Helpers of the end-of-hand and scoring tests: the headless services with every call as one line
// of text and strict questions, a scripted random source, card lists and a fixture with a plain
// table.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "state/global_state.h"
#include "platform/random.h"
#include "rules/headless_services.h"

namespace testing_rules {

// The headless services, installed for the test's scope, with each call as one short line and
// strict questions: a Yes/No box that the test did not script fails it.
class RecordingServices final : public rules::HeadlessServices {
  public:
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
        if (scriptedAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            scriptedAnswers.push_back(platform::MessageAnswer::No);
        }
        return HeadlessServices::messageBox(text, caption, buttons, icon);
    }

    // "next", "status 0 text", "sound 5", "reveal", "board", "box text", "record".
    std::vector<std::string> lines() const {
        using Kind = rules::ServiceCall::Kind;
        std::vector<std::string> out;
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
