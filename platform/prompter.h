// Message boxes and input boxes go through one prompter, so that tests can answer them from a
// script. The real prompter (platform/qt) shows Qt dialogs; it is installed by the program at start.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace platform {

enum class MessageIcon { None, Information, Question, Warning, Error };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The caption a message box gets when none is given.
inline constexpr const char* kDefaultCaption = "信息：";

class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual MessageAnswer messageBox(const std::string& text, const std::string& caption,
                                     MessageButtons buttons, MessageIcon icon) = 0;
    // An input box; nullopt when the player cancels.
    virtual std::optional<std::string> inputBox(const std::string& prompt, const std::string& caption,
                                                const std::string& initial, bool password) = 0;
};

// The prompter in use. Before one is installed, every call fails loudly.
Prompter& prompter();
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p);

// Shorthands.
void tell(const std::string& text, const std::string& caption = kDefaultCaption,
          MessageIcon icon = MessageIcon::Information);
bool askYesNo(const std::string& text, const std::string& caption, MessageIcon icon = MessageIcon::Question);

}  // namespace platform
