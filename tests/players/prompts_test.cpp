// The exit, new-game and re-login prompts: the answer each way of closing leaves, the texts,
// the guest's welcome and east's portrait.
#include "players/prompts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <ostream>

#include "state/global_state.h"
#include "table/main_window.h"
#include "table/picture_button.h"

namespace {

using lanvorn::globals;

// Runs `act` on the modal prompt as soon as it shows; a prompt that never shows fails the test.
void whenPromptShows(std::function<void(QDialog&)> act) {
    // The poll is armed before the prompt opens and fires every 5 ms inside the prompt's own modal
    // loop, because the prompt becomes the active modal widget only once open() has entered that
    // loop.
    auto* poll = new QTimer;
    // `tries` is captured by value in a mutable lambda, so the count carries from one timeout to
    // the next; 200 tries at 5 ms give the prompt about a second to show.
    QObject::connect(poll, &QTimer::timeout, [poll, act, tries = 0]() mutable {
        auto* prompt = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // An empty poll returns and keeps the timer running; the 200th empty poll falls through to
        // stop it and report the failure.
        if (prompt == nullptr && ++tries < 200) return;
        // The timer stops before `act` runs, so a close that spins the event loop cannot fire the
        // poll a second time; deleteLater defers the delete because the timer is still emitting
        // this signal.
        poll->stop();
        poll->deleteLater();
        if (prompt == nullptr) {
            // ADD_FAILURE records the failure and goes on, since a fatal assertion inside this
            // slot would only leave the lambda, not the test.
            ADD_FAILURE() << "no prompt showed";
            return;
        }
        act(*prompt);
    });
    poll->start(5);
}

// Searches all descendants of the prompt for the object name kept in PromptKind, which is the
// template name rather than the caption.
QPushButton* button(QDialog& prompt, const char* name) {
    return prompt.findChild<QPushButton*>(QString::fromUtf8(name));
}

// The four ways a prompt closes: its confirming button, its cancelling button, the Escape key, and
// close(), which goes through the same close event as the title bar's close box.
enum class Close { Confirm, Cancel, Escape, CloseBox };

// `answer` is a pointer to a GlobalState member and is applied to globals() with `.*`, so one test
// body can read and write whichever flag a prompt owns.
struct PromptKind {
    const char* name;
    void (*open)(table::MainWindow&);
    lanvorn::Flag lanvorn::GlobalState::*answer;
    const char* confirmButton;  // by template name
    const char* cancelButton;
    const char* confirmCaption;
    const char* cancelCaption;
};

// Only the exit prompt confirms with 按钮1; the new-game and re-login prompts swap the two buttons.
const PromptKind kPrompts[] = {
    {"ExitPrompt", players::openExitPrompt, &lanvorn::GlobalState::exitConfirmed, "按钮1", "按钮2", "退出",
     "放弃"},
    {"NewGamePrompt", players::openNewGamePrompt, &lanvorn::GlobalState::newGameConfirmed, "按钮2", "按钮1",
     "新游戏", "继续"},
    {"ReloginPrompt", players::openReloginPrompt, &lanvorn::GlobalState::reloginConfirmed, "按钮2", "按钮1",
     "登录", "继续"},
};

// Each case presets the flag to `before`, which is the opposite of `after`, so a passing case
// shows the close wrote its answer rather than leaving the flag as it was.
struct CloseCase {
    PromptKind prompt;
    Close how;
    lanvorn::Flag before;  // the answer left from an earlier prompt
    lanvorn::Flag after;
    friend void PrintTo(const CloseCase& c, std::ostream* os) {
        // Indexed by the Close value, so these names must follow the enum's order.
        const char* how[] = {"confirm", "cancel", "Esc", "close box"};
        *os << c.prompt.name << " " << how[static_cast<int>(c.how)] << " after " << c.before;
    }
};

// Three prompts times four closes gives 12 cases; only Confirm expects 1, and it starts from 0 so
// the change is visible.
std::vector<CloseCase> closeCases() {
    std::vector<CloseCase> cases;
    for (const PromptKind& p : kPrompts) {
        cases.push_back({p, Close::Confirm, 0, 1});
        cases.push_back({p, Close::Cancel, 1, 0});
        cases.push_back({p, Close::Escape, 1, 0});
        cases.push_back({p, Close::CloseBox, 1, 0});
    }
    return cases;
}

class PromptTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The globals and the window's static event record are cleared before the window is built,
        // so an answer left by one test cannot reach the next.
        lanvorn::resetGlobals();
        table::MainWindow::events() = {};
        window = std::make_unique<table::MainWindow>();
    }
    void TearDown() override { window.reset(); }

    // Opens the prompt, lets `act` close it, and returns once it has closed.
    void run(const PromptKind& p, std::function<void(QDialog&)> act) {
        // The poll has to exist before open() is called, because open() shows the prompt modally
        // and returns only after it has closed.
        whenPromptShows(std::move(act));
        p.open(*window);
        // When open() returns the modal loop is over, so a prompt still active here means `act`
        // never closed it.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the prompt stays open";
    }

    // Reads the prompt as it shows, then cancels it.
    template <class Look>
    void look(const PromptKind& p, Look looking) {
        // Capturing by reference is sound because run returns only after this lambda has run; the
        // reject afterwards closes the prompt even when an assertion inside `looking` has returned
        // early.
        run(p, [&](QDialog& prompt) {
            looking(prompt);
            prompt.reject();
        });
    }

    std::unique_ptr<table::MainWindow> window;
};

