// A sound effect's WAV header, priced before the decoder sees the file: whatever the header
// claims, the frames counted never exceed what the file's bytes can decode to, and a priced
// effect stays within what an effect may cost; a data chunk fitted to the file claims no more
// than follows it and reads as before; nothing crashes.
#include "fuzz/fuzz_input.h"
#include "platform/wave_shape.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    if (const auto shape = platform::waveShape(file)) {
        fuzz::check(shape->rate > 0 && shape->channels > 0, "a shape without rate or channels");
        // Four bits a sample is the densest encoding read (ADPCM, with its block headers).
        fuzz::check(shape->frames <= std::uint64_t{size} * 2 / shape->channels + 2,
                    "more frames than the bytes hold");
    }
    for (const platform::MixFormat mix : {platform::MixFormat{}, platform::MixFormat{48000, 2, 4}}) {
        const auto bytes = platform::convertedEffectBytes(file, mix);
        if (!bytes) continue;
        fuzz::check(platform::waveShape(file).has_value(), "an effect priced without a shape");
        fuzz::check(*bytes <= platform::maxConvertedEffectBytes(mix), "an effect above the bound");
    }
    std::string fitted(file);
    if (platform::fitDataChunkToFile(fitted)) {
        const auto before = platform::waveShape(file);
        const auto after = platform::waveShape(fitted);
        fuzz::check(before && after, "a fitted file without a shape");
        fuzz::check(after->rate == before->rate && after->channels == before->channels &&
                        after->frames == before->frames && after->dataChunkAt == before->dataChunkAt,
                    "fitting changed what the file holds");
        fuzz::check(after->dataClaimed == after->dataHeld, "a fitted data chunk claims more than follows it");
        fuzz::check(fitted.size() == file.size(), "fitting changed the file's size");
    } else {
        fuzz::check(fitted == file, "a file changed though reported unchanged");
    }
    return 0;
}
