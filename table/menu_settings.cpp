// The items of the menu 设置(&S) that switch a look or a sound at once: the background schemes,
// the card backs, the background music, the music while dealing only and the sound effects.
// A switch's tick is its state: each handler reads the tick as it was before the choice.
#include <QAction>

#include "state/global_state.h"
#include "table/game_settings.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "table/scheme_look.h"

namespace table {

using lanvorn::globals;

namespace {

// The player's profile: [backpai] backpaiid, [wavplay] play.
constexpr const char* kCardBackSection = "backpai";
constexpr const char* kCardBackKey = "backpaiid";
constexpr const char* kSoundSection = "wavplay";
constexpr const char* kSoundKey = "play";

QAction* item(const char* caption) {
    MainWindow* window = MainWindow::instance();
    return window != nullptr ? window->menuItem(QString::fromUtf8(caption)) : nullptr;
}

bool ticked(const char* caption) {
    QAction* a = item(caption);
    return a != nullptr && a->isChecked();
}

void setTicked(const char* caption, bool on) {
    if (QAction* a = item(caption)) a->setChecked(on);
}

// game.ini; nothing before the start-up has found it.
void writeGameIni(const char* section, const char* key, const std::string& value) {
    writeSetting(SettingsFile::Game, section, key, value);
}

void writeProfile(const char* section, const char* key, const std::string& value) {
    writeSetting(SettingsFile::Profile, section, key, value);
}

constexpr const char* kMusicItem = "背景音乐(&M.)";
constexpr const char* kDealingMusicItem = "空闲时音乐";
constexpr const char* kSoundItem = "音效(&W.)";

void chooseScheme(int scheme) {
    if (ticked(schemeMenuItems[scheme - 1])) return;
    globals().backgroundScheme = scheme;
    writeGameIni(ini::backImage, ini::scheme, std::to_string(scheme));
    applyBackgroundScheme(scheme);
}

void chooseCardBack(int design) {
    const auto caption = cardBackMenuItem(design);
    if (caption && ticked(caption->c_str())) return;
    globals().cardBackId = design;
    writeProfile(kCardBackSection, kCardBackKey, std::to_string(design));
    applyCardBack(design);
}

}  // namespace

void chooseScheme1FromMenu() { chooseScheme(1); }
void chooseScheme2FromMenu() { chooseScheme(2); }
void chooseScheme3FromMenu() { chooseScheme(3); }
void chooseCustomSchemeFromMenu() { chooseScheme(4); }
void chooseCardBack22FromMenu() { chooseCardBack(22); }
void chooseCardBack23FromMenu() { chooseCardBack(23); }
void chooseCardBack25FromMenu() { chooseCardBack(25); }

void toggleBackgroundMusicFromMenu() {
    auto& g = globals();
    if (ticked(kMusicItem)) {
        g.backgroundMusicOn = 0;
        writeGameIni(ini::backMusic, ini::musicOn, "0");
        setTicked(kMusicItem, false);
        setBackgroundMusic(0);
        return;
    }
    g.backgroundMusicOn = 1;
    if (ticked(kDealingMusicItem)) {
        g.musicWhileDealingOnly = 0;
        setTicked(kDealingMusicItem, false);
    }
    writeGameIni(ini::backMusic, ini::musicOn, "1");
    writeGameIni(ini::backMusic, ini::musicWhileDealing, "0");
    setTicked(kMusicItem, true);
    setBackgroundMusic(1);
}

void toggleMusicWhileDealingFromMenu() {
    auto& g = globals();
    if (ticked(kDealingMusicItem)) {
        g.musicWhileDealingOnly = 0;
        setTicked(kDealingMusicItem, false);
        writeGameIni(ini::backMusic, ini::musicWhileDealing, "0");
        return;
    }
    g.musicWhileDealingOnly = 1;
    setTicked(kDealingMusicItem, true);
    g.backgroundMusicOn = 0;
    setBackgroundMusic(0);
    setTicked(kMusicItem, false);
    // The start-up reads xiuxiplay only when play is not "1": without play "0" the next start
    // would play music throughout and lose this choice.
    writeGameIni(ini::backMusic, ini::musicOn, "0");
    writeGameIni(ini::backMusic, ini::musicWhileDealing, "1");
}

void toggleSoundEffectsFromMenu() {
    auto& g = globals();
    const bool on = !ticked(kSoundItem);
    g.soundEffectsOn = on ? 1 : 0;
    writeProfile(kSoundSection, kSoundKey, on ? "1" : "0");
    setTicked(kSoundItem, on);
}

}  // namespace table
