// Recording and scripted stand-ins for the pause, random and prompter seams.
#include "platform/test_seams.h"

#include <numeric>
#include <sstream>
#include <stdexcept>

namespace platform {

// ---- pause

RecordingPause::RecordingPause() {
    // The lambda captures this, so it may only run while this object lives; setPauseHandler hands
    // back the handler that was installed before, kept in previous_ for the destructor.
    previous_ = setPauseHandler([this](int milliseconds) { delays_.push_back(milliseconds); });
}

// Puts back the handler that was in place at construction, so after this no pause reaches delays_.
RecordingPause::~RecordingPause() { setPauseHandler(std::move(previous_)); }

// Summed as long long from 0LL, so many long delays cannot overflow an int; with no delays
// recorded the total is 0.
long long RecordingPause::total() const { return std::accumulate(delays_.begin(), delays_.end(), 0LL); }

// ---- random

int SeededRandom::between(int low, int high) {
    // An empty or reversed range answers low without drawing, so the engine does not advance;
    // between(5, 5) returns 5 and leaves the rest of the sequence as it was.
    if (high <= low) return low;
    // The distribution is built afresh on each call; only engine_ carries state, so the same seed
    // and the same ranges asked in the same order replay the same values.
    return std::uniform_int_distribution<int>(low, high)(engine_);
}

int ScriptedRandom::between(int low, int high) {
    // The label counts draws already recorded plus one, so the third call with (1, 6) reads
    // "random draw 3 in [1, 6]"; it is built first so each error names its draw.
    std::ostringstream where;
    where << "random draw " << draws_.size() + 1 << " in [" << low << ", " << high << "]";
    // Draws past the script answer low and are still recorded in draws_, so a test can see what
    // was drawn.
    if (values_.empty() && lowEndWhenUsedUp_) {
        draws_.push_back({low, high, low});
        return low;
    }
    if (values_.empty()) throw std::logic_error(where.str() + ": the script has no values left");
    const int value = values_.front();
    // The real source answers low when high < low; so does a script that agrees.
    const int top = high < low ? low : high;
    // A rejected value stays at the front of the script, since it is popped only after this check:
    // with 7 scripted, between(1, 6) throws and 7 remains.
    if (value < low || value > top)
        throw std::logic_error(where.str() + ": scripted value " + std::to_string(value) +
                               " is out of range");
    values_.pop_front();
    // The draw records the range as asked, even a reversed one, not the top used for the check.
    draws_.push_back({low, high, value});
    return value;
}

// ---- prompter

namespace {

// Answers "?" for any value outside the listed enumerators.
const char* name(MessageButtons b) {
    switch (b) {
        case MessageButtons::Ok:
            return "Ok";
        case MessageButtons::OkCancel:
            return "OkCancel";
        case MessageButtons::YesNo:
            return "YesNo";
        case MessageButtons::YesNoCancel:
            return "YesNoCancel";
    }
    return "?";
}

const char* name(MessageIcon i) {
    switch (i) {
        case MessageIcon::None:
            return "None";
        case MessageIcon::Information:
            return "Information";
        case MessageIcon::Question:
            return "Question";
        case MessageIcon::Warning:
            return "Warning";
        case MessageIcon::Error:
            return "Error";
    }
    return "?";
}

// Input boxes leave out buttons and icon, which they never set; a message box reads like: message
// box "Quit?" caption "X" buttons YesNo icon Question.
std::string describe(const ShownPrompt& p) {
    std::ostringstream out;
    out << (p.isInput ? "input box \"" : "message box \"") << p.text << "\" caption \"" << p.caption << "\"";
    if (!p.isInput) out << " buttons " << name(p.buttons) << " icon " << name(p.icon);
    return out.str();
}

// The answer a failed message box gets: the most cautious one its buttons offer.
MessageAnswer cautious(MessageButtons b) {
    // YesNo answers No; OkCancel and YesNoCancel answer Cancel; a box with only Ok can answer
    // nothing but Ok.
    switch (b) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::YesNo:
            return MessageAnswer::No;
        case MessageButtons::OkCancel:
        case MessageButtons::YesNoCancel:
            return MessageAnswer::Cancel;
    }
    return MessageAnswer::Cancel;
}

}  // namespace

