// The stand-ins that tests install for the pause, random and prompter seams.
#include "platform/test_seams.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

// The outer handler stands for whatever a test had installed before RecordingPause; the block
// checks that the recorder takes its place while it lives and that its destructor hands pauses
// back to the outer handler rather than dropping them.
TEST(RecordingPause, RecordsAndRestoresTheHandlerBefore) {
    std::vector<int> outer;
    // The lambda holds `outer` by reference, so the handler is cleared again at the end of the
    // test, before the vector goes out of scope.
    platform::setPauseHandler([&](int ms) { outer.push_back(ms); });
    {
        platform::RecordingPause pauses;
        platform::pause(200);
        platform::pause(0);  // nothing to wait for: never reaches a handler
        platform::pause(30);
        // Delays are kept in call order and the zero pause never arrives, so the total is 200 + 30
        // = 230.
        EXPECT_EQ(pauses.delays(), (std::vector<int>{200, 30}));
        EXPECT_EQ(pauses.total(), 230);
    }
    // The recorder is gone by now, so this delay must reach the outer handler, and only this one:
    // the three pauses above never reached it.
    platform::pause(4000);
    EXPECT_EQ(outer, (std::vector<int>{4000}));
    platform::setPauseHandler(nullptr);
}

// Reseeds before every draw, so a source whose reseed restarted its sequence would answer the same
// first value twenty times.
std::vector<int> drawTwenty(platform::RandomSource& source) {
    std::vector<int> values;
    for (int i = 0; i < 20; ++i) {
        source.reseed();
        values.push_back(source.between(1, 84));
    }
    return values;
}

// `a` and `b` share seed 7: `a` reseeds before each draw and `b` never does, yet both must give
// the same twenty values. Seed 8 must give a different sequence.
TEST(SeededRandom, ReplaysTheSameSequenceWhateverTheReseeds) {
    platform::SeededRandom a(7), b(7), c(8);
    const auto first = drawTwenty(a);
    std::vector<int> plain;
    for (int i = 0; i < 20; ++i) plain.push_back(b.between(1, 84));
    EXPECT_EQ(first, plain);
    EXPECT_NE(first, drawTwenty(c));
    for (int v : first) EXPECT_TRUE(v >= 1 && v <= 84) << v;
    // A one-value range and a reversed range (5..2) both answer their low end, 5.
    EXPECT_EQ(a.between(5, 5), 5);
    EXPECT_EQ(a.between(5, 2), 5);
}

// The guard forwards its arguments to the ScriptedRandom it builds and makes it the source behind
// platform::random() for its scope. `add` appends to the script, so the answers come out as 3, 1,
// 84.
TEST(ScriptedRandom, AnswersInOrderThroughTheInstalledSource) {
    {
        platform::RandomGuard<platform::ScriptedRandom> guard(std::vector<int>{3, 1});
        guard->add(84);
        // A reseed uses no scripted value; it is only counted, which the reseeds() check shows.
        platform::random().reseed();
        EXPECT_EQ(platform::random().between(1, 3), 3);
        EXPECT_EQ(platform::random().between(1, 3), 1);
        EXPECT_EQ(platform::random().between(1, 84), 84);
        EXPECT_EQ(guard->remaining(), 0u);
        EXPECT_EQ(guard->reseeds(), 1);
        ASSERT_EQ(guard->draws().size(), 3u);
        // Each draw is logged with the range it asked for, so the third entry carries the high end
        // 84.
        EXPECT_EQ(guard->draws()[2].high, 84);
    }
    // The clock-seeded source is back.
    platform::random().reseed();
    // The clock-seeded value cannot be foreseen, so only its range is checked.
    const int v = platform::random().between(1, 6);
    EXPECT_TRUE(v >= 1 && v <= 6);
}

// With the low-end fallback on, an empty script answers the low end of the asked range: 2 for
// 2..6, and 3 for the reversed 3..1. These answers are logged like scripted ones.
TEST(ScriptedRandom, CanAnswerTheLowEndOnceTheScriptIsUsedUp) {
    platform::ScriptedRandom random({4});
    random.setLowEndWhenUsedUp(true);
    EXPECT_EQ(random.between(1, 6), 4);
    EXPECT_EQ(random.between(2, 6), 2);
    EXPECT_EQ(random.between(3, 1), 3);
    ASSERT_EQ(random.draws().size(), 3u);
    EXPECT_EQ(random.draws()[1].value, 2);
    // Values still in the script must fit the range.
    random.add(9);
    // The fallback applies only to an empty script; once 9 is queued it is checked against 1..6
    // and fails.
    EXPECT_THROW(random.between(1, 6), std::logic_error);
}

