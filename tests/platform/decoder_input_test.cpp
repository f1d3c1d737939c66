// What of a picture file reaches the decoder: JPEGs with stray bytes between their segments load
// as the decoder reads them, metadata the game never uses is left out (and what decides the
// pixels is kept), PNG image data that runs on past the rows is cut to the rows, and every
// picture decodes to exactly the pixels Qt makes of the whole file.
#include "platform/decoder_input.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <QBuffer>
#include <QColorSpace>
#include <QImage>
#include <QImageWriter>
#include <ostream>

#include "platform/hostile_pictures.h"
#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"

namespace {

using platform::PictureFit;

QImage ramp(QSize size, QImage::Format format = QImage::Format_RGB32) {
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgba(x % 256, y % 256, 90, 255 - x % 200));
    return image.convertToFormat(format);
}

std::string encoded(const QImage& image, const char* format, bool progressive = false) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

// What Qt makes of the whole file, metadata and all.
QImage qtReads(const std::string& bytes) {
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
}

// The same pixels (a colour space Qt only records does not count).
void expectSamePixels(const QImage& got, const QImage& wanted) {
    ASSERT_FALSE(got.isNull());
    ASSERT_EQ(got.size(), wanted.size());
    const QImage a = got.convertToFormat(QImage::Format_ARGB32);
    const QImage b = wanted.convertToFormat(QImage::Format_ARGB32);
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) different += a.pixel(x, y) != b.pixel(x, y);
    EXPECT_EQ(different, 0);
}

QImage decodedWhole(const std::string& bytes) {
    return platform::decodePicture(bytes, QSize(), PictureFit::TopLeft);
}

std::string given(const std::string& bytes) {
    const auto header = platform::readPictureHeader(bytes);
    if (!header) return {};
    const auto prepared = platform::forDecoder(bytes, *header);
    return prepared ? *prepared : bytes;
}

// --- JPEG ---------------------------------------------------------------------------------------

struct StrayCase {
    const char* what;
    std::string stray;
    bool afterStart = false;
    friend void PrintTo(const StrayCase& c, std::ostream* os) { *os << c.what; }
};

class StrayBytes : public ::testing::TestWithParam<StrayCase> {};

// libjpeg skips to the next marker (with a warning) and so does the header walk: the picture loads
// with the pixels of the same file without them.
TEST_P(StrayBytes, BetweenSegmentsAreSkippedAsTheDecoderSkipsThem) {
    const std::string clean = encoded(ramp({640, 480}), "JPEG");
    const std::string jpeg = hostile::withStrayBytes(clean, GetParam().stray, GetParam().afterStart);
    const auto header = platform::readPictureHeader(jpeg);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 640u);
    EXPECT_EQ(header->height, 480u);
    expectSamePixels(decodedWhole(jpeg), qtReads(clean));
    EXPECT_EQ(platform::decodePicture(jpeg, {716, 494}, PictureFit::TopLeft).size(), QSize(640, 480));
}

INSTANTIATE_TEST_SUITE_P(
    Jpeg, StrayBytes,
    ::testing::Values(StrayCase{"two zero bytes", std::string(2, '\0')},
                      StrayCase{"a line of text", "edited with care\r\n"},
                      StrayCase{"a stuffed zero", std::string("\xFF\x00", 2)},
                      StrayCase{"fill bytes and text", std::string("\xFF\xFF\x01\x02", 4)},
                      StrayCase{"zeros right after the start", std::string(3, '\0'), true}));

// The frame and scans behind stray bytes are read: a large frame is still priced as large.
TEST(StrayBytes, DoNotHideTheFrameFromThePrice) {
    const std::string jpeg = hostile::withStrayBytes(hostile::jpegClaiming(12000, 12000, true), "ab");
    const auto header = platform::readPictureHeader(jpeg);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->width, 12000u);
    EXPECT_TRUE(header->keepsAllCoefficients);
    EXPECT_TRUE(platform::decodePicture(jpeg, {716, 494}, PictureFit::TopLeft).isNull());
}

