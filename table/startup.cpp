// Start-up of the main window, its welcome, its close question and its moved event.
#include "table/startup.h"

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QToolTip>

#include "platform/files.h"
#include "platform/image_group.h"
#include "platform/ini_file.h"
#include "platform/prompter.h"
#include "rules/game_services.h"
#include "state/global_state.h"
#include "state/program_end.h"
#include "table/card_pictures.h"
#include "table/cursor_file.h"
#include "table/game_settings.h"
#include "table/led_display.h"
#include "table/main_window.h"
#include "table/presentation.h"
#include "table/saved_settings.h"
#include "table/scheme_look.h"
#include "table/single_instance.h"

namespace table {

using lanvorn::globals;

namespace {

constexpr int kCardPictureCount = 26;  // 21 faces and 5 backs

struct Hooks {
    std::function<void(MainWindow&)> loginDialog;
    bool welcomeDue = false;
    bool settingsUnsaved = false;
};
Hooks& hooks() {
    static Hooks h;
    return h;
}

SingleInstanceLock& instanceLock() {
    static SingleInstanceLock lock;
    return lock;
}

SingleInstanceLock& folderLock() {
    static SingleInstanceLock lock;
    return lock;
}

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// Whether two lock paths name one file: the same name in the same folder, asked before either
// lock is taken (the file may not be there yet).
bool sameLockFile(const std::string& a, const std::string& b) {
    const auto sa = a.rfind('/'), sb = b.rfind('/');
    if (sa == std::string::npos || sb == std::string::npos || a.compare(sa, std::string::npos, b, sb) != 0)
        return false;
    struct stat da {
    }, db{};
    return ::stat(a.substr(0, sa).c_str(), &da) == 0 && ::stat(b.substr(0, sb).c_str(), &db) == 0 &&
           da.st_dev == db.st_dev && da.st_ino == db.st_ino;
}

// Two locks keep a second copy out. The user's lock stops a second start in the same session;
// the program folder's stops a copy started with another runtime folder (another session, a
// bare environment, another user) from sharing this folder's records and settings, where the
// last writer would win. A folder that cannot hold its lock file (read-only) leaves the user's
// lock alone; a user's lock name that another user's file has taken (in /tmp) leaves the
// folder's lock alone. Where the runtime folder is the program folder both are one file, and
// the folder's lock keeps every other copy out by itself (the two locks are of different kinds,
// which not every disk keeps apart on one file).
bool ensureSingleInstance(const std::string& lockPath, const std::string& programFolder,
                          const std::string& message) {
    using Result = SingleInstanceLock::Result;
    using Scope = SingleInstanceLock::Scope;
    const std::string folderLockPath = SingleInstanceLock::lockPath(programFolder, kGameTitle);
    const bool oneFile = sameLockFile(lockPath, folderLockPath);
    Result user = Result::Unavailable, folder = Result::Unavailable;
    if (!oneFile) user = instanceLock().acquire(lockPath, Scope::User);
    if (user != Result::HeldElsewhere) folder = folderLock().acquire(folderLockPath, Scope::Folder);
    // One file that this copy cannot hold as the folder's: the user's lock still keeps this
    // user's copies apart.
    if (oneFile && folder == Result::Unavailable) user = instanceLock().acquire(lockPath, Scope::User);
    const bool secondCopy = user == Result::HeldElsewhere || folder == Result::HeldElsewhere;
    if (!secondCopy) return true;
    releaseSingleInstanceLock();
    if (!message.empty()) {
        platform::prompter().messageBox(message, "程序已运行", platform::MessageButtons::Ok,
                                        platform::MessageIcon::None);
    }
    lanvorn::endProgram(0);
    return false;
}

// One card group into its array; a missing or damaged file, or one with too few pictures,
// ends the program with the group's own message.
bool loadCardGroup(const std::string& file, const char* message, std::vector<lanvorn::Picture>& into) {
    const auto group = platform::ImageGroup::load(globals().imageDir + "/" + file);
    if (!group || group->count() < kCardPictureCount) {
        platform::prompter().messageBox(message, "错误！", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Error);
        lanvorn::endProgram(0);
        return false;
    }
    into = group->pictures();
    return true;
}

// Both groups; their pictures start decoding off the table's thread once the start-up is over
// (the start itself stays as quick as it was), so that by the first deal even a group of large
// pictures is ready.
bool loadCardImages() {
    if (!loadCardGroup("spai.img", "文件丢失或更名，程序不能正确运行！请重新安装。",
                       globals().verticalCardImages) ||
        !loadCardGroup("hpai.img", "文件丢失或更名，程序不能正确运行！如想继续该游戏，请重新安装。",
                       globals().horizontalCardImages))
        return false;
    QTimer::singleShot(0, qApp, [] { prepareCardPictures(); });
    return true;
}

void loadBackgroundScheme(MainWindow& window) {
    auto& g = globals();
    const QColor c = window.backColour();
    g.defaultBackColour = rgb(c.red(), c.green(), c.blue());
    g.backgroundScheme = loadBackgroundSchemeSetting(g.gameIniPath);
    applyBackgroundScheme(g.backgroundScheme);
}

// Opening the sound device and the SoundFont takes longer than building the whole table. The
// music starts as soon as the message loop runs; when the table is on its way to the screen,
// it waits for the table's first paint, so the player sees the table first.
class StartupMusic : public QObject {
  public:
    explicit StartupMusic(MainWindow& window) : QObject(&window), window_(window) {
        window.installEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!window_.isVisible() || painted_)
                start();
            else
                waiting_ = true;
        });
        // A table that never gets painted (never exposed) does not keep the music back for long.
        QTimer::singleShot(kLongestWait, this, [this] { start(); });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && !painted_) {
            painted_ = true;
            // After the paint has reached the screen.
            if (waiting_) QTimer::singleShot(0, this, [this] { start(); });
        }
        return false;
    }

  private:
    static constexpr int kLongestWait = 500;  // ms

    void start() {
        if (started_) return;
        started_ = true;
        window_.removeEventFilter(this);
        if (globals().backgroundMusicOn == 1) setBackgroundMusic(1);
        deleteLater();
    }

    MainWindow& window_;
    bool painted_ = false;
    bool waiting_ = false;
    bool started_ = false;
};

