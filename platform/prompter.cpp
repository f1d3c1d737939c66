// The prompter seam and its shorthands.
#include "platform/prompter.h"

#include <stdexcept>
#include <utility>

namespace platform {

namespace {
// Keeps the one installed prompter in a function-local static: prompter() hands it out and throws
// logic_error while it is empty, setPrompter swaps it, and tell and askYesNo wrap messageBox.
std::unique_ptr<Prompter>& installed() {
    static std::unique_ptr<Prompter> p;
    return p;
}
}  // namespace

Prompter& prompter() {
    auto& p = installed();
    if (!p) throw std::logic_error("no prompter installed");
    return *p;
}

// Hands back the prompter installed before (null if none), so a caller can put it back; passing
// null uninstalls.
std::unique_ptr<Prompter> setPrompter(std::unique_ptr<Prompter> p) {
    return std::exchange(installed(), std::move(p));
}

void tell(const std::string& text, const std::string& caption, MessageIcon icon) {
    prompter().messageBox(text, caption, MessageButtons::Ok, icon);
}

// Any answer but Yes counts as no.
bool askYesNo(const std::string& text, const std::string& caption, MessageIcon icon) {
    return prompter().messageBox(text, caption, MessageButtons::YesNo, icon) == MessageAnswer::Yes;
}

}  // namespace platform
