// The main window: the card table with its units, menu bar, hidden tray menu and timers, built
// from the template frame/ui/main_window.ui. Every unit's objectName is its template name, so
// code reaches a unit with unit<T>("出牌按钮") or the named accessors below.
//
// Window events and how to hook them (set the hooks once, before the window is built):
//   created          MainWindow::events().created(window)     end of the constructor
//   may it close     MainWindow::events().mayClose(window)    close box; false keeps it open
//   moved            MainWindow::events().moved(window)       the shown window was moved
//   first activation MainWindow::events().firstActivation(window)
//                                                            queued after the first activation,
//                                                            so a modal dialog may open there
// A hook left empty does nothing (mayClose empty lets the window close).
// Right button down on a free part of the client area (not on a unit) pops up the 游戏 menu.
// Every other binding (units, menu items, timers) goes to a handler of main_window_handlers.h.
// Only user actions raise events (clicked, triggered, textEdited); code that sets a value,
// a tick or a check raises none.
//
// Menu items: menuItem("背景音乐(&M.)") finds an item (or a submenu) by its caption as the menu
// shows it; objectNames are the captions without accelerator and dots (背景音乐, 自家东家).
// The tray menu 托盘菜单 is never in the menu bar; its keys (F4 下次再玩, Ctrl+R 接着玩) work
// while it is popped up, and F4 belongs to 退出 while the table shows.
//
// Cards: copyCardTemplate() (card_control.h) makes a card control; clicks and mouse moves on
// any copy reach toggleCardSelection / showCardTip with the copy as the argument.
//
// Menu ticks: a checkable item does not tick itself when chosen. Its handler finds the tick
// as it was before the choice and sets it itself.
//
// Timers: start one with setTimerInterval(timer, ms); an interval of 0 stops it.
#pragma once

#include <QMainWindow>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;

namespace Ui {
class MainWindow;
}

namespace table {

// The largest box a portrait is shown in (the login dialog's and the shuffle notice's; the
// table's portrait buttons are 32 x 32): portraits are decoded to no more than this.
inline constexpr QSize kPortraitBox{34, 34};

class CardControl;
class LedDigit;
class PictureButton;
class PicturePanel;
class StatusBar;

class MainWindow;

struct MainWindowEvents {
    std::function<void(MainWindow&)> created;
    std::function<bool(MainWindow&)> mayClose;
    std::function<void(MainWindow&)> moved;
    std::function<void(MainWindow&)> firstActivation;
};

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The client area (below the menu bar), as the template's coordinates count it.
    static constexpr int kClientWidth = 716;
    static constexpr int kClientHeight = 491;

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The window's event hooks (see the top of this file).
    static MainWindowEvents& events();

    // The one main window while it exists, else nullptr.
    static MainWindow* instance();

    // Any unit by its template name.
    template <class T = QWidget>
    T* unit(const QString& name) const {
        return findChild<T*>(name);
    }

    // The client area: window colour and window picture.
    PicturePanel* clientArea() const;
    PicturePanel* tableCloth() const;         // 主窗口桌布
    PicturePanel* profilePanel() const;       // 更改肖像
    CardControl* cardTemplate() const;        // 原始竖牌
    PictureButton* playButton() const;        // 出牌按钮
    PictureButton* passButton() const;        // 过牌
    PictureButton* hintButton() const;        // 提示
    PictureButton* callBankButton() const;    // 叫庄
    PictureButton* bankerIcon() const;        // 庄家图标
    PictureButton* portrait(int seat) const;  // 1 东家肖像, 2 北家肖像, 3 西家肖像
    QLabel* nameLabel(int seat) const;  // 1 东家提示标签, 2 北家提示标签, 3 西家提示标签
    StatusBar* statusBar1() const;      // 状态条1
    QLabel* feedbackLink() const;       // 联系邮箱

    // Shows or hides the human's three buttons 出牌按钮, 过牌 and 提示 together.
    void setHumanButtonsShown(bool shown);

    // A menu item by its caption as the menu shows it, e.g. "背景音乐(&M.)"; nullptr if none.
    QAction* menuItem(const QString& caption) const;
    QMenu* gameMenu() const;  // 游戏(&G)
    QMenu* trayMenu() const;  // 托盘菜单, never in the menu bar

    // A timer by its template name (发牌, 发东家, 发北家, 发西家, 退回查牌, 展开时钟, 折回时钟).
    QTimer* timer(const QString& name) const;

    // The window colour of the client area (the template's is RGB 239, 239, 239).
    QColor backColour() const;
    void setBackColour(const QColor& colour);

    // Pops the 游戏 menu up at a screen position.
    void popUpGameMenu(const QPoint& globalPos);

    // Lets the window be dragged by any free point of its client area (off by default).
    void setMovableByClientArea(bool movable) { movableByClientArea_ = movable; }
    bool movableByClientArea() const { return movableByClientArea_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void setUpWindow();
    void setUpPictures();
    void setUpTimers();
    void bindUnits();
    void bindMenus();

    std::unique_ptr<Ui::MainWindow> ui_;
    bool shownOnce_ = false;
    bool activatedOnce_ = false;
    QPoint lastPos_;
    bool movableByClientArea_ = false;
    bool dragging_ = false;
    QPoint dragOffset_;  // pointer position minus window position while dragging
};

// Starts a timer with an interval in milliseconds (restarting it when it runs); 0 or less stops it.
void setTimerInterval(QTimer* timer, int ms);
// The interval of a running timer, 0 for a stopped one.
int timerInterval(const QTimer* timer);

}  // namespace table
