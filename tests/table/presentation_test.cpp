// The presentation services on the real window: each scheme's pictures and colours, the card
// backs and their ticks, the sound switches, the background music, the status panes and the
// feedback link.
#include "table/presentation.h"

#include <QAction>
#include <QLabel>
#include <ostream>

#include "platform/fake_launcher.h"
#include "rules/game_services.h"
#include "startup_fixture.h"
#include "table/builtin_pictures.h"
#include "table/card_control.h"
#include "table/main_window_handlers.h"
#include "table/picture_panel.h"
#include "table/scheme_look.h"
#include "table/status_bar.h"
#include "table/table_services.h"

namespace {

using lanvorn::globals;
using startup_test::StartupTest;

QColor colour(int r, int g, int b) { return QColor(r, g, b); }
// A nullptr resource gives an empty path and so a null image, which is how a case with no picture
// expects an empty picture.
QImage imageOf(const char* resource) { return QPixmap(QString::fromLatin1(resource)).toImage(); }

class PresentationTest : public StartupTest {
  protected:
    // Music is switched off in the stored settings before start-up, so start-up plays none. The
    // audio record is then cleared, so each test sees only its own calls.
    void SetUp() override {
        StartupTest::SetUp();
        write("backmusic", "play", "0");  // no music from the start-up
        start();
        audio->clear();
    }
    // Returns the captions of the ticked scheme items in menu order; an empty result means no
    // scheme is ticked.
    std::vector<QString> tickedSchemeItems() {
        std::vector<QString> items;
        for (const char* caption : table::schemeMenuItems) {
            if (window->menuItem(QString::fromUtf8(caption))->isChecked())
                items.push_back(QString::fromUtf8(caption));
        }
        return items;
    }
};

// One built-in scheme: its number, the expected window, cloth and panel pictures, the status bar
// colour and the single menu item it ticks.
struct SchemeCase {
    const char* what;
    int scheme;
    const char* windowPicture;  // nullptr: none
    const char* clothPicture;
    const char* panelPicture;
    QColor status;
    const char* tickedItem;  // nullptr: none
    friend void PrintTo(const SchemeCase& c, std::ostream* os) { *os << c.what; }
};

class BuiltinSchemes : public PresentationTest, public ::testing::WithParamInterface<SchemeCase> {};

// Besides the scheme's own look, the fixed colours for scheme 2's status bar and scheme 5's
// fallback must be set whichever scheme is applied, and the client area must always get a picture.
TEST_P(BuiltinSchemes, PutTheirPicturesColoursAndTickOnTheWindow) {
    const SchemeCase& c = GetParam();
    table::applyBackgroundScheme(c.scheme);
    EXPECT_EQ(window->clientArea()->picture().toImage(), imageOf(c.windowPicture));
    EXPECT_EQ(window->tableCloth()->picture().toImage(), imageOf(c.clothPicture));
    EXPECT_EQ(window->profilePanel()->picture().toImage(), imageOf(c.panelPicture));
    EXPECT_FALSE(window->clientArea()->picture().isNull());
    EXPECT_EQ(window->statusBar1()->colour(), c.status);
    EXPECT_EQ(tickedSchemeItems(), std::vector<QString>{QString::fromUtf8(c.tickedItem)});
    EXPECT_EQ(globals().scheme2StatusColour, table::rgb(231, 232, 217));
    EXPECT_EQ(globals().scheme5FallbackColour, table::rgb(255, 255, 200));
}

using namespace builtin;
// Scheme 4 with no stored files falls back to the first scheme's window and cloth pictures, shows
// no panel picture and ticks its own custom item.
INSTANTIATE_TEST_SUITE_P(
    Schemes, BuiltinSchemes,
    ::testing::Values(SchemeCase{"one", 1, schemeA, schemeB, schemeB, colour(239, 239, 239), "淡淡清香(&1.)"},
                      SchemeCase{"two", 2, schemeC, schemeD, schemeE, colour(231, 232, 217), "暖暖木纹(&2.)"},
                      SchemeCase{"three", 3, schemeE, schemeF, schemeC, colour(226, 236, 243),
                                 "流行时尚(&3.)"},
                      SchemeCase{"custom with nothing stored", 4, schemeA, schemeB, nullptr,
                                 colour(239, 239, 239), "自定义背景"}));

// backimage1 names a file that does not exist, so the client area and the panel get no picture.
// The cloth keeps its built-in picture, and the status bar and the panel share one colour.
TEST_F(PresentationTest, CustomSchemeWithAMissingFileShowsNoPictureAndItsStatusColour) {
    write("backdinyi", "backimage1", folder + "/back/none.jpg");
    write("backdinyi", "zttcolor", "0");
    table::applyBackgroundScheme(4);
    EXPECT_TRUE(window->clientArea()->picture().isNull());
    EXPECT_EQ(window->tableCloth()->picture().toImage(), imageOf(schemeB));
    EXPECT_TRUE(window->profilePanel()->picture().isNull());
    EXPECT_EQ(window->statusBar1()->colour(), colour(180, 150, 100));
    EXPECT_EQ(window->profilePanel()->backColour(), colour(180, 150, 100));
}

// An 8x8 dark cyan picture is stored as backimage2, and the cloth must show it; the top-left pixel
// is enough to tell it from the built-in cloth.
TEST_F(PresentationTest, CustomSchemeShowsTheChosenFiles) {
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(dir.path() + "/back/mine.bmp"));
    write("backdinyi", "backimage2", folder + "/back/mine.bmp");
    table::applyBackgroundScheme(4);
    EXPECT_EQ(window->tableCloth()->picture().toImage().pixelColor(0, 0), QColor(Qt::darkCyan));
}

