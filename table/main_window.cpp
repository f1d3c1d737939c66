// The main window: builds the template, places the window, loads the built-in pictures of the
// buttons, makes the timers and binds every unit, menu item and timer to its handler.
#include "table/main_window.h"

#include <QAction>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include "state/game_types.h"
#include "table/builtin_pictures.h"
#include "table/card_control.h"
#include "table/led_display.h"
#include "table/main_window_handlers.h"
#include "table/picture_button.h"
#include "table/picture_panel.h"
#include "table/status_bar.h"
#include "ui_main_window.h"

namespace table {

namespace {

MainWindow* theWindow = nullptr;

QPixmap builtinPicture(const char* name) { return QPixmap(QString::fromLatin1(name)); }

// The timers of the template and their tick handlers.
struct TimerBinding {
    const char16_t* name;
    void (*tick)();
    Qt::TimerType type = Qt::CoarseTimer;
};
// The deal's timers are precise: a coarse one may fire 5% early, and 85 ticks of the deal
// would then end it most of a second too soon.
constexpr TimerBinding kTimers[] = {
    {u"发牌", dealTimerTick, Qt::PreciseTimer},
    {u"发东家", slideCardToEast, Qt::PreciseTimer},
    {u"发北家", slideCardToNorth, Qt::PreciseTimer},
    {u"发西家", slideCardToWest, Qt::PreciseTimer},
    {u"退回查牌", turnBeatenPileBack},
    {u"展开时钟", slideProfileEditorIn},
    {u"折回时钟", slideProfileEditorOut},
};

// Picture buttons with a click handler.
struct ButtonBinding {
    const char16_t* name;
    void (*click)();
};
constexpr ButtonBinding kButtons[] = {
    {u"出牌按钮", playHumanSelection},
    {u"过牌", passHumanTurn},
    {u"提示", showHint},
    {u"叫庄", callTheBank},
    {u"北家肖像", editNorthProfile},
    {u"东家肖像", editEastProfile},
    {u"西家肖像", editWestProfile},
    {u"背景设置", openAppearanceFromButton},
    {u"音乐设置", openSoundDialog},
    {u"选项设置", openRulesFromButton},
    {u"查看打牌", viewBeatenPile},
    {u"意见反馈", openFeedbackMailFromButton},
    {u"折回", foldEditorSavingNorthName},
    {u"折回2", foldEditorSavingWestName},
};

// Menu items (by objectName) and their handlers.
struct MenuBinding {
    const char16_t* name;
    void (*choose)();
};
constexpr MenuBinding kMenuItems[] = {
    {u"新游戏", startNewGame},
    {u"登录", logInAgain},
    {u"休息", restInTray},
    {u"退出", exitFromMenu},
    {u"淡淡清香", chooseScheme1FromMenu},
    {u"暖暖木纹", chooseScheme2FromMenu},
    {u"流行时尚", chooseScheme3FromMenu},
    {u"自定义背景", chooseCustomSchemeFromMenu},
    {u"Orvinda", chooseCardBack22FromMenu},
    {u"古典文化", chooseCardBack23FromMenu},
    {u"绿色知己", chooseCardBack25FromMenu},
    {u"自家东家", editEastProfileFromMenu},
    {u"下家北家", editNorthProfileFromMenu},
    {u"尾家西家", editWestProfileFromMenu},
    {u"外观设置", openAppearanceFromMenu},
    {u"游戏规则", openRulesFromMenu},
    {u"背景音乐", toggleBackgroundMusicFromMenu},
    {u"空闲时音乐", toggleMusicWhileDealingFromMenu},
    {u"音效", toggleSoundEffectsFromMenu},
    {u"修改密码", openPasswordDialog},
    {u"查看积分", openScoreBoard},
    {u"学习模式", toggleLearningMode},
    {u"虚拟vu币", openBuyPoints},
    {u"多功能日历", openCalendar},
    {u"游戏帮助", openHelpFile},
    {u"联系作者", openFeedbackMail},
    {u"关于vu", openAboutBox},
    {u"下次再玩", exitFromTray},
    {u"接着玩", resumeFromTray},
};

QString name(const char16_t* text) { return QString::fromUtf16(text); }

}  // namespace

MainWindowEvents& MainWindow::events() {
    static MainWindowEvents hooks;
    return hooks;
}

MainWindow* MainWindow::instance() { return theWindow; }

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent), ui_(std::make_unique<Ui::MainWindow>()) {
    ui_->setupUi(this);
    theWindow = this;
    setUpWindow();
    setUpPictures();
    setUpTimers();
    bindUnits();
    bindMenus();
    if (events().created) {
        events().created(*this);
    }
}

