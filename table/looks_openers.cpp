// The button and menu handlers that open the look and sound dialogs, the calendar and the
// about box.
#include "table/looks_openers.h"

#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/main_window_handlers.h"
#include "table/presentation.h"

namespace table {

namespace {

struct Openers {
    std::function<void()> appearance;
    std::function<void()> sound;
    std::function<void()> calendar;
    std::function<void()> about;
};

Openers& openers() {
    static Openers o;
    return o;
}

void run(const std::function<void()>& opener) {
    if (opener) opener();
}

}  // namespace

void setAppearanceDialogOpener(std::function<void()> opener) { openers().appearance = std::move(opener); }
void setSoundDialogOpener(std::function<void()> opener) { openers().sound = std::move(opener); }
void setCalendarOpener(std::function<void()> opener) { openers().calendar = std::move(opener); }
void setAboutBoxOpener(std::function<void()> opener) { openers().about = std::move(opener); }

void openAppearanceFromButton() { run(openers().appearance); }

void openAppearanceFromMenu() {
    showStatusText(rules::pane::narration, "选择背景方案、牌面图案或自定义背景。");
    run(openers().appearance);
}

void openSoundDialog() {
    // The dialog previews music itself; it starts the background music again when it closes.
    if (lanvorn::globals().backgroundMusicOn == 1) setBackgroundMusic(0);
    run(openers().sound);
}

void openCalendar() { run(openers().calendar); }
void openAboutBox() { run(openers().about); }

}  // namespace table
