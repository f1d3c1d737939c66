// The pictures built into the program: each named resource loads with its stated size, the
// scheme pictures are JPEG tiles, the animations have several frames, and 2.cur is a cursor.
#include "table/builtin_pictures.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <fstream>
#include <sstream>

namespace {

// `what` is the name PrintTo gives gtest, so a failing case shows this name instead of raw bytes.
// width and height are the exact expected size.
struct PictureCase {
    const char* what;
    const char* resource;
    int width, height;
    friend void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.what; }
};

class BuiltinPictures : public ::testing::TestWithParam<PictureCase> {};

// ASSERT stops the case on a failed load, so no size check runs against a null pixmap.
TEST_P(BuiltinPictures, LoadWithTheirSize) {
    const PictureCase& c = GetParam();
    const QPixmap pixmap(QString::fromUtf8(c.resource));
    ASSERT_FALSE(pixmap.isNull()) << c.resource;
    EXPECT_EQ(pixmap.width(), c.width);
    EXPECT_EQ(pixmap.height(), c.height);
}

// The status pictures are expected at exactly 15 x 15, the size StatusBar scales its list to, so
// scaling leaves them unchanged.
INSTANTIATE_TEST_SUITE_P(Table, BuiltinPictures,
                         ::testing::Values(PictureCase{"play_normal", builtin::playNormal, 58, 22},
                                           PictureCase{"play_hover", builtin::playHover, 58, 22},
                                           PictureCase{"play_down", builtin::playDown, 58, 22},
                                           PictureCase{"pass_normal", builtin::passNormal, 58, 22},
                                           PictureCase{"pass_hover", builtin::passHover, 58, 22},
                                           PictureCase{"pass_down", builtin::passDown, 58, 22},
                                           PictureCase{"hint_normal", builtin::hintNormal, 58, 22},
                                           PictureCase{"hint_hover", builtin::hintHover, 58, 22},
                                           PictureCase{"hint_down", builtin::hintDown, 58, 22},
                                           PictureCase{"call_bank", builtin::callBank, 40, 32},
                                           PictureCase{"banker", builtin::bankerIcon, 25, 23},
                                           PictureCase{"tool_appearance", builtin::toolAppearance, 31, 32},
                                           PictureCase{"tool_music", builtin::toolMusic, 32, 32},
                                           PictureCase{"tool_rules", builtin::toolRules, 40, 21},
                                           PictureCase{"tool_beaten", builtin::toolBeaten, 40, 32},
                                           PictureCase{"tool_feedback", builtin::toolFeedback, 32, 32},
                                           PictureCase{"status_0", builtin::statusPictures[0], 15, 15},
                                           PictureCase{"status_1", builtin::statusPictures[1], 15, 15},
                                           PictureCase{"status_2", builtin::statusPictures[2], 15, 15},
                                           PictureCase{"status_3", builtin::statusPictures[3], 15, 15},
                                           PictureCase{"status_4", builtin::statusPictures[4], 15, 15},
                                           PictureCase{"window_icon", builtin::windowIcon, 32, 32},
                                           PictureCase{"tray_icon", builtin::trayIcon, 16, 16},
                                           PictureCase{"fold_up", builtin::foldUp, 18, 18},
                                           PictureCase{"fold_down", builtin::foldDown, 18, 18}));

// These are the dialogs' pictures. The two animations are checked here only for the size of their
// first frame; their frames are checked below.
INSTANTIATE_TEST_SUITE_P(Dialogs, BuiltinPictures,
                         ::testing::Values(PictureCase{"login_back", builtin::loginBannerBack, 267, 48},
                                           PictureCase{"login_left", builtin::loginBannerLeft, 100, 47},
                                           PictureCase{"login_right", builtin::loginBannerRight, 173, 48},
                                           PictureCase{"login_text", builtin::loginBannerText, 161, 33},
                                           PictureCase{"rules", builtin::rulesPicture, 45, 45},
                                           PictureCase{"password", builtin::passwordPicture, 32, 32},
                                           PictureCase{"buy_points", builtin::buyPointsPicture, 76, 48},
                                           PictureCase{"shuffle", builtin::shuffleAnimation, 39, 39},
                                           PictureCase{"waveform", builtin::waveformAnimation, 56, 48},
                                           PictureCase{"appearance_badge", builtin::appearanceBadge, 144, 39},
                                           PictureCase{"lamp_lit", builtin::lampLit, 11, 7},
                                           PictureCase{"lamp_unlit", builtin::lampUnlit, 12, 7},
                                           PictureCase{"sound_preview", builtin::soundPreview, 32, 32},
                                           PictureCase{"about_banner", builtin::aboutBanner, 415, 62},
                                           PictureCase{"about_icon", builtin::aboutIcon, 32, 32},
                                           PictureCase{"about_mail", builtin::aboutMail, 32, 32}));

