// The three yes/no prompts that stand before a step that throws the game in hand away: leaving
// the program (ExitPrompt), a new game (NewGamePrompt) and logging in again (ReloginPrompt).
// Each shows a question beside east's portrait and two buttons, leaves its answer in a global
// (exitConfirmed, newGameConfirmed, reloginConfirmed: 1 the confirming button, 0 the other) and
// closes. Esc and the close box answer as the cancelling button, so an opener never reads an
// answer left from an earlier prompt.
#pragma once

#include <QDialog>
#include <memory>

#include "players/window_look.h"
#include "state/game_types.h"

class QPushButton;

namespace Ui {
class ExitPrompt;
class NewGamePrompt;
class ReloginPrompt;
}  // namespace Ui

namespace table {
class MainWindow;
class PictureButton;
}  // namespace table

namespace players {

// The templates give each prompt's outer size; their windows hold the client size, the outer
// size less the frame.
inline constexpr int kPromptFrameWidth = kWindowFrameWidth;
inline constexpr int kPromptFrameHeight = kWindowFrameHeight;
inline constexpr int kPromptHeight = 142;

class PromptWindow : public QDialog {
    Q_OBJECT
  public:
    // Esc and the close box.
    void reject() override;

  protected:
    PromptWindow(table::MainWindow& owner, lanvorn::Flag& answer);
    // Once the template is built: the window colour, east's portrait and the two buttons.
    void prepare(QPushButton* confirm, QPushButton* cancel, table::PictureButton* portrait);

  private:
    table::MainWindow& owner_;
    lanvorn::Flag& answer_;
};

class ExitPrompt : public PromptWindow {
    Q_OBJECT
  public:
    explicit ExitPrompt(table::MainWindow& owner);
    ~ExitPrompt() override;

  private:
    std::unique_ptr<Ui::ExitPrompt> ui_;
};

class NewGamePrompt : public PromptWindow {
    Q_OBJECT
  public:
    explicit NewGamePrompt(table::MainWindow& owner);
    ~NewGamePrompt() override;

  private:
    std::unique_ptr<Ui::NewGamePrompt> ui_;
};

class ReloginPrompt : public PromptWindow {
    Q_OBJECT
  public:
    explicit ReloginPrompt(table::MainWindow& owner);
    ~ReloginPrompt() override;

  private:
    std::unique_ptr<Ui::ReloginPrompt> ui_;
};

// Each opens its prompt modally over the table and returns when it has closed.
void openExitPrompt(table::MainWindow& owner);
void openNewGamePrompt(table::MainWindow& owner);
void openReloginPrompt(table::MainWindow& owner);

}  // namespace players