ScriptedPrompter::Expectation& ScriptedPrompter::expectMessage(std::string text, MessageAnswer answer) {
    // emplace_back on a deque keeps earlier elements in place, so the returned reference can still
    // be chained after more expectations are added.
    Expectation& e = expected_.emplace_back();
    e.text_ = std::move(text);
    e.answer_ = answer;
    return e;
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectAnyMessage(MessageAnswer answer) {
    // text_ stays nullopt, so any text matches; caption, buttons and icon are still checked if
    // chained on.
    Expectation& e = expected_.emplace_back();
    e.answer_ = answer;
    return e;
}

ScriptedPrompter::Expectation& ScriptedPrompter::expectInput(std::string prompt,
                                                             std::optional<std::string> answer) {
    Expectation& e = expected_.emplace_back();
    e.isInput_ = true;
    e.text_ = std::move(prompt);
    // A nullopt answer makes inputBox return nullopt, as a cancelled box does.
    e.input_ = std::move(answer);
    return e;
}

void ScriptedPrompter::fail(const std::string& message) {
    // Recorded before the handler or throw, so failures() and satisfied() show it even when a
    // handler swallows it.
    failures_.push_back(message);
    if (onFailure_) {
        onFailure_(message);
        return;
    }
    throw std::logic_error(message);
}

const ScriptedPrompter::Expectation* ScriptedPrompter::take(const ShownPrompt& shown) {
    // Logged before any check, so log() also holds unexpected and mismatched prompts.
    log_.push_back(shown);
    if (pending() == 0) {
        fail("unexpected " + describe(shown));
        return nullptr;
    }
    // next_ advances even if the prompt then mismatches: the expectation is used up and later
    // prompts are compared with the ones after it.
    const Expectation& e = expected_[next_++];
    std::string why;
    if (e.isInput_ != shown.isInput)
        why = e.isInput_ ? "an input box was expected" : "a message box was expected";
    else if (e.text_ && *e.text_ != shown.text)
        why = "the text differs from \"" + *e.text_ + "\"";
    else if (e.caption_ && *e.caption_ != shown.caption)
        why = "the caption differs from \"" + *e.caption_ + "\"";
    else if (e.buttons_ && *e.buttons_ != shown.buttons)
        why = std::string("buttons should be ") + name(*e.buttons_);
    else if (e.icon_ && *e.icon_ != shown.icon)
        why = std::string("icon should be ") + name(*e.icon_);
    else if (e.initial_ && *e.initial_ != shown.initial)
        why = "the initial text differs from \"" + *e.initial_ + "\"";
    else if (e.password_ && *e.password_ != shown.password)
        why = *e.password_ ? "should hide input" : "should show input";
    // Only the first differing field is reported, in the order checked; a message box is also
    // compared on initial text and password against its defaults, "" and false.
    if (!why.empty()) {
        // log_ already holds this prompt, so the number is its 1-based place among all prompts
        // shown.
        fail("prompt " + std::to_string(log_.size()) + ", " + describe(shown) + ": " + why);
        return nullptr;
    }
    return &e;
}

MessageAnswer ScriptedPrompter::messageBox(const std::string& text, const std::string& caption,
                                           MessageButtons buttons, MessageIcon icon) {
    ShownPrompt shown;
    shown.text = text;
    // An empty caption becomes kDefaultCaption before matching, so an expectation on a captionless
    // box must name the default caption.
    shown.caption = caption.empty() ? kDefaultCaption : caption;
    shown.buttons = buttons;
    shown.icon = icon;
    const Expectation* e = take(shown);
    return e ? e->answer_ : cautious(buttons);
}

std::optional<std::string> ScriptedPrompter::inputBox(const std::string& prompt, const std::string& caption,
                                                      const std::string& initial, bool password) {
    ShownPrompt shown;
    shown.isInput = true;
    shown.text = prompt;
    shown.caption = caption.empty() ? kDefaultCaption : caption;
    shown.initial = initial;
    shown.password = password;
    const Expectation* e = take(shown);
    return e ? e->input_ : std::nullopt;
}

void ScriptedPrompter::verify() const {
    // Nothing to report when no failure was recorded and no expectation is pending.
    if (satisfied()) return;
    std::string message;
    for (const auto& f : failures_) message += f + "\n";
    for (std::size_t i = next_; i < expected_.size(); ++i) {
        const Expectation& e = expected_[i];
        message += std::string("expected ") + (e.isInput_ ? "input box" : "message box") + " not shown: \"" +
                   e.text_.value_or("(any text)") + "\"\n";
    }
    throw std::logic_error(message);
}

PrompterGuard::PrompterGuard() {
    // The raw pointer is taken before ownership moves to setPrompter, which returns the prompter
    // that was installed before, kept for the destructor.
    auto owned = std::make_unique<ScriptedPrompter>();
    prompter_ = owned.get();
    previous_ = setPrompter(std::move(owned));
}

PrompterGuard::~PrompterGuard() { setPrompter(std::move(previous_)); }

}  // namespace platform