// Every pixel encodes its position: red is x mod 256, green is y mod 256, and blue adds 30 for
// each 256 columns, so pixel (300, 10) is (44, 10, 30). Any scaling or offset of the kept region
// would therefore fail the compare. Both sides are converted to RGB32, so only the pixels are
// compared, not the stored format.
TEST_F(PresentationTest, ALargeCustomPictureKeepsWhatThePanelsShowFromTheirTopLeftCorner) {
    QImage picture(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(x % 256, y % 256, (x / 256) * 30));
    ASSERT_TRUE(picture.save(dir.path() + "/back/large.png"));
    write("backdinyi", "backimage1", folder + "/back/large.png");
    write("backdinyi", "backimage2", folder + "/back/large.png");
    table::applyBackgroundScheme(4);
    const QSize client(table::MainWindow::kClientWidth, table::MainWindow::kClientHeight);
    EXPECT_EQ(window->clientArea()->picture().toImage().convertToFormat(QImage::Format_RGB32),
              picture.copy(QRect(QPoint(0, 0), client)));
    EXPECT_EQ(window->tableCloth()->picture().toImage().convertToFormat(QImage::Format_RGB32),
              picture.copy(QRect(QPoint(0, 0), window->tableCloth()->size())));
}

// The colours stored for the plain scheme, as written to the settings, and the window and cloth
// colours they must give.
struct PlainCase {
    const char* what;
    const char* windowColour;  // backcolor; "" for empty
    const char* clothColour;   // zuobucolor
    QColor window, cloth;
    friend void PrintTo(const PlainCase& c, std::ostream* os) { *os << c.what; }
};

class PlainScheme : public PresentationTest, public ::testing::WithParamInterface<PlainCase> {};

// Scheme 1 is applied first so that pictures and a tick exist to be removed. Scheme 5 must then
// clear all three pictures, paint the window colour and use the cloth colour for the status bar
// and the panel too.
TEST_P(PlainScheme, PaintsColoursOnlyAndTicksNothing) {
    const PlainCase& c = GetParam();
    table::applyBackgroundScheme(1);
    write("backimage", "backcolor", c.windowColour);
    write("backimage", "zuobucolor", c.clothColour);
    table::applyBackgroundScheme(5);
    EXPECT_TRUE(window->clientArea()->picture().isNull());
    EXPECT_TRUE(window->tableCloth()->picture().isNull());
    EXPECT_TRUE(window->profilePanel()->picture().isNull());
    EXPECT_EQ(window->backColour(), c.window);
    EXPECT_EQ(window->tableCloth()->backColour(), c.cloth);
    EXPECT_EQ(window->statusBar1()->colour(), c.cloth);
    EXPECT_EQ(window->profilePanel()->backColour(), c.cloth);
    EXPECT_TRUE(tickedSchemeItems().empty());
}