struct SegmentCase {
    const char* what;
    unsigned code;
    friend void PrintTo(const SegmentCase& c, std::ostream* os) { *os << c.what; }
};

class UnusedSegments : public ::testing::TestWithParam<SegmentCase> {};

// 16 MB of comments took 1.7 s and 96 MB at start-up: Qt keeps every comment, EXIF and ICC
// segment in memory and converts the comments to text, none of which the game uses.
TEST_P(UnusedSegments, AreNotHandedToTheDecoder) {
    const std::string clean = encoded(ramp({64, 64}), "JPEG");
    const std::string jpeg = hostile::withSegments(clean, GetParam().code, 256, 65533);
    ASSERT_GT(jpeg.size(), 16u << 20);
    EXPECT_LT(given(jpeg).size(), clean.size() + 64);
    expectSamePixels(decodedWhole(jpeg), qtReads(clean));
}

INSTANTIATE_TEST_SUITE_P(Jpeg, UnusedSegments,
                         ::testing::Values(SegmentCase{"comments", 0xFE}, SegmentCase{"APP1", 0xE1},
                                           SegmentCase{"APP2", 0xE2}, SegmentCase{"APP13", 0xED},
                                           SegmentCase{"APP15", 0xEF}));

// A camera photo: EXIF (turned to its side), an ICC profile, a comment, progressive scans. Qt
// records the orientation and the profile and applies neither: the game shows the same pixels.
TEST(JpegMetadata, APhotoLooksAsQtDecodesItWhole) {
    const std::string clean = encoded(ramp({300, 200}), "JPEG", true);
    std::string exif("Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0\x06\0\0\0\0\0\0", 32);
    std::string icc("ICC_PROFILE\0\x01\x01", 14);
    icc += QColorSpace(QColorSpace::AdobeRgb).iccProfile().toStdString();
    auto segment = [](char code, const std::string& body) {
        const std::size_t length = body.size() + 2;
        return std::string("\xFF", 1) + code + static_cast<char>(length >> 8) +
               static_cast<char>(length & 0xFF) + body;
    };
    const std::string photo = clean.substr(0, 2) + segment('\xE1', exif) + segment('\xE2', icc) +
                              segment('\xFE', "taken on a sunny day") + clean.substr(2);
    const QImage whole = qtReads(photo);
    ASSERT_TRUE(whole.colorSpace().isValid());  // Qt read the profile
    expectSamePixels(decodedWhole(photo), whole);
    EXPECT_LT(given(photo).size(), clean.size() + 1);
}

// The Adobe segment's colour transform decides how the decoder turns the components into
// colours: it stays.
TEST(JpegMetadata, TheAdobeTransformIsKept) {
    const std::string jfif = encoded(ramp({64, 64}), "JPEG");
    ASSERT_EQ(jfif.compare(2, 2, "\xFF\xE0"), 0);
    const std::string clean = jfif.substr(0, 2) + jfif.substr(4 + static_cast<unsigned char>(jfif[5]));
    const std::string adobe(
        "\xFF\xEE\x00\x0E"
        "Adobe\x00\x64\x00\x00\x00\x00\x00",
        16);  // transform 0: RGB
    const std::string jpeg = clean.substr(0, 2) + adobe + clean.substr(2);
    const QImage whole = qtReads(jpeg);
    ASSERT_FALSE(whole.isNull());
    ASSERT_NE(whole.pixel(10, 10), qtReads(clean).pixel(10, 10));  // the transform shows
    EXPECT_NE(given(jpeg).find("Adobe"), std::string::npos);
    expectSamePixels(decodedWhole(jpeg), whole);
}

// --- PNG ----------------------------------------------------------------------------------------

