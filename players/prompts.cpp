// The exit, new-game and re-login prompts.
#include "players/prompts.h"

#include <QLabel>
#include <QPushButton>

#include "state/global_state.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/scheme_look.h"
#include "ui_exit_prompt.h"
#include "ui_new_game_prompt.h"
#include "ui_relogin_prompt.h"

namespace players {

using lanvorn::globals;

// The answer is a reference into the globals, so the prompt writes its result there rather than
// returning it; owner_ is kept only to read east's portrait in prepare.
PromptWindow::PromptWindow(table::MainWindow& owner, lanvorn::Flag& answer)
    : QDialog(&owner), owner_(owner), answer_(answer) {
    // A title bar with a close box only; not resizable.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    // While the question is open the table behind it takes no input.
    setModal(true);
}

void PromptWindow::prepare(QPushButton* confirm, QPushButton* cancel, table::PictureButton* portrait) {
    // Freezes the size the template just gave, which is why each prompt calls prepare only after
    // setupUi.
    setFixedSize(size());
    const lanvorn::Colour c = globals().defaultBackColour;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(table::redOf(c), table::greenOf(c), table::blueOf(c)));
    setPalette(colours);
    setAutoFillBackground(true);
    // The picture east's portrait shows at this moment.
    if (table::PictureButton* east = owner_.portrait(lanvorn::seat::east))
        portrait->setPicture(east->picture());
    // Confirming writes 1 before accept, so the global holds the answer by the time exec returns.
    connect(confirm, &QPushButton::clicked, this, [this] {
        answer_ = 1;
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, [this] {
        answer_ = 0;
        // Calls the base reject directly; the override would only write the same 0 again.
        QDialog::reject();
    });
}

// Esc and the close box end here and write 0, the same as the cancelling button.
void PromptWindow::reject() {
    answer_ = 0;
    QDialog::reject();
}

ExitPrompt::ExitPrompt(table::MainWindow& owner)
    : PromptWindow(owner, globals().exitConfirmed), ui_(std::make_unique<Ui::ExitPrompt>()) {
    ui_->setupUi(this);
    ui_->提示->setText(QStringLiteral("你真的想退出Lanvorn V6.4游戏吗？"));
    // The confirming button stands on the right here.
    prepare(ui_->按钮1, ui_->按钮2, ui_->肖像图形);
}
ExitPrompt::~ExitPrompt() = default;

NewGamePrompt::NewGamePrompt(table::MainWindow& owner)
    : PromptWindow(owner, globals().newGameConfirmed), ui_(std::make_unique<Ui::NewGamePrompt>()) {
    ui_->setupUi(this);
    // With a rotating bank the question speaks of cancelling the whole round; otherwise of
    // cancelling the single game.
    ui_->提示->setText(globals().ruleBankRotates == 1
                           ? QStringLiteral("你真的想取消本圈游戏，重新开始游戏吗？")
                           : QStringLiteral("你真的想取消本局游戏，重新开始新游戏吗？"));
    // Unlike the exit prompt, 按钮2 confirms here and 按钮1 cancels.
    prepare(ui_->按钮2, ui_->按钮1, ui_->肖像图形);
}
NewGamePrompt::~NewGamePrompt() = default;

ReloginPrompt::ReloginPrompt(table::MainWindow& owner)
    : PromptWindow(owner, globals().reloginConfirmed), ui_(std::make_unique<Ui::ReloginPrompt>()) {
    ui_->setupUi(this);
    QLabel* question = ui_->提示;
    // Only a logged-in player is asked about leaving; any other value of loggedIn shows the guest
    // welcome.
    if (globals().loggedIn == 1) {
        question->setText(QStringLiteral("你真的想退出当前玩家，重新登录吗？"));
    } else {
        // The guest is welcomed instead, the text a little to the right and lower.
        question->move(question->x() + 10, question->y() + 5);
        question->setText(QStringLiteral("欢迎你登录到vu游戏世界！"));
    }
    prepare(ui_->按钮2, ui_->按钮1, ui_->肖像图形);
}
ReloginPrompt::~ReloginPrompt() = default;

void openExitPrompt(table::MainWindow& owner) {
    // The prompt lives on the stack: exec blocks until it closes, then it is destroyed, with its
    // answer already in the global.
    ExitPrompt prompt(owner);
    prompt.exec();
}

void openNewGamePrompt(table::MainWindow& owner) {
    NewGamePrompt prompt(owner);
    prompt.exec();
}

void openReloginPrompt(table::MainWindow& owner) {
    ReloginPrompt prompt(owner);
    prompt.exec();
}

}  // namespace players