// The "zero" case expects the window to take the same value that BuiltinSchemes checks as
// scheme5FallbackColour.
INSTANTIATE_TEST_SUITE_P(
    Plain, PlainScheme,
    ::testing::Values(PlainCase{"first-start colours", "16711680", "12607488", colour(0, 0, 255),
                                colour(0, 96, 192)},
                      PlainCase{"empty", "", "", colour(128, 160, 128), colour(236, 236, 236)},
                      PlainCase{"zero", "0", "0", colour(255, 255, 200), colour(219, 0, 201)}));

// Scheme 2 first leaves its tick and status colour. An unknown number must keep both, yet still
// restore the fixed scheme 3 status colour that the test cleared.
TEST_F(PresentationTest, UnknownSchemeOnlySetsTheFixedColours) {
    table::applyBackgroundScheme(2);
    globals().scheme3StatusColour = 0;
    table::applyBackgroundScheme(9);
    EXPECT_EQ(tickedSchemeItems(), std::vector<QString>{QStringLiteral("暖暖木纹(&2.)")});
    EXPECT_EQ(window->statusBar1()->colour(), colour(231, 232, 217));
    EXPECT_EQ(globals().scheme3StatusColour, table::rgb(226, 236, 243));
}

class CardBacks : public PresentationTest {
  protected:
    // Two face-up cards in a pile that owns them.
    std::vector<table::CardControl*> dealFaceUp(int pile) {
        // Each card gets its own small picture and a kind of 0 or 1. The pile flag is set because
        // a pile whose flag is 0 keeps its faces when the back changes, as
        // APileThatOwnsNoCardsIsLeftAlone shows.
        std::vector<table::CardControl*> cards;
        for (int i = 0; i < 2; ++i) {
            table::CardControl* card = table::copyCardTemplate();
            card->setPicture(QPixmap::fromImage(QImage(10, 16, QImage::Format_RGB32)));
            globals().pile(pile).units.push_back(table::toUnitRef(card));
            globals().pile(pile).kinds.push_back(static_cast<lanvorn::CardKind>(i));
            cards.push_back(card);
        }
        globals().pileFlags[static_cast<std::size_t>(pile)] = 1;
        return cards;
    }
    // The top-left pixel serves as the identity of the card's current picture.
    static QColor backColour(const table::CardControl* card) {
        return card->picture().toImage().pixelColor(0, 0);
    }
    std::vector<QString> tickedBackItems() {
        std::vector<QString> items;
        for (const char* caption : table::cardBackMenuItems) {
            if (window->menuItem(QString::fromUtf8(caption))->isChecked())
                items.push_back(QString::fromUtf8(caption));
        }
        return items;
    }
};

// Each design with a menu item must leave exactly that one item ticked and put its picture on the
// card template.
TEST_F(CardBacks, EachMenuDesignTicksItsItemOnly) {
    for (const auto& [design, item] :
         {std::pair{22, "Orvinda(&1.)"}, {23, "古典文化(&2.)"}, {25, "绿色知己(&3.)"}}) {
        table::applyCardBack(design);
        EXPECT_EQ(tickedBackItems(), std::vector<QString>{QString::fromUtf8(item)}) << design;
        // Picture `design` of the upright group has red = design - 1.
        EXPECT_EQ(backColour(window->cardTemplate()), QColor(design - 1, 10, 200));
    }
}

// Design 24 has no item and clears 25's tick. After 22, design 30 leaves 22's tick in place.
TEST_F(CardBacks, DesignsWithoutAnItemUntickAllAndOthersKeepTheTicks) {
    table::applyCardBack(25);
    table::applyCardBack(24);
    EXPECT_TRUE(tickedBackItems().empty());
    table::applyCardBack(22);
    table::applyCardBack(30);
    EXPECT_EQ(tickedBackItems(), std::vector<QString>{QStringLiteral("Orvinda(&1.)")});
}