TEST(BuiltinPortraits, AllLoadAt32By32) {
    for (int n = 0; n < builtin::builtinPortraitCount; ++n) {
        // The name is the prefix followed by the number and ".png". Number 0 is the prefix
        // followed by "0.png", and the last number is builtinPortraitCount - 1.
        const QPixmap pixmap(QString::fromUtf8(builtin::portraitPrefix) + QString::number(n) +
                             QStringLiteral(".png"));
        ASSERT_FALSE(pixmap.isNull()) << n;
        EXPECT_EQ(pixmap.size(), QSize(32, 32)) << n;
    }
}

// A tile repeats without a seam when the step from its last column to its first (and from its
// last row to its first) is no sharper than the sharpest step inside the picture.
double lineDifference(const QImage& img, bool columns, int a, int b) {
    // n is the length of the compared line: a column has height pixels, a row has width pixels.
    const int n = columns ? img.height() : img.width();
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        const QColor p = columns ? img.pixelColor(a, i) : img.pixelColor(i, a);
        const QColor q = columns ? img.pixelColor(b, i) : img.pixelColor(i, b);
        // Alpha is ignored. The sum is divided by n for an average per pixel. Pixels (10, 20, 30)
        // and (12, 18, 30) differ by 2 + 2 + 0 = 4.
        sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue());
    }
    return sum / n;
}

TEST(SchemePictures, AreSeamlessJpegTiles) {
    for (const char* name : {builtin::schemeA, builtin::schemeB, builtin::schemeC, builtin::schemeD,
                             builtin::schemeE, builtin::schemeF}) {
        SCOPED_TRACE(name);
        QImageReader reader(QString::fromUtf8(name));
        // The format is read from the file's content before any decoding, so a tile that is not
        // JPEG fails even if it decodes.
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        const QImage img = reader.read();
        ASSERT_FALSE(img.isNull());
        EXPECT_GE(img.width(), 32);
        for (bool columns : {true, false}) {
            const int n = columns ? img.width() : img.height();
            double sharpest = 0;
            // sharpest is the largest difference between neighbouring lines inside the picture,
            // pair (0, 1) to pair (n-2, n-1).
            for (int i = 1; i < n; ++i) sharpest = std::max(sharpest, lineDifference(img, columns, i - 1, i));
            // The wrap-around pair (last line, first line) may exceed the sharpest inner step by
            // at most 4. With a sharpest step of 10, the seam may average up to 14.
            EXPECT_LE(lineDifference(img, columns, n - 1, 0), sharpest + 4) << (columns ? "columns" : "rows");
        }
    }
}

TEST(Animations, HaveSeveralFrames) {
    for (const char* name : {builtin::shuffleAnimation, builtin::waveformAnimation}) {
        QImageReader reader(QString::fromUtf8(name));
        // Each animation must be GIF, say it supports animation, and yield at least 8 frames.
        EXPECT_EQ(reader.format(), QByteArray("gif")) << name;
        EXPECT_TRUE(reader.supportsAnimation()) << name;
        int frames = 0;
        QImage first, frame;
        // Frames are read until read() fails. The first is kept to compare with the image that
        // `frame` holds once reading stops.
        while (reader.read(&frame)) {
            if (frames == 0) first = frame;
            ++frames;
        }
        EXPECT_GE(frames, 8) << name;
        EXPECT_NE(first, frame) << name;
    }
}

TEST(Cursor, IsAThirtyTwoPixelCursorWithItsHotSpotAtTheTip) {
    std::ifstream in(std::string(LANVORN_GAME_DIR) + "/2.cur", std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    const std::string b = s.str();
    // 22 bytes is the 6-byte header plus one 16-byte directory entry, enough for every byte
    // checked below.
    ASSERT_GE(b.size(), 22u);
    EXPECT_EQ(b[2], 2);  // a cursor, not an icon
    EXPECT_EQ(b[4], 1);  // one picture
    // In the ICO/CUR layout, bytes 6 and 7 are the first entry's width and height, and bytes 10
    // and 12 are the low bytes of its hot spot's x and y. The casts keep values of 128 and above
    // from comparing as negative.
    EXPECT_EQ(static_cast<unsigned char>(b[6]), 32);
    EXPECT_EQ(static_cast<unsigned char>(b[7]), 32);
    EXPECT_LE(static_cast<unsigned char>(b[10]), 3);  // hot spot near the top left
    EXPECT_LE(static_cast<unsigned char>(b[12]), 3);
    // The file is then decoded through Qt to check the picture itself, not just its header.
    const QImage image(QString::fromUtf8(LANVORN_GAME_DIR "/2.cur"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(32, 32));
    // The bottom-right pixel must be fully transparent, and (4, 10) nearly opaque.
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);   // transparent away from the arrow
    EXPECT_GT(qAlpha(image.pixel(4, 10)), 200);  // the arrow's body
}

}  // namespace
