// The scheme table, the card-back ticks and the sound-effect files.
#include "table/scheme_look.h"

#include <cmath>

#include "frame/builtin_pictures.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"

namespace table {

namespace {
lanvorn::Colour colourFromNumber(double n) {
    return static_cast<lanvorn::Colour>(static_cast<std::int64_t>(n)) & 0xFFFFFFu;
}
bool isZero(double n) { return std::fabs(n) <= 1e-7; }

PictureSource storedOr(const std::string& iniPath, const char* key, const char* fallback) {
    std::string path = platform::readIni(iniPath, "backdinyi", key);
    return path.empty() ? PictureSource::builtin(fallback) : PictureSource::file(std::move(path));
}
}  // namespace

SchemeLook schemeLook(int scheme, const std::string& iniPath, lanvorn::Colour defaultBackColour) {
    SchemeLook look;
    look.known = scheme >= 1 && scheme <= 5;
    switch (scheme) {
        case 1:
            look.windowPicture = PictureSource::builtin(builtin::schemeA);
            look.clothPicture = PictureSource::builtin(builtin::schemeB);
            look.panelPicture = PictureSource::builtin(builtin::schemeB);
            look.statusColour = defaultBackColour;
            look.tickedItem = 1;
            break;
        case 2:
            look.windowPicture = PictureSource::builtin(builtin::schemeC);
            look.clothPicture = PictureSource::builtin(builtin::schemeD);
            look.panelPicture = PictureSource::builtin(builtin::schemeE);
            look.statusColour = kScheme2StatusColour;
            look.tickedItem = 2;
            break;
        case 3:
            look.windowPicture = PictureSource::builtin(builtin::schemeE);
            look.clothPicture = PictureSource::builtin(builtin::schemeF);
            look.panelPicture = PictureSource::builtin(builtin::schemeC);
            look.statusColour = kScheme3StatusColour;
            look.tickedItem = 3;
            break;
        case 4: {
            look.windowPicture = storedOr(iniPath, "backimage1", builtin::schemeA);
            look.clothPicture = storedOr(iniPath, "backimage2", builtin::schemeB);
            const std::string status = platform::readIni(iniPath, "backdinyi", "zttcolor");
            if (!status.empty()) {
                const double n = platform::textToNumber(status);
                look.statusColour = isZero(n) ? kScheme4FallbackColour : colourFromNumber(n);
            }
            look.panelColour = look.statusColour;
            look.tickedItem = 4;
            break;
        }
        case 5: {
            const std::string window = platform::readIni(iniPath, "backimage", "backcolor");
            if (window.empty()) {
                look.windowColour = kScheme5WindowColour;
            } else {
                const double n = platform::textToNumber(window);
                look.windowColour = isZero(n) ? kScheme5FallbackColour : colourFromNumber(n);
            }
            const std::string cloth = platform::readIni(iniPath, "backimage", "zuobucolor");
            if (cloth.empty()) {
                look.statusColour = kScheme5ClothColour;
            } else {
                const double n = platform::textToNumber(cloth);
                look.statusColour = isZero(n) ? kScheme5ZeroClothColour : colourFromNumber(n);
            }
            look.clothColour = look.statusColour;
            look.panelColour = look.statusColour;
            look.tickedItem = 0;
            break;
        }
        default:
            break;
    }
    return look;
}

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
    static const char* const files[9] = {"danjipai.wav",   "cupai.wav",       "dfdapai.wav",
                                         "dfpaibeida.wav", "shencu.wav",      "fangqi.wav",
                                         "tuipai.wav",     "tongzicupai.wav", "tuicu.wav"};
    if (effect < 1 || effect > 9) return {};
    return files[effect - 1];
}

}  // namespace table
