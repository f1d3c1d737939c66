// The real prompter: Qt message boxes and input boxes, modal on the active window.
#pragma once

#include "platform/prompter.h"

namespace platform {

class QtPrompter final : public Prompter {
  public:
    MessageAnswer messageBox(const std::string& text, const std::string& caption, MessageButtons buttons,
                             MessageIcon icon) override;
    std::optional<std::string> inputBox(const std::string& prompt, const std::string& caption,
                                        const std::string& initial, bool password) override;
};

}  // namespace platform
