// A SoundFont 2 file cut down to the instruments one tune plays. A synthesiser builds large
// structures for every preset of a SoundFont it loads (several megabytes for a General MIDI
// set), whether a tune uses them or not; a cut-down file costs only what the tune needs.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class SoundFontIndex {
  public:
    // Reads the file's directory and where its samples lie, not the samples themselves.
    // Empty when the file is no SoundFont 2 this can cut.
    static std::optional<SoundFontIndex> read(const std::string& path);

    // A whole SoundFont 2 file holding the melodic presets of the given programs (every bank but
    // the percussion bank), the drum kits of the given programs (the percussion bank), and the
    // instruments and samples they use. Empty when the samples cannot be read.
    std::string cut(const std::set<int>& programs, const std::set<int>& drumKits) const;

    // The presets, as (bank, program), in the file's order.
    std::vector<std::pair<int, int>> presets() const;

  private:
    std::string path_;
    std::string info_;  // the INFO list, whole
    std::uint64_t samplesAt_ = 0;
    std::uint32_t sampleCount_ = 0;  // 16-bit samples
    std::string phdr_, pbag_, pmod_, pgen_, inst_, ibag_, imod_, igen_, shdr_;
};

}  // namespace platform