// `what` names the case, and PrintTo makes gtest print that name in place of the struct's raw
// bytes.
struct BadScript {
    const char* what;
    std::vector<int> values;
    int low;
    int high;
    friend void PrintTo(const BadScript& c, std::ostream* os) { *os << c.what; }
};

class ScriptedRandomFails : public testing::TestWithParam<BadScript> {};

// A draw that fails takes nothing from the script: remaining() still equals the scripted count
// afterwards.
TEST_P(ScriptedRandomFails, Loudly) {
    platform::ScriptedRandom source(GetParam().values);
    EXPECT_THROW(source.between(GetParam().low, GetParam().high), std::logic_error);
    EXPECT_EQ(source.remaining(), GetParam().values.size());
}

// The reversed range 1..0 has only its low end, 1, as an answer, so a scripted 2 is out of range
// like the 0 and 4 cases.
INSTANTIATE_TEST_SUITE_P(Scripts, ScriptedRandomFails,
                         testing::Values(BadScript{"script ran out", {}, 1, 3},
                                         BadScript{"below the range", {0}, 1, 3},
                                         BadScript{"above the range", {4}, 1, 3},
                                         BadScript{"empty range answers its low end", {2}, 1, 0}));

// PrompterGuard installs a ScriptedPrompter as platform::prompter(). The prompts must come in the
// scripted order, and every one is logged, matched or not.
TEST(ScriptedPrompter, AnswersTheScriptAndLogsEveryPrompt) {
    platform::PrompterGuard guard;
    // The chained calls narrow the match, so the tell() below must produce exactly this text,
    // caption, Ok button and information icon.
    guard->expectMessage("谢谢，您已经运行了这个游戏！", MessageAnswer::Ok)
        .caption("程序已运行")
        .buttons(MessageButtons::Ok)
        .icon(MessageIcon::Information);
    // Any message matches; the Yes answer is what askYesNo turns into true.
    guard->expectAnyMessage(MessageAnswer::Yes);
    guard->expectInput("请输入点数：", "50").initial("0").password(false);
    // A nullopt answer plays a cancelled input box, and password(true) requires the call to ask
    // for masked input.
    guard->expectInput("密码：", std::nullopt).password(true);

    platform::tell("谢谢，您已经运行了这个游戏！", "程序已运行");
    // The empty caption is logged as kDefaultCaption, and askYesNo shows YesNo buttons, as the log
    // checks below confirm.
    EXPECT_TRUE(platform::askYesNo("继续吗？", ""));
    EXPECT_EQ(platform::prompter().inputBox("请输入点数：", "充值", "0", false), "50");
    EXPECT_EQ(platform::prompter().inputBox("密码：", "", "", true), std::nullopt);

    // All four expectations are used up and nothing failed, so satisfied() holds and verify()
    // stays quiet.
    EXPECT_TRUE(guard->satisfied());
    EXPECT_NO_THROW(guard->verify());
    ASSERT_EQ(guard->log().size(), 4u);
    EXPECT_EQ(guard->log()[1].caption, platform::kDefaultCaption);
    EXPECT_EQ(guard->log()[1].buttons, MessageButtons::YesNo);
    EXPECT_TRUE(guard->log()[3].isInput);
}

// Each case fills the prompter before the same tell() call. The generic lambdas in the cases
// deduce `auto&` as ScriptedPrompter& when this function calls them.
struct PromptMismatch {
    const char* what;
    std::function<void(platform::ScriptedPrompter&)> script;
    friend void PrintTo(const PromptMismatch& c, std::ostream* os) { *os << c.what; }
};

class ScriptedPrompterFails : public testing::TestWithParam<PromptMismatch> {};

