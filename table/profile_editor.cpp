// The sliding portrait and nickname editor on the main window. Its thumbnails are built at the
// first opening; a portrait larger than its thumbnail is decoded off the table's thread
// (table/portrait_thumbnails.h) and its thumbnail stays empty until it is done.
#include "table/profile_editor.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QValidator>
#include <algorithm>

#include "platform/gbk.h"
#include "platform/picture_header.h"
#include "platform/qt/picture_reader.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/portrait_thumbnails.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "table/startup.h"

namespace table {

using lanvorn::globals;

namespace {

constexpr int kEast = lanvorn::seat::east, kNorth = lanvorn::seat::north, kWest = lanvorn::seat::west;
constexpr int kThumbnailSize = 34;
constexpr int kThumbnailLeft = 6;
constexpr int kThumbnailPitch = 40;
constexpr int kRowTops[3] = {15, 54, 93};
constexpr int kEdgeGap = 4;  // the open panel keeps this far from the cloth's right or bottom edge

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The nickname is stored in a GBK file: refuse what GBK cannot hold while it is typed.
class GbkValidator : public QValidator {
  public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        return platform::fitsGbk(input.toStdString()) ? Acceptable : Invalid;
    }
};

struct Units {
    MainWindow* window;
    PicturePanel* panel;
    PicturePanel* cloth;
    QLineEdit* name;
    QLabel* prompt;
    PictureButton* foldNorth;
    PictureButton* foldOthers;
};

std::optional<Units> units() {
    MainWindow* w = MainWindow::instance();
    if (w == nullptr) return std::nullopt;
    return Units{w,
                 w->profilePanel(),
                 w->tableCloth(),
                 w->unit<QLineEdit>(QStringLiteral("称呼")),
                 w->profilePanel()->findChild<QLabel*>(QStringLiteral("标签1")),
                 w->unit<PictureButton>(QStringLiteral("折回")),
                 w->unit<PictureButton>(QStringLiteral("折回2"))};
}

QTimer* slideIn(const Units& u) { return u.window->timer(QStringLiteral("展开时钟")); }
QTimer* slideOut(const Units& u) { return u.window->timer(QStringLiteral("折回时钟")); }

void setNoticePopupShown(bool shown) {
    if (QWidget* popup = locateNoticePopup()) popup->setVisible(shown);
}

int clickedThumbnail = 0;  // the number of the thumbnail whose click runs choosePortrait

// Portrait `number` (1-based) decoded to no more than the box it is shown in.
QPixmap portraitPicture(int number, QSize box, platform::PictureFit fit) {
    const auto& images = globals().portraitImages;
    if (number < 1 || static_cast<std::size_t>(number) > images.size()) return {};
    return platform::pictureFromBytes(images[static_cast<std::size_t>(number) - 1], box, fit);
}

// How many thumbnails the panel can show: two full rows, and the third row as far as its
// thumbnails begin inside the panel. One further right would lie outside the panel, where it
// can be neither seen nor clicked, so it is not built (a face.img of thousands of pictures
// would otherwise freeze the first opening).
int shownThumbnails(const QWidget& panel) {
    const int thirdRow = (panel.width() - kThumbnailLeft + kThumbnailPitch - 1) / kThumbnailPitch;
    return 2 * kThumbnailsPerRow + std::max(thirdRow, 0);
}

// A picture no larger than its thumbnail (face.img's own portraits) costs less to decode than to
// hand to a worker, and shows at once; so does data that is no picture, which the reader refuses
// before decoding.
bool decodedOnTheSpot(const std::string& picture, QSize iconSize) {
    const auto header = platform::readPictureHeader(picture);
    return !header || (header->width <= static_cast<std::uint32_t>(iconSize.width()) &&
                       header->height <= static_cast<std::uint32_t>(iconSize.height()));
}

void buildThumbnails(const Units& u) {
    const QSize iconSize(kThumbnailSize - 2, kThumbnailSize - 2);
    // A decoder left from thumbnails built before (and since removed) drops what it still had.
    const QString decoderName = QStringLiteral("thumbnailDecoder");
    delete u.panel->findChild<QObject*>(decoderName, Qt::FindDirectChildrenOnly);
    QWidget* panel = u.panel;
    auto* decoder = new ThumbnailDecoder(panel, [panel](int number, const QImage& image) {
        auto* thumbnail =
            panel->findChild<QRadioButton*>(QStringLiteral("肖像%1").arg(number), Qt::FindDirectChildrenOnly);
        if (thumbnail != nullptr && !image.isNull()) thumbnail->setIcon(QPixmap::fromImage(image));
    });
    decoder->setObjectName(decoderName);
    const int count = static_cast<int>(
        std::min(globals().portraitImages.size(), static_cast<std::size_t>(shownThumbnails(*u.panel))));
    for (int i = 1; i <= count; ++i) {
        // Rows of six; a fourth row does not exist, later portraits go on along the third.
        const int row = std::min((i - 1) / kThumbnailsPerRow, 2);
        const int column = i - row * kThumbnailsPerRow;
        auto* thumbnail = new QRadioButton(u.panel);
        thumbnail->setObjectName(QStringLiteral("肖像%1").arg(i));
        thumbnail->setProperty("tag", QString::number(i));
        thumbnail->setGeometry(kThumbnailLeft + kThumbnailPitch * (column - 1), kRowTops[row], kThumbnailSize,
                               kThumbnailSize);
        const std::string& picture = globals().portraitImages[static_cast<std::size_t>(i) - 1];
        if (decodedOnTheSpot(picture, iconSize))
            thumbnail->setIcon(portraitPicture(i, iconSize, platform::PictureFit::KeepAspect));
        else
            decoder->queue(i, picture, iconSize);
        thumbnail->setIconSize(iconSize);
        thumbnail->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 0px; height: 0px; }"));
        thumbnail->setCursor(Qt::PointingHandCursor);
        QObject::connect(thumbnail, &QAbstractButton::clicked, thumbnail, [i] {
            clickedThumbnail = i;
            choosePortrait();
            clickedThumbnail = 0;
        });
        thumbnail->show();
    }
    globals().portraitThumbnailsBuilt = 1;
}

