// Decoding to the shown size: what each fit keeps of a picture larger than its box, pictures
// that fit kept as they are, a header that claims a huge size, damaged data, the one size limit
// of picture files, pictures whose decoding would cost too much refused, and every ordinary
// picture (and every one the game ships) still decoded.
#include "platform/qt/picture_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <ostream>

#include "platform/decoder_input.h"
#include "platform/files.h"
#include "platform/hostile_pictures.h"
#include "platform/image_group.h"
#include "platform/picture_header.h"

namespace {

using platform::PictureFit;

// A picture whose every pixel can be told apart from its neighbours' (red = x, green = y).
QImage ramp(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, 90));
    return image;
}

std::string encoded(const QImage& image, const char* format, int quality = -1) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes.toStdString();
}

struct FitCase {
    const char* what;
    const char* format;
    QSize picture;
    QSize box;
    PictureFit fit;
    QSize kept;
    friend void PrintTo(const FitCase& c, std::ostream* os) { *os << c.what; }
};

class Fits : public ::testing::TestWithParam<FitCase> {};

TEST_P(Fits, KeepAtMostTheBox) {
    const FitCase& c = GetParam();
    const QImage image = platform::decodePicture(encoded(ramp(c.picture), c.format), c.box, c.fit);
    EXPECT_EQ(image.size(), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Fits,
    ::testing::Values(
        FitCase{"png tiled keeps the top-left box",
                "PNG",
                {900, 700},
                {716, 494},
                PictureFit::TopLeft,
                {716, 494}},
        FitCase{"jpeg tiled keeps the top-left box",
                "JPEG",
                {900, 700},
                {716, 494},
                PictureFit::TopLeft,
                {716, 494}},
        FitCase{"wide picture tiled keeps its own height",
                "PNG",
                {900, 100},
                {716, 494},
                PictureFit::TopLeft,
                {716, 100}},
        FitCase{
            "png portrait stretched to the box", "PNG", {300, 200}, {34, 34}, PictureFit::Stretch, {34, 34}},
        FitCase{"jpeg portrait stretched to the box",
                "JPEG",
                {640, 480},
                {34, 34},
                PictureFit::Stretch,
                {34, 34}},
        FitCase{
            "bmp portrait stretched to the box", "BMP", {100, 100}, {34, 34}, PictureFit::Stretch, {34, 34}},
        FitCase{"icon keeps its proportions", "PNG", {100, 20}, {32, 32}, PictureFit::KeepAspect, {32, 6}},
        FitCase{
            "a picture that fits stays as it is", "PNG", {20, 10}, {34, 34}, PictureFit::Stretch, {20, 10}},
        FitCase{"a tile smaller than the box stays as it is",
                "JPEG",
                {64, 48},
                {716, 494},
                PictureFit::TopLeft,
                {64, 48}}));

TEST(PictureReader, TheTopLeftCutShowsTheSamePixelsAsTheWholePicture) {
    const QImage whole = ramp({300, 200});
    const QImage cut = platform::decodePicture(encoded(whole, "PNG"), {120, 80}, PictureFit::TopLeft);
    ASSERT_EQ(cut.size(), QSize(120, 80));
    EXPECT_EQ(cut.convertToFormat(QImage::Format_RGB32), whole.copy(0, 0, 120, 80));
}

// A small file whose header claims 6000 x 5000 pixels: only the box's pixels are decoded.
TEST(PictureReader, AHugeDeclaredJpegDecodesToTheBoxOnly) {
    QImage big(6000, 5000, QImage::Format_RGB32);
    big.fill(QColor(30, 140, 200));
    const std::string bytes = encoded(big, "JPEG", 5);
    for (PictureFit fit : {PictureFit::TopLeft, PictureFit::Stretch}) {
        const QImage image = platform::decodePicture(bytes, {716, 494}, fit);
        ASSERT_EQ(image.size(), QSize(716, 494));
        const QColor centre = image.pixelColor(358, 247);
        EXPECT_NEAR(centre.blue(), 200, 24);
        EXPECT_NEAR(centre.green(), 140, 24);
    }
}

TEST(PictureReader, DamagedOrEmptyDataGivesNoPicture) {
    std::string png = encoded(ramp({40, 40}), "PNG");
    EXPECT_TRUE(platform::decodePicture(png.substr(0, 30), {34, 34}, PictureFit::Stretch).isNull());
    EXPECT_TRUE(platform::decodePicture("not a picture", {34, 34}, PictureFit::Stretch).isNull());
    EXPECT_TRUE(platform::decodePicture("", {34, 34}, PictureFit::TopLeft).isNull());
}

TEST(PictureReader, FilesAreReadThroughThePictureSizeLimit) {
    QTemporaryDir dir;
    const std::string small = dir.path().toStdString() + "/small.png";
    const std::string padded = dir.path().toStdString() + "/padded.png";
    const std::string png = encoded(ramp({40, 30}), "PNG");
    platform::writeFileAtomically(small, png);
    // The same picture with bytes after its end, past the limit: the file is refused.
    platform::writeFileAtomically(padded, png + std::string(platform::kMaxPictureBytes, '\0'));
    EXPECT_EQ(platform::pictureFromFile(small, {716, 494}, PictureFit::TopLeft).size(), QSize(40, 30));
    EXPECT_TRUE(platform::pictureFromFile(padded, {716, 494}, PictureFit::TopLeft).isNull());
    EXPECT_TRUE(
        platform::pictureFromFile(dir.path().toStdString() + "/missing.jpg", {716, 494}, PictureFit::TopLeft)
            .isNull());
}

// Files whose decoding costs far more than a picture of the game may (hundreds of megabytes, or
// tens of millions of pixels visited), each asked for as the game asks for pictures: a window
// background cut from the top left, a portrait stretched, a cursor kept in proportion.
struct CostlyCase {
    const char* what;
    std::string (*bytes)();
    QSize box;
    PictureFit fit;
    friend void PrintTo(const CostlyCase& c, std::ostream* os) { *os << c.what; }
};

class Costly : public ::testing::TestWithParam<CostlyCase> {};

TEST_P(Costly, IsRefusedAsDamaged) {
    const CostlyCase& c = GetParam();
    const std::string bytes = c.bytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_TRUE(platform::decodePicture(bytes, c.box, c.fit).isNull());
}

const QSize kBackground(716, 494);
const QSize kPortrait(34, 34);
const QSize kCursor(32, 32);

INSTANTIATE_TEST_SUITE_P(
    Pictures, Costly,
    ::testing::Values(
        // Every coefficient of the picture is kept: 12000 x 12000 takes 430 MB.
        CostlyCase{"progressive jpeg background", [] { return hostile::jpegClaiming(12000, 12000, true); },
                   kBackground, PictureFit::TopLeft},
        CostlyCase{"progressive jpeg portrait", [] { return hostile::jpegClaiming(12000, 12000, true); },
                   kPortrait, PictureFit::Stretch},
        // A 38 KB picture of 2000 x 2000 whose last scan comes 1000 times: each walks every block.
        CostlyCase{"progressive jpeg of many scans",
                   [] { return hostile::withRepeatedScans(hostile::jpegClaiming(2000, 2000, true), 1000); },
                   kPortrait, PictureFit::Stretch},
        // Scaled by 1/8 while read, still 96 MB of picture.
        CostlyCase{"sequential jpeg claiming 40000 x 40000",
                   [] { return hostile::jpegClaiming(40000, 40000); }, kPortrait, PictureFit::Stretch},
        // The first frame is 1 x 1, the painted screen 5700 x 5700.
        CostlyCase{"gif screen background", [] { return hostile::gifScreen(5700, 5700); }, kBackground,
                   PictureFit::TopLeft},
        CostlyCase{"gif screen portrait", [] { return hostile::gifScreen(5700, 5700); }, kPortrait,
                   PictureFit::Stretch},
        // A 16 x 16 frame whose 30 KB of data name 80 million pixels, walked past the frame.
        CostlyCase{"gif of long codes", [] { return hostile::gifLzwRepeats(20000); }, kPortrait,
                   PictureFit::Stretch},
        // The directory says 256 x 256, the PNG inside is 5600 x 5600.
        CostlyCase{"icon holding a large png",
                   [] { return hostile::iconHolding(hostile::png(5600, 5600, 6)); }, kCursor,
                   PictureFit::KeepAspect},
        CostlyCase{"cursor holding a large png",
                   [] { return hostile::iconHolding(hostile::png(5600, 5600, 6), 2); }, kCursor,
                   PictureFit::KeepAspect},
        // Decoded whole before they are scaled.
        CostlyCase{"interlaced png portrait", [] { return hostile::png(5600, 5600, 2, 8, true); }, kPortrait,
                   PictureFit::Stretch},
        CostlyCase{"16-bit png portrait", [] { return hostile::png(3500, 3500, 2, 16); }, kPortrait,
                   PictureFit::Stretch},
        CostlyCase{"16-bit png background", [] { return hostile::png(3500, 3500, 2, 16); }, kBackground,
                   PictureFit::TopLeft},
        CostlyCase{"run-length bmp portrait", [] { return hostile::bmpRle(5000, 5000); }, kPortrait,
                   PictureFit::Stretch},
        // Scaled row by row in little memory, but 96 million pixels to walk.
        CostlyCase{"png of 12000 x 8000 portrait", [] { return hostile::png(12000, 8000); }, kPortrait,
                   PictureFit::Stretch},
        // A format the game does not read, reached before by content sniffing.
        CostlyCase{"portable bitmap",
                   [] { return std::string("P4 5000 5000\n") + std::string(5000 / 8 * 5000, '\0'); },
                   kPortrait, PictureFit::Stretch}));

// Pictures a player may well use, and what the game itself writes, decode as before.
struct OrdinaryCase {
    const char* what;
    std::string (*bytes)();
    QSize box;
    PictureFit fit;
    QSize kept;
    friend void PrintTo(const OrdinaryCase& c, std::ostream* os) { *os << c.what; }
};

class Ordinary : public ::testing::TestWithParam<OrdinaryCase> {};

TEST_P(Ordinary, IsDecodedToTheBox) {
    const OrdinaryCase& c = GetParam();
    EXPECT_EQ(platform::decodePicture(c.bytes(), c.box, c.fit).size(), c.kept);
}

std::string photo(QSize size, const char* format, bool progressive = false) {
    QImage image = ramp(size);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, Ordinary,
    ::testing::Values(
        OrdinaryCase{"4000 x 3000 jpeg background",
                     [] {
                         return photo({4000, 3000}, "JPEG");
                     },
                     kBackground, PictureFit::TopLeft, kBackground},
        OrdinaryCase{"4000 x 3000 jpeg portrait",
                     [] {
                         return photo({4000, 3000}, "JPEG");
                     },
                     kPortrait, PictureFit::Stretch, kPortrait},
        OrdinaryCase{"4000 x 3000 progressive jpeg",
                     [] {
                         return photo({4000, 3000}, "JPEG", true);
                     },
                     kBackground, PictureFit::TopLeft, kBackground},
        OrdinaryCase{"5000 x 4000 progressive jpeg background",
                     [] { return hostile::jpegClaiming(5000, 4000, true); }, kBackground, PictureFit::TopLeft,
                     kBackground},
        OrdinaryCase{"6000 x 4000 jpeg claimed", [] { return hostile::jpegClaiming(6000, 4000); }, kPortrait,
                     PictureFit::Stretch, kPortrait},
        OrdinaryCase{"2000 x 2000 png background",
                     [] {
                         return photo({2000, 2000}, "PNG");
                     },
                     kBackground, PictureFit::TopLeft, kBackground},
        OrdinaryCase{"2000 x 2000 png portrait",
                     [] {
                         return photo({2000, 2000}, "PNG");
                     },
                     kPortrait, PictureFit::Stretch, kPortrait},
        OrdinaryCase{"6000 x 4000 png portrait", [] { return hostile::png(6000, 4000); }, kPortrait,
                     PictureFit::Stretch, kPortrait},
        OrdinaryCase{"2000 x 2000 interlaced png", [] { return hostile::png(2000, 2000, 2, 8, true); },
                     kPortrait, PictureFit::Stretch, kPortrait},
        OrdinaryCase{"2000 x 2000 indexed png", [] { return hostile::png(2000, 2000, 3); }, kPortrait,
                     PictureFit::Stretch, kPortrait},
        OrdinaryCase{"1024 x 768 gif background", [] { return hostile::gifScreen(1024, 768); }, kBackground,
                     PictureFit::TopLeft, kBackground},
        OrdinaryCase{"small gif", [] { return hostile::gifScreen(20, 10); }, kPortrait, PictureFit::Stretch,
                     QSize(20, 10)},
        OrdinaryCase{"gif of long codes, but few", [] { return hostile::gifLzwRepeats(10); }, kPortrait,
                     PictureFit::Stretch, QSize(16, 16)},
        OrdinaryCase{"1600 x 1200 bmp background",
                     [] {
                         return photo({1600, 1200}, "BMP");
                     },
                     kBackground, PictureFit::TopLeft, kBackground},
        OrdinaryCase{"48 x 48 icon",
                     [] {
                         return photo({48, 48}, "ICO");
                     },
                     kCursor, PictureFit::KeepAspect, kCursor},
        OrdinaryCase{"256 x 256 png icon", [] { return hostile::iconHolding(hostile::png(256, 256, 6)); },
                     kCursor, PictureFit::KeepAspect, kCursor}));

// PNG text is never shown by the game, and its compressed kind inflates to a thousand times its
// size (300 comments of 7 MB in a 13 MB file took seconds): it is left out before decoding.
TEST(PictureReader, PngTextIsNotRead) {
    const std::string png = hostile::withComments(hostile::png(40, 30), 1, 1000);
    for (const std::string& bytes : {png, hostile::iconHolding(png)}) {
        const QImage image = platform::decodePicture(bytes, kPortrait, PictureFit::TopLeft);
        ASSERT_EQ(image.size(), QSize(34, 30));
        EXPECT_TRUE(image.text(QStringLiteral("Comment")).isEmpty());
    }
}

// A chunk other than image data whose length runs past the end would have the decoder set aside
// that length (up to 2 GB) before it finds the data missing: it is not handed over.
TEST(PictureReader, AChunkRunningPastTheEndIsLeftOut) {
    const std::string png = hostile::png(8, 8);
    const std::string head = png.substr(0, png.size() - 12);  // without IEND
    const std::string claims = head + std::string("\x70\x6E\x67\x09iTXt\0\0\0", 11);
    const auto header = platform::readPictureHeader(claims);
    ASSERT_TRUE(header);
    const auto given = platform::forDecoder(claims, *header);
    ASSERT_TRUE(given);
    EXPECT_EQ(*given, head);
    EXPECT_FALSE(platform::forDecoder(png, *header));  // nothing to leave out
}

// Every picture the game ships: card faces and backs, portraits, the cursor.
TEST(PictureReader, EveryShippedPictureDecodes) {
    const std::string image = std::string(LANVORN_GAME_DIR) + "/image/";
    int pictures = 0;
    for (const char* group : {"spai.img", "hpai.img", "face.img"}) {
        const auto read = platform::ImageGroup::load(image + group);
        ASSERT_TRUE(read) << group;
        for (const std::string& picture : read->pictures()) {
            EXPECT_FALSE(platform::decodePicture(picture, {180, 180}, PictureFit::KeepAspect).isNull())
                << group;
            ++pictures;
        }
    }
    EXPECT_GE(pictures, 26 + 26 + 18);
    EXPECT_FALSE(
        platform::pictureFromFile(std::string(LANVORN_GAME_DIR) + "/2.cur", kCursor, PictureFit::KeepAspect)
            .isNull());
}

}  // namespace
