// The start-up's readers of game.ini on any file: the stored scheme, the music list and
// switches, the dealing switch and the scheme colours always come out in range, and what the
// start-up writes for a missing key is there afterwards.
#include <filesystem>

#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "state/global_state.h"
#include "table/game_settings.h"
#include "table/scheme_look.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string folder = [] {
        const std::string f = fuzz::scratchFolder() + "/game";
        std::filesystem::create_directories(f + "/music");
        return f;
    }();
    lanvorn::resetGlobals();
    auto& g = lanvorn::globals();
    // Run before the write: the path of game.ini and the music folder used below are taken from
    // the globals after this call.
    table::buildPaths(folder);
    if (!platform::writeFileAtomically(g.gameIniPath, std::string(reinterpret_cast<const char*>(data), size)))
        fuzz::fail("cannot write the scratch file");
    // Writability is taken before any reader runs, so the check for written defaults is asked only
    // of a file the readers could have written to.
    const bool writable = platform::iniWritable(g.gameIniPath);

    const int scheme = table::loadBackgroundSchemeSetting(g.gameIniPath);
    fuzz::check(scheme >= 1 && scheme <= 5, "scheme out of range");
    table::scanMusicFolder(g.gameIniPath, g.musicDir);
    const table::MusicOptions music = table::loadMusicOptions(g.gameIniPath);
    fuzz::check(music.backgroundMusicOn == 0 || music.backgroundMusicOn == 1, "music switch");
    fuzz::check(music.musicWhileDealingOnly == 0 || music.musicWhileDealingOnly == 1, "idle music switch");
    // Each music switch may be 0 or 1 on its own, but the two are never both on.
    fuzz::check(!(music.backgroundMusicOn && music.musicWhileDealingOnly), "both music switches");
    const lanvorn::Flag animated = table::loadAnimatedDealing(g.gameIniPath);
    fuzz::check(animated == 0 || animated == 1, "dealing switch");
    table::setTimingDefaults(animated);

    // Only a writable file must afterwards hold the scheme, the music switch and the dealing
    // switch; one that cannot be written may still lack them.
    if (writable) {
        for (const auto& [section, key] : {std::pair{table::ini::backImage, table::ini::scheme},
                                           std::pair{table::ini::backMusic, table::ini::musicOn},
                                           std::pair{table::ini::flash, table::ini::animatedDealing}})
            fuzz::check(!platform::readIni(g.gameIniPath, section, key).empty(), "a default was not written",
                        key);
    }
    const auto list = table::gatherMusicList(g.gameIniPath);
    // However many entries the file lists, the gathered list stops at kMusicGatherLimit and holds
    // no empty name.
    fuzz::check(list.size() <= static_cast<std::size_t>(table::kMusicGatherLimit), "music list too long");
    for (const auto& entry : list) fuzz::check(!entry.empty(), "empty music entry");
    // All five schemes are looked up with a light grey fallback; a colour that is present must fit
    // in 24 bits, so 0xFFFFFF passes and 0x1000000 fails.
    for (int s = 1; s <= 5; ++s) {
        const table::SchemeLook look = table::schemeLook(s, g.gameIniPath, table::rgb(239, 239, 239));
        for (const auto& colour : {look.windowColour, look.clothColour, look.panelColour, look.statusColour})
            fuzz::check(!colour || *colour <= 0xFFFFFFu, "colour out of range");
    }
    // The result is not checked: any file must only be read without crashing.
    table::feedbackAddress(g.gameIniPath);
    return 0;
}
