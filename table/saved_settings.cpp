// One place for the settings writes that a player must hear about when they fail.
#include "table/saved_settings.h"

#include <filesystem>
#include <system_error>

#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "state/global_state.h"
#include "table/startup.h"

namespace table {

using lanvorn::globals;

namespace {

// The file whose failure has been told with no save of it working since ("" when none). A
// different file (another player's profile) is told afresh.
struct Streaks {
    std::string game;
    std::string profile;
};
Streaks& streaks() {
    static Streaks s;
    return s;
}
std::string& toldFor(SettingsFile file) {
    return file == SettingsFile::Game ? streaks().game : streaks().profile;
}

const std::string& pathOf(SettingsFile file) {
    return file == SettingsFile::Game ? globals().gameIniPath : globals().userIniPath;
}

platform::FileAccess accessOf(SettingsFile file) {
    return file == SettingsFile::Game ? platform::FileAccess::Shared : platform::FileAccess::OwnerOnly;
}

void tellUnsaved(SettingsFile file) {
    const std::string text =
        file == SettingsFile::Game ? std::string(kSettingsUnsavedText) : profileUnsavedText();
    // As the start-up's notice on game.ini.
    platform::prompter().messageBox(text, platform::kDefaultCaption, platform::MessageButtons::Ok,
                                    platform::MessageIcon::Warning);
}

bool noteSave(SettingsFile file, bool saved) {
    std::string& told = toldFor(file);
    if (saved) {
        told.clear();
    } else if (told != pathOf(file)) {
        told = pathOf(file);
        tellUnsaved(file);
    }
    return saved;
}

// The folder user/ is made first when it is gone.
void prepare(SettingsFile file) {
    if (file != SettingsFile::Profile) return;
    const std::filesystem::path path(pathOf(file));
    std::error_code error;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
}

}  // namespace

bool writeSetting(SettingsFile file, const std::string& section, const std::string& key,
                  const std::string& value) {
    const std::string& path = pathOf(file);
    if (path.empty() || !platform::iniValueAccepted(section, key, value)) return false;
    prepare(file);
    return noteSave(file, platform::writeIni(path, section, key, value, accessOf(file)));
}

bool saveSettings(SettingsFile file, platform::IniDocument& document) {
    const std::string& path = pathOf(file);
    if (path.empty()) return false;
    prepare(file);
    return noteSave(file, document.save(path, accessOf(file)));
}

void beginProfileLogin() { toldFor(SettingsFile::Profile).clear(); }

void checkProfileAtLogin() {
    const std::string& path = pathOf(SettingsFile::Profile);
    if (path.empty() || toldFor(SettingsFile::Profile) == path) return;
    if (!platform::iniWritable(path)) noteSave(SettingsFile::Profile, false);
}

void noteGameSettingsWritable(bool writable) {
    toldFor(SettingsFile::Game) = writable ? std::string() : pathOf(SettingsFile::Game);
}

std::string profileUnsavedText() {
    const std::string name = std::filesystem::path(globals().userIniPath).filename().string();
    return "个人设置无法保存：user 文件夹中的 " + name +
           " 不能写入。\n游戏可以照常进行，但更改的设置不会保存。";
}

}  // namespace table