// Steps 1-4 of opening for a seat from its portrait button or menu item.
void editProfile(int seat) {
    auto u = units();
    if (!u) return;
    auto& g = globals();
    if (!u->panel->isHidden() || g.profilePanelSeat != 0) {
        showStatusText(rules::pane::narration, "正在修改玩家！");
        u->panel->hide();
        setTimerInterval(slideOut(*u), 0);
    }
    g.profilePanelSeat = seat;
    if (seat == kWest) showStatusText(rules::pane::narration, "修改" + g.westName + "肖像或称呼。");
    if (seat == kEast) showStatusText(rules::pane::narration, "修改" + g.eastName + "肖像，称呼不能修改。");
    openProfileEditor(seat);
}

void closeEditor(const Units& u) {
    u.panel->hide();
    u.foldNorth->hide();
    u.foldOthers->hide();
    setTimerInterval(slideOut(u), 0);
    globals().profilePanelSeat = 0;
    setNoticePopupShown(true);
    u.cloth->lower();
}

void foldEditor() {
    auto u = units();
    if (!u) return;
    auto& g = globals();
    setTimerInterval(slideIn(*u), 0);
    setTimerInterval(slideOut(*u), kEditorSlideInterval);
    // Blanks at the ends of a name would not read back from the profile: they are not stored.
    const std::string typed = u->name->text().trimmed().toStdString();
    if (g.profilePanelSeat == kNorth && typed != g.northName) {
        g.northName = typed;
        writeSetting(SettingsFile::Profile, "wanjianame", "beijianame", typed);
        g.scoreTable[2][1] = typed;
    } else if (g.profilePanelSeat == kWest && typed != g.westName) {
        g.westName = typed;
        writeSetting(SettingsFile::Profile, "wanjianame", "xijianame", typed);
        g.scoreTable[3][1] = typed;
    }
}

}  // namespace

