// Photo-like picture files as cameras and editors write them, for the picture reader's tests and
// benchmark: a JPEG of any size, chroma subsampling and progression written with libjpeg (Qt's
// writer always subsamples 4:2:0), over a picture with a camera's share of detail (gradients,
// texture and a little noise, so that its data is as large as a photo's).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// libjpeg's header needs size_t and FILE declared first.
#include <jpeglib.h>

namespace photo {

// Horizontal and vertical sampling of the brightness against the two colour components:
// 4:2:0 (2 x 2), 4:2:2 (2 x 1), 4:4:4 (1 x 1).
struct Sampling {
    int horizontal;
    int vertical;
};
inline constexpr Sampling k420{2, 2};
inline constexpr Sampling k422{2, 1};
inline constexpr Sampling k444{1, 1};

// One row of the photo: smooth shapes with texture, and noise of `grain` levels.
inline void photoRow(int y, int width, int height, int grain, std::uint32_t& seed,
                     std::vector<unsigned char>& row) {
    row.resize(static_cast<std::size_t>(width) * 3);
    for (int x = 0; x < width; ++x) {
        seed = seed * 1664525u + 1013904223u;
        const int noise = grain > 0 ? static_cast<int>(seed >> 24) % (2 * grain + 1) - grain : 0;
        const int texture = ((x * 7 + y * 3) % 23 + (x ^ y) % 11) - 16;
        const int shape = (x * 160 / width + y * 90 / height);
        const int values[3] = {40 + shape / 2 + texture + noise,
                               70 + (x / 9 + y / 13) % 60 + texture / 2 + noise, 200 - shape / 3 + noise};
        for (int c = 0; c < 3; ++c)
            row[static_cast<std::size_t>(x) * 3 + c] =
                static_cast<unsigned char>(values[c] < 0     ? 0
                                           : values[c] > 255 ? 255
                                                             : values[c]);
    }
}

// A colour JPEG of width x height in the given sampling, baseline or progressive (libjpeg's
// usual ten scans), at a camera's quality; `grey` makes a one-component JPEG of a plain grey
// instead (six scans when progressive, each of them a few bytes).
inline std::string jpeg(int width, int height, Sampling sampling, bool progressive, int quality = 90,
                        int grain = 6, bool grey = false) {
    jpeg_compress_struct c{};
    jpeg_error_mgr errors{};
    c.err = jpeg_std_error(&errors);
    jpeg_create_compress(&c);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&c, &out, &size);
    c.image_width = static_cast<JDIMENSION>(width);
    c.image_height = static_cast<JDIMENSION>(height);
    c.input_components = grey ? 1 : 3;
    c.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&c);
    jpeg_set_quality(&c, quality, TRUE);
    if (!grey) {
        c.comp_info[0].h_samp_factor = sampling.horizontal;
        c.comp_info[0].v_samp_factor = sampling.vertical;
    }
    if (progressive) jpeg_simple_progression(&c);
    jpeg_start_compress(&c, TRUE);
    std::vector<unsigned char> row;
    std::uint32_t seed = 12345;
    while (c.next_scanline < c.image_height) {
        if (grey) {
            row.assign(static_cast<std::size_t>(width), 128);
        } else {
            photoRow(static_cast<int>(c.next_scanline), width, height, grain, seed, row);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&c, rows, 1);
    }
    jpeg_finish_compress(&c);
    std::string bytes(reinterpret_cast<const char*>(out), size);
    std::free(out);
    jpeg_destroy_compress(&c);
    return bytes;
}

// A 16 x 16 JPEG in the given sampling whose frame header then claims width x height: priced
// exactly as a photo of that size written the same way, and quick to make.
inline std::string jpegClaiming(int width, int height, Sampling sampling, bool progressive) {
    std::string out = jpeg(16, 16, sampling, progressive);
    const std::size_t frame = out.find(progressive ? "\xFF\xC2" : "\xFF\xC0");
    if (frame == std::string::npos) return {};
    out[frame + 5] = static_cast<char>(height >> 8);
    out[frame + 6] = static_cast<char>(height & 0xFF);
    out[frame + 7] = static_cast<char>(width >> 8);
    out[frame + 8] = static_cast<char>(width & 0xFF);
    return out;
}

// A progressive grey JPEG of size x size whose last scan (refining every coefficient of every
// block) is repeated until it has `scans` scans: a few bytes each, a full walk of the picture each.
inline std::string greyRepeatingScans(int size, int scans) {
    const std::string grey = jpeg(size, size, k444, true, 75, 0, true);
    const std::size_t last = grey.rfind("\xFF\xDA");
    const std::size_t end = grey.rfind("\xFF\xD9");
    if (last == std::string::npos || end == std::string::npos || end < last) return {};
    std::string out = grey.substr(0, end);
    const std::string scan = grey.substr(last, end - last);
    for (int i = 6; i < scans; ++i) out += scan;
    return out + "\xFF\xD9";
}

}  // namespace photo
