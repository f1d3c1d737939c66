// Stand-ins for the pause, random and prompter seams, for tests and headless drivers. Each guard
// installs its stand-in when constructed and puts back what was installed before when destroyed.
// A scripted stand-in that meets something it was not told about throws std::logic_error.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/pause.h"
#include "platform/prompter.h"
#include "platform/random.h"

namespace platform {

// Records every pause and returns at once.
class RecordingPause {
  public:
    RecordingPause();
    ~RecordingPause();
    RecordingPause(const RecordingPause&) = delete;
    RecordingPause& operator=(const RecordingPause&) = delete;

    const std::vector<int>& delays() const { return delays_; }
    long long total() const;
    void clear() { delays_.clear(); }

  private:
    std::vector<int> delays_;
    PauseHandler previous_;
};

// A fixed sequence from a seed: reseed() does not restart or change it, so a whole game replays.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(unsigned seed) : engine_(seed) {}
    void reseed() override { ++reseeds_; }
    int between(int low, int high) override;
    int reseeds() const { return reseeds_; }

  private:
    std::mt19937 engine_;
    int reseeds_ = 0;
};

// Returns the scripted values in order. Running out of values, or a value outside the range asked
// for, throws std::logic_error: the test's script no longer matches what the code draws. A test
// that does not care about draws past its script can have them answer the low end instead.
class ScriptedRandom final : public RandomSource {
  public:
    struct Draw {
        int low;
        int high;
        int value;
    };

    explicit ScriptedRandom(std::vector<int> values = {}) : values_(values.begin(), values.end()) {}
    void add(int value) { values_.push_back(value); }
    void setLowEndWhenUsedUp(bool on) { lowEndWhenUsedUp_ = on; }
    void reseed() override { ++reseeds_; }
    int between(int low, int high) override;

    std::size_t remaining() const { return values_.size(); }
    const std::vector<Draw>& draws() const { return draws_; }
    int reseeds() const { return reseeds_; }

  private:
    std::deque<int> values_;
    std::vector<Draw> draws_;
    int reseeds_ = 0;
    bool lowEndWhenUsedUp_ = false;
};

// Installs a random source of type Source for the guard's lifetime: RandomGuard<ScriptedRandom> r({3, 1});
template <class Source>
class RandomGuard {
  public:
    template <class... Args>
    explicit RandomGuard(Args&&... args) {
        auto owned = std::make_unique<Source>(std::forward<Args>(args)...);
        source_ = owned.get();
        previous_ = setRandomSource(std::move(owned));
    }
    ~RandomGuard() { setRandomSource(std::move(previous_)); }
    RandomGuard(const RandomGuard&) = delete;
    RandomGuard& operator=(const RandomGuard&) = delete;

    Source& source() { return *source_; }
    Source* operator->() { return source_; }

  private:
    Source* source_ = nullptr;
    std::unique_ptr<RandomSource> previous_;
};

// One prompt as it was shown (an empty caption is logged as the default caption, as it shows).
struct ShownPrompt {
    bool isInput = false;
    std::string text;
    std::string caption;
    MessageButtons buttons = MessageButtons::Ok;
    MessageIcon icon = MessageIcon::None;
    std::string initial;
    bool password = false;
};

// Answers message boxes and input boxes from a script of expected prompts, in order. Each
// expectation checks the text (unless it accepts any) and whatever else the test sets on it.
// An unexpected prompt, a prompt that differs from the next expectation, or (at verify()) an
// expectation left over is a failure: it is recorded, and then thrown as std::logic_error unless
// a failure handler is set (for code that must not throw, e.g. inside a Qt event handler; the
// prompt then gets No, Cancel or Ok and an input box is cancelled).
class ScriptedPrompter final : public Prompter {
  public:
    class Expectation {
      public:
        Expectation& caption(std::string c) {
            caption_ = std::move(c);
            return *this;
        }
        Expectation& buttons(MessageButtons b) {
            buttons_ = b;
            return *this;
        }
        Expectation& icon(MessageIcon i) {
            icon_ = i;
            return *this;
        }
        Expectation& initial(std::string text) {
            initial_ = std::move(text);
            return *this;
        }
        Expectation& password(bool p) {
            password_ = p;
            return *this;
        }

      private:
        friend class ScriptedPrompter;
        bool isInput_ = false;
        std::optional<std::string> text_;  // nullopt: any text
        std::optional<std::string> caption_;
        std::optional<MessageButtons> buttons_;
        std::optional<MessageIcon> icon_;
        std::optional<std::string> initial_;
        std::optional<bool> password_;
        MessageAnswer answer_ = MessageAnswer::Ok;
        std::optional<std::string> input_;  // nullopt: the player cancels
    };

    // The returned expectations stay valid while the prompter lives; chain checks on them.
    Expectation& expectMessage(std::string text, MessageAnswer answer);
    Expectation& expectAnyMessage(MessageAnswer answer);
    Expectation& expectInput(std::string prompt, std::optional<std::string> answer);

    MessageAnswer messageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& initial, bool password) override;

    const std::vector<ShownPrompt>& log() const { return log_; }
    const std::vector<std::string>& failures() const { return failures_; }
    std::size_t pending() const { return expected_.size() - next_; }
    // True when every expectation was met and nothing failed.
    bool satisfied() const { return failures_.empty() && pending() == 0; }
    // Throws std::logic_error describing every failure and leftover expectation, if any.
    void verify() const;
    void setFailureHandler(std::function<void(const std::string&)> handler) {
        onFailure_ = std::move(handler);
    }

  private:
    // The next expectation when it matches the prompt; null after reporting the mismatch.
    const Expectation* take(const ShownPrompt& shown);
    void fail(const std::string& message);

    // Met expectations stay in place (a deque keeps references valid); next_ is the first unmet.
    std::deque<Expectation> expected_;
    std::size_t next_ = 0;
    std::vector<ShownPrompt> log_;
    std::vector<std::string> failures_;
    std::function<void(const std::string&)> onFailure_;
};

// Installs a ScriptedPrompter for the guard's lifetime and puts the previous prompter back.
class PrompterGuard {
  public:
    PrompterGuard();
    ~PrompterGuard();
    PrompterGuard(const PrompterGuard&) = delete;
    PrompterGuard& operator=(const PrompterGuard&) = delete;

    ScriptedPrompter& prompter() { return *prompter_; }
    ScriptedPrompter* operator->() { return prompter_; }

  private:
    ScriptedPrompter* prompter_ = nullptr;
    std::unique_ptr<Prompter> previous_;
};

}  // namespace platform
