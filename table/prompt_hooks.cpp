// The hooks of the prompts and the shuffle notice, and what the table does to an open notice.
#include "table/prompt_hooks.h"

#include <QLabel>
#include <QMovie>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <utility>

#include "state/global_state.h"
#include "table/main_window.h"

namespace table {

using lanvorn::globals;

namespace {

struct PromptHooks {
    std::function<void(MainWindow&)> exitPrompt;
    std::function<void(MainWindow&)> newGamePrompt;
    std::function<void(MainWindow&)> reloginPrompt;
    std::function<QWidget*(MainWindow&)> noticeOpener;
    std::function<QWidget*()> noticeLocator;
    QPointer<QWidget> notice;  // what the opener returned; cleared when it is deleted
};

PromptHooks& hooks() {
    static PromptHooks h;
    return h;
}

void ask(const std::function<void(MainWindow&)>& prompt, MainWindow& window, lanvorn::Flag& answer) {
    if (prompt)
        prompt(window);
    else
        answer = 1;
}

QLabel* noticeUnit(const char* name) {
    QWidget* popup = noticePopup();
    return popup != nullptr ? popup->findChild<QLabel*>(QString::fromUtf8(name)) : nullptr;
}

}  // namespace

void setExitPromptOpener(std::function<void(MainWindow&)> opener) { hooks().exitPrompt = std::move(opener); }
void setNewGamePromptOpener(std::function<void(MainWindow&)> opener) {
    hooks().newGamePrompt = std::move(opener);
}
void setReloginPromptOpener(std::function<void(MainWindow&)> opener) {
    hooks().reloginPrompt = std::move(opener);
}

void openExitPrompt(MainWindow& window) { ask(hooks().exitPrompt, window, globals().exitConfirmed); }
void openNewGamePrompt(MainWindow& window) { ask(hooks().newGamePrompt, window, globals().newGameConfirmed); }
void openReloginPrompt(MainWindow& window) { ask(hooks().reloginPrompt, window, globals().reloginConfirmed); }

void setNoticePopupOpener(std::function<QWidget*(MainWindow&)> opener) {
    hooks().noticeOpener = std::move(opener);
}
void setNoticePopupLocator(std::function<QWidget*()> locator) { hooks().noticeLocator = std::move(locator); }

QWidget* openNoticePopup(MainWindow& window) {
    destroyNoticePopup();
    if (!hooks().noticeOpener) return nullptr;
    hooks().notice = hooks().noticeOpener(window);
    return hooks().notice.data();
}

QWidget* noticePopup() {
    if (hooks().noticeLocator) return hooks().noticeLocator();
    return hooks().notice.data();
}

void setNoticeText(const QString& text) {
    if (QLabel* label = noticeUnit("提示标签")) label->setText(text);
}

void stopNoticeAnimation() {
    if (QLabel* picture = noticeUnit("图片框1"); picture != nullptr && picture->movie() != nullptr)
        picture->movie()->stop();
}

void destroyNoticePopup() {
    // What the notice covered, in screen coordinates.
    QRect covered;
    for (QWidget* popup : {noticePopup(), hooks().notice.data()}) {
        if (popup != nullptr && popup->isVisible())
            covered |= QRect(popup->mapToGlobal(QPoint(0, 0)), popup->size());
    }
    // Nothing of the notice runs a handler of its own, so it can go at once.
    delete noticePopup();
    delete hooks().notice.data();
    // The bank call and the deal that follow run in one handler, without the event loop that
    // would handle the screen's request to repaint where the notice stood: without a
    // compositor the screen would keep the notice's picture until the hand is dealt. Each unit
    // there is painted now, bottom to top (a repaint of the window alone leaves its units).
    MainWindow* window = MainWindow::instance();
    if (window == nullptr || !window->isVisible() || covered.isEmpty()) return;
    window->repaint(QRect(window->mapFromGlobal(covered.topLeft()), covered.size()));
    for (QWidget* unit : window->findChildren<QWidget*>()) {
        if (unit->isWindow() || !unit->isVisible()) continue;
        const QRect part =
            QRect(unit->mapFromGlobal(covered.topLeft()), covered.size()).intersected(unit->rect());
        if (!part.isEmpty()) unit->repaint(part);
    }
}

QPoint centredOver(const QRect& table, const QSize& size) {
    // A conversion to int cuts toward zero.
    const int top = static_cast<int>(table.top() + (table.height() - size.height()) / 2.0);
    const int left = static_cast<int>(table.left() + (table.width() - size.width()) / 2.0);
    return {left, top};
}

}  // namespace table