// The image data of a PNG's first run of IDAT chunks inflated, counting no further than `cap`.
std::uint64_t inflatedImageData(const std::string& png, std::uint64_t cap) {
    std::string data;
    bool inside = false;
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::size_t length =
            static_cast<unsigned char>(png[at]) << 24 | static_cast<unsigned char>(png[at + 1]) << 16 |
            static_cast<unsigned char>(png[at + 2]) << 8 | static_cast<unsigned char>(png[at + 3]);
        const bool idat = png.compare(at + 4, 4, "IDAT") == 0;
        if (inside && !idat) break;
        if (idat) data += png.substr(at + 8, length);
        inside |= idat;
        at += 12 + length;
    }
    z_stream z{};
    inflateInit(&z);
    z.next_in = reinterpret_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    std::string buffer(1 << 16, '\0');
    std::uint64_t made = 0;
    int status = Z_OK;
    while (status == Z_OK && made <= cap) {
        z.next_out = reinterpret_cast<Bytef*>(buffer.data());
        z.avail_out = static_cast<uInt>(buffer.size());
        status = inflate(&z, Z_NO_FLUSH);
        made += buffer.size() - z.avail_out;
    }
    inflateEnd(&z);
    return made;
}

struct RunOnCase {
    const char* what;
    std::uint32_t width, height;
    int colour, depth;
    bool interlaced;
    friend void PrintTo(const RunOnCase& c, std::ostream* os) { *os << c.what; }
};

class RunOn : public ::testing::TestWithParam<RunOnCase> {};

// The decoder inflates all the image data once it has the last row: 4 GB of zeros behind a 1 x 1
// picture took 10 to 26 s. What runs on past the rows is cut, for every layout of the rows.
TEST_P(RunOn, ImageDataIsCutToTheRows) {
    const RunOnCase& c = GetParam();
    const std::string plain = hostile::png(c.width, c.height, c.colour, c.depth, c.interlaced);
    const std::string runningOn = hostile::png(c.width, c.height, c.colour, c.depth, c.interlaced, 64u << 20);
    const std::uint64_t need =
        platform::pngImageDataBytes(c.width, c.height, static_cast<std::uint32_t>(c.depth),
                                    static_cast<std::uint32_t>(c.colour), c.interlaced);
    ASSERT_EQ(inflatedImageData(plain, UINT64_MAX), need);  // the rows as the decoder reads them
    EXPECT_FALSE(platform::forDecoder(plain, *platform::readPictureHeader(plain)));
    EXPECT_LE(inflatedImageData(given(runningOn), 1u << 30), need + (4u << 20));
    expectSamePixels(decodedWhole(runningOn), qtReads(plain));
}

INSTANTIATE_TEST_SUITE_P(Png, RunOn,
                         ::testing::Values(RunOnCase{"1 x 1 RGB", 1, 1, 2, 8, false},
                                           RunOnCase{"RGBA 40 x 30", 40, 30, 6, 8, false},
                                           RunOnCase{"16-bit RGB 33 x 7", 33, 7, 2, 16, false},
                                           RunOnCase{"1-bit grey 13 x 9", 13, 9, 0, 1, false},
                                           RunOnCase{"2-bit palette 5 x 3", 5, 3, 3, 2, false},
                                           RunOnCase{"4-bit palette 7 x 2", 7, 2, 3, 4, false},
                                           RunOnCase{"16-bit grey with alpha 9 x 9", 9, 9, 4, 16, false},
                                           RunOnCase{"interlaced 1 x 1", 1, 1, 2, 8, true},
                                           RunOnCase{"interlaced RGB 37 x 21", 37, 21, 2, 8, true},
                                           RunOnCase{"interlaced 1-bit grey 3 x 5", 3, 5, 0, 1, true},
                                           RunOnCase{"interlaced 16-bit RGBA 9 x 17", 9, 17, 6, 16, true},
                                           RunOnCase{"interlaced palette 2 x 11", 2, 11, 3, 8, true}));