void loadMusicOptions(MainWindow& window) {
    auto& g = globals();
    scanMusicFolder(g.gameIniPath, g.musicDir);
    const MusicOptions options = table::loadMusicOptions(g.gameIniPath);
    g.backgroundMusicOn = options.backgroundMusicOn;
    g.musicWhileDealingOnly = options.musicWhileDealingOnly;
    if (QAction* music = window.menuItem(text("背景音乐(&M.)"))) music->setChecked(g.backgroundMusicOn == 1);
    if (QAction* idle = window.menuItem(text("空闲时音乐"))) idle->setChecked(g.musicWhileDealingOnly == 1);
    if (g.backgroundMusicOn == 1) new StartupMusic(window);
}

bool loadStartupSettings(MainWindow& window, const StartupPlaces& places) {
    window.setWindowTitle(text("Lanvorn V6.4【请登录】"));
    buildPaths(places.programFolder);
    // A first start of this installation: nothing has written game.ini yet.
    hooks().welcomeDue = !platform::fileExists(globals().gameIniPath);
    if (!loadCardImages()) return false;
    const std::size_t savesFailed = platform::iniSavesFailed();
    loadBackgroundScheme(window);
    loadMusicOptions(window);
    setTimingDefaults(loadAnimatedDealing(globals().gameIniPath));
    // A game.ini that cannot be written (a read-only folder or file, a damaged or oversized
    // file, or one the defaults above would make too large) does not stop the game, but the
    // player learns once that nothing will be kept.
    hooks().settingsUnsaved =
        !platform::iniWritable(globals().gameIniPath) || platform::iniSavesFailed() != savesFailed;
    noteGameSettingsWritable(!hooks().settingsUnsaved);
    return true;
}

void setToolbarTooltips(MainWindow& window) {
    static const char* const tips[][2] = {
        {"音乐设置", "添加/删除音乐和音效"},
        {"东家肖像", "修改东家肖像"},
        {"叫庄", "叫庄家"},
        {"庄家图标", "当前庄家"},
        {"西家肖像", "修改西家肖像和昵称"},
        {"北家肖像", "修改北家肖像和昵称"},
        {"意见反馈", "反馈意见和建议"},
        {"背景设置", "背景换肤/牌面图案"},
        {"选项设置", "规则设置"},
        {"查看打牌", "查看被打牌"},
    };
    for (const auto& [unitName, tip] : tips) {
        if (QWidget* unit = window.unit(text(unitName))) unit->setToolTip(text(tip));
    }
}

