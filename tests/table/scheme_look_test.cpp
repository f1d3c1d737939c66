// The background schemes as data: pictures, colours and ticks for every scheme and every
// fall-back of the custom and plain schemes; the card-back ticks; the effect files.
#include "table/scheme_look.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <ostream>

#include "platform/ini_file.h"
#include "rules/game_services.h"
#include "table/builtin_pictures.h"

namespace {

using table::PictureSource;
using table::rgb;
using Colour = lanvorn::Colour;

// Passed to every schemeLook call as its third argument; scheme one hands it back unchanged as its
// status colour, so a case can tell it from the fixed colours of the other schemes.
constexpr Colour kDefault = rgb(239, 239, 239);

// One row of the table below: the scheme number, the profile entries written before the call, and
// every field schemeLook is expected to fill.
struct SchemeCase {
    const char* what;
    int scheme;
    std::vector<std::pair<std::string, std::string>> ini;  // "section/key" = value
    PictureSource window, cloth, panel;
    // An empty optional means the look names no colour for that part; keep spells it in the rows.
    std::optional<Colour> windowColour, clothColour, panelColour, statusColour;
    // The menu item ticked: schemes one to four tick their own number, the plain scheme five ticks
    // none (0).
    int ticked;
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.what; }
};

// Short builders so the rows below stay readable: a built-in picture by its resource name, a file
// by its path, or no picture at all.
PictureSource B(const char* r) { return PictureSource::builtin(r); }
PictureSource F(const char* p) { return PictureSource::file(p); }
const PictureSource none = PictureSource::none();

class SchemeLookTest : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeLookTest, GivesThePicturesColoursAndTick) {
    const SchemeCase& c = GetParam();
    // A fresh directory per case, so the profile holds only that case's entries; with none, no
    // file is written and schemeLook reads a missing file.
    QTemporaryDir dir;
    const std::string ini = dir.path().toStdString() + "/game.ini";
    for (const auto& [where, value] : c.ini) {
        // Splits at the first slash: "backdinyi/backimage1" writes key backimage1 in section
        // backdinyi.
        const auto slash = where.find('/');
        ASSERT_TRUE(platform::writeIni(ini, where.substr(0, slash), where.substr(slash + 1), value));
    }
    const table::SchemeLook look = table::schemeLook(c.scheme, ini, kDefault);
    EXPECT_TRUE(look.known);
    EXPECT_EQ(look.windowPicture, c.window);
    EXPECT_EQ(look.clothPicture, c.cloth);
    EXPECT_EQ(look.panelPicture, c.panel);
    EXPECT_EQ(look.windowColour, c.windowColour);
    EXPECT_EQ(look.clothColour, c.clothColour);
    EXPECT_EQ(look.panelColour, c.panelColour);
    EXPECT_EQ(look.statusColour, c.statusColour);
    EXPECT_EQ(look.tickedItem, c.ticked);
}

using namespace builtin;
const std::nullopt_t keep = std::nullopt;