// Pictures with real pixels through the whole path: what Qt writes, and the same image data
// running on.
TEST(RunOn, PicturesKeepTheirPixels) {
    for (const QImage::Format format :
         {QImage::Format_RGB32, QImage::Format_ARGB32, QImage::Format_Grayscale8, QImage::Format_Indexed8,
          QImage::Format_RGBA64, QImage::Format_Mono}) {
        SCOPED_TRACE(format);
        const std::string png = encoded(ramp({70, 50}, format), "PNG");
        expectSamePixels(decodedWhole(png), qtReads(png));
        // The image data inflated, zeros added, compressed again in one IDAT.
        const std::size_t idat = png.find("IDAT") - 4;
        const std::size_t length = static_cast<std::size_t>(
            static_cast<unsigned char>(png[idat]) << 24 | static_cast<unsigned char>(png[idat + 1]) << 16 |
            static_cast<unsigned char>(png[idat + 2]) << 8 | static_cast<unsigned char>(png[idat + 3]));
        ASSERT_EQ(png.compare(idat + 12 + length + 4, 4, "IEND"), 0);  // one IDAT
        uLongf rawSize = 1 << 20;
        std::string raw(rawSize, '\0');
        ASSERT_EQ(uncompress(reinterpret_cast<Bytef*>(raw.data()), &rawSize,
                             reinterpret_cast<const Bytef*>(png.data() + idat + 8), length),
                  Z_OK);
        raw.resize(rawSize);
        raw += std::string(16u << 20, '\0');
        uLongf packedSize = compressBound(raw.size());
        std::string packed(packedSize, '\0');
        ASSERT_EQ(compress(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                           reinterpret_cast<const Bytef*>(raw.data()), raw.size()),
                  Z_OK);
        packed.resize(packedSize);
        std::string runningOn = png.substr(0, idat);
        hostile::putChunk(runningOn, "IDAT", packed);
        runningOn += png.substr(idat + 12 + length);
        EXPECT_LE(inflatedImageData(given(runningOn), 1u << 30), rawSize + (4u << 20));
        expectSamePixels(decodedWhole(runningOn), qtReads(png));
    }
}

// A zero-length end chunk without its CRC: Qt reads it as whole (some writers leave it out), and
// leaving out other chunks keeps it for that.
TEST(PngChunks, AnEndWithoutItsCrcStillLoads) {
    const std::string png =
        hostile::withChunks(encoded(ramp({20, 10}), "PNG"), "tEXt", 1, std::string("a\0b", 3));
    const std::string cut = png.substr(0, png.size() - 4);
    expectSamePixels(decodedWhole(cut), qtReads(png));
}

struct ChunkCase {
    const char* what;
    const char* type;
    std::string data;
    int count;
    friend void PrintTo(const ChunkCase& c, std::ostream* os) { *os << c.what; }
};

class UnusedChunks : public ::testing::TestWithParam<ChunkCase> {};

// Suggested palettes are kept in memory by the decoder (63 MB of them cost hundreds of megabytes);
// colour metadata is only recorded; private chunks are skipped. None reaches the decoder.
TEST_P(UnusedChunks, AreNotHandedToTheDecoder) {
    const ChunkCase& c = GetParam();
    const std::string clean = encoded(ramp({64, 64}), "PNG");
    const std::string png = hostile::withChunks(clean, c.type, c.count, c.data);
    EXPECT_EQ(given(png), given(clean));
    expectSamePixels(decodedWhole(png), qtReads(png));
}

std::string bigEndian(std::uint32_t v) {
    std::string out;
    hostile::putBe32(out, v);
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Png, UnusedChunks,
    ::testing::Values(ChunkCase{"suggested palettes", "sPLT", hostile::suggestedPalette(100000), 8},
                      ChunkCase{"gamma", "gAMA", bigEndian(100000), 1},
                      ChunkCase{"standard colour space", "sRGB", std::string(1, '\0'), 1},
                      ChunkCase{"chromaticities", "cHRM", std::string(32, '\x01'), 1},
                      ChunkCase{"physical size", "pHYs", std::string("\0\0\x0B\x13\0\0\x0B\x13\x01", 9), 1},
                      ChunkCase{"EXIF", "eXIf", std::string(60000, 'e'), 20},
                      ChunkCase{"a private chunk", "prVt", std::string(100000, 'p'), 5},
                      ChunkCase{"text", "tEXt", std::string("Comment\0words", 13), 3}));