// With design 24, north's hand and the beaten pile get one back picture and west gets another,
// both with red 23. East's cards are compared with their own earlier face, so they must be
// untouched.
TEST_F(CardBacks, ComputerHandsAndTheBeatenPileTurnFaceDownEastKeepsItsFaces) {
    const auto north = dealFaceUp(lanvorn::northHand);
    const auto west = dealFaceUp(lanvorn::westHand);
    const auto beaten = dealFaceUp(lanvorn::beatenPile);
    const auto east = dealFaceUp(lanvorn::eastHand);
    const QColor eastFace = backColour(east[0]);
    table::applyCardBack(24);
    for (auto* card : north) EXPECT_EQ(backColour(card), QColor(23, 20, 100));
    for (auto* card : west) EXPECT_EQ(backColour(card), QColor(23, 10, 200));
    for (auto* card : beaten) EXPECT_EQ(backColour(card), QColor(23, 20, 100));
    EXPECT_EQ(backColour(east[0]), eastFace);
}

// The waiting deck takes the same back as west. The stacking is checked through the parent's child
// list, where Qt paints later siblings over earlier ones, so card 1 must still come after card 0.
TEST_F(CardBacks, TheWaitingDeckTurnsWithTheHandsSoTheNextDealShowsOneBack) {
    const auto deck = dealFaceUp(lanvorn::deck);
    const auto north = dealFaceUp(lanvorn::northHand);
    table::applyCardBack(24);
    for (auto* card : deck) EXPECT_EQ(backColour(card), QColor(23, 10, 200));
    for (auto* card : north) EXPECT_EQ(backColour(card), QColor(23, 20, 100));
    // The deck keeps its stacking: the card laid last still lies on top.
    const QObjectList& stack = deck[0]->parentWidget()->children();
    EXPECT_GT(stack.indexOf(deck[1]), stack.indexOf(deck[0]));
}

// The pile keeps its cards but its flag is cleared, so the back change must skip it.
TEST_F(CardBacks, APileThatOwnsNoCardsIsLeftAlone) {
    const auto north = dealFaceUp(lanvorn::northHand);
    globals().pileFlags[lanvorn::northHand] = 0;
    const QColor face = backColour(north[0]);
    table::applyCardBack(23);
    EXPECT_EQ(backColour(north[0]), face);
}

struct SoundCase {
    const char* what;
    lanvorn::Flag effectsOn;
    lanvorn::Flag effectFlag;
    int effect;
    const char* file;  // nullptr: silent
    friend void PrintTo(const SoundCase& c, std::ostream* os) { *os << c.what; }
};

class SoundSwitches : public PresentationTest, public ::testing::WithParamInterface<SoundCase> {};

// All effect flags are switched on, and the case's own flag is set only when its number lies in
// the effect range, so the out-of-range cases never index the array. A played effect must produce
// exactly one file path under the wav folder.
TEST_P(SoundSwitches, DecideWhetherTheEffectPlays) {
    const SoundCase& c = GetParam();
    globals().soundEffectsOn = c.effectsOn;
    globals().soundEffectFlags.fill(1);
    if (c.effect >= rules::sound::selectCard && c.effect <= rules::sound::programEnd)
        globals().soundEffectFlags[static_cast<std::size_t>(c.effect)] = c.effectFlag;
    table::playSoundEffect(c.effect);
    if (c.file) {
        EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/" + c.file});
    } else {
        EXPECT_TRUE(audio->effects().empty());
    }
}

// Effects 10 and 0 must stay silent even with both switches on.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SoundSwitches,
    ::testing::Values(SoundCase{"both on", 1, 1, rules::sound::selectCard, "danjipai.wav"},
                      SoundCase{"last effect", 1, 1, rules::sound::programEnd, "tuicu.wav"},
                      SoundCase{"effects off", 0, 1, rules::sound::playCards, nullptr},
                      SoundCase{"this effect off", 1, 0, rules::sound::handWon, nullptr},
                      SoundCase{"no such effect", 1, 1, 10, nullptr},
                      SoundCase{"effect zero", 1, 1, 0, nullptr}));

class Music : public PresentationTest {
  protected:
    // Stores n playlist entries, music1 to musicN, named m1 to mN.
    void list(int n) {
        for (int i = 1; i <= n; ++i)
            write("musicid", ("music" + std::to_string(i)).c_str(), "m" + std::to_string(i));
    }
};

TEST_F(Music, EmptyListPlaysNothingAndFailsNothing) {
    table::setBackgroundMusic(1);
    EXPECT_TRUE(audio->calls().empty());
    EXPECT_EQ(globals().playlistCount, 0);
}

