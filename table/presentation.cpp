// The presentation services on the main window's units.
#include "table/presentation.h"

#include <QAction>
#include <QLabel>
#include <QPixmap>
#include <utility>

#include "platform/prompter.h"
#include "platform/qt/audio.h"
#include "platform/qt/picture_reader.h"
#include "platform/qt/shell.h"
#include "platform/random.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/background_music.h"
#include "table/card_control.h"
#include "table/card_pictures.h"
#include "table/game_settings.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_panel.h"
#include "table/scheme_look.h"
#include "table/status_bar.h"

namespace table {

using lanvorn::globals;

namespace {

// The colour of the template's window and of a status bar left at its default.
const QColor kTemplateColour(239, 239, 239);

QColor toQColor(lanvorn::Colour c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }

// The picture for a panel of this size. A file named in game.ini is read through the picture
// size limit (no device, no pipe, no huge file) and only the part the panel shows is kept: the
// panel tiles it from its top-left corner. An unreadable or damaged file gives an empty picture.
QPixmap load(const PictureSource& source, QSize panel) {
    if (source.kind == PictureSource::Kind::None) return {};
    if (source.kind == PictureSource::Kind::Builtin) return QPixmap(QString::fromStdString(source.name));
    return platform::pictureFromFile(source.name, panel, platform::PictureFit::TopLeft);
}

void setTick(MainWindow& window, const char* caption, bool ticked) {
    if (QAction* item = window.menuItem(QString::fromUtf8(caption))) item->setChecked(ticked);
}

enum class Stacking { RaiseInPileOrder, Keep };

// Puts the back on every card of a pile that owns cards, in pile order; the hands and the
// beaten pile bring each card to the top so the pile overlaps as before.
void turnPileFaceDown(int pile, const QPixmap& back, Stacking stacking = Stacking::RaiseInPileOrder) {
    if (globals().pileFlags[static_cast<std::size_t>(pile)] != 1) return;
    for (lanvorn::CardUnitRef ref : globals().pile(pile).units) {
        CardControl* card = toCardControl(ref);
        if (card == nullptr) continue;
        card->setPicture(back);
        card->repaint();
        if (stacking == Stacking::RaiseInPileOrder) card->raise();
    }
}

}  // namespace

void applyBackgroundScheme(int scheme) {
    auto& g = globals();
    MainWindow* window = MainWindow::instance();
    if (window) window->update();
    g.scheme2StatusColour = kScheme2StatusColour;
    g.scheme3StatusColour = kScheme3StatusColour;
    g.scheme4FallbackColour = kScheme4FallbackColour;
    g.scheme5FallbackColour = kScheme5FallbackColour;

    const SchemeLook look = schemeLook(scheme, g.gameIniPath, g.defaultBackColour);
    if (!look.known || window == nullptr) return;

    // The window has a fixed size; its client area is laid out only when it is first shown.
    const QSize clientArea(MainWindow::kClientWidth, MainWindow::kClientHeight);
    window->clientArea()->setPicture(load(look.windowPicture, clientArea));
    if (look.windowColour) window->setBackColour(toQColor(*look.windowColour));
    window->tableCloth()->setPicture(load(look.clothPicture, window->tableCloth()->size()));
    if (look.clothColour) window->tableCloth()->setBackColour(toQColor(*look.clothColour));
    window->profilePanel()->setPicture(load(look.panelPicture, window->profilePanel()->size()));
    window->profilePanel()->setBackColour(look.panelColour ? toQColor(*look.panelColour) : kTemplateColour);
    window->statusBar1()->setColour(look.statusColour ? toQColor(*look.statusColour) : kTemplateColour);
    for (int item = 1; item <= 4; ++item)
        setTick(*window, schemeMenuItems[item - 1], item == look.tickedItem);
    window->repaint();
}

void applyCardBack(int design) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    const QPixmap upright = verticalCardPicture(design);
    const QPixmap sideways = horizontalCardPicture(design);

    if (CardControl* card = window->cardTemplate()) {
        card->setPicture(upright);
        card->repaint();
    }
    if (const auto item = cardBackMenuItem(design)) {
        for (const char* caption : cardBackMenuItems) setTick(*window, caption, *item == caption);
    }
    turnPileFaceDown(lanvorn::northHand, sideways);
    turnPileFaceDown(lanvorn::westHand, upright);
    turnPileFaceDown(lanvorn::beatenPile, sideways);
    // The deck waiting for the deal shows the new back too, or the deal would show two backs.
    // It keeps its stacking: raising it would cover a card that is sliding off it.
    turnPileFaceDown(lanvorn::deck, upright, Stacking::Keep);
}

void playSoundEffect(int effect) {
    const auto& g = globals();
    if (effect < rules::sound::selectCard || effect > rules::sound::programEnd) return;
    if (g.soundEffectsOn != 1 || g.soundEffectFlags[static_cast<std::size_t>(effect)] != 1) return;
    platform::audio().playEffect(g.wavDir + "/" + soundEffectFile(effect));
}

void setBackgroundMusic(int mode) {
    auto& g = globals();
    platform::random().reseed();
    if (mode != 1) {
        backgroundMusic().stop();
        return;
    }
    std::vector<std::string> list = gatherMusicList(g.gameIniPath);
    g.playlistCount = static_cast<std::int32_t>(list.size());
    if (list.empty()) return;
    if (g.musicWhileDealingOnly == 1) {
        const int pick = platform::random().between(0, static_cast<int>(list.size()) - 1);
        backgroundMusic().playOnce(list[static_cast<std::size_t>(pick)]);
        return;
    }
    backgroundMusic().playList(std::move(list));
}

void showStatusText(int pane, const std::string& text) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr || pane < 0) return;
    StatusBar* bar = window->statusBar1();
    if (pane >= bar->paneCount()) return;
    bar->setPaneText(pane, QString::fromStdString(text));
}

void openFeedbackMail() {
    const std::string address = feedbackAddress(globals().gameIniPath);
    if (address.empty()) {
        platform::tell("没有设置反馈邮箱。");
        return;
    }
    if (MainWindow* window = MainWindow::instance()) {
        if (QLabel* link = window->feedbackLink()) link->setText(platform::mailUrl(address).toString());
    }
    // No mail program: found at once, or told later by the desktop's launcher.
    const auto noMail = [address] { platform::tell("无法打开邮件程序，请给 " + address + " 写信。"); };
    if (!platform::shell().openMail(address, noMail)) noMail();
}

void openFeedbackMailFromButton() { openFeedbackMail(); }

}  // namespace table
