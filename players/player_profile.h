// The player's profile user/<name>.ini: the rule options, learning mode, sound effects, card
// back, nicknames and portraits that a login loads. A key that is missing, or present but
// empty, gets its default written back (with the exceptions each loader names).
#pragma once

#include <string>

namespace players {

namespace profile {
inline constexpr const char* rules = "guize";
inline constexpr const char* learning = "xueximoshi";
inline constexpr const char* sounds = "wavplay";
inline constexpr const char* cardBack = "backpai";
inline constexpr const char* nicknames = "wanjianame";
inline constexpr const char* portraits = "faceid";
}  // namespace profile

// Writes one value into the player's profile, making the folder user/ first when it is gone; a
// profile that cannot be saved is told to the player (table/saved_settings.h).
bool writeProfileValue(const std::string& section, const std::string& key, const std::string& value);

// Held around several loaders (as a login holds it around all five): the profile is read once,
// and the defaults they write go back into the file in one write when the outermost batch ends.
// Each loader alone does the same for itself.
class ProfileBatch {
  public:
    ProfileBatch();
    ~ProfileBatch();
    ProfileBatch(const ProfileBatch&) = delete;
    ProfileBatch& operator=(const ProfileBatch&) = delete;

  private:
    bool outermost_ = false;
};

// The five loaders of a login, in the order the login runs them.
void loadRuleOptions();
void loadSoundOptions();
void loadCardBack();
void loadNicknames();
void loadPortraits();

// The picture a seat's portrait shows: portraitImages entry number+1 when the group holds it,
// else the seat's built-in portrait (seat 1..3). Empty when neither exists.
std::string portraitPictureFor(int seat, int number);

}  // namespace players