class PromptClose : public PromptTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PromptClose, LeavesItsAnswer) {
    const CloseCase& c = GetParam();
    // Writes through the member pointer before opening, which stands in for the answer an earlier
    // prompt left behind.
    globals().*c.prompt.answer = c.before;
    run(c.prompt, [&](QDialog& prompt) {
        switch (c.how) {
            case Close::Confirm:
                button(prompt, c.prompt.confirmButton)->click();
                break;
            case Close::Cancel:
                button(prompt, c.prompt.cancelButton)->click();
                break;
            case Close::Escape:
                // The key goes to the dialog, whose Escape handling rejects it.
                QTest::keyClick(&prompt, Qt::Key_Escape);
                break;
            case Close::CloseBox:
                prompt.close();
                break;
        }
    });
    EXPECT_EQ(globals().*c.prompt.answer, c.after);
}

INSTANTIATE_TEST_SUITE_P(EveryWay, PromptClose, ::testing::ValuesIn(closeCases()));

// Runs the same prompt twice in one test, so the 1 left by the confirm is the stale answer that
// Esc must overwrite with 0; the ASSERT stops the test if the confirm did not write 1, because the
// second check would then prove nothing.
TEST_F(PromptTest, EscAfterAConfirmAnswersNo) {
    for (const PromptKind& p : kPrompts) {
        SCOPED_TRACE(p.name);
        run(p, [&](QDialog& prompt) { button(prompt, p.confirmButton)->click(); });
        ASSERT_EQ(globals().*p.answer, 1);
        run(p, [](QDialog& prompt) { QTest::keyClick(&prompt, Qt::Key_Escape); });
        EXPECT_EQ(globals().*p.answer, 0);
    }
}

TEST_F(PromptTest, ButtonsTitlesAndSizes) {
    struct Shape {
        const char* title;
        int outerWidth;
    };
    // The widths are outer widths; the dialog reports its client size, so the test subtracts
    // kPromptFrameWidth (261 minus the frame for the exit prompt), and all three prompts share
    // kPromptHeight.
    const Shape shapes[] = {{"退出提示：", 261}, {"新游戏：", 283}, {"重新登录：", 283}};
    // `i` indexes both kPrompts and shapes, so the two arrays must stay in the same order.
    for (int i = 0; i < 3; ++i) {
        const PromptKind& p = kPrompts[i];
        SCOPED_TRACE(p.name);
        look(p, [&](QDialog& prompt) {
            EXPECT_EQ(prompt.objectName(), QString::fromUtf8(p.name));
            EXPECT_EQ(prompt.windowTitle(), QString::fromUtf8(shapes[i].title));
            EXPECT_EQ(prompt.size(), QSize(shapes[i].outerWidth - players::kPromptFrameWidth,
                                           players::kPromptHeight - players::kPromptFrameHeight));
            // Equal minimum and maximum sizes mean the prompt has a fixed size.
            EXPECT_EQ(prompt.minimumSize(), prompt.maximumSize()) << "not resizable";
            EXPECT_EQ(prompt.parentWidget(), window.get());
            EXPECT_TRUE(prompt.isModal());
            QPushButton* confirm = button(prompt, p.confirmButton);
            QPushButton* cancel = button(prompt, p.cancelButton);
            EXPECT_EQ(confirm->text(), QString::fromUtf8(p.confirmCaption));
            EXPECT_EQ(cancel->text(), QString::fromUtf8(p.cancelCaption));
            // Only the exit prompt has its confirming button on the right.
            EXPECT_EQ(confirm->x() > cancel->x(), i == 0);
        });
    }
}