// The first start plays m1, and each of the four finishes starts the next tune, restarting after
// m3: m1, m2, m3, m1, m2.
TEST_F(Music, WholeGamePlaysTheListInOrderAndStartsOver) {
    list(3);
    table::setBackgroundMusic(1);
    EXPECT_EQ(globals().playlistCount, 3);
    for (int i = 0; i < 4; ++i) audio->finishMusic();
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{"m1", "m2", "m3", "m1", "m2"}));
    EXPECT_TRUE(audio->musicPlaying());
}

// After the stop, a late finish must start nothing, so only m1 is ever recorded.
TEST_F(Music, StopEndsTheTuneAndTheList) {
    list(2);
    table::setBackgroundMusic(1);
    table::setBackgroundMusic(0);
    EXPECT_FALSE(audio->musicPlaying());
    audio->finishMusic();
    EXPECT_EQ(audio->musicStarted().size(), 1u);
}

// m2 is tried and refused, and m3 starts at once. The first finish ends m3 and the second ends
// m1's replay, giving m1, m2, m3, m1.
TEST_F(Music, AnUnplayableEntryIsPassedOver) {
    list(3);
    audio->refuse("m2");
    table::setBackgroundMusic(1);
    audio->finishMusic();
    audio->finishMusic();
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{"m1", "m2", "m3", "m1"}));
}

// Thirty seeds are tried. Each start must pick one of the first 20 of 25 entries, count the list
// as 20, and start nothing more when that tune ends. The number is read from the name after its
// leading "m".
TEST_F(Music, WhileDealingPlaysOneOfTheFirstTwentyOnce) {
    list(25);
    globals().musicWhileDealingOnly = 1;
    for (int round = 0; round < 30; ++round) {
        platform::RandomGuard<platform::SeededRandom> seeded(static_cast<unsigned>(round));
        audio->clear();
        table::setBackgroundMusic(1);
        ASSERT_EQ(audio->musicStarted().size(), 1u);
        const int n = std::stoi(audio->musicStarted()[0].substr(1));
        EXPECT_GE(n, 1);
        EXPECT_LE(n, 20);
        EXPECT_EQ(globals().playlistCount, 20);
        audio->finishMusic();
        EXPECT_EQ(audio->musicStarted().size(), 1u);  // once only
    }
}

// Music starts in the background: a tune can be accepted and fail later.
TEST_F(Music, TunesThatFailAfterStartingArePassedOverUntilAllHaveFailed) {
    // The finished m2 breaks the run of failures. After m3 and m1 the run is two, below the list's
    // three, so looping goes on; the third failure in a row stops it.
    list(3);
    table::setBackgroundMusic(1);
    audio->failMusic();    // m1
    audio->finishMusic();  // m2 plays to its end
    audio->failMusic();    // m3
    audio->failMusic();    // m1
    EXPECT_TRUE(table::backgroundMusic().looping());
    audio->failMusic();  // m2: three in a row, as many as the list holds
    EXPECT_EQ(audio->musicStarted(), (std::vector<std::string>{"m1", "m2", "m3", "m1", "m2"}));
    EXPECT_FALSE(table::backgroundMusic().looping());
    EXPECT_FALSE(audio->musicPlaying());
}

// Every entry is refused at once, so each is tried exactly once, looping ends and
// setBackgroundMusic still returns normally.
TEST_F(Music, WithoutAnAudioDeviceTheGameStaysSilentAndGoesOn) {
    list(3);
    for (const char* entry : {"m1", "m2", "m3"}) audio->refuse(entry);
    table::setBackgroundMusic(1);
    EXPECT_EQ(audio->musicStarted().size(), 3u);  // each tried once
    EXPECT_FALSE(table::backgroundMusic().looping());
    EXPECT_FALSE(audio->musicPlaying());
}

// Pane kCount and pane -1 lie outside the panes, so their texts must be dropped and every other
// pane left empty.
TEST_F(PresentationTest, StatusTextGoesToExistingPanesOnly) {
    table::showStatusText(rules::pane::humanMessages, "您的牌是大牌！");
    EXPECT_EQ(window->statusBar1()->paneText(rules::pane::humanMessages), QStringLiteral("您的牌是大牌！"));
    table::showStatusText(rules::pane::kCount, "x");
    table::showStatusText(-1, "x");
    for (int pane = 0; pane < rules::pane::kCount; ++pane) {
        if (pane != rules::pane::humanMessages) {
            EXPECT_TRUE(window->statusBar1()->paneText(pane).isEmpty()) << pane;
        }
    }
}