MainWindow::~MainWindow() {
    if (theWindow == this) {
        theWindow = nullptr;
    }
}

void MainWindow::setUpWindow() {
    // A fixed single border with minimise and close boxes, no maximise box.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    clientArea()->setBackColour(QColor(239, 239, 239));
    tableCloth()->setBackColour(QColor(239, 239, 239));
    profilePanel()->setBackColour(QColor(239, 239, 239));
    // Light menus. The sheet sits on the menu bar, which holds every menu of the window (the
    // tray menu too), so that only the menus are restyled, not each unit of the table.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { background: #efefef; }"
                       "QMenu { background: #fbfbf7; border: 1px solid #a0a0a0; }"
                       "QMenu::item:selected { background: #3a78c2; color: white; }"));
    setFixedSize(kClientWidth, menuBar()->sizeHint().height() + kClientHeight);

    // The template's own place is not used: the window opens centred on its screen.
    if (QScreen* shown = screen()) {
        const QRect area = shown->availableGeometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }

    // Right clicks on the client area itself pop up the game menu.
    clientArea()->installEventFilter(this);

    // The name labels are text over the table's background.
    for (int seat = lanvorn::seat::east; seat <= lanvorn::seat::west; ++seat) {
        QLabel* label = nameLabel(seat);
        QFont font = label->font();
        font.setPointSize(9);
        font.setBold(true);
        label->setFont(font);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0, 0, 96));
        label->setPalette(palette);
        // Names (nicknames typed by the player among them) are plain text, never markup.
        label->setTextFormat(Qt::PlainText);
    }
    unit<QLabel>(QStringLiteral("透明标签1"))->setAttribute(Qt::WA_TranslucentBackground);
}

void MainWindow::setUpPictures() {
    setWindowIcon(QIcon(builtinPicture(builtin::windowIcon)));
    playButton()->setPictures(builtinPicture(builtin::playNormal), builtinPicture(builtin::playHover),
                              builtinPicture(builtin::playDown));
    passButton()->setPictures(builtinPicture(builtin::passNormal), builtinPicture(builtin::passHover),
                              builtinPicture(builtin::passDown));
    hintButton()->setPictures(builtinPicture(builtin::hintNormal), builtinPicture(builtin::hintHover),
                              builtinPicture(builtin::hintDown));
    callBankButton()->setPicture(builtinPicture(builtin::callBank));
    bankerIcon()->setPicture(builtinPicture(builtin::bankerIcon));
    unit<PictureButton>(QStringLiteral("背景设置"))->setPicture(builtinPicture(builtin::toolAppearance));
    unit<PictureButton>(QStringLiteral("音乐设置"))->setPicture(builtinPicture(builtin::toolMusic));
    unit<PictureButton>(QStringLiteral("选项设置"))->setPicture(builtinPicture(builtin::toolRules));
    unit<PictureButton>(QStringLiteral("查看打牌"))->setPicture(builtinPicture(builtin::toolBeaten));
    unit<PictureButton>(QStringLiteral("意见反馈"))->setPicture(builtinPicture(builtin::toolFeedback));
    unit<PictureButton>(QStringLiteral("折回"))->setPicture(builtinPicture(builtin::foldUp));
    unit<PictureButton>(QStringLiteral("折回2"))->setPicture(builtinPicture(builtin::foldDown));
    // Until a profile gives the seats their portraits, each shows its built-in default.
    for (int seat = lanvorn::seat::east; seat <= lanvorn::seat::west; ++seat) {
        portrait(seat)->setPicture(QPixmap(QString::fromLatin1(builtin::portraitPrefix) +
                                           QString::number(seat - 1) + QStringLiteral(".png")));
    }
}

