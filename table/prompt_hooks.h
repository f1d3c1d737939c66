// The three prompts (exit, new game, re-login) and the shuffle notice belong to the players' part
// of the game; the table reaches them through these hooks, which the program sets at start
// (frame/main.cpp), so the table never depends on that part.
//
// A prompt is modal and leaves its answer in exitConfirmed, newGameConfirmed or reloginConfirmed
// (1 go on, 0 stay); the opener reads it when the prompt has closed. With no prompt set the
// answer becomes 1: the step goes on as if confirmed.
//
// The notice is a small non-modal window over the table while the deck is shuffled. Its units
// are reached by their names: 提示标签 (the text) and 图片框1 (the animation).
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

namespace table {

class MainWindow;

void setExitPromptOpener(std::function<void(MainWindow&)> opener);
void setNewGamePromptOpener(std::function<void(MainWindow&)> opener);
void setReloginPromptOpener(std::function<void(MainWindow&)> opener);

void openExitPrompt(MainWindow& window);     // answer in exitConfirmed
void openNewGamePrompt(MainWindow& window);  // answer in newGameConfirmed
void openReloginPrompt(MainWindow& window);  // answer in reloginConfirmed

// The opener creates the notice, shows it without taking the focus, places it and returns it
// (nullptr when it cannot). The locator, when set, says which notice is open.
void setNoticePopupOpener(std::function<QWidget*(MainWindow&)> opener);
void setNoticePopupLocator(std::function<QWidget*()> locator);

// Opens the notice (a notice still open is destroyed first: never two). nullptr without an opener.
QWidget* openNoticePopup(MainWindow& window);
// The open notice, nullptr when there is none.
QWidget* noticePopup();
// These do nothing without an open notice.
void setNoticeText(const QString& text);
void stopNoticeAnimation();
void destroyNoticePopup();  // deleted at once: noticePopup() is nullptr right after

// Where a window of the given size stands centred over the table's outer rectangle: first the
// top, then the left, each sum taken in floating point and cut toward zero.
QPoint centredOver(const QRect& table, const QSize& size);

}  // namespace table