// A cursor that cannot be read leaves the ordinary pointer.
void setClassCursorFromFile(const std::string& path, QWidget& window) {
    if (const auto cursor = cursorFromFile(path)) window.setCursor(*cursor);
}

}  // namespace

void applyGameLook() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    // Styling windows that exist already costs a repolish of each; skip it when nothing changes.
    if (app->style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) != 0) {
        if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) QApplication::setStyle(fusion);
    }
    // Tips by palette rather than by a style sheet: an application-wide style sheet makes Qt
    // restyle every widget of every window as it is built, which costs the table a good part of
    // its start-up. The menus carry their own sheet (MainWindow).
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xe1));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
}

void installStartupHandlers(const StartupPlaces& places) {
    auto& events = MainWindow::events();
    events.created = [places](MainWindow& window) { initMainWindow(window, places); };
    events.mayClose = [](MainWindow& window) { return confirmMainWindowClose(window); };
    events.moved = [](MainWindow& window) { keepNoticePopupCentred(window); };
    events.firstActivation = [](MainWindow& window) { showWelcomeAndLogin(window); };
}

bool initMainWindow(MainWindow& window, const StartupPlaces& places) {
    if (!ensureSingleInstance(places.lockPath, places.programFolder, "谢谢，您已经运行了这个游戏！"))
        return false;
    if (!loadStartupSettings(window, places)) return false;
    setToolbarTooltips(window);
    showLedNumber(allLedPairs, 0);
    applyGameLook();
    setClassCursorFromFile(places.programFolder + "/2.cur", window);
    return true;
}

void showWelcomeAndLogin(MainWindow& window) {
    if (hooks().settingsUnsaved) {
        platform::prompter().messageBox(kSettingsUnsavedText, "信息：", platform::MessageButtons::Ok,
                                        platform::MessageIcon::Warning);
    }
    if (hooks().welcomeDue) {
        platform::prompter().messageBox(
            "\n欢迎您使用Lanvorn V6.4游戏！仅此作者向您表示深深的谢意！\n\n重要提示：\n"
            "⑴、您的出牌区域在右边，用鼠标左键单击准备出牌；\n⑵打牌顺序是：东方打西方，北方打东方，西方打北方"
            "；\n"
            "⑶、如果您初次认识vu，请详细阅读帮助文件，\n    也可以单击〔提示〕按钮进行出牌和打牌。",
            "欢迎进入Lanvorn游戏世界：", platform::MessageButtons::Ok, platform::MessageIcon::Information);
    }
    showStatusText(rules::pane::narration, "欢迎登录到Lanvorn V6.4游戏世界！");
    openLoginDialog(window);
}

void openLoginDialog(MainWindow& window) {
    if (hooks().loginDialog) hooks().loginDialog(window);
}

bool confirmMainWindowClose(MainWindow& window) {
    auto& g = globals();
    playSoundEffect(rules::sound::programEnd);
    openExitPrompt(window);
    if (g.exitConfirmed == 0) return false;
    if (g.backgroundMusicOn == 1) {
        setBackgroundMusic(0);
        QCoreApplication::processEvents();
    }
    return true;
}

void keepNoticePopupCentred(MainWindow& window) {
    globals().mainWindowMoved = 1;
    QWidget* popup = noticePopup();
    if (popup == nullptr) return;
    popup->move(centredOver(window.frameGeometry(), popup->frameGeometry().size()));
}

QWidget* locateNoticePopup() { return noticePopup(); }
void setLoginDialogOpener(std::function<void(MainWindow&)> opener) {
    hooks().loginDialog = std::move(opener);
}
void releaseSingleInstanceLock() {
    instanceLock().release();
    folderLock().release();
}
bool welcomeDue() { return hooks().welcomeDue; }
bool settingsUnsaved() { return hooks().settingsUnsaved; }

}  // namespace table