using FeedbackMail = PresentationTest;

// Both entry points, with no address stored, must show the same box and open nothing.
TEST_F(FeedbackMail, WithoutAnAddressABoxSaysSo) {
    // 联系作者 and 意见反馈 alike.
    for (void (*open)() : {table::openFeedbackMail, table::openFeedbackMailFromButton}) {
        prompts->expectMessage("没有设置反馈邮箱。", platform::MessageAnswer::Ok).caption("信息：");
        open();
    }
    EXPECT_TRUE(shell->opened().empty());
    EXPECT_TRUE(prompts->satisfied());
}

// The shell refuses the link, so the box must give the address instead and nothing is recorded as
// opened.
TEST_F(FeedbackMail, WithoutAMailProgramABoxGivesTheAddress) {
    write("feedback", "mailto", "games@example.org");
    shell->refuse(true);
    prompts->expectMessage("无法打开邮件程序，请给 games@example.org 写信。", platform::MessageAnswer::Ok)
        .caption("信息：");
    table::openFeedbackMail();
    EXPECT_TRUE(shell->opened().empty());
    EXPECT_TRUE(prompts->satisfied());
}

// The failure handler turns any unexpected box into a test failure. No box may come while the
// launcher is held. The expected box is queued only after that check, then the launcher is
// released, and its exit after the call has returned must bring the box. The launcher receives the
// link followed by a newline.
TEST_F(FeedbackMail, ABoxGivesTheAddressWhenTheDesktopsLauncherFindsNoMailProgram) {
    // The launcher ends with a failure after the call came back: the box comes then.
    write("feedback", "mailto", "games@example.org");
    prompts->setFailureHandler([](const std::string& failure) { ADD_FAILURE() << failure; });
    fake_launcher::DesktopShellInstalled desktop;
    fake_launcher::FakeLauncher launcher("exit 3");
    table::openFeedbackMail();
    ASSERT_TRUE(launcher.waitStarted());
    EXPECT_TRUE(prompts->log().empty());
    prompts->expectMessage("无法打开邮件程序，请给 games@example.org 写信。", platform::MessageAnswer::Ok)
        .caption("信息：");
    launcher.release();
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_TRUE(prompts->satisfied());
    EXPECT_EQ(launcher.arguments(), "mailto:games@example.org\n");
}

// Exactly one link is opened, and the window's feedback link shows the same address.
TEST_F(FeedbackMail, OpensAMailToTheInstallationsAddress) {
    write("feedback", "mailto", "games@example.org");
    table::openFeedbackMail();
    ASSERT_EQ(shell->opened().size(), 1u);
    EXPECT_EQ(shell->opened()[0].toString(), QStringLiteral("mailto:games@example.org"));
    EXPECT_EQ(window->feedbackLink()->text(), QStringLiteral("mailto:games@example.org"));
}

// A fresh TableServices must reach the window's status pane, the audio player with humanToPlay's
// file and the prompter. The box is expected before the call, so satisfied() confirms it was
// shown.
TEST_F(PresentationTest, TableServicesForwardToTheServicesAndThePrompter) {
    table::TableServices services;
    globals().soundEffectsOn = 1;
    globals().soundEffectFlags.fill(1);
    services.showStatusText(rules::pane::narration, "北家出牌");
    services.playSoundEffect(rules::sound::humanToPlay);
    prompts->expectMessage("玩家不能打牌，请单击过牌。", platform::MessageAnswer::Ok);
    EXPECT_EQ(services.messageBox("玩家不能打牌，请单击过牌。", "", platform::MessageButtons::Ok,
                                  platform::MessageIcon::Information),
              platform::MessageAnswer::Ok);
    EXPECT_EQ(window->statusBar1()->paneText(rules::pane::narration), QStringLiteral("北家出牌"));
    EXPECT_EQ(audio->effects(), std::vector<std::string>{folder + "/wav/tongzicupai.wav"});
    EXPECT_TRUE(prompts->satisfied());
}

}  // namespace
