// Decoding to the shown size: what each fit keeps of a picture larger than its box, pictures
// that fit kept as they are, a header that claims a huge size, damaged data, and the one size
// limit of picture files.
#include "platform/qt/picture_reader.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <ostream>

#include "platform/files.h"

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

}  // namespace