void MainWindow::setUpTimers() {
    for (const TimerBinding& binding : kTimers) {
        auto* t = new QTimer(this);
        t->setObjectName(name(binding.name));
        t->setTimerType(binding.type);
        connect(t, &QTimer::timeout, this, binding.tick);
    }
}

void MainWindow::bindUnits() {
    for (const ButtonBinding& binding : kButtons) {
        connect(unit<PictureButton>(name(binding.name)), &QAbstractButton::clicked, this, binding.click);
    }
    // The template card's bindings serve every copy of it (CardControl::copy forwards them).
    connect(cardTemplate(), &CardControl::cardClicked, this, &toggleCardSelection);
    connect(cardTemplate(), &CardControl::cardMouseMoved, this, &showCardTip);
    connect(unit<QRadioButton>(QStringLiteral("肖像")), &QAbstractButton::clicked, this, &choosePortrait);
    connect(unit<QLineEdit>(QStringLiteral("称呼")), &QLineEdit::textEdited, this, &mirrorNickname);
}

void MainWindow::bindMenus() {
    for (const MenuBinding& binding : kMenuItems) {
        QAction* item = findChild<QAction*>(name(binding.name));
        auto choose = binding.choose;
        connect(item, &QAction::triggered, this, [item, choose] {
            // The tick is the handler's to set: undo the one Qt has just made.
            if (item->isCheckable()) {
                item->setChecked(!item->isChecked());
            }
            choose();
        });
    }
    // The tray menu is not part of the menu bar, so Qt gives its items' shortcuts no effect;
    // they work while it is popped up (the window is hidden then), and F4 stays 退出's key
    // while the table shows.
    trayMenu()->installEventFilter(this);

    // The two submenus with a shortcut open at the pointer.
    const std::pair<const char16_t*, const char16_t*> submenus[] = {{u"背景换肤", u"Ctrl+B"},
                                                                    {u"牌面图案", u"Ctrl+I"}};
    for (const auto& [menuName, keys] : submenus) {
        QMenu* submenu = findChild<QMenu*>(name(menuName));
        submenu->menuAction()->setShortcut(QKeySequence(name(keys)));
        connect(submenu->menuAction(), &QAction::triggered, submenu, [submenu] {
            if (!submenu->isVisible()) {
                submenu->popup(QCursor::pos());
            }
        });
    }
}

PicturePanel* MainWindow::clientArea() const { return ui_->centralwidget; }
PicturePanel* MainWindow::tableCloth() const { return unit<PicturePanel>(QStringLiteral("主窗口桌布")); }
PicturePanel* MainWindow::profilePanel() const { return unit<PicturePanel>(QStringLiteral("更改肖像")); }
CardControl* MainWindow::cardTemplate() const { return unit<CardControl>(QStringLiteral("原始竖牌")); }
PictureButton* MainWindow::playButton() const { return unit<PictureButton>(QStringLiteral("出牌按钮")); }
PictureButton* MainWindow::passButton() const { return unit<PictureButton>(QStringLiteral("过牌")); }
PictureButton* MainWindow::hintButton() const { return unit<PictureButton>(QStringLiteral("提示")); }
PictureButton* MainWindow::callBankButton() const { return unit<PictureButton>(QStringLiteral("叫庄")); }
PictureButton* MainWindow::bankerIcon() const { return unit<PictureButton>(QStringLiteral("庄家图标")); }
StatusBar* MainWindow::statusBar1() const { return unit<StatusBar>(QStringLiteral("状态条1")); }
QLabel* MainWindow::feedbackLink() const { return unit<QLabel>(QStringLiteral("联系邮箱")); }

void MainWindow::setHumanButtonsShown(bool shown) {
    for (PictureButton* button : {playButton(), passButton(), hintButton()}) button->setVisible(shown);
}

PictureButton* MainWindow::portrait(int seat) const {
    switch (seat) {
        case lanvorn::seat::east:
            return unit<PictureButton>(QStringLiteral("东家肖像"));
        case lanvorn::seat::north:
            return unit<PictureButton>(QStringLiteral("北家肖像"));
        case lanvorn::seat::west:
            return unit<PictureButton>(QStringLiteral("西家肖像"));
        default:
            return nullptr;
    }
}