// All three prompts put their question in the label named 提示.
QString question(QDialog& prompt) { return prompt.findChild<QLabel*>(QStringLiteral("提示"))->text(); }

TEST_F(PromptTest, ExitQuestion) {
    look(kPrompts[0], [](QDialog& prompt) {
        EXPECT_EQ(question(prompt), QStringLiteral("你真的想退出Lanvorn V6.4游戏吗？"));
    });
}

TEST_F(PromptTest, NewGameSpeaksOfTheRoundWithTheRotatingBank) {
    const std::pair<int, const char*> cases[] = {{1, "你真的想取消本圈游戏，重新开始游戏吗？"},
                                                 {0, "你真的想取消本局游戏，重新开始新游戏吗？"}};
    for (const auto& [rotates, text] : cases) {
        // ruleBankRotates picks the question, so 1 and 0 each have their own text.
        globals().ruleBankRotates = rotates;
        look(kPrompts[1], [&](QDialog& prompt) { EXPECT_EQ(question(prompt), QString::fromUtf8(text)); });
    }
}

TEST_F(PromptTest, ReloginWelcomesTheGuestWithTheLabelMoved) {
    QPoint playerPlace;
    // A logged-in player first shows the player's question, and the label's position is recorded;
    // the guest's welcome is then expected at that position moved by (10, 5) and resized to
    // 179x34.
    globals().loggedIn = 1;
    look(kPrompts[2], [&](QDialog& prompt) {
        EXPECT_EQ(question(prompt), QStringLiteral("你真的想退出当前玩家，重新登录吗？"));
        playerPlace = prompt.findChild<QLabel*>(QStringLiteral("提示"))->pos();
    });
    globals().loggedIn = 0;
    look(kPrompts[2], [&](QDialog& prompt) {
        QLabel* label = prompt.findChild<QLabel*>(QStringLiteral("提示"));
        EXPECT_EQ(label->text(), QStringLiteral("欢迎你登录到vu游戏世界！"));
        EXPECT_EQ(label->pos(), playerPlace + QPoint(10, 5));
        EXPECT_EQ(label->size(), QSize(179, 34));
    });
}

TEST_F(PromptTest, ShowEastsPortraitOfTheMomentOnTheGameColour) {
    globals().defaultBackColour = 0x00C08040;  // red 64, green 128, blue 192
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(QColor(10, 200, 30));
    // The portrait is set on the live table after the window is built, so a matching pixel at (5,
    // 5) shows the prompt takes east's picture as it is when the prompt opens.
    window->portrait(lanvorn::seat::east)->setPicture(QPixmap::fromImage(picture));
    for (const PromptKind& p : kPrompts) {
        SCOPED_TRACE(p.name);
        look(p, [&](QDialog& prompt) {
            auto* portrait = prompt.findChild<table::PictureButton*>(QStringLiteral("肖像图形"));
            // A failed ASSERT returns only from this lambda; look still rejects the prompt
            // afterwards.
            ASSERT_NE(portrait, nullptr);
            EXPECT_EQ(portrait->picture().toImage().pixelColor(5, 5), QColor(10, 200, 30));
            EXPECT_EQ(prompt.palette().color(QPalette::Window), QColor(64, 128, 192));
        });
    }
}

}  // namespace
