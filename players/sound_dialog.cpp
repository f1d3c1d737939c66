// The sound dialog's lists, switches, preview and hint.
#include "players/sound_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QMovie>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

#include "platform/ini_file.h"
#include "platform/qt/audio.h"
#include "platform/random.h"
#include "players/hint_panel.h"
#include "players/media_files.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/background_music.h"
#include "table/builtin_pictures.h"
#include "table/game_settings.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "ui_sound_dialog.h"

namespace players {

using lanvorn::globals;

namespace {

// The hint states run Add, Effects, Wishes and back to Add; Preview holds its text and Dealing
// returns to Add.
constexpr int kFirstHintDelay = 10;  // ms: the first hint shows at once
constexpr int kHintInterval = 3000;  // ms between hints
// Tells musicPath whether an item's text is a file name under musicDir or a full path.
constexpr int kFolderFile = 1;       // item data: a file of the music folder, shown by its name
constexpr int kOutsideEntry = 0;     // item data: a list entry elsewhere, shown by its full path
constexpr int kHintAdd = 1, kHintEffects = 2, kHintWishes = 3, kHintPreview = 4, kHintDealing = 5;

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Ticks a main-window menu item found by its caption; with no window or no such item nothing
// happens.
void setMenuTick(const char* caption, bool ticked) {
    if (table::MainWindow* window = table::MainWindow::instance()) {
        if (QAction* item = window->menuItem(text(caption))) item->setChecked(ticked);
    }
}

}  // namespace

// Any state without a hint gives empty text.
QString soundHintText(int state) {
    switch (state) {
        case kHintAdd:
            return text(" 你想加入自己喜欢的音乐，请单击【添加】！");
        case kHintEffects:
            return text(" 单击音效列表前的小框，添加/删除游戏时的声音提示！");
        case kHintWishes:
            return text("祝你开心愉快！身体健康！万事如意！ ：）");
        case kHintPreview:
            return text(" 单击右边的波形图，停止播放音乐/声音。");
        case kHintDealing:
            return text(" 选中它，只在发牌时播放音乐。");
        default:
            return {};
    }
}

SoundDialog::SoundDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::SoundDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Parented to the dialog, so the timer dies with it; closeSoundDialog stops it first.
    ticker_ = new QTimer(this);
    ticker_->setObjectName(QStringLiteral("字幕"));
    waveform_ = new QMovie(QString::fromLatin1(builtin::waveformAnimation), QByteArray(), this);
    ui_->波形->setMovie(waveform_);
    // Holds the first frame as a still picture until a preview starts the animation.
    waveform_->jumpToFrame(0);
    ui_->试听->setPicture(builtinPicture(builtin::soundPreview));

    initSoundDialog();

    // Only the player's own actions reach the handlers; the lists are filled under blockers.
    connect(ui_->音乐, &QListWidget::itemChanged, this, &SoundDialog::toggleMusicFile);
    connect(ui_->音效框, &QListWidget::itemChanged, this, &SoundDialog::toggleSoundEffect);
    // Selecting in one list clears the other's selection, so the preview knows what to play.
    connect(ui_->音乐, &QListWidget::itemSelectionChanged, this, [this] {
        if (ui_->音乐->selectedItems().isEmpty()) return;
        // The blocker keeps the other list's handler from clearing this selection in turn.
        const QSignalBlocker quiet(ui_->音效框);
        ui_->音效框->clearSelection();
    });
    connect(ui_->音效框, &QListWidget::itemSelectionChanged, this, [this] {
        if (ui_->音效框->selectedItems().isEmpty()) return;
        const QSignalBlocker quiet(ui_->音乐);
        ui_->音乐->clearSelection();
    });
    connect(ui_->发牌时播放, &QCheckBox::clicked, this, &SoundDialog::toggleMusicWhileDealing);
    connect(ui_->试听, &QAbstractButton::clicked, this, &SoundDialog::previewSound);
    connect(ui_->按钮1, &QPushButton::clicked, this, &QDialog::accept);
    connect(ticker_, &QTimer::timeout, this, &SoundDialog::rotateSoundDialogHint);
    // Every way the dialog closes (关闭, Esc, the close box) ends here.
    connect(this, &QDialog::finished, this, &SoundDialog::closeSoundDialog);
    // The label and the waveform are not buttons, so left presses on them are caught in
    // eventFilter.
    ui_->透明标签2->installEventFilter(this);
    ui_->波形->installEventFilter(this);
}

