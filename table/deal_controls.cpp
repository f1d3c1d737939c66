// Switching the dealing units.
#include "table/deal_controls.h"

#include <QAction>

#include "table/led_display.h"
#include "table/main_window.h"

namespace table {

// Does nothing until the main window exists; each item is looked up by its exact caption, and a
// caption the window does not return is skipped.
void setDealMenusEnabled(bool enabled) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    for (const char* caption : {"新游戏(&N.)", "学习模式(&V)", "登录...(&O.)"}) {
        if (QAction* item = window->menuItem(QString::fromUtf8(caption))) item->setEnabled(enabled);
    }
}

// The digits are found by object name among the window's children, so a digit under another name
// keeps its visibility.
void setDeckLedVisible(bool visible) {
    MainWindow* window = MainWindow::instance();
    if (window == nullptr) return;
    for (const char* name : {"牌数1", "牌数2"}) {
        if (auto* digit = window->findChild<LedDigit*>(QString::fromUtf8(name))) digit->setVisible(visible);
    }
}

}  // namespace table