void openProfileEditor(int seat) {
    auto u = units();
    if (!u || seat < kEast || seat > kWest) return;
    if (u->name->validator() == nullptr) u->name->setValidator(new GbkValidator(u->name));
    u->panel->show();
    const int panelHeight = u->panel->height();
    const int bottomEdge = u->cloth->y() + u->cloth->height();
    u->name->setText(u->window->nameLabel(seat)->text());
    u->name->setReadOnly(seat == kEast);
    u->prompt->setText(seat == kEast ? text("欢迎您选择喜欢的肖像！") : text("欲修改对手的称呼，请输入："));
    if (seat == kNorth) {
        u->panel->move(0, -panelHeight);
    } else if (seat == kWest) {
        u->panel->move(0, bottomEdge);
    } else {
        u->panel->move(u->cloth->width() - u->panel->width() - kEdgeGap, bottomEdge);
    }
    u->foldNorth->setVisible(seat == kNorth);
    u->foldOthers->setVisible(seat != kNorth);
    u->name->setFocus();
    if (seat == kEast)
        u->name->deselect();
    else
        u->name->selectAll();
    u->cloth->raise();
    setNoticePopupShown(false);
    if (globals().portraitThumbnailsBuilt == 0) buildThumbnails(*u);
    setTimerInterval(slideIn(*u), kEditorSlideInterval);
}

void editEastProfile() { editProfile(kEast); }
void editNorthProfile() { editProfile(kNorth); }
void editWestProfile() { editProfile(kWest); }
void editEastProfileFromMenu() { editEastProfile(); }
void editNorthProfileFromMenu() { editNorthProfile(); }
void editWestProfileFromMenu() { editWestProfile(); }

void slideProfileEditorIn() {
    auto u = units();
    if (!u) return;
    const int seat = globals().profilePanelSeat;
    QWidget* panel = u->panel;
    if (seat == kNorth) {
        if (panel->y() > 0) {
            panel->move(panel->x(), 0);
            setTimerInterval(slideIn(*u), 0);
        } else {
            panel->move(panel->x(), panel->y() + kEditorSlideStep);
        }
    } else if (seat == kEast || seat == kWest) {
        const int open = u->cloth->height() - panel->height();
        if (panel->y() < open) {
            panel->move(panel->x(), open - kEdgeGap);
            setTimerInterval(slideIn(*u), 0);
        } else {
            panel->move(panel->x(), panel->y() - kEditorSlideStep);
        }
    }
}

void slideProfileEditorOut() {
    auto u = units();
    if (!u) return;
    const int seat = globals().profilePanelSeat;
    QWidget* panel = u->panel;
    if (seat == kNorth) {
        if (panel->y() < -panel->height())
            closeEditor(*u);
        else
            panel->move(panel->x(), panel->y() - kEditorSlideStep);
    } else if (seat == kEast || seat == kWest) {
        if (panel->y() > u->cloth->height()) {
            panel->move(panel->x(), u->cloth->height());
            closeEditor(*u);
        } else {
            panel->move(panel->x(), panel->y() + kEditorSlideStep);
        }
    }
}

void choosePortrait() {
    auto u = units();
    const int i = clickedThumbnail;
    auto& g = globals();
    const int seat = g.profilePanelSeat;
    if (!u || i < 1 || seat < kEast || seat > kWest) return;
    u->window->portrait(seat)->setPicture(portraitPicture(i, kPortraitBox, platform::PictureFit::Stretch));
    const int index = i - 1;
    (seat == kEast ? g.eastPortrait : seat == kNorth ? g.northPortrait : g.westPortrait) = index;
    writeSetting(SettingsFile::Profile, "faceid", "face" + std::to_string(seat), std::to_string(index));
}

void mirrorNickname() {
    auto u = units();
    if (!u) return;
    const int seat = globals().profilePanelSeat;
    if (seat != kNorth && seat != kWest) return;
    QLabel* label = u->window->nameLabel(seat);
    // A nickname is plain text, never markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(u->name->text());
}

void foldEditorSavingNorthName() { foldEditor(); }
void foldEditorSavingWestName() { foldEditor(); }

}  // namespace table