SoundDialog::~SoundDialog() = default;

void SoundDialog::initSoundDialog() {
    auto& g = globals();
    useDefaultBackColour(*this);
    useDefaultBackColour(*ui_->分组框1);
    useDefaultBackColour(*ui_->分组框2);
    useDefaultBackColour(*ui_->画板1);
    ui_->波形->setToolTip(text("播放时，单击停止播放。"));
    ui_->试听->setToolTip(text("试听选择的音乐。"));
    g.soundHintState = kHintAdd;
    // The 10 ms first tick shows the Add hint almost at once; rotateSoundDialogHint then switches
    // to the 3 s interval.
    ticker_->start(kFirstHintDelay);
    {
        const QSignalBlocker quiet(ui_->发牌时播放);
        ui_->发牌时播放->setChecked(g.musicWhileDealingOnly == 1);
    }
    fillMusicList();
    const QSignalBlocker quiet(ui_->音效框);
    // Effects are numbered from 1; rows past the ninth show unticked, and toggleSoundEffect
    // ignores them.
    for (int i = 1; i <= ui_->音效框->count(); ++i) {
        QListWidgetItem* item = ui_->音效框->item(i - 1);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        const bool on = i <= 9 && g.soundEffectFlags[static_cast<std::size_t>(i)] == 1;
        item->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    // With no effect selected or current, a preview falls through to the music list.
    ui_->音效框->clearSelection();
    ui_->音效框->setCurrentItem(nullptr);
}

void SoundDialog::fillMusicList() {
    const auto& g = globals();
    QListWidget* list = ui_->音乐;
    const QSignalBlocker quiet(list);
    // Folder files come first and unticked; the stored list entries then tick them or add rows of
    // their own.
    for (const std::string& name : listedMusicFiles(g.musicDir)) {
        auto* item = new QListWidgetItem(QString::fromStdString(name), list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        item->setData(Qt::UserRole, kFolderFile);
    }
    const std::string prefix = g.musicDir + "/";
    for (int n = 1; n <= kShownMusicKeys; ++n) {
        const std::string entry = platform::readIni(g.gameIniPath, table::ini::musicList,
                                                    table::ini::musicKeyPrefix + std::to_string(n));
        // The first empty key ends the reading, so entries after a gap are never shown.
        if (entry.empty()) break;
        // With musicDir M, the entry M/a.mp3 ticks the folder item a.mp3, while /other/x.mp3
        // becomes a ticked row of its own with its full path.
        if (entry.compare(0, prefix.size(), prefix) != 0) {
            // An outside entry that fails listableName is left out of the list.
            if (!listableName(entry)) continue;
            auto* item = new QListWidgetItem(QString::fromStdString(entry), list);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
            item->setData(Qt::UserRole, kOutsideEntry);
            continue;
        }
        const QString file = QString::fromStdString(entry.substr(prefix.size()));
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            // A stored folder entry with no matching file shows no row at all.
            if (item->data(Qt::UserRole).toInt() == kFolderFile && item->text() == file) {
                item->setCheckState(Qt::Checked);
                // Of several ticked folder files, the last one read becomes current.
                list->setCurrentItem(item);
                break;
            }
        }
    }
}

std::string SoundDialog::musicPath(const QListWidgetItem* item) const {
    if (item == nullptr) return {};
    const std::string name = item->text().toStdString();
    // The reverse of fillMusicList: a folder item gets musicDir and a slash in front, an outside
    // entry is already a full path.
    return item->data(Qt::UserRole).toInt() == kFolderFile ? globals().musicDir + "/" + name : name;
}

void SoundDialog::toggleMusicFile(QListWidgetItem* item) {
    if (item == nullptr) return;
    const bool checked = item->checkState() == Qt::Checked;
    const bool stored = updateMusicList(globals().gameIniPath, musicPath(item), checked);
    // A check that could not be stored (all fifty keys used) must not look stored: unticking it
    // later would remove an entry it never added.
    if (checked && !stored) {
        const QSignalBlocker quiet(ui_->音乐);
        // Under the blocker the untick does not come back into this handler.
        item->setCheckState(Qt::Unchecked);
    }
}

void SoundDialog::toggleSoundEffect(QListWidgetItem* item) {
    if (item == nullptr) return;
    {
        const QSignalBlocker quiet(ui_->音乐);
        // Clears the music selection so the next preview plays this effect's list.
        ui_->音乐->clearSelection();
    }
    const int effect = ui_->音效框->row(item) + 1;
    // Row 0 is effect 1; only effects 1 to 9 have a flag and a profile key.
    if (effect < 1 || effect > 9) return;
    const bool on = item->checkState() == Qt::Checked;
    auto& g = globals();
    g.soundEffectFlags[static_cast<std::size_t>(effect)] = on ? 1 : 0;
    // Stored at once in the profile's [wavplay] section as play1 to play9.
    table::writeSetting(table::SettingsFile::Profile, "wavplay", "play" + std::to_string(effect),
                        on ? "1" : "0");
}

void SoundDialog::toggleMusicWhileDealing(bool checked) {
    auto& g = globals();
    // The next tick shows the dealing hint, after which the rotation returns to Add.
    g.soundHintState = kHintDealing;
    if (checked) {
        g.musicWhileDealingOnly = 1;
        setMenuTick("空闲时音乐", true);
        g.backgroundMusicOn = 0;
        setMenuTick("背景音乐(&M.)", false);
        table::writeSetting(table::SettingsFile::Game, table::ini::backMusic, table::ini::musicWhileDealing,
                            "1");
        // The music switch is off now; stored too, so the choice survives a restart.
        table::writeSetting(table::SettingsFile::Game, table::ini::backMusic, table::ini::musicOn, "0");
    } else {
        // Unticking does not turn the background music back on or touch its stored switch.
        g.musicWhileDealingOnly = 0;
        setMenuTick("空闲时音乐", false);
        table::writeSetting(table::SettingsFile::Game, table::ini::backMusic, table::ini::musicWhileDealing,
                            "0");
    }
}

void SoundDialog::previewSound() {
    globals().soundHintState = kHintPreview;
    // An effect from an earlier preview would go on under this one.
    platform::audio().stopEffects();
    const QList<QListWidgetItem*> effects = ui_->音效框->selectedItems();
    // A selected effect wins; only without one is the selected music played.
    if (effects.isEmpty()) {
        const QList<QListWidgetItem*> music = ui_->音乐->selectedItems();
        // With nothing selected the player gets an empty name and plays nothing.
        table::backgroundMusic().playOnce(music.isEmpty() ? std::string() : musicPath(music.first()));
    } else {
        // The row is turned into the 1-based effect number, as in toggleSoundEffect.
        table::playSoundEffect(ui_->音效框->row(effects.first()) + 1);
    }
    // The waveform animates even when nothing was found to play.
    waveform_->start();
}

void SoundDialog::stopSoundPreview() {
    table::backgroundMusic().stop();
    platform::audio().stopEffects();
    waveform_->stop();
    waveform_->jumpToFrame(0);
    // Leaves the Preview hint, which rotateSoundDialogHint holds until this point.
    globals().soundHintState = kHintAdd;
}

void SoundDialog::rotateSoundDialogHint() {
    auto& g = globals();
    // Reseeded on every tick before two draws: red from 0 to 255 and blue from 0 to 250, with
    // green fixed at 150.
    platform::random().reseed();
    const int red = platform::random().between(0, 255);
    const int blue = platform::random().between(0, 250);
    const int state = g.soundHintState;
    ui_->画板1->setHint(soundHintText(state), QColor(red, 150, blue));
    switch (state) {
        case kHintAdd:
            g.soundHintState = kHintEffects;
            // The restart replaces the 10 ms first delay with the 3 s interval; later ticks keep
            // it.
            ticker_->start(kHintInterval);
            break;
        case kHintEffects:
            g.soundHintState = kHintWishes;
            break;
        case kHintPreview:
            break;  // until the preview is stopped
        default:
            g.soundHintState = kHintAdd;
            break;
    }
}

void SoundDialog::closeSoundDialog() {
    table::backgroundMusic().stop();
    platform::audio().stopEffects();
    waveform_->stop();
    // After the preview has stopped everything, the background music is started again only if its
    // switch is on.
    if (globals().backgroundMusicOn == 1) table::setBackgroundMusic(1);
    ticker_->stop();
}

// A left press on the label starts a preview and one on the waveform stops it; both presses are
// consumed, and everything else goes to the base filter.
bool SoundDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui_->透明标签2) {
            previewSound();
            return true;
        }
        if (watched == ui_->波形) {
            stopSoundPreview();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void runSoundDialog() {
    // exec blocks until the dialog closes; closeSoundDialog has already run by the time it
    // returns.
    SoundDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
