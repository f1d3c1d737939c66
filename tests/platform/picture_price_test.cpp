// The price of a decode against what decoding really takes: camera photos of every common size
// and encoding (baseline or progressive, 4:2:0, 4:2:2 or 4:4:4) up to 24 megapixels, and PNGs of
// every depth, colour type and interlacing, load as the game asks for them; files whose few
// bytes make the decoder work far longer than such a photo (a progressive JPEG of hundreds of
// scans, a 16-bit PNG with alpha of a photo's size) are refused.
#include <gtest/gtest.h>

#include <QSize>
#include <ostream>
#include <string>

#include "platform/hostile_pictures.h"
#include "platform/photo_files.h"
#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"

namespace {

using platform::PictureFit;

const QSize kBackground(716, 494);
const QSize kPortrait(34, 34);
const QSize kCursor(32, 32);
// The appearance dialog's preview of the window, and the largest dialog a custom picture dresses.
const QSize kPreview(312, 199);
const QSize kDialog(460, 400);

// Whether the reader would decode the picture for this box and fit (the price alone: fast).
bool accepted(const std::string& bytes, QSize box, PictureFit fit) {
    const auto header = platform::readPictureHeader(bytes);
    if (!header) return false;
    const QSize size(static_cast<int>(header->width), static_cast<int>(header->height));
    if (size.width() <= box.width() && size.height() <= box.height())
        return platform::affordable(
            decodeCost(*header, platform::DecodeRequest::Whole, header->width, header->height));
    QSize kept = size.boundedTo(box);
    if (fit == PictureFit::KeepAspect) kept = size.scaled(box, Qt::KeepAspectRatio);
    const auto request =
        fit == PictureFit::TopLeft ? platform::DecodeRequest::TopLeft : platform::DecodeRequest::Scaled;
    return platform::affordable(decodeCost(*header, request, static_cast<std::uint32_t>(kept.width()),
                                           static_cast<std::uint32_t>(kept.height())));
}

struct Photo {
    int width;
    int height;
    photo::Sampling sampling;
    const char* samplingName;
    bool progressive;
    friend void PrintTo(const Photo& p, std::ostream* os) {
        *os << p.width << " x " << p.height << " " << p.samplingName
            << (p.progressive ? " progressive" : " baseline");
    }
};

class CameraPhotos : public ::testing::TestWithParam<Photo> {};

// Every place the game shows a custom picture or a portrait takes every common camera photo.
TEST_P(CameraPhotos, AreAcceptedWhereverTheGameShowsPictures) {
    const Photo& p = GetParam();
    const std::string bytes = photo::jpegClaiming(p.width, p.height, p.sampling, p.progressive);
    ASSERT_FALSE(bytes.empty());
    for (const auto& [box, fit] :
         {std::pair{kBackground, PictureFit::TopLeft}, std::pair{kPreview, PictureFit::TopLeft},
          std::pair{kDialog, PictureFit::TopLeft}, std::pair{kPortrait, PictureFit::Stretch},
          std::pair{kCursor, PictureFit::KeepAspect}})
        EXPECT_TRUE(accepted(bytes, box, fit)) << box.width() << " x " << box.height();
}

std::vector<Photo> cameraPhotos() {
    const std::pair<int, int> sizes[] = {{6000, 4000}, {6016, 4016}, {4000, 6000}, {5472, 3648},
                                         {4032, 3024}, {4000, 3000}, {3264, 2448}, {1600, 1200}};
    const std::pair<photo::Sampling, const char*> samplings[] = {
        {photo::k420, "4:2:0"}, {photo::k422, "4:2:2"}, {photo::k444, "4:4:4"}};
    std::vector<Photo> photos;
    for (const auto& [width, height] : sizes)
        for (const auto& [sampling, name] : samplings)
            for (bool progressive : {false, true})
                photos.push_back({width, height, sampling, name, progressive});
    return photos;
}

INSTANTIATE_TEST_SUITE_P(Pictures, CameraPhotos, ::testing::ValuesIn(cameraPhotos()));

// The photos the decoder needs the most memory for, decoded: every coefficient of 24 megapixels
// is kept (144,000,000 bytes without subsampling).
TEST(PicturePrice, ProgressivePhotosOfTwentyFourMegapixelsAreDecoded) {
    for (const photo::Sampling sampling : {photo::k420, photo::k444}) {
        const std::string bytes = photo::jpegClaiming(6000, 4000, sampling, true);
        EXPECT_EQ(platform::decodePicture(bytes, kBackground, PictureFit::TopLeft).size(), kBackground);
        EXPECT_EQ(platform::decodePicture(bytes, kPortrait, PictureFit::Stretch).size(), kPortrait);
    }
    const std::string twelve = photo::jpegClaiming(4000, 3000, photo::k444, true);
    EXPECT_EQ(platform::decodePicture(twelve, kBackground, PictureFit::TopLeft).size(), kBackground);
}

// PNGs of every bit depth and colour type, plain and interlaced, at the sizes of photos and
// screenshots: decoded to the box (their data is all zeros, so the decoder's own work is all
// there is to it).
struct PngKind {
    int colour;
    int depth;
    bool interlaced;
    int width;
    int height;
    friend void PrintTo(const PngKind& k, std::ostream* os) {
        *os << "colour " << k.colour << ", " << k.depth << "-bit" << (k.interlaced ? ", interlaced, " : ", ")
            << k.width << " x " << k.height;
    }
};

class PngsOfEveryDepth : public ::testing::TestWithParam<PngKind> {};

TEST_P(PngsOfEveryDepth, AreDecodedAsBackgroundAndPortrait) {
    const PngKind& k = GetParam();
    const std::string bytes =
        hostile::png(static_cast<std::uint32_t>(k.width), static_cast<std::uint32_t>(k.height), k.colour,
                     k.depth, k.interlaced);
    EXPECT_EQ(platform::decodePicture(bytes, kBackground, PictureFit::TopLeft).size(), kBackground);
    EXPECT_EQ(platform::decodePicture(bytes, kPortrait, PictureFit::Stretch).size(), kPortrait);
    EXPECT_EQ(platform::decodePicture(bytes, kCursor, PictureFit::KeepAspect).size(),
              QSize(k.width, k.height).scaled(kCursor, Qt::KeepAspectRatio));
}

std::vector<PngKind> pngKinds() {
    std::vector<PngKind> kinds;
    struct Type {
        int colour;
        std::initializer_list<int> depths;
    };
    const Type types[] = {{0, {1, 2, 4, 8, 16}}, {3, {1, 2, 4, 8}}, {2, {8, 16}}, {4, {8, 16}}, {6, {8, 16}}};
    for (const Type& type : types) {
        for (const int depth : type.depths) {
            for (const bool interlaced : {false, true}) {
                // Every kind at 3 megapixels, which each of them took before (16-bit ones with
                // alpha cost the most to scale); 8-bit photos at 12 megapixels too.
                kinds.push_back({type.colour, depth, interlaced, 2000, 1500});
                if (depth == 8 && type.colour != 3)
                    kinds.push_back({type.colour, depth, interlaced, 4000, 3000});
            }
        }
    }
    return kinds;
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngsOfEveryDepth, ::testing::ValuesIn(pngKinds()));

// Few bytes that keep the decoder busy longer than any photo it must take.
TEST(PicturePrice, AProgressiveJpegOfHundredsOfScansIsRefused) {
    // 22 KB: 2048 x 2048 grey whose last scan, refining all 63 coefficients of every block,
    // comes 335 times.
    const std::string scans = photo::greyRepeatingScans(2048, 340);
    ASSERT_FALSE(scans.empty());
    EXPECT_TRUE(platform::decodePicture(scans, kPortrait, PictureFit::Stretch).isNull());
    EXPECT_TRUE(platform::decodePicture(scans, kBackground, PictureFit::TopLeft).isNull());
    // The same picture with its six scans is a plain picture.
    EXPECT_EQ(
        platform::decodePicture(photo::greyRepeatingScans(2048, 6), kPortrait, PictureFit::Stretch).size(),
        kPortrait);
}

}  // namespace
