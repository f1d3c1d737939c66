// The program folder as the build lays it out: every file the game opens is there, the card and
// portrait groups hold pictures of the right count and size, and every picture is distinct.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "assets/card_faces.h"
#include "platform/image_group.h"

namespace {

namespace fs = std::filesystem;
const std::string gameDir = LANVORN_GAME_DIR;

// ASSERT stops the loop at the first missing file, and every file listed must also be non-empty.
TEST(ProgramFolder, HoldsEveryFileTheGameOpens) {
    const char* files[] = {"image/spai.img",      "image/hpai.img",   "image/face.img", "2.cur",
                           "ZEzaza.html",         "wav/danjipai.wav", "wav/cupai.wav",  "wav/dfdapai.wav",
                           "wav/dfpaibeida.wav",  "wav/shencu.wav",   "wav/fangqi.wav", "wav/tuipai.wav",
                           "wav/tongzicupai.wav", "wav/tuicu.wav"};
    for (const char* f : files) {
        const fs::path p = fs::path(gameDir) / f;
        ASSERT_TRUE(fs::is_regular_file(p)) << p;
        EXPECT_GT(fs::file_size(p), 0u) << p;
    }
    // Only that these are directories is checked, not what they contain.
    for (const char* d : {"back", "user", "music"}) EXPECT_TRUE(fs::is_directory(fs::path(gameDir) / d)) << d;
    int tunes = 0;
    for (const auto& e : fs::directory_iterator(fs::path(gameDir) / "music"))
        if (e.path().extension() == ".mid") ++tunes;
    EXPECT_GE(tunes, 3);
}

TEST(ProgramFolder, HelpPageNamesEveryCardAndTheMenus) {
    std::ifstream in(gameDir + "/ZEzaza.html", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // The names below are searched as raw bytes, so they match only if the page is UTF-8, as it
    // declares.
    EXPECT_NE(page.find("charset=\"utf-8\""), std::string::npos);
    for (const auto& face : assets::cardFaces)
        if (*face.name) {
            EXPECT_NE(page.find(face.name), std::string::npos) << face.name;
        }
    for (const char* word : {"和五", "人七", "地八", "天九", "16 张", "计翻", "游戏帮助", "学习模式"})
        EXPECT_NE(page.find(word), std::string::npos) << word;
}

// Loads a group file and decodes each picture with Qt, converting it to ARGB32 so that pixel
// comparisons and alpha reads all work on one format. A group that fails to load records a failure
// and yields an empty list; a picture Qt cannot decode becomes a null image, which the caller
// checks.
std::vector<QImage> decodeGroup(const std::string& name) {
    std::string error;
    auto group = platform::ImageGroup::load(gameDir + "/image/" + name, &error);
    EXPECT_TRUE(group) << name << ": " << error;
    std::vector<QImage> images;
    if (!group) return images;
    for (const auto& bytes : group->pictures()) {
        QImage image;
        image.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size()));
        images.push_back(image.convertToFormat(QImage::Format_ARGB32));
    }
    return images;
}

// One row of the table: the group file, its picture count and the size every picture must have.
// PrintTo makes gtest show what instead of the struct's raw bytes.
struct GroupCase {
    const char* what;
    const char* file;
    std::size_t count;
    int width, height;
    friend void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.what; }
};

class ImageGroups : public ::testing::TestWithParam<GroupCase> {};

TEST_P(ImageGroups, HoldDistinctPicturesOfTheRightSize) {
    const GroupCase& c = GetParam();
    const auto images = decodeGroup(c.file);
    ASSERT_EQ(images.size(), c.count);
    for (std::size_t i = 0; i < images.size(); ++i) {
        ASSERT_FALSE(images[i].isNull()) << "picture " << i;
        EXPECT_EQ(images[i].width(), c.width) << "picture " << i;
        EXPECT_EQ(images[i].height(), c.height) << "picture " << i;
        // Each picture is compared with every earlier one, so n pictures take n(n-1)/2 comparisons
        // (325 for 26 cards), and QImage inequality compares pixels.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_NE(images[i], images[j]) << "pictures " << j << " and " << i;
    }
}

// The sideways cards are 180 by 54, not the upright 55 by 180 turned around.
INSTANTIATE_TEST_SUITE_P(Groups, ImageGroups,
                         ::testing::Values(GroupCase{"upright_cards", "spai.img", 26, 55, 180},
                                           GroupCase{"sideways_cards", "hpai.img", 26, 180, 54},
                                           GroupCase{"portraits", "face.img", 18, 32, 32}));

// A face shows red where its dice have ones or fours; a back is no face. Kind 7 (3 over 1) has a
// red one, kind 16 (6 over 6) red lines of three, kind 1 (6 over 5) none at all.
bool hasRedPips(const QImage& card) {
    // Skips the top 20 rows and a 4-pixel margin on the other sides. It returns at the first pixel
    // with red above 150, green below 80 and blue below 90.
    for (int y = 20; y < card.height() - 4; ++y)
        for (int x = 4; x < card.width() - 4; ++x) {
            const QColor c = card.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 80 && c.blue() < 90) return true;
        }
    return false;
}

TEST(CardFaces, RedPipsFollowTheDice) {
    // The indexes follow the picture order inside spai.img.
    const auto cards = decodeGroup("spai.img");
    ASSERT_EQ(cards.size(), 26u);
    EXPECT_TRUE(hasRedPips(cards[7]));   // 和牌
    EXPECT_TRUE(hasRedPips(cards[16]));  // 天牌
    EXPECT_TRUE(hasRedPips(cards[10]));  // 人牌
    EXPECT_FALSE(hasRedPips(cards[1]));  // 斧头
    EXPECT_FALSE(hasRedPips(cards[6]));  // 中三
}

TEST(CardFaces, HaveTransparentRoundedCorners) {
    const auto cards = decodeGroup("spai.img");
    ASSERT_FALSE(cards.empty());
    for (const auto& card : cards) {
        // On every card the pixel at (0, 0) must be fully transparent and the centre fully opaque;
        // because of the ARGB32 conversion, qAlpha reads the stored alpha directly.
        EXPECT_EQ(qAlpha(card.pixel(0, 0)), 0);
        EXPECT_EQ(qAlpha(card.pixel(card.width() / 2, card.height() / 2)), 255);
    }
}

}  // namespace