// The prompt shown is always: tell("出牌完毕", "提示") with an information icon.
TEST_P(ScriptedPrompterFails, OnAPromptThatDiffersFromTheScript) {
    // guard.prompter() is the installed ScriptedPrompter that the case's script fills.
    platform::PrompterGuard guard;
    GetParam().script(guard.prompter());
    // With no failure handler, a mismatch throws. The prompt is still logged and the failure kept,
    // so verify() throws afterwards. In the "nothing expected" case nothing is left pending, so
    // that throw can only come from the kept failure.
    EXPECT_THROW(platform::tell("出牌完毕", "提示"), std::logic_error);
    EXPECT_EQ(guard->failures().size(), 1u);
    EXPECT_EQ(guard->log().size(), 1u);
    EXPECT_FALSE(guard->satisfied());
    EXPECT_THROW(guard->verify(), std::logic_error);
}

// Each case differs from tell("出牌完毕", "提示") in one respect: text with an extra "！", another
// caption, YesNo buttons, a warning icon, or an input box where a message is shown.
INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptedPrompterFails,
    testing::Values(
        PromptMismatch{"nothing expected", [](platform::ScriptedPrompter&) {}},
        PromptMismatch{"other text", [](auto& p) { p.expectMessage("出牌完毕！", MessageAnswer::Ok); }},
        PromptMismatch{"other caption",
                       [](auto& p) { p.expectMessage("出牌完毕", MessageAnswer::Ok).caption("信息："); }},
        PromptMismatch{
            "other buttons",
            [](auto& p) { p.expectAnyMessage(MessageAnswer::Yes).buttons(MessageButtons::YesNo); }},
        PromptMismatch{"other icon",
                       [](auto& p) { p.expectAnyMessage(MessageAnswer::Ok).icon(MessageIcon::Warning); }},
        PromptMismatch{"input box expected", [](auto& p) { p.expectInput("出牌完毕", "x"); }}));

// Only the first of two expectations is used, so one stays pending and verify() must fail.
TEST(ScriptedPrompter, ALeftOverExpectationFailsVerify) {
    platform::ScriptedPrompter prompter;
    prompter.expectMessage("a", MessageAnswer::Ok);
    prompter.expectMessage("b", MessageAnswer::Ok);
    prompter.messageBox("a", "", MessageButtons::Ok, MessageIcon::None);
    EXPECT_EQ(prompter.pending(), 1u);
    EXPECT_FALSE(prompter.satisfied());
    try {
        prompter.verify();
        ADD_FAILURE() << "verify() did not throw";
    } catch (const std::logic_error& e) {
        // The message quotes the text of the expectation left over.
        EXPECT_NE(std::string(e.what()).find("\"b\""), std::string::npos) << e.what();
    }
}

// Code that must not throw (a Qt event handler) can route failures elsewhere; the prompt then
// gets the most cautious answer.
TEST(ScriptedPrompter, AFailureHandlerTakesThePlaceOfTheThrow) {
    // With a handler set, a mismatch does not throw. It answers No for YesNo, Cancel for
    // YesNoCancel and nullopt for an input box.
    platform::ScriptedPrompter prompter;
    std::vector<std::string> reported;
    prompter.setFailureHandler([&](const std::string& m) { reported.push_back(m); });
    EXPECT_EQ(prompter.messageBox("x", "", MessageButtons::YesNo, MessageIcon::None), MessageAnswer::No);
    EXPECT_EQ(prompter.messageBox("x", "", MessageButtons::YesNoCancel, MessageIcon::None),
              MessageAnswer::Cancel);
    EXPECT_EQ(prompter.inputBox("x", "", "", false), std::nullopt);
    EXPECT_EQ(reported.size(), 3u);
    // failures() keeps the same messages, in the same order, that the handler received.
    EXPECT_EQ(prompter.failures(), reported);
}

// Guards nest like a stack: each one puts back the prompter that was installed when it was made.
TEST(PrompterGuard, PutsThePreviousPrompterBack) {
    {
        platform::PrompterGuard outer;
        outer->expectMessage("outer", MessageAnswer::Ok);
        {
            platform::PrompterGuard inner;
            inner->expectMessage("inner", MessageAnswer::Ok);
            platform::tell("inner");
        }
        // This reaches the outer script only because the inner guard restored the outer prompter
        // when it was destroyed.
        platform::tell("outer");
        EXPECT_TRUE(outer->satisfied());
    }
    EXPECT_THROW(platform::prompter(), std::logic_error);  // none installed outside the guards
}

}  // namespace
