// The writes of the two settings files a player's choices go to, game.ini and his profile
// user/<name>.ini, through one place that tells the player when a file cannot be saved: a
// read-only folder or file, a full disk, or a file that would grow past what the game reads.
// The change stays in effect for this run either way; the player learns it will not be kept
// once, and once more only after a save of that file has worked again in between (a repeated
// failure is not told at every click).
#pragma once

#include <string>

namespace platform {
class IniDocument;
}

namespace table {

enum class SettingsFile { Game, Profile };

// Writes one value into the file. The profile's folder user/ is made when it is gone; before
// a login there is no profile and nothing is written. A text the file cannot hold is refused
// without a word: the dialogs refuse it where it is typed.
bool writeSetting(SettingsFile file, const std::string& section, const std::string& key,
                  const std::string& value);
// Saves a document read from the file, with the same telling.
bool saveSettings(SettingsFile file, platform::IniDocument& document);

// Around a login's own profile writes: the new profile's trouble is told again, and at the end
// the player is told when his profile cannot be written even though the login wrote nothing.
void beginProfileLogin();
void checkProfileAtLogin();

// The start-up has found whether game.ini can be written; its notice at the first activation
// counts as the telling.
void noteGameSettingsWritable(bool writable);

// "个人设置无法保存：user 文件夹中的 <name>.ini 不能写入。..." for the current profile.
std::string profileUnsavedText();

}  // namespace table
