// The scheme table, the card-back ticks and the sound-effect files.
#include "table/scheme_look.h"

#include <cmath>
#include <optional>

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "rules/game_services.h"
#include "table/builtin_pictures.h"

namespace table {

namespace {
// Cuts the number to a whole 64-bit integer, then keeps only its low 24 bits, so 16777217
// (0x1000001) becomes colour 1.
lanvorn::Colour colourFromNumber(double n) {
    return static_cast<lanvorn::Colour>(platform::clampToInteger<std::int64_t>(n)) & 0xFFFFFFu;
}
// Text that reads as a tiny fraction such as 0.00000001 still counts as zero here.
bool isZero(double n) { return std::fabs(n) <= 1e-7; }

// A colour stored as decimal text: nullopt when the key is empty, zeroColour when it reads 0.
std::optional<lanvorn::Colour> storedColour(const std::string& iniPath, const char* section, const char* key,
                                            lanvorn::Colour zeroColour) {
    const std::string text = platform::readIni(iniPath, section, key);
    if (text.empty()) return std::nullopt;
    const double n = platform::textToNumber(text);
    // A stored 0 gives the caller's zeroColour rather than colour 0.
    return isZero(n) ? zeroColour : colourFromNumber(n);
}

// The built-in schemes 1..3: window, cloth and portrait-panel pictures.
struct BuiltinScheme {
    const char* window;
    const char* cloth;
    const char* panel;
};
// Indexed by scheme minus 1; only schemes 1..3 read it.
constexpr BuiltinScheme kBuiltinSchemes[3] = {
    {builtin::schemeA, builtin::schemeB, builtin::schemeB},
    {builtin::schemeC, builtin::schemeD, builtin::schemeE},
    {builtin::schemeE, builtin::schemeF, builtin::schemeC},
};

// Reads the key from section backdinyi; an empty value falls back to the built-in picture,
// anything else is taken as a file path.
PictureSource storedOr(const std::string& iniPath, const char* key, const char* fallback) {
    std::string path = platform::readIni(iniPath, "backdinyi", key);
    return path.empty() ? PictureSource::builtin(fallback) : PictureSource::file(std::move(path));
}
}  // namespace

// Only schemes 1..5 set known; any other number returns the look as SchemeLook starts it, with
// known false.
SchemeLook schemeLook(int scheme, const std::string& iniPath, lanvorn::Colour defaultBackColour) {
    SchemeLook look;
    look.known = scheme >= 1 && scheme <= 5;
    switch (scheme) {
        case 1:
        case 2:
        case 3: {
            const BuiltinScheme& b = kBuiltinSchemes[scheme - 1];
            look.windowPicture = PictureSource::builtin(b.window);
            look.clothPicture = PictureSource::builtin(b.cloth);
            look.panelPicture = PictureSource::builtin(b.panel);
            // Scheme 1 takes the caller's default back colour; schemes 2 and 3 use fixed colours.
            look.statusColour =
                scheme == 1 ? defaultBackColour : (scheme == 2 ? kScheme2StatusColour : kScheme3StatusColour);
            look.tickedItem = scheme;
            break;
        }
        case 4: {
            look.windowPicture = storedOr(iniPath, "backimage1", builtin::schemeA);
            look.clothPicture = storedOr(iniPath, "backimage2", builtin::schemeB);
            // With zttcolor empty, statusColour keeps its starting value, and the panel copies
            // that value either way.
            if (auto c = storedColour(iniPath, "backdinyi", "zttcolor", kScheme4FallbackColour))
                look.statusColour = *c;
            look.panelColour = look.statusColour;
            look.tickedItem = 4;
            break;
        }
        case 5: {
            // Three outcomes for each key of section backimage: empty gives the scheme-5 window or
            // cloth colour, 0 gives the fallback or zero-cloth colour, any other number is used as
            // stored.
            look.windowColour = storedColour(iniPath, "backimage", "backcolor", kScheme5FallbackColour)
                                    .value_or(kScheme5WindowColour);
            look.statusColour = storedColour(iniPath, "backimage", "zuobucolor", kScheme5ZeroClothColour)
                                    .value_or(kScheme5ClothColour);
            look.clothColour = look.statusColour;
            look.panelColour = look.statusColour;
            // Schemes 1..4 tick the item of their own number; scheme 5 sets 0.
            look.tickedItem = 0;
            break;
        }
        default:
            break;
    }
    return look;
}

// A three-way answer: nullopt for an unknown design, an empty name for 24 and 26, and a menu item
// name for 22, 23 and 25 (25 takes the third entry).
std::optional<std::string> cardBackMenuItem(int design) {
    switch (design) {
        case 22:
            return cardBackMenuItems[0];
        case 23:
            return cardBackMenuItems[1];
        case 25:
            return cardBackMenuItems[2];
        case 24:
        case 26:
            return std::string();
        default:
            return std::nullopt;
    }
}

std::string soundEffectFile(int effect) {
    static const char* const files[rules::sound::kCount] = {
        "danjipai.wav", "cupai.wav",  "dfdapai.wav",     "dfpaibeida.wav", "shencu.wav",
        "fangqi.wav",   "tuipai.wav", "tongzicupai.wav", "tuicu.wav"};
    // Effects are numbered from selectCard, so selectCard maps to the first file; a number outside
    // selectCard..programEnd gives an empty name.
    if (effect < rules::sound::selectCard || effect > rules::sound::programEnd) return {};
    return files[effect - rules::sound::selectCard];
}

}  // namespace table
