// The appearance dialog: previews, pending values and storing them on 确定.
#include "players/appearance_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/qt/picture_reader.h"
#include "players/colour_picker.h"
#include "players/media_files.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/card_pictures.h"
#include "table/game_settings.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "table/scheme_look.h"
#include "table/status_bar.h"
#include "ui_appearance_dialog.h"

namespace players {

using lanvorn::globals;

namespace {

// The items of 项目.
enum CustomItem { kMainScene, kCloth, kStatusBar, kLoginWindow, kScoreBoardWindow, kMenuBack, kMenuGradient };

// Card back ids run from 22 up to 26 and map to the five designs as design = id - 22 + 1. For
// example, id 24 is design 3, shown by 牌面3 and 灯3.
constexpr int kFirstCardBack = 22;
constexpr int kCardBackCount = 5;
constexpr int kFromBackFolder = 1;  // item data of 图案: a picture listed from the back folder
constexpr int kFromSettings = 0;    // item data of 图案: a full path stored in game.ini
// Both pickers start in this colour. Scheme 5 also shows it when a stored colour is missing or
// zero.
const QColor kPickerBlue(0, 0, 255);
const QColor kTemplateColour(239, 239, 239);  // a panel or status bar left at its default

// This is the game.ini section for the custom scheme's values: writeCustom stores them here, and
// the previews and pickers read them back from it.
const char* const kCustomSection = "backdinyi";

// Only the red, green and blue channels cross between QColor and the table's colour type, so any
// alpha is dropped.
QColor toQColor(lanvorn::Colour c) { return QColor(table::redOf(c), table::greenOf(c), table::blueOf(c)); }
lanvorn::Colour toColour(const QColor& c) { return table::rgb(c.red(), c.green(), c.blue()); }

// Each call reads game.ini again through the path held in the globals, so a value written by 确定
// shows at the next opening.
std::string readSetting(const char* section, const char* key) {
    return platform::readIni(globals().gameIniPath, section, key);
}

// A colour stored as decimal text, or nullopt for an empty key.
std::optional<lanvorn::Colour> storedColour(const char* section, const char* key) {
    const std::string text = readSetting(section, key);
    if (text.empty()) return std::nullopt;
    // Clamped first, as the table reads it: a cast of a number outside the range is undefined.
    const std::int64_t n = platform::clampToInteger<std::int64_t>(platform::textToNumber(text));
    // The mask keeps the low 24 bits. For example, the text 16777216 (0x1000000) becomes 0, which
    // several callers treat as "no colour".
    return static_cast<lanvorn::Colour>(n) & 0xFFFFFFu;
}

// A picture file for a preview panel, which tiles it from its top-left corner: only the part
// the panel shows is kept. An unreadable or missing file gives no picture.
QPixmap pictureFile(const std::string& path, const QWidget& preview) {
    return platform::pictureFromFile(path, preview.size(), platform::PictureFit::TopLeft);
}

// Built-in pictures are used as they are, while files are cut to the preview's size. Any other
// kind gives an empty pixmap, which clears the panel.
QPixmap pictureOf(const table::PictureSource& source, const QWidget& preview) {
    switch (source.kind) {
        case table::PictureSource::Kind::Builtin:
            return builtinPicture(source.name.c_str());
        case table::PictureSource::Kind::File:
            return pictureFile(source.name, preview);
        default:
            return {};
    }
}

// This is null when no main window exists. The three colour helpers then fall back to
// kTemplateColour, so the dialog still opens with something to show.
table::MainWindow* table() { return table::MainWindow::instance(); }
QColor windowColour() { return table() ? table()->backColour() : kTemplateColour; }
QColor clothColour() { return table() ? table()->tableCloth()->backColour() : kTemplateColour; }
QColor statusColour() { return table() ? table()->statusBar1()->colour() : kTemplateColour; }

// An empty path means no picture was chosen for that item during this run, so the stored key is
// left as it is rather than cleared.
void writeCustom(const char* key, const std::string& picture) {
    if (!picture.empty()) table::writeSetting(table::SettingsFile::Game, kCustomSection, key, picture);
}
// A colour of 0, including pure black, counts as not chosen and leaves the stored key unchanged.
void writeCustom(const char* key, lanvorn::Colour colour) {
    if (colour != 0)
        table::writeSetting(table::SettingsFile::Game, kCustomSection, key, std::to_string(colour));
}

const char* const kNote =
    "\n      单击你所喜欢的牌面图案，更换游戏牌面图案。\n\n"
    "      闲暇时光，好运常伴。祝你开心快乐！！身体健康！";

}  // namespace

AppearanceDialog::AppearanceDialog(QWidget* parent)
    : QDialog(parent), ui_(std::make_unique<Ui::AppearanceDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui_->图形按钮1->setPicture(builtinPicture(builtin::appearanceBadge));
    for (QLabel* label : {ui_->透明标签1, ui_->透明标签4}) label->setAttribute(Qt::WA_TranslucentBackground);

    // The dialog is filled before the handlers are connected. Because combos raise activated only
    // for the player's choices, the setCurrentIndex calls inside the initialisation would not
    // reach the handlers in any case.
    initAppearanceDialog();

    // Only the player's choices run the handlers: combos raise activated, pickers colourChosen.
    connect(ui_->背景方案框, &QComboBox::activated, this, &AppearanceDialog::previewBackgroundScheme);
    connect(ui_->项目, &QComboBox::activated, this, &AppearanceDialog::selectCustomSchemeItem);
    connect(ui_->图案, &QComboBox::activated, this, &AppearanceDialog::chooseCustomPicture);
    connect(ui_->颜色1, &ColourPicker::colourChosen, this, &AppearanceDialog::chooseCustomColour1);
    connect(ui_->颜色2, &ColourPicker::colourChosen, this, &AppearanceDialog::chooseCustomColour2);
    connect(ui_->动画发牌框, &QCheckBox::clicked, this, &AppearanceDialog::toggleAnimatedDealingOption);
    connect(ui_->确定, &QPushButton::clicked, this, &AppearanceDialog::applyAppearanceDialog);
    connect(ui_->放弃, &QPushButton::clicked, this, &QDialog::reject);
    // The card faces are plain labels with no click signal, so their left clicks reach
    // pickCardBackDesign through eventFilter.
    for (int n = 1; n <= kCardBackCount; ++n)
        unit<QLabel>(QStringLiteral("牌面%1").arg(n))->installEventFilter(this);
}

AppearanceDialog::~AppearanceDialog() = default;

// Lamp n is the indicator beside 牌面n. It is looked up by object name on every call, so it exists
// only if the form holds a label named 灯n.
QLabel* AppearanceDialog::lamp(int n) const { return unit<QLabel>(QStringLiteral("灯%1").arg(n)); }

// The committed scheme, card back and dealing option are copied into their pending copies here. A
// 取消 at an earlier opening therefore leaves no trace in these three.
void AppearanceDialog::initAppearanceDialog() {
    auto& g = globals();
    useDefaultBackColour(*this);
    g.pendingAnimatedDealing = g.animatedDealing;
    g.pendingBackgroundScheme = g.backgroundScheme;
    g.pendingCardBackId = g.cardBackId;

    ui_->颜色1->setColour(kPickerBlue);
    ui_->颜色2->setColour(kPickerBlue);
    if (table()) {
        ui_->主场景->setPicture(table()->clientArea()->picture());
        ui_->桌布->setPicture(table()->tableCloth()->picture());
    }
    ui_->状态条1->setBackColour(statusColour());
    // The combo lists the schemes in order, so the index is the scheme minus one: scheme 1 sits at
    // index 0 and scheme 5 at index 4.
    ui_->背景方案框->setCurrentIndex(g.backgroundScheme - 1);

    const int scheme = g.backgroundScheme;
    ui_->项目->setCurrentIndex(kMainScene);
    // Scheme 4 (custom) enables the picture list, while scheme 5 (plain colours) enables the
    // pickers. Scheme 5 also seeds the pending plain colours from the table's current ones, so a
    // 确定 with no colour change finds them equal and writes nothing.
    if (scheme == 4 || scheme == 5) {
        ui_->项目->setEnabled(true);
        if (scheme == 5) {
            ui_->图案->setEnabled(false);
            ui_->主场景->setBackColour(windowColour());
            ui_->桌布->setBackColour(clothColour());
            ui_->颜色1->setEnabled(true);
            ui_->颜色1->setColour(windowColour());
            ui_->颜色2->setEnabled(true);
            ui_->颜色2->setColour(clothColour());
            g.pendingPlainMainColour = toColour(windowColour());
            g.pendingPlainClothColour = toColour(clothColour());
            ui_->主场景标签->show();
            ui_->桌布标签->show();
        } else {
            ui_->图案->setEnabled(true);
            ui_->颜色1->setEnabled(false);
            ui_->颜色2->setEnabled(false);
        }
    } else {
        // Schemes 1 to 3 are fixed looks, so every custom control is turned off.
        for (QWidget* w : {static_cast<QWidget*>(ui_->图案), static_cast<QWidget*>(ui_->项目),
                           static_cast<QWidget*>(ui_->颜色1), static_cast<QWidget*>(ui_->颜色2)})
            w->setEnabled(false);
    }

    fillPictureList();
    ui_->动画发牌框->setChecked(g.pendingAnimatedDealing == 1);
    // Two short paragraphs in the label's five lines.
    QFont small = ui_->标签1->font();
    small.setPixelSize(11);
    ui_->标签1->setFont(small);
    ui_->标签1->setText(QString::fromUtf8(kNote));
    for (int n = 1; n <= kCardBackCount; ++n) {
        auto* face = unit<QLabel>(QStringLiteral("牌面%1").arg(n));
        // The back as the table's cards show it (the preview is a column narrower than a card).
        face->setPixmap(table::verticalCardPicture(kFirstCardBack + n - 1));
        face->setCursor(Qt::PointingHandCursor);
        lamp(n)->setPixmap(builtinPicture(builtin::lampUnlit));
    }
    // For example, cardBackId 23 lights lamp 2. An id outside 22..26 gives a design outside 1..5,
    // which matches no lamp, so every lamp stays unlit.
    lightLamp(g.cardBackId - kFirstCardBack + 1);
}

// The list holds the back folder's pictures first, then up to two full paths stored in game.ini.
// The selection ends on the last item added, and when nothing is listed count() - 1 is -1, which
// clears it.
void AppearanceDialog::fillPictureList() {
    const auto& g = globals();
    QComboBox* list = ui_->图案;
    for (const BackPicture& picture : listedBackPictures(g.backDir))
        list->addItem(QString::fromStdString(picture.item), kFromBackFolder);
    list->setCurrentIndex(list->count() - 1);
    for (const char* key : {table::ini::customWindowPicture, table::ini::customClothPicture}) {
        const std::string stored = readSetting(kCustomSection, key);
        if (stored.empty()) continue;
        list->addItem(QString::fromStdString(stored), kFromSettings);
        list->setCurrentIndex(list->count() - 1);
    }
}

void AppearanceDialog::lightLamp(int design) {
    for (int n = 1; n <= kCardBackCount; ++n)
        lamp(n)->setPixmap(builtinPicture(n == design ? builtin::lampLit : builtin::lampUnlit));
}

// Only the previews and the pending scheme change here; nothing is written until 确定. The scheme is
// the combo index plus one.
void AppearanceDialog::previewBackgroundScheme(int index) {
    auto& g = globals();
    const int scheme = index + 1;
    g.pendingBackgroundScheme = scheme;
    ui_->主场景->update();
    ui_->桌布->update();
    if (scheme >= 1 && scheme <= 3) {
        for (QWidget* w : {static_cast<QWidget*>(ui_->项目), static_cast<QWidget*>(ui_->图案),
                           static_cast<QWidget*>(ui_->颜色1), static_cast<QWidget*>(ui_->颜色2)})
            w->setEnabled(false);
        ui_->主场景标签->hide();
        ui_->桌布标签->hide();
        const table::SchemeLook look = table::schemeLook(scheme, g.gameIniPath, g.defaultBackColour);
        ui_->主场景->setPicture(pictureOf(look.windowPicture, *ui_->主场景));
        ui_->桌布->setPicture(pictureOf(look.clothPicture, *ui_->桌布));
        // The array is indexed by the scheme minus one. For example, scheme 2 shows
        // kScheme2StatusColour, and scheme 1 shows the default back colour.
        const lanvorn::Colour status[3] = {g.defaultBackColour, table::kScheme2StatusColour,
                                           table::kScheme3StatusColour};
        ui_->状态条1->setBackColour(toQColor(status[scheme - 1]));
    } else if (scheme == 4) {
        ui_->主场景->setPicture(
            pictureFile(readSetting(kCustomSection, table::ini::customWindowPicture), *ui_->主场景));
        ui_->桌布->setPicture(
            pictureFile(readSetting(kCustomSection, table::ini::customClothPicture), *ui_->桌布));
        const auto status = storedColour(kCustomSection, table::ini::customStatusColour);
        // A missing status colour, or one stored as 0, shows the template colour instead.
        ui_->状态条1->setBackColour(status && *status != 0 ? toQColor(*status) : kTemplateColour);
        ui_->项目->setEnabled(true);
        ui_->项目->setFocus();
        ui_->项目->setCurrentIndex(kMainScene);
        ui_->图案->setEnabled(true);
        ui_->主场景标签->hide();
        ui_->桌布标签->hide();
    } else if (scheme == 5) {
        ui_->主场景标签->show();
        ui_->桌布标签->show();
        ui_->项目->setEnabled(false);
        ui_->图案->setEnabled(false);
        ui_->主场景->setPicture({});
        ui_->桌布->setPicture({});
        ui_->颜色1->setEnabled(true);
        ui_->颜色2->setEnabled(true);
        ui_->状态条1->setBackColour(kTemplateColour);
        // The stored colours are read from the back-image section rather than the custom section.
        // A key that exists sets the pending colour even when it holds 0, while only a non-zero
        // value reaches the panel. The cloth panel falls back to the template colour, but its
        // picker falls back to blue.
        QColor main = kPickerBlue;
        if (const auto stored = storedColour(table::ini::backImage, table::ini::windowColour)) {
            g.pendingPlainMainColour = *stored;
            if (*stored != 0) main = toQColor(*stored);
        }
        ui_->主场景->setBackColour(main);
        ui_->颜色1->setColour(main);
        QColor cloth = kTemplateColour;
        QColor clothPicker = kPickerBlue;
        if (const auto stored = storedColour(table::ini::backImage, table::ini::clothColour)) {
            g.pendingPlainClothColour = *stored;
            if (*stored != 0) cloth = clothPicker = toQColor(*stored);
        }
        ui_->桌布->setBackColour(cloth);
        ui_->颜色2->setColour(clothPicker);
    }
}

// This chooses which controls the selected custom item uses. Picture items enable only the list.
// The status bar and menu back use one picker, preloaded from their stored custom key or else from
// the table's current colour. The menu gradient uses both pickers.
void AppearanceDialog::selectCustomSchemeItem(int index) {
    switch (index) {
        case kMainScene:
        case kCloth:
        case kLoginWindow:
        case kScoreBoardWindow:
            ui_->图案->setEnabled(true);
            ui_->颜色1->setEnabled(false);
            ui_->颜色2->setEnabled(false);
            break;
        case kStatusBar:
        case kMenuBack: {
            ui_->图案->setEnabled(false);
            ui_->颜色1->setEnabled(true);
            ui_->颜色2->setEnabled(false);
            const bool status = index == kStatusBar;
            // These keys have the same names under which applyAppearanceDialog stores the pending
            // colours.
            const auto stored = storedColour(kCustomSection, status ? "zttcolor" : "menubackcolor");
            ui_->颜色1->setColour(stored ? toQColor(*stored) : (status ? statusColour() : windowColour()));
            break;
        }
        case kMenuGradient: {
            ui_->图案->setEnabled(false);
            ui_->颜色1->setEnabled(true);
            ui_->颜色2->setEnabled(true);
            const auto start = storedColour(kCustomSection, "menujianbiancolor1");
            const auto end = storedColour(kCustomSection, "menujianbiancolor2");
            ui_->颜色1->setColour(start ? toQColor(*start) : windowColour());
            ui_->颜色2->setColour(end ? toQColor(*end) : windowColour());
            break;
        }
        default:
            break;
    }
}

// Only the four picture items take a picture. The chosen text is first looked up in the back
// folder. When it is found, the path is the folder plus the found name; otherwise the text itself
// is used as the path, as with the full paths taken from game.ini.
void AppearanceDialog::chooseCustomPicture(int index) {
    auto& g = globals();
    const int item = ui_->项目->currentIndex();
    if (item != kMainScene && item != kCloth && item != kLoginWindow && item != kScoreBoardWindow) return;
    if (index < 0 || index >= ui_->图案->count()) return;
    ui_->主场景->update();
    ui_->桌布->update();
    const std::string text = ui_->图案->itemText(index).toStdString();
    const std::string found = findBackPicture(g.backDir, text);
    const std::string path = found.empty() ? text : g.backDir + "/" + found;
    switch (item) {
        case kMainScene:
            g.pendingMainPicture = path;
            ui_->主场景->setPicture(pictureFile(path, *ui_->主场景));
            break;
        case kCloth:
            g.pendingClothPicture = path;
            ui_->桌布->setPicture(pictureFile(path, *ui_->桌布));
            break;
        // The login and score board pictures have no preview in this dialog; they are only kept as
        // pending until 确定.
        case kLoginWindow:
            g.pendingLoginPicture = path;
            break;
        default:
            g.pendingScoreBoardPicture = path;
            break;
    }
}

// Two separate choices happen here. In scheme 5, picker 1 sets the main scene colour.
// Independently, the selected custom item decides which pending colour also takes the value, so a
// single choice can change two pending values.
void AppearanceDialog::chooseCustomColour1(const QColor& colour) {
    auto& g = globals();
    const lanvorn::Colour c = toColour(colour);
    if (g.pendingBackgroundScheme == 5) {
        g.pendingPlainMainColour = c;
        ui_->主场景->setPicture({});
        ui_->主场景->setBackColour(colour);
    }
    switch (ui_->项目->currentIndex()) {
        case kStatusBar:
            ui_->状态条1->setBackColour(colour);
            g.pendingStatusColour = c;
            break;
        case kMenuBack:
            g.pendingMenuBackColour = c;
            break;
        case kMenuGradient:
            g.pendingMenuGradientStart = c;
            break;
        default:
            break;
    }
}

// In scheme 5, picker 2 sets the cloth colour. When the menu gradient item is selected, it also
// sets the gradient's end.
void AppearanceDialog::chooseCustomColour2(const QColor& colour) {
    auto& g = globals();
    const lanvorn::Colour c = toColour(colour);
    if (ui_->项目->currentIndex() == kMenuGradient) g.pendingMenuGradientEnd = c;
    if (g.pendingBackgroundScheme == 5) {
        g.pendingPlainClothColour = c;
        ui_->桌布->setPicture({});
        ui_->桌布->setBackColour(colour);
    }
}

// Designs outside 1..5 are ignored. For example, design 5 gives card back id 26 and lights lamp 5.
void AppearanceDialog::pickCardBackDesign(int design) {
    if (design < 1 || design > kCardBackCount) return;
    globals().pendingCardBackId = kFirstCardBack + design - 1;
    lightLamp(design);
}

void AppearanceDialog::toggleAnimatedDealingOption(bool checked) {
    globals().pendingAnimatedDealing = checked ? 1 : 0;
}

// The card back goes to the profile file, and the scheme values go to game.ini. With scheme 4,
// every custom value set during this run is written even when the scheme did not change. With
// scheme 5, a plain colour is written only when it differs from the table's current colour. The
// table is redressed at every 确定.
void AppearanceDialog::applyAppearanceDialog() {
    auto& g = globals();
    if (g.pendingCardBackId != g.cardBackId) {
        g.cardBackId = g.pendingCardBackId;
        table::writeSetting(table::SettingsFile::Profile, "backpai", "backpaiid",
                            std::to_string(g.cardBackId));
        // accept() sets the result and hides the dialog, but the method carries on and applies the
        // rest.
        accept();
        table::applyCardBack(g.cardBackId);
    }
    const bool schemeChanged = g.pendingBackgroundScheme != g.backgroundScheme;
    if (schemeChanged) g.backgroundScheme = g.pendingBackgroundScheme;
    if (g.backgroundScheme == 4) {
        writeCustom("backimage1", g.pendingMainPicture);
        writeCustom("backimage2", g.pendingClothPicture);
        writeCustom("zttcolor", g.pendingStatusColour);
        writeCustom("denluformimage", g.pendingLoginPicture);
        writeCustom("jidianformimage", g.pendingScoreBoardPicture);
        writeCustom("menujianbiancolor2", g.pendingMenuGradientEnd);
        writeCustom("menujianbiancolor1", g.pendingMenuGradientStart);
        writeCustom("menubackcolor", g.pendingMenuBackColour);
    } else if (g.backgroundScheme == 5) {
        // The comparison is with the table's live colour, from which initialisation seeded the
        // pending value, so an untouched colour is not written.
        if (g.pendingPlainMainColour != toColour(windowColour()))
            table::writeSetting(table::SettingsFile::Game, table::ini::backImage, table::ini::windowColour,
                                std::to_string(g.pendingPlainMainColour));
        if (g.pendingPlainClothColour != toColour(clothColour()))
            table::writeSetting(table::SettingsFile::Game, table::ini::backImage, table::ini::clothColour,
                                std::to_string(g.pendingPlainClothColour));
    }
    if (schemeChanged)
        table::writeSetting(table::SettingsFile::Game, table::ini::backImage, table::ini::scheme,
                            std::to_string(g.backgroundScheme));
    accept();
    table::applyBackgroundScheme(g.backgroundScheme);
    // The dealing option is stored as the text "1" or "0", and only when it changed.
    if (g.pendingAnimatedDealing != g.animatedDealing) {
        g.animatedDealing = g.pendingAnimatedDealing;
        table::writeSetting(table::SettingsFile::Game, table::ini::flash, table::ini::animatedDealing,
                            g.animatedDealing == 1 ? "1" : "0");
    }
}

// A left press on one of the five card faces picks that design and is consumed. Every other event
// goes to QDialog's own filter.
bool AppearanceDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        for (int n = 1; n <= kCardBackCount; ++n) {
            if (watched == unit<QLabel>(QStringLiteral("牌面%1").arg(n))) {
                pickCardBackDesign(n);
                return true;
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// This runs once per dialog, guarded by placed_. Each page's direct children are shifted by the
// page's offset inside the tab control. For example, with a page at (2,24) in the tab control, a
// child at (10,40) moves to (8,16).
void AppearanceDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (placed_) return;
    placed_ = true;
    // The units of a page count their places from the tab control's corner, as its template does.
    for (int page = 0; page < ui_->选择夹1->count(); ++page) {
        QWidget* content = ui_->选择夹1->widget(page);
        const QPoint offset = content->mapTo(ui_->选择夹1, QPoint(0, 0));
        for (QWidget* child : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            child->move(child->pos() - offset);
    }
}

// Each call builds a new dialog, so the pending scheme, card back and dealing option are taken
// afresh from the committed values.
void runAppearanceDialog() {
    AppearanceDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
