// SoundFont files: the General MIDI font is cut down for each tune, so its reader and cutter
// meet whatever file the font's path holds. Any file is read or refused without asking for more
// memory than the file can fill; a cut reads back with the presets chosen, and cutting the cut
// again gives the same bytes.
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "fuzz/fuzz_input.h"
#include "platform/files.h"
#include "platform/sound_font.h"

namespace {

constexpr int kPercussionBank = 128;

struct Choice {
    std::set<int> programs, drumKits;
    bool holds(const std::pair<int, int>& preset) const {
        return preset.first == kPercussionBank ? drumKits.count(preset.second) > 0
                                               : programs.count(preset.second) > 0;
    }
};

std::optional<platform::SoundFontIndex> readBytes(const std::string& name, const std::string& bytes) {
    const std::string path = fuzz::scratchFolder() + "/" + name;
    if (!platform::writeFileAtomically(path, bytes)) fuzz::fail("cannot write the scratch file");
    return platform::SoundFontIndex::read(path);
}

void cutAndCheck(const platform::SoundFontIndex& font, const Choice& choice) {
    const std::string cut = font.cut(choice.programs, choice.drumKits);
    if (cut.empty()) return;
    const auto again = readBytes("cut.sf2", cut);
    fuzz::check(again.has_value(), "a cut does not read back");
    std::vector<std::pair<int, int>> expected;
    for (const auto& preset : font.presets())
        if (choice.holds(preset)) expected.push_back(preset);
    fuzz::check(again->presets() == expected, "a cut holds other presets than were chosen");
    fuzz::check(again->cut(choice.programs, choice.drumKits) == cut, "a cut cuts to other bytes");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto font = readBytes("font.sf2", std::string(reinterpret_cast<const char*>(data), size));
    if (!font) return 0;
    const auto presets = font->presets();
    // Every preset, then every other one.
    Choice all, half;
    for (std::size_t i = 0; i < presets.size(); ++i) {
        const auto& [bank, program] = presets[i];
        for (Choice* choice : {&all, &half}) {
            if (choice == &half && i % 2 != 0) continue;
            (bank == kPercussionBank ? choice->drumKits : choice->programs).insert(program);
        }
    }
    cutAndCheck(*font, all);
    cutAndCheck(*font, half);
    return 0;
}
