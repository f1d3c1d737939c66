// The appearance dialog: 确定 untouched stores nothing, pending custom values across 取消, card
// backs and their lamps, the back folder's picture list and the file an item names, scheme-5
// colours stored only when changed.
#include "players/appearance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <ostream>

#include "looks_fixture.h"
#include "platform/hostile_pictures.h"
#include "players/colour_picker.h"
#include "players/media_files.h"
#include "table/builtin_pictures.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/picture_panel.h"
#include "table/presentation.h"
#include "table/scheme_look.h"

namespace {

using looks_test::LooksTest;
using players::AppearanceDialog;

// Loads a built-in picture by its resource name, for pixel-by-pixel comparison with what the
// dialog shows.
QImage builtinImage(const char* name) { return QPixmap(QString::fromLatin1(name)).toImage(); }

// Each dialog opens with card back 23. The colour chooser is replaced by one that answers
// `chosenColour`, where nullopt plays a cancelled colour dialog; the previous chooser is restored
// in TearDown.
class AppearanceTest : public LooksTest {
  protected:
    void SetUp() override {
        LooksTest::SetUp();
        globals().cardBackId = 23;
        previousChooser = players::setColourChooser([this](const QColor&, QWidget*) { return chosenColour; });
    }
    void TearDown() override {
        players::setColourChooser(std::move(previousChooser));
        LooksTest::TearDown();
    }
    // Sets the scheme in the ini file, in the globals and on the table, so the dialog opens on it.
    void useScheme(int scheme) {
        write("backimage", "backimagefangan", std::to_string(scheme));
        globals().backgroundScheme = scheme;
        table::applyBackgroundScheme(scheme);
    }
    // Chooses an item of a combo as the player does.
    static void choose(AppearanceDialog& d, const char* combo, int index) {
        auto* box = d.unit<QComboBox>(QString::fromUtf8(combo));
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    static QStringList items(AppearanceDialog& d, const char* combo) {
        QStringList texts;
        auto* box = d.unit<QComboBox>(QString::fromUtf8(combo));
        for (int i = 0; i < box->count(); ++i) texts << box->itemText(i);
        return texts;
    }
    // The answer is set before the click because the picker asks the chooser during the click.
    void pickColour(AppearanceDialog& d, const char* picker, QColor colour) {
        chosenColour = colour;
        d.unit<players::ColourPicker>(QString::fromUtf8(picker))->click();
    }
    std::optional<QColor> chosenColour;
    players::ColourChooser previousChooser;
};

class UntouchedOk : public AppearanceTest, public ::testing::WithParamInterface<int> {};

// The scheme combo is zero-based: scheme 5 shows index 4. 确定 with nothing changed must leave the
// ini bytes as they were and create no user ini.
TEST_P(UntouchedOk, StoresNothingAndDressesTheTableAgain) {
    useScheme(GetParam());
    const QByteArray before = bytesOf(ini());
    {
        AppearanceDialog dialog;
        EXPECT_EQ(dialog.size(), players_test::clientSize(373, 437));
        EXPECT_EQ(dialog.unit<QComboBox>("背景方案框")->currentIndex(), GetParam() - 1);
        dialog.unit<QPushButton>("确定")->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(bytesOf(ini()), before);
    EXPECT_EQ(bytesOf(globals().userIniPath), QByteArray());
    EXPECT_EQ(globals().backgroundScheme, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Schemes, UntouchedOk, ::testing::Values(1, 2, 3, 5));

// 项目 0 with 图案 0 picks garden.jpg, the folder's only picture. 放弃 stores nothing, but the values
// stay pending and a later 确定 writes them.
TEST_F(AppearanceTest, CustomValuesStayPendingAcrossCancelAndAreStoredByALaterOk) {
    touch("back/garden.jpg");
    useScheme(4);
    {
        AppearanceDialog dialog;
        EXPECT_TRUE(dialog.unit<QComboBox>("项目")->isEnabled());
        EXPECT_TRUE(dialog.unit<QComboBox>("图案")->isEnabled());
        choose(dialog, "项目", 0);
        choose(dialog, "图案", 0);
        choose(dialog, "项目", 2);  // 状态栏
        EXPECT_TRUE(dialog.unit<players::ColourPicker>("颜色1")->isEnabled());
        pickColour(dialog, "颜色1", QColor(0, 0, 255));
        dialog.unit<QPushButton>("放弃")->click();
    }
    EXPECT_EQ(read("backdinyi", "backimage1"), "");
    EXPECT_EQ(globals().pendingMainPicture, folder + "/back/garden.jpg");
    // Colours are kept with red in the low byte, so blue (0, 0, 255) is 255 << 16 = 16711680.
    EXPECT_EQ(globals().pendingStatusColour, 16711680u);
    {
        AppearanceDialog dialog;
        dialog.unit<QPushButton>("确定")->click();
    }
    EXPECT_EQ(read("backdinyi", "backimage1"), folder + "/back/garden.jpg");
    EXPECT_EQ(read("backdinyi", "zttcolor"), "16711680");
    EXPECT_EQ(read("backdinyi", "backimage2"), "");  // unset values leave their keys alone
    EXPECT_EQ(read("backdinyi", "menubackcolor"), "");
}

TEST_F(AppearanceTest, ALargePictureIsKeptOnlyAsFarAsThePreviewShowsIt) {
    // Every pixel differs from its neighbours, so any scaling of the preview would fail the
    // comparison with the top-left crop.
    QImage photo(2000, 1500, QImage::Format_RGB32);
    for (int y = 0; y < photo.height(); ++y)
        for (int x = 0; x < photo.width(); ++x) photo.setPixel(x, y, qRgb(x % 256, y % 256, 60));
    ASSERT_TRUE(photo.save(dir.path() + "/back/photo.bmp"));
    useScheme(4);
    AppearanceDialog dialog;
    choose(dialog, "项目", 0);
    const int photoItem = items(dialog, "图案").indexOf(QStringLiteral("photo"));
    ASSERT_GE(photoItem, 0);
    choose(dialog, "图案", photoItem);
    auto* preview = dialog.unit<table::PicturePanel>("主场景");
    EXPECT_EQ(preview->picture().toImage().convertToFormat(QImage::Format_RGB32),
              photo.copy(QRect(QPoint(0, 0), preview->size())));
}

TEST_F(AppearanceTest, ACardBackLightsItsLampAndIsStoredAndShownOnOk) {
    AppearanceDialog dialog;
    const QImage lit = builtinImage(builtin::lampLit);
    const QImage unlit = builtinImage(builtin::lampUnlit);
    // Face and lamp n stand for back 21 + n, so back 23 lights lamp 2, and clicking face 3 picks
    // back 24.
    EXPECT_EQ(dialog.unit<QLabel>("灯2")->pixmap().toImage(), lit);  // 23 now
    QTest::mouseClick(dialog.unit<QLabel>("牌面3"), Qt::LeftButton);
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(dialog.unit<QLabel>(QStringLiteral("灯%1").arg(n))->pixmap().toImage(),
                  n == 3 ? lit : unlit)
            << n;
    // A click only previews; the back changes on 确定.
    EXPECT_EQ(globals().cardBackId, 23);
    dialog.unit<QPushButton>("确定")->click();
    EXPECT_EQ(globals().cardBackId, 24);
    EXPECT_EQ(profile("backpai", "backpaiid"), "24");
    QPixmap back;
    // Back pictures are stored at id − 1, so back 24 is at index 23.
    back.loadFromData(QByteArray::fromStdString(globals().verticalCardImages[23]));
    EXPECT_EQ(window->cardTemplate()->picture().toImage(), back.toImage());
}

// Card backs far larger than a card are previewed as the table shows them, at a card's size.
TEST_F(AppearanceTest, LargeCardBacksArePreviewedAtTheCardsSize) {
    const QColor green(30, 160, 60);
    // Indices 21..25 hold backs 22..26, the ones faces 1..5 show.
    for (std::size_t back = 21; back <= 25; ++back)
        globals().verticalCardImages[back] = startup_test::pngOfColour(green, {1000, 1800});
    AppearanceDialog dialog;
    for (int n = 1; n <= 5; ++n) {
        const QPixmap face = dialog.unit<QLabel>(QStringLiteral("牌面%1").arg(n))->pixmap();
        // A 1000 × 1800 picture is scaled to a card's size; the pixel check shows the content
        // survived.
        EXPECT_EQ(face.deviceIndependentSize().toSize(), table::kUprightCardSize) << n;
        EXPECT_EQ(face.toImage().pixelColor(20, 90), green) << n;
    }
}

// Card backs that take long to decode do not hold the dialog up: they are previewed as blank
// cards and take their place once decoded.
TEST_F(AppearanceTest, CardBacksStillDecodingArePreviewedOnceDone) {
    const std::string slow = hostile::png(2730, 2730, 2, 16);  // black, most of a second to decode
    globals().verticalCardImages[23] = slow;                   // backs 24 and 25
    globals().verticalCardImages[24] = slow;
    // Makes the dialog wait for no decoding, and puts back waiting until done when the test ends,
    // whether or not it failed.
    struct NoWait {
        NoWait() { table::setCardPictureWait(0); }
        ~NoWait() { table::setCardPictureWait(table::kWaitUntilDone); }
    } noWait;
    AppearanceDialog dialog;
    const auto preview = [&](int n) {
        const QImage face = dialog.unit<QLabel>(QStringLiteral("牌面%1").arg(n))->pixmap().toImage();
        return face.pixelColor(face.width() / 2, face.height() / 2);
    };
    const QColor blank(250, 248, 240);
    // Only faces 3 and 4, whose backs are the slow pictures, start blank.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(preview(n) == blank, n == 3 || n == 4) << n;
    // The decoded backs replace the blanks within 60000 ms.
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview(3) == Qt::black && preview(4) == Qt::black; }, 60000));
    EXPECT_EQ(preview(2), QColor(22, 10, 200));  // the fixture's back 23
}

// Three clicks leave the box checked, so the value changed and is stored once, on 确定.
TEST_F(AppearanceTest, AnimatedDealingIsStoredOnlyWhenChanged) {
    const QByteArray before = bytesOf(ini());
    AppearanceDialog dialog;
    auto* box = dialog.unit<QCheckBox>("动画发牌框");
    EXPECT_FALSE(box->isChecked());
    box->click();
    box->click();
    box->click();
    dialog.unit<QPushButton>("确定")->click();
    EXPECT_EQ(globals().animatedDealing, 1);
    EXPECT_EQ(read("flash", "flashfapai"), "1");
    EXPECT_NE(bytesOf(ini()), before);
}

// Of the 30 files first by name, only pictures are listed, by name without extension. d.png and
// the name with a control character are among the 30 but are not listed. The stored path is added
// as the last item.
TEST_F(AppearanceTest, TheBackFolderListsItsFirstThirtyFilesPicturesByName) {
    // 35 files: name order decides which 30 count.
    for (const char* name : {"photo.JPG", "a.jpg.txt", "a*b.jpg", "aXb.jpg", "a.bmp", "a.jpg", "c.gif",
                             "ctrl\x01.jpg", "d.png", "e.Bmp"})
        touch(std::string("back/") + name);
    for (int i = 0; i < 25; ++i) touch("back/n" + std::to_string(10 + i) + (i < 20 ? ".txt" : ".jpg"));
    write("backdinyi", "backimage2", "/pictures/cloth.jpg");
    AppearanceDialog dialog;
    // In name order: a*b.jpg a.bmp a.jpg a.jpg.txt aXb.jpg c.gif ctrl.jpg d.png e.Bmp n10..n29.txt
    // n30.jpg (the 30th); n31..n34.jpg and photo.JPG fall beyond.
    EXPECT_EQ(items(dialog, "图案"),
              (QStringList{"a*b", "a", "a", "aXb", "c", "e", "n30", "/pictures/cloth.jpg"}));
    // The selected item is the stored path at its end.
    EXPECT_EQ(dialog.unit<QComboBox>("图案")->currentIndex(), 7);
    // Index 3 is scheme 4, the one whose picture combo applies.
    choose(dialog, "背景方案框", 3);
    choose(dialog, "图案", 1);
    EXPECT_EQ(globals().pendingMainPicture, folder + "/back/a.bmp");  // of twins, the first by name
    choose(dialog, "图案", 0);
    EXPECT_EQ(globals().pendingMainPicture, folder + "/back/a*b.jpg");  // no wildcard: not aXb.jpg
    choose(dialog, "项目", 1);
    // A stored path is taken as it stands, not joined to the back folder.
    choose(dialog, "图案", 7);
    EXPECT_EQ(globals().pendingClothPicture, "/pictures/cloth.jpg");
}

TEST(BackPictures, ListPicturesInAnyCaseAndFindTheFileAnItemNames) {
    QTemporaryDir dir;
    for (const char* name : {"photo.JPG", "a.jpg.txt", "x.gif", "x.GIFF"})
        std::ofstream(dir.path().toStdString() + "/" + name) << "x";
    const auto listed = players::listedBackPictures(dir.path().toStdString());
    // Extensions match in any case (photo.JPG), but only whole extensions: x.GIFF and a.jpg.txt
    // are not listed.
    EXPECT_EQ(listed, (std::vector<players::BackPicture>{{"photo", "photo.JPG"}, {"x", "x.gif"}}));
    EXPECT_EQ(players::findBackPicture(dir.path().toStdString(), "photo"), "photo.JPG");
    EXPECT_EQ(players::findBackPicture(dir.path().toStdString(), "a"), "");
    EXPECT_EQ(players::findBackPicture(dir.path().toStdString(), "a.jpg"), "");  // a.jpg.txt is no picture
}

TEST_F(AppearanceTest, PlainColoursAreStoredOnlyWhenChanged) {
    // 255 reads as red and 65280 (0xFF00) as green, with red in the low byte.
    write("backimage", "backcolor", "255");
    write("backimage", "zuobucolor", "65280");
    useScheme(5);
    {
        AppearanceDialog dialog;
        EXPECT_FALSE(dialog.unit<QLabel>("主场景标签")->isHidden());
        EXPECT_EQ(dialog.unit<players::ColourPicker>("颜色1")->colour(), QColor(255, 0, 0));
        EXPECT_EQ(dialog.unit<players::ColourPicker>("颜色2")->colour(), QColor(0, 255, 0));
        pickColour(dialog, "颜色1", QColor(0, 0, 255));
        EXPECT_EQ(dialog.unit<table::PicturePanel>("主场景")->backColour(), QColor(0, 0, 255));
        chosenColour = std::nullopt;  // the player cancels the colour dialog
        // The chooser answers nullopt, so 颜色2 keeps its colour and zuobucolor stays 65280.
        dialog.unit<players::ColourPicker>("颜色2")->click();
        dialog.unit<QPushButton>("确定")->click();
    }
    EXPECT_EQ(read("backimage", "backcolor"), "16711680");
    EXPECT_EQ(read("backimage", "zuobucolor"), "65280");
    EXPECT_EQ(window->backColour(), QColor(0, 0, 255));
}

// Colours far outside any range read as the table reads them: clamped, then cut to 24 bits.
class HugeStoredColours : public AppearanceTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(HugeStoredColours, ShowWhatTheTableShows) {
    const std::string& text = GetParam();
    write("backimage", "backcolor", text);
    write("backimage", "zuobucolor", text);
    write("backdinyi", "zttcolor", text);
    // Unpacks a stored colour, red in the low byte, as the table reads it.
    const auto asQColor = [](lanvorn::Colour c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    // The table's own reading of the same texts gives the colours the dialog must show.
    const table::SchemeLook plain = table::schemeLook(5, ini(), globals().defaultBackColour);
    const table::SchemeLook custom = table::schemeLook(4, ini(), globals().defaultBackColour);
    ASSERT_TRUE(plain.windowColour && plain.clothColour && custom.statusColour);
    useScheme(1);
    AppearanceDialog dialog;
    choose(dialog, "背景方案框", 4);  // plain colours
    EXPECT_EQ(dialog.unit<players::ColourPicker>("颜色1")->colour(), asQColor(*plain.windowColour));
    EXPECT_EQ(dialog.unit<players::ColourPicker>("颜色2")->colour(), asQColor(*plain.clothColour));
    EXPECT_EQ(dialog.unit<table::PicturePanel>("主场景")->backColour(), asQColor(*plain.windowColour));
    choose(dialog, "背景方案框", 3);  // custom pictures and colours
    EXPECT_EQ(dialog.unit<table::PicturePanel>("状态条1")->backColour(), asQColor(*custom.statusColour));
    choose(dialog, "项目", 2);  // the status bar's colour
    EXPECT_EQ(dialog.unit<players::ColourPicker>("颜色1")->colour(), asQColor(*custom.statusColour));
}

// The first text exceeds any 64-bit value, the second is exactly 2^64, and the third is 400 digits
// long.
INSTANTIATE_TEST_SUITE_P(Texts, HugeStoredColours,
                         ::testing::Values("99999999999999999999", "18446744073709551616",
                                           std::string(400, '9')));

TEST_F(AppearanceTest, ChangingTheSchemeStoresItAndPreviewsIt) {
    useScheme(1);
    AppearanceDialog dialog;
    // Index 1 is scheme 2: its built-in picture and status colour are previewed, and the custom 项目
    // combo is disabled.
    choose(dialog, "背景方案框", 1);
    EXPECT_EQ(dialog.unit<table::PicturePanel>("主场景")->picture().toImage(),
              builtinImage(builtin::schemeC));
    EXPECT_EQ(dialog.unit<table::PicturePanel>("状态条1")->backColour(), QColor(231, 232, 217));
    EXPECT_FALSE(dialog.unit<QComboBox>("项目")->isEnabled());
    // Index 4 is scheme 5, plain colours: the cloth label shows and no picture is set.
    choose(dialog, "背景方案框", 4);
    EXPECT_FALSE(dialog.unit<QLabel>("桌布标签")->isHidden());
    EXPECT_TRUE(dialog.unit<table::PicturePanel>("主场景")->picture().isNull());
    choose(dialog, "背景方案框", 2);
    dialog.unit<QPushButton>("确定")->click();
    // Index 2 is stored as scheme 3, and the table's menu checks that scheme's item.
    EXPECT_EQ(read("backimage", "backimagefangan"), "3");
    EXPECT_EQ(globals().backgroundScheme, 3);
    EXPECT_TRUE(window->menuItem("流行时尚(&3.)")->isChecked());
}

}  // namespace