// In the plain rows the stored number holds red in its low byte: backcolor 16711680 (0xFF0000)
// gives rgb(0, 0, 255) and zuobucolor 12607488 (0xC06000) gives rgb(0, 96, 192), which also
// colours the panel and status bar. A stored zero does not mean black in the custom or the plain
// scheme: each gets a fixed colour of its own, and nothing stored at all gives yet others.
INSTANTIATE_TEST_SUITE_P(
    Schemes, SchemeLookTest,
    ::testing::Values(
        SchemeCase{"one", 1, {}, B(schemeA), B(schemeB), B(schemeB), keep, keep, keep, kDefault, 1},
        SchemeCase{"two", 2, {}, B(schemeC), B(schemeD), B(schemeE), keep, keep, keep, rgb(231, 232, 217), 2},
        SchemeCase{
            "three", 3, {}, B(schemeE), B(schemeF), B(schemeC), keep, keep, keep, rgb(226, 236, 243), 3},
        SchemeCase{"custom, nothing stored", 4, {}, B(schemeA), B(schemeB), none, keep, keep, keep, keep, 4},
        SchemeCase{"custom pictures and colour",
                   4,
                   {{"backdinyi/backimage1", "/p/w.jpg"},
                    {"backdinyi/backimage2", "/p/c.bmp"},
                    {"backdinyi/zttcolor", "255"}},
                   F("/p/w.jpg"),
                   F("/p/c.bmp"),
                   none,
                   keep,
                   keep,
                   rgb(255, 0, 0),
                   rgb(255, 0, 0),
                   4},
        SchemeCase{"custom status colour zero",
                   4,
                   {{"backdinyi/zttcolor", "0"}},
                   B(schemeA),
                   B(schemeB),
                   none,
                   keep,
                   keep,
                   rgb(180, 150, 100),
                   rgb(180, 150, 100),
                   4},
        SchemeCase{"plain, first-start colours",
                   5,
                   {{"backimage/backcolor", "16711680"}, {"backimage/zuobucolor", "12607488"}},
                   none,
                   none,
                   none,
                   rgb(0, 0, 255),
                   rgb(0, 96, 192),
                   rgb(0, 96, 192),
                   rgb(0, 96, 192),
                   0},
        SchemeCase{"plain, nothing stored",
                   5,
                   {},
                   none,
                   none,
                   none,
                   rgb(128, 160, 128),
                   rgb(236, 236, 236),
                   rgb(236, 236, 236),
                   rgb(236, 236, 236),
                   0},
        SchemeCase{"plain, zero colours",
                   5,
                   {{"backimage/backcolor", "0"}, {"backimage/zuobucolor", "0"}},
                   none,
                   none,
                   none,
                   rgb(255, 255, 200),
                   rgb(219, 0, 201),
                   rgb(219, 0, 201),
                   rgb(219, 0, 201),
                   0},
        // Out of every integer range: clamped (the largest number keeps its low 24 bits set).
        SchemeCase{"plain, absurd colours",
                   5,
                   {{"backimage/backcolor", "99999999999999999999"}, {"backimage/zuobucolor", "-1e400"}},
                   none,
                   none,
                   none,
                   rgb(255, 255, 255),
                   rgb(255, 255, 255),
                   rgb(255, 255, 255),
                   rgb(255, 255, 255),
                   0}));

// Numbers on both sides of the known range 1 to 5, with a profile that does not exist: the look is
// marked unknown and carries no tick, picture or status colour.
TEST(SchemeLook, UnknownSchemeChangesNothing) {
    for (int s : {0, 6, -1}) {
        const auto look = table::schemeLook(s, "/nonexistent/game.ini", kDefault);
        EXPECT_FALSE(look.known);
        EXPECT_EQ(look.tickedItem, 0);
        EXPECT_EQ(look.windowPicture, none);
        EXPECT_FALSE(look.statusColour);
    }
}

// Three results are told apart: menu text for 22, 23 and 25; an empty string for 24 and 26,
// designs with no item; nullopt outside 22 to 26.
TEST(CardBackTicks, ThreeDesignsHaveAnItemTwoHaveNoneOthersKeepTheTicks) {
    EXPECT_EQ(table::cardBackMenuItem(22), "Orvinda(&1.)");
    EXPECT_EQ(table::cardBackMenuItem(23), "古典文化(&2.)");
    EXPECT_EQ(table::cardBackMenuItem(25), "绿色知己(&3.)");
    EXPECT_EQ(table::cardBackMenuItem(24), "");
    EXPECT_EQ(table::cardBackMenuItem(26), "");
    EXPECT_EQ(table::cardBackMenuItem(21), std::nullopt);
    EXPECT_EQ(table::cardBackMenuItem(27), std::nullopt);
}

// Each effect keeps its number (the profile stores one switch per number) and its file.
TEST(SoundEffects, NineFilesAndNothingElse) {
    namespace sound = rules::sound;
    // Each row pairs an effect constant with the number it must equal and the file it must map to.
    const struct {
        int effect;
        int number;
        const char* file;
    } effects[] = {
        {sound::selectCard, 1, "danjipai.wav"}, {sound::playCards, 2, "cupai.wav"},
        {sound::eastTakes, 3, "dfdapai.wav"},   {sound::eastBeaten, 4, "dfpaibeida.wav"},
        {sound::handWon, 5, "shencu.wav"},      {sound::handGivenUp, 6, "fangqi.wav"},
        {sound::takeBack, 7, "tuipai.wav"},     {sound::humanToPlay, 8, "tongzicupai.wav"},
        {sound::programEnd, 9, "tuicu.wav"},
    };
    for (const auto& e : effects) {
        EXPECT_EQ(e.effect, e.number) << e.file;
        EXPECT_EQ(table::soundEffectFile(e.effect), e.file);
    }
    // Numbers just outside the effects, 0 and kCount + 1, map to no file.
    EXPECT_EQ(table::soundEffectFile(0), "");
    EXPECT_EQ(table::soundEffectFile(sound::kCount + 1), "");
}

}  // namespace
