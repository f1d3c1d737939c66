// The login window's handlers.
#include "players/login_dialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/prompter.h"
#include "players/dialog_look.h"
#include "players/player_record.h"
#include "players/window_look.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "ui_login_dialog.h"

namespace players {

using lanvorn::globals;

namespace {

// The banner text is shown for one interval and hidden for the next.
constexpr int kBannerInterval = 2500;  // ms
// The fourth refusal in a row adds a second message and sends focus back to the name box.
constexpr int kRefusalsBeforeHint = 4;
constexpr const char* kUserSection = "username";
constexpr const char* kNamePrefix = "name";
constexpr const char* kPreselectKey = "addname";

// nameKey(2) gives "name2", one key of the [username] section.
std::string nameKey(int n) { return kNamePrefix + std::to_string(n); }
std::string gameIni() { return globals().gameIniPath; }

constexpr const char* kNameNeeded = "请你输入登录用户（玩家）名！谢谢";
constexpr const char* kChooseName = "请选择用户登录，或重新建立登录用户！";
constexpr const char* kListNotSaved = "无法保存玩家名单，游戏不能记住这个玩家！";

// The box for a refused name: why it was refused, or, for an empty one, the given text.
void tellNameProblem(NameProblem problem, const char* whenEmpty) {
    switch (problem) {
        case NameProblem::None:
            return;
        case NameProblem::Empty:
            platform::tell(whenEmpty);
            return;
        case NameProblem::Character:
            platform::tell("玩家名不能含有这些符号：\\ / : * ? ＂ < > | ：，也不能含有控制字符或表情符号。");
            return;
        case NameProblem::Unsavable:
            platform::tell("玩家名中有不能保存的文字，请换一个名字。");
            return;
        case NameProblem::TooLong:
            platform::tell("玩家名太长，请换一个短一点的名字。");
            return;
        case NameProblem::GuestName:
            platform::tell("“访客”是游客登录用的名字，请换一个名字。");
            return;
    }
}

// Both the main Return key and the keypad Enter count.
bool isEnter(const QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::LoginDialog>()) {
    ui_->setupUi(this);
    takeFrameOff(*this);
    removeCloseButton(*this);
    move(50, 50);
    bannerTimer_ = new QTimer(this);
    bannerTimer_->setObjectName(QStringLiteral("重复显示"));
    connect(bannerTimer_, &QTimer::timeout, this, &LoginDialog::blinkLoginBanner);

    ui_->图片框1->setPicture(QPixmap(QString::fromUtf8(builtin::loginBannerBack)));
    ui_->图片框2->setPicture(QPixmap(QString::fromUtf8(builtin::loginBannerLeft)));
    ui_->图片框3->setPicture(QPixmap(QString::fromUtf8(builtin::loginBannerRight)));
    ui_->文字->setPicture(QPixmap(QString::fromUtf8(builtin::loginBannerText)));
    // With no completer, the box does not fill in a listed name while typing, so the typed text is
    // what gets registered.
    ui_->玩家->setCompleter(nullptr);
    showStars(*ui_->密码);

    QLineEdit* nameEdit = ui_->玩家->lineEdit();
    // The filter watches the combo box and its line edit, because key presses go to whichever one
    // has focus.
    nameEdit->installEventFilter(this);
    ui_->玩家->installEventFilter(this);
    ui_->密码->installEventFilter(this);
    // Text from an input method counts as a key other than Enter.
    connect(nameEdit, &QLineEdit::textEdited, this, [] { globals().playerNameListed = 0; });
    // activated fires only on the player's own choice, not on setCurrentIndex calls from code.
    connect(ui_->玩家, &QComboBox::activated, this, &LoginDialog::choosePlayerFromList);
    connect(ui_->登录, &QPushButton::clicked, this, &LoginDialog::confirmLogin);
    connect(ui_->取消, &QPushButton::clicked, this, &LoginDialog::loginAsGuest);
    // Every way the window closes applies the login.
    connect(this, &QDialog::finished, this, [this] {
        // The banner timer stops before applyLogin, so no blink runs after the login is applied.
        bannerTimer_->stop();
        applyLogin();
    });
    // Runs last, because it needs the ui and the banner timer built above.
    initLoginDialog();
}

LoginDialog::~LoginDialog() = default;

QComboBox* LoginDialog::nameBox() const { return ui_->玩家; }
QLineEdit* LoginDialog::passwordBox() const { return ui_->密码; }
QTimer* LoginDialog::bannerTimer() const { return bannerTimer_; }

// Ignoring the close event, together with the empty reject(), leaves the window open when the
// window system asks to close it.
void LoginDialog::closeEvent(QCloseEvent* event) { event->ignore(); }

// Enter in the password box logs in; Enter in the name box registers the typed name. Returning
// true eats the Enter, so no default button also fires.
bool LoginDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const bool enter = isEnter(event);
        if (watched == ui_->密码) {
            if (enter) {
                logInOrCreatePlayer();
                return true;
            }
        } else if (watched == ui_->玩家 || watched == ui_->玩家->lineEdit()) {
            if (enter) {
                registerTypedPlayerName();
                return true;
            }
            // Any other key typed into the name box marks the name as unlisted, so confirmLogin
            // registers it before logging in.
            globals().playerNameListed = 0;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void LoginDialog::initLoginDialog() {
    auto& g = globals();
    setWindowTitle(QStringLiteral("欢迎进入Lanvorn V6.4游戏世界"));
    bannerTimer_->start(kBannerInterval);
    if (auto* window = table::MainWindow::instance()) {
        // Shows the picture of the table's portrait 1, but only when the table window exists.
        if (table::PictureButton* east = window->portrait(1)) ui_->玩家肖像->setPicture(east->picture());
    }
    applySchemeBackground(*this, "denluformimage");

    QComboBox* names = ui_->玩家;
    // One read of the list, however long it is.
    platform::IniDocument list;
    list.load(gameIni());
    // An empty name0 means nobody is listed: a placeholder item, a name that still needs
    // registering (flag 0) and focus on the name box.
    if (list.value(kUserSection, nameKey(0)).empty()) {
        setWindowTitle(QStringLiteral("新建vu游戏玩家："));
        names->addItem(QStringLiteral("仓号"), 0);
        names->setCurrentIndex(0);
        g.playerNameListed = 0;
        names->setFocus();
    } else {
        g.playerNameListed = 1;
        // Reads name0, name1, … up to the first empty key, and each item's data is its key number.
        // A gap ends the list: with name3 empty, name4 is never read.
        for (int n = 0;; ++n) {
            const std::string name = list.value(kUserSection, nameKey(n));
            if (name.empty()) break;
            names->addItem(QString::fromStdString(name), n);
        }
        g.listedPlayerCount = names->count();
        // addname picks the preselected item. -1 or a value past the end selects the last item
        // (with 3 names, 5 gives index 2); any other negative selects none; otherwise that index.
        const int preselect = platform::textToInt(list.value(kUserSection, kPreselectKey));
        if (preselect == -1 || preselect >= names->count()) {
            names->setCurrentIndex(names->count() - 1);
        } else if (preselect < 0) {
            names->setCurrentIndex(-1);
        } else {
            names->setCurrentIndex(preselect);
        }
        ui_->密码->setFocus();
    }
    // A relogin always starts on the first item.
    if (g.reloginRequested == 1) names->setCurrentIndex(0);
    ui_->密码->setToolTip(QStringLiteral("请输入密码！\r\n以便保护你的积分！"));
}

void LoginDialog::choosePlayerFromList(int index) {
    auto& g = globals();
    // Item data is the key number, and it is saved as addname so the next opening preselects this
    // player. That works because a listed item's data equals its index.
    g.selectedPlayerIndex = ui_->玩家->itemData(index).toInt();
    platform::writeIni(gameIni(), kUserSection, kPreselectKey, std::to_string(g.selectedPlayerIndex));
    ui_->密码->setFocus();
}

std::string LoginDialog::typedName() const {
    // The list's reader drops ASCII blanks and tabs at a name's ends, so a name typed with them
    // would not come back as typed; nothing else is cut. A name chosen from the list never has
    // them and is used exactly as listed (a full-width blank at its end included).
    const QString text = ui_->玩家->currentText();
    // Only ' ' and '\t' are cut, and only at the ends: "  张三\t" becomes "张三".
    const auto asciiBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype from = 0;
    qsizetype to = text.size();
    while (from < to && asciiBlank(text[from])) ++from;
    while (to > from && asciiBlank(text[to - 1])) --to;
    return text.sliced(from, to - from).toStdString();
}

bool LoginDialog::registerName(const std::string& name) {
    auto& g = globals();
    // The flag is set even for a refused name, so confirmLogin won't try to register it again;
    // logInOrCreatePlayer checks the name itself.
    g.playerNameListed = 1;
    if (const NameProblem problem = playerNameProblem(name); problem != NameProblem::None) {
        tellNameProblem(problem, kNameNeeded);
        return false;
    }
    platform::IniDocument list;
    list.load(gameIni());
    // The free-slot search starts at nameSlotCursor and skips used keys: with the cursor at 0 and
    // name0–name2 used, it writes name3 and the cursor becomes 3.
    int n = g.nameSlotCursor;
    while (!list.value(kUserSection, nameKey(n)).empty()) ++n;
    g.nameSlotCursor = static_cast<std::int16_t>(n);
    // A player the list does not hold would be lost at the next start.
    if (!list.setValue(kUserSection, nameKey(n), name) || !list.setValue(kUserSection, kPreselectKey, "-1") ||
        !list.save(gameIni())) {
        g.playerNameListed = 0;
        platform::tell(kListNotSaved, platform::kDefaultCaption, platform::MessageIcon::Warning);
        return false;
    }
    ui_->密码->setFocus();
    return true;
}

void LoginDialog::registerTypedPlayerName() { registerName(typedName()); }

void LoginDialog::confirmLogin() {
    // A refused name shows one message only.
    if (globals().playerNameListed == 0 && !registerName(typedName())) return;
    logInOrCreatePlayer();
}

// Loops until the second entry matches. A mismatch asks again with no message; Cancel asks whether
// to keep no password, and No returns to the input.
bool LoginDialog::confirmNewPassword(const std::string& name) {
    const std::string typed = ui_->密码->text().toStdString();
    for (;;) {
        const auto again = platform::prompter().inputBox("请再输入一次密码：", name + "确认密码：", "", true);
        if (again) {
            if (*again == typed) return true;
            continue;
        }
        if (platform::prompter().messageBox("你确定不建立登录密码吗？建立密码，可以保护你的积分！",
                                            platform::kDefaultCaption, platform::MessageButtons::YesNo,
                                            platform::MessageIcon::Information) ==
            platform::MessageAnswer::Yes) {
            // Clearing the box makes createPlayerRecord below store an empty password.
            ui_->密码->clear();
            return false;
        }
    }
}

void LoginDialog::refusePassword() {
    auto& g = globals();
    platform::tell("请输入正确的密码！");
    ui_->密码->setFocus();
    ui_->密码->clear();
    // Three refusals in a row only warn; the fourth also sends focus to the name box and resets
    // the count.
    g.wrongPasswordCount = static_cast<std::int16_t>(g.wrongPasswordCount + 1);
    if (g.wrongPasswordCount >= kRefusalsBeforeHint) {
        platform::tell("请重新选择玩家登录，或取消登录", platform::kDefaultCaption,
                       platform::MessageIcon::Warning);
        ui_->玩家->setFocus();
        g.wrongPasswordCount = 0;
    }
    g.loggedIn = 0;
}

void LoginDialog::logInOrCreatePlayer() {
    auto& g = globals();
    const std::string name = typedName();
    // The name is checked again because Enter in the password box reaches here without going
    // through registerName.
    if (const NameProblem problem = playerNameProblem(name); problem != NameProblem::None) {
        tellNameProblem(problem, kChooseName);
        ui_->玩家->setFocus();
        ui_->密码->clear();
        return;
    }
    g.recordPath = recordPathFor(name);
    g.recordFileExists = platform::fileExists(g.recordPath) ? 1 : 0;
    if (g.recordFileExists == 0) {
        // The result is not needed: the password box itself carries the outcome, since it is empty
        // when the player kept no password.
        if (!ui_->密码->text().isEmpty()) confirmNewPassword(name);
        // An unwritten record still lets the player in, with a warning; a password that failed to
        // hash returns and keeps the dialog open.
        switch (createPlayerRecord(name, ui_->密码->text().toStdString())) {
            case NewPlayer::Created:
                break;
            case NewPlayer::RecordNotWritten:
                platform::tell("无法保存玩家记录，积分将不能保存！", platform::kDefaultCaption,
                               platform::MessageIcon::Warning);
                break;
            case NewPlayer::PasswordNotHashed:
                platform::tell("内存不足，无法建立玩家记录，请关闭其他程序后再试！",
                               platform::kDefaultCaption, platform::MessageIcon::Warning);
                return;
        }
        // done() emits finished, so applyLogin runs from the constructor's connection.
        done(QDialog::Accepted);
        return;
    }
    if (!loadPlayerRecord()) {
        // Not a wrong password: the record is there, but this OS user may not read it.
        platform::tell("无法读取玩家记录 image/" + name + "jf.img，请检查这个文件的权限。",
                       platform::kDefaultCaption, platform::MessageIcon::Warning);
        g.loggedIn = 0;
        return;
    }
    // The typed name must equal the stored record name exactly, and the password must match the
    // stored one.
    if (name == g.recordName && passwordMatches(g.recordPassword, ui_->密码->text().toStdString())) {
        g.loggedIn = 1;
        g.playerName = g.recordName;
        g.playerPassword = g.recordPassword;
        done(QDialog::Accepted);
        return;
    }
    refusePassword();
}

void LoginDialog::loginAsGuest() {
    auto& g = globals();
    g.loggedIn = 0;
    // The guest closes with Rejected, yet finished still fires, so applyLogin runs for the guest
    // too.
    g.playerName = kGuestName;
    done(QDialog::Rejected);
}

void LoginDialog::blinkLoginBanner() {
    auto& g = globals();
    // Toggles between 0 and 1; the banner shows while the value is 0, so it is visible 2.5 s, then
    // hidden 2.5 s.
    g.loginBannerHidden = g.loginBannerHidden == 1 ? 0 : 1;
    ui_->文字->setVisible(g.loginBannerHidden == 0);
}

void runLoginDialog() {
    // With no table window the parent is null; exec blocks until done() closes the dialog.
    LoginDialog dialog(table::MainWindow::instance());
    dialog.exec();
}

}  // namespace players
