// Switching learning mode from the menu, and showing or hiding the computer hands.
#include "table/learning_mode.h"

#include "platform/prompter.h"
#include "state/global_state.h"
#include "table/card_pictures.h"
#include "table/main_window_handlers.h"
#include "table/pile_layout.h"
#include "table/saved_settings.h"

namespace table {

using lanvorn::globals;

namespace {

// The pixel gap between cards in a face-up row, which is wider than the face-down gap below.
constexpr int kRevealedStep = 10;
constexpr int kHiddenStep = 8;
// Entries allowed in one run; it is checked against learningModeEntries.
constexpr int kEntriesPerRun = 3;

// The player's profile: [xueximoshi] moshi.
constexpr const char* kLearningSection = "xueximoshi";
constexpr const char* kLearningKey = "moshi";

// This goes to the player's profile, not game.ini.
void storeLearningMode(const char* value) {
    writeSetting(SettingsFile::Profile, kLearningSection, kLearningKey, value);
}

}  // namespace

void revealComputerHands() {
    // Each card's picture number is its kind + 1, laid across for north and down for west.
    layPileInRow(lanvorn::northHand, RowAxis::Across, kRevealedStep,
                 [](int kind) { return horizontalCardPicture(kind + 1); });
    layPileInRow(lanvorn::westHand, RowAxis::Down, kRevealedStep,
                 [](int kind) { return verticalCardPicture(kind + 1); });
}

void hideComputerHands() {
    // The two back pictures are fetched once and reused for every card of each hand.
    const QPixmap sideways = horizontalCardBack();
    const QPixmap upright = verticalCardBack();
    layPileInRow(lanvorn::northHand, RowAxis::Across, kHiddenStep, [&](int) { return sideways; });
    layPileInRow(lanvorn::westHand, RowAxis::Down, kHiddenStep, [&](int) { return upright; });
}

void toggleLearningMode() {
    auto& g = globals();
    if (g.learningMode == 1) {
        // Leaving clears handNotCounted too, so it does not stay set after learning mode ends.
        g.handNotCounted = 0;
        g.learningMode = 0;
        hideComputerHands();
        storeLearningMode("0");
        platform::tell("您已经退出学习模式！");
        return;
    }
    // learningModeEntries is never lowered, so leaving and entering again still uses up one of the
    // three.
    if (g.learningModeEntries >= kEntriesPerRun) {
        platform::tell("很抱歉，您每次只能进行3次学习。");
        return;
    }
    const auto answer = platform::prompter().messageBox(
        "您可以通过学习模式,学习电脑玩家的出牌和打牌；\n也可以查看到电脑玩家的牌点，但不记录成绩；\n"
        "您是否现在进入学习模式？",
        "学习模式：", platform::MessageButtons::YesNo, platform::MessageIcon::Information);
    // Any answer other than Yes leaves every flag and the count unchanged.
    if (answer != platform::MessageAnswer::Yes) return;
    g.handNotCounted = 1;
    g.learningMode = 1;
    storeLearningMode("1");
    revealComputerHands();
    // The entry is counted only after the player has accepted.
    ++g.learningModeEntries;
}

}  // namespace table