// An ICC profile in a PNG is recorded, never applied: the pixels are Qt's whole-file pixels.
TEST(PngChunks, AProfileIsLeftOutAndThePixelsStay) {
    const QByteArray profile = QColorSpace(QColorSpace::ProPhotoRgb).iccProfile();
    uLongf size = compressBound(static_cast<uLong>(profile.size()));
    std::string packed(size, '\0');
    compress(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(profile.data()),
             static_cast<uLong>(profile.size()));
    packed.resize(size);
    const std::string png =
        hostile::withChunks(encoded(ramp({40, 40}), "PNG"), "iCCP", 1, std::string("wide\0\0", 6) + packed);
    ASSERT_TRUE(qtReads(png).colorSpace().isValid());
    EXPECT_EQ(given(png).find("iCCP"), std::string::npos);
    expectSamePixels(decodedWhole(png), qtReads(png));
}

// Transparency decides pixels: the first usable tRNS is kept, for a palette and for grey.
TEST(PngChunks, TransparencyIsKept) {
    // A 2-colour palette picture whose first entry is clear.
    QImage indexed(8, 8, QImage::Format_Indexed8);
    indexed.setColorTable({qRgb(0, 0, 0), qRgb(255, 0, 0)});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) indexed.setPixel(x, y, (x + y) % 2);
    const std::string palette = encoded(indexed, "PNG");
    const std::size_t plte = palette.find("PLTE") - 4;
    const std::size_t afterPlte = plte + 12 + static_cast<unsigned char>(palette[plte + 3]);
    std::string withAlpha = palette.substr(0, afterPlte);
    hostile::putChunk(withAlpha, "tRNS", std::string(1, '\0'));
    withAlpha += palette.substr(afterPlte);
    const QImage whole = qtReads(withAlpha);
    ASSERT_EQ(qAlpha(whole.pixel(0, 0)), 0);
    EXPECT_NE(given(withAlpha).find("tRNS"), std::string::npos);
    expectSamePixels(decodedWhole(withAlpha), whole);

    const std::string grey = hostile::withChunks(hostile::png(4, 4, 0, 8), "tRNS", 3, std::string(2, '\0'));
    ASSERT_EQ(qAlpha(qtReads(grey).pixel(1, 1)), 0);
    expectSamePixels(decodedWhole(grey), qtReads(grey));
}

// Image data after other chunks have followed the first run is skipped by the decoder; leaving
// out a chunk between two runs must not join them into one.
TEST(PngChunks, ALaterRunOfImageDataStaysApart) {
    const std::string plain = hostile::png(16, 16);
    const std::string head = plain.substr(0, plain.size() - 12);
    std::string png = head;
    hostile::putChunk(png, "tEXt", std::string("a\0b", 3));
    hostile::putChunk(png, "IDAT", hostile::zlibRepeating(1u << 20));
    png += plain.substr(plain.size() - 12);
    const std::string handed = given(png);
    EXPECT_EQ(handed, plain);
    expectSamePixels(decodedWhole(png), qtReads(png));
}

TEST(PngImageData, RowsOfEveryLayout) {
    EXPECT_EQ(platform::pngImageDataBytes(1, 1, 8, 2, false), 4u);
    EXPECT_EQ(platform::pngImageDataBytes(10, 3, 1, 0, false), 3u * 3);
    EXPECT_EQ(platform::pngImageDataBytes(3, 2, 16, 6, false), 2u * 25);
    // Interlaced 8 x 8 RGB: passes of 1x1, 1x1, 2x1, 2x2, 4x2, 4x4, 8x4 pixels.
    EXPECT_EQ(platform::pngImageDataBytes(8, 8, 8, 2, true),
              1u * 4 + 1 * 4 + 1 * 7 + 2 * 7 + 2 * 13 + 4 * 13 + 4 * 25);
    EXPECT_EQ(platform::pngImageDataBytes(1, 1, 8, 2, true), 4u);  // only the first pass has pixels
    EXPECT_EQ(platform::pngImageDataBytes(0x7FFFFFFF, 0x7FFFFFFF, 16, 6, false), UINT64_MAX);
}

}  // namespace