QLabel* MainWindow::nameLabel(int seat) const {
    switch (seat) {
        case lanvorn::seat::east:
            return unit<QLabel>(QStringLiteral("东家提示标签"));
        case lanvorn::seat::north:
            return unit<QLabel>(QStringLiteral("北家提示标签"));
        case lanvorn::seat::west:
            return unit<QLabel>(QStringLiteral("西家提示标签"));
        default:
            return nullptr;
    }
}

QAction* MainWindow::menuItem(const QString& caption) const {
    for (QAction* item : findChildren<QAction*>()) {
        if (item->text() == caption) {
            return item;
        }
    }
    for (QMenu* menu : findChildren<QMenu*>()) {
        if (menu->title() == caption) {
            return menu->menuAction();
        }
    }
    return nullptr;
}

QMenu* MainWindow::gameMenu() const { return unit<QMenu>(QStringLiteral("游戏")); }
QMenu* MainWindow::trayMenu() const { return unit<QMenu>(QStringLiteral("托盘菜单")); }
QTimer* MainWindow::timer(const QString& timerName) const {
    return findChild<QTimer*>(timerName, Qt::FindDirectChildrenOnly);
}

QColor MainWindow::backColour() const { return clientArea()->backColour(); }
void MainWindow::setBackColour(const QColor& colour) { clientArea()->setBackColour(colour); }

void MainWindow::popUpGameMenu(const QPoint& globalPos) { gameMenu()->popup(globalPos); }

void MainWindow::closeEvent(QCloseEvent* event) {
    if (events().mayClose && !events().mayClose(*this)) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shownOnce_) {
        shownOnce_ = true;
        lastPos_ = pos();
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // Placing the window before it shows is not a move.
    if (!shownOnce_ || pos() == lastPos_) {
        return;
    }
    lastPos_ = pos();
    if (events().moved) {
        events().moved(*this);
    }
}

void MainWindow::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::ActivationChange || activatedOnce_ || !isActiveWindow()) {
        return;
    }
    activatedOnce_ = true;
    // Run after the activation has been handled, so the hook may open a modal dialog.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (events().firstActivation) {
                events().firstActivation(*this);
            }
        },
        Qt::QueuedConnection);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    // Esc does not close the table.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == trayMenu() && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const QKeySequence pressed(key->keyCombination());
        for (QAction* item : trayMenu()->actions()) {
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed && item->isEnabled()) {
                trayMenu()->hide();
                item->trigger();
                return true;
            }
        }
    }
    if (watched == clientArea()) {
        switch (event->type()) {
            case QEvent::MouseButtonPress: {
                auto* mouse = static_cast<QMouseEvent*>(event);
                // Presses that a unit passed on arrive here too; only a free point of the
                // client area counts.
                if (clientArea()->childAt(mouse->position().toPoint()) != nullptr) {
                    break;
                }
                if (mouse->button() == Qt::RightButton) {
                    popUpGameMenu(mouse->globalPosition().toPoint());
                    return true;
                }
                if (mouse->button() == Qt::LeftButton && movableByClientArea_) {
                    // The window system moves the window where it can; otherwise we follow
                    // the pointer ourselves.
                    if (windowHandle() == nullptr || !windowHandle()->startSystemMove()) {
                        dragging_ = true;
                        dragOffset_ = mouse->globalPosition().toPoint() - pos();
                    }
                    return true;
                }
                break;
            }
            case QEvent::MouseMove:
                if (dragging_) {
                    move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - dragOffset_);
                    return true;
                }
                break;
            case QEvent::MouseButtonRelease:
                if (dragging_ && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                    dragging_ = false;
                    return true;
                }
                break;
            default:
                break;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void setTimerInterval(QTimer* timer, int ms) {
    if (timer == nullptr) {
        return;
    }
    if (ms <= 0) {
        timer->stop();
        return;
    }
    timer->start(ms);
}

int timerInterval(const QTimer* timer) {
    return timer != nullptr && timer->isActive() ? timer->interval() : 0;
}

}  // namespace table
