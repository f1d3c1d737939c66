// The sound dialog: the music list kept without gaps, opening that writes nothing, the lists,
// the effect switches, music only while dealing, the previews, the music after closing and the
// rotating hint.
#include "players/sound_dialog.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QMovie>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "looks_fixture.h"
#include "players/hint_panel.h"
#include "players/media_files.h"

namespace {

using looks_test::LooksTest;
using Call = platform::RecordingAudio::Call;
using Kind = platform::RecordingAudio::Kind;

// key(n) builds the ini key name of the nth music slot, so key(3) is "music3"; the helpers below
// use it for slots 1 to kMusicKeyCount.
std::string key(int n) { return "music" + std::to_string(n); }

// Each test starts with three music files, two ending in .mid and one in .MID, plus a text file;
// the dialog's list must show the three music files whatever the case of their ending, and leave
// the text file out.
class SoundDialogTest : public LooksTest {
  protected:
    void SetUp() override {
        LooksTest::SetUp();
        for (const char* name : {"a.mid", "b.MID", "c.mid", "notes.txt"}) touch(std::string("music/") + name);
        globals().soundEffectsOn = 1;
        // Slot 0 of the flags is left alone; flags 1 to 9 are switched on, so each effect row
        // starts ticked. Row r of the effect list goes with flag r + 1.
        for (int i = 1; i <= 9; ++i) globals().soundEffectFlags[static_cast<std::size_t>(i)] = 1;
    }
    void setList(const std::vector<std::string>& entries) {
        // Every slot is deleted first, so a shorter list leaves no old entries behind; the new
        // entries then go into slots 1, 2, ... in order.
        for (int n = 1; n <= players::kMusicKeyCount; ++n) platform::deleteIniKey(ini(), "musicid", key(n));
        for (std::size_t i = 0; i < entries.size(); ++i)
            write("musicid", key(static_cast<int>(i) + 1).c_str(), entries[i]);
    }
    // Reading stops at the first empty slot, so only the unbroken run from slot 1 is returned; a
    // gap would hide every later entry, which is how the gap-free tests notice one.
    std::vector<std::string> list() {
        std::vector<std::string> entries;
        for (int n = 1; n <= players::kMusicKeyCount; ++n) {
            std::string e = read("musicid", key(n).c_str());
            if (e.empty()) break;
            entries.push_back(e);
        }
        return entries;
    }
    // The full path of a file in the music folder, the form a tick stores in the list.
    std::string inMusic(const char* name) { return globals().musicDir + "/" + name; }
    QListWidget* music(players::SoundDialog& d) { return d.findChild<QListWidget*>("音乐"); }
    QListWidget* effects(players::SoundDialog& d) { return d.findChild<QListWidget*>("音效框"); }
    // Returns null when no row has exactly this text.
    QListWidgetItem* musicItem(players::SoundDialog& d, const QString& text) {
        const auto found = music(d)->findItems(text, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Toggles the item between checked and unchecked, the change a click on its box makes.
    void clickTick(QListWidgetItem* item) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    QString hint(players::SoundDialog& d) { return d.findChild<players::HintPanel*>("画板1")->text(); }
    // Calls the hint rotation directly, so tests can step the hint without waiting for the timer.
    void tick(players::SoundDialog& d) { d.rotateSoundDialogHint(); }
};

// One call of updateMusicList: the list starts with "before" entries, then path is added or
// removed, and stored is the return value expected.
struct ListCase {
    const char* what;
    int before;  // entries p1, p2, ... in the list
    std::string path;
    bool add;
    bool stored;
    std::vector<std::string> after;  // the first and last entries expected, or all when short
};

class MusicListUpdates : public SoundDialogTest, public ::testing::WithParamInterface<ListCase> {};

// Builds /m/p1.mid up to /m/pN.mid. When "after" has as many entries as the resulting list, the
// two are compared whole; otherwise "after" holds only the first and last entries. For example,
// addAtFifty starts with 49 entries and ends with 50, and only /m/p1.mid and /m/new.mid are
// checked.
TEST_P(MusicListUpdates, KeepTheListWithoutGaps) {
    const ListCase& c = GetParam();
    std::vector<std::string> entries;
    for (int i = 1; i <= c.before; ++i) entries.push_back("/m/p" + std::to_string(i) + ".mid");
    setList(entries);
    EXPECT_EQ(players::updateMusicList(ini(), c.path, c.add), c.stored);
    const std::vector<std::string> now = list();
    if (c.after.size() == now.size()) {
        EXPECT_EQ(now, c.after);
    } else {
        ASSERT_EQ(c.after.size(), 2u);
        EXPECT_EQ(now.front(), c.after[0]);
        EXPECT_EQ(now.back(), c.after[1]);
    }
}

// Removing p2 of five moves p3 to p5 up one slot. Removing a path that is not listed returns false
// and changes nothing. An add into the 50th slot is stored, but an add to a list of 50 returns
// false and p50 stays last.
INSTANTIATE_TEST_SUITE_P(
    Cases, MusicListUpdates,
    ::testing::Values(ListCase{"removeSecondOfFive",
                               5,
                               "/m/p2.mid",
                               false,
                               true,
                               {"/m/p1.mid", "/m/p3.mid", "/m/p4.mid", "/m/p5.mid"}},
                      ListCase{"removeUnlisted", 2, "/m/x.mid", false, false, {"/m/p1.mid", "/m/p2.mid"}},
                      ListCase{"addToEmpty", 0, "/m/new.mid", true, true, {"/m/new.mid"}},
                      ListCase{"addAtFifty", 49, "/m/new.mid", true, true, {"/m/p1.mid", "/m/new.mid"}},
                      ListCase{"addToFull", 50, "/m/new.mid", true, false, {"/m/p1.mid", "/m/p50.mid"}}),
    [](const auto& info) { return std::string(info.param.what); });

// Rows come in this order: the folder's music files sorted by name, then the list entries outside
// the folder in list order. A folder row is ticked only when its exact full path is listed. An
// entry that merely contains the folder path, "/x" plus the path, gets a row of its own and leaves
// c.mid unticked.
TEST_F(SoundDialogTest, OpeningAndClosingWriteNothingAndShowTheList) {
    setList({inMusic("b.MID"), "/elsewhere/tune.mid", inMusic("a.mid"), "/x" + inMusic("c.mid")});
    write("backmusic", "xiuxiplay", "1");
    globals().musicWhileDealingOnly = 1;
    // A byte snapshot of the ini, taken before the dialog exists.
    const QByteArray before = bytesOf(ini());
    {
        players::SoundDialog dialog;
        EXPECT_EQ(dialog.size(), players_test::clientSize(360, 277));
        QListWidget* m = music(dialog);
        ASSERT_EQ(m->count(), 5);
        EXPECT_EQ(m->item(0)->text(), "a.mid");
        EXPECT_EQ(m->item(1)->text(), "b.MID");
        EXPECT_EQ(m->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(m->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(m->item(2)->checkState(),
                  Qt::Unchecked);  // c.mid: only an entry that merely contains the folder
        EXPECT_EQ(m->item(3)->text(), "/elsewhere/tune.mid");
        EXPECT_EQ(m->item(3)->checkState(), Qt::Checked);
        EXPECT_EQ(m->item(4)->text(), QString::fromStdString("/x" + inMusic("c.mid")));
        // b.MID is the first list entry and a.mid the third, so the selected row belongs to the
        // last list entry that lies in the folder.
        EXPECT_EQ(m->selectedItems(), QList<QListWidgetItem*>{m->item(0)});  // the last folder entry
        EXPECT_TRUE(dialog.findChild<QCheckBox*>("发牌时播放")->isChecked());
        EXPECT_TRUE(effects(dialog)->selectedItems().isEmpty());
        EXPECT_EQ(dialog.findChild<QWidget*>("波形")->toolTip(), "播放时，单击停止播放。");
        EXPECT_EQ(dialog.findChild<QWidget*>("试听")->toolTip(), "试听选择的音乐。");
        dialog.findChild<QPushButton*>("按钮1")->click();
    }
    EXPECT_EQ(bytesOf(ini()), before);
    // Nothing may be written to the user profile either; its contents must stay empty.
    EXPECT_EQ(bytesOf(globals().userIniPath), QByteArray());
}

// Ticking c.mid appends its full path after the existing entries. Unticking the outside entry
// removes it, and the entries after it move up a slot.
TEST_F(SoundDialogTest, TicksAddAndRemoveEntries) {
    setList({"/elsewhere/tune.mid", inMusic("a.mid")});
    players::SoundDialog dialog;
    clickTick(musicItem(dialog, "c.mid"));
    EXPECT_EQ(list(), (std::vector<std::string>{"/elsewhere/tune.mid", inMusic("a.mid"), inMusic("c.mid")}));
    clickTick(musicItem(dialog, "/elsewhere/tune.mid"));
    EXPECT_EQ(list(), (std::vector<std::string>{inMusic("a.mid"), inMusic("c.mid")}));
}

// With all 50 slots taken, the tick cannot be stored, so the dialog unticks the row again and the
// list is unchanged. Ticking and unticking afterwards also leaves the list alone, since c.mid was
// never stored.
TEST_F(SoundDialogTest, ATickOnAFullListIsTakenBack) {
    std::vector<std::string> full;
    for (int i = 1; i <= 50; ++i) full.push_back("/m/p" + std::to_string(i) + ".mid");
    setList(full);
    players::SoundDialog dialog;
    QListWidgetItem* c = musicItem(dialog, "c.mid");
    clickTick(c);
    EXPECT_EQ(c->checkState(), Qt::Unchecked);
    EXPECT_EQ(list(), full);
    clickTick(c);  // ticked again, then unticked: nothing to remove
    clickTick(c);
    EXPECT_EQ(list(), full);
}

// Two more files are added, one with a control character in its name and one with characters GBK
// cannot encode. The count stays at the three music files from SetUp, so both new names are left
// out.
TEST_F(SoundDialogTest, UnlistableNamesAreSkipped) {
    touch("music/bad\x01name.mid");
    touch("music/\xE2\x82\xAC\xF0\x9F\x98\x80.mid");  // an emoji GBK cannot hold
    players::SoundDialog dialog;
    EXPECT_EQ(music(dialog)->count(), 3);
}

// The third row goes with flag 3 and profile key play3. Each tick writes the new value both to the
// global flag and to the profile, and the other keys, such as play1, stay unwritten.
TEST_F(SoundDialogTest, EffectTicksAreStoredInTheProfile) {
    players::SoundDialog dialog;
    QListWidgetItem* third = effects(dialog)->item(2);
    EXPECT_EQ(third->text(), "东家牌大");
    clickTick(third);
    EXPECT_EQ(globals().soundEffectFlags[3], 0);
    EXPECT_EQ(profile("wavplay", "play3"), "0");
    clickTick(third);
    EXPECT_EQ(globals().soundEffectFlags[3], 1);
    EXPECT_EQ(profile("wavplay", "play3"), "1");
    EXPECT_EQ(profile("wavplay", "play1"), "");
}

// Ticking "music while dealing" turns general background music off. The global, both menu items
// and both backmusic keys follow, and the hint state becomes 5. Unticking clears only the dealing
// flag, its menu item and its key; background music stays off, so reject() starts no music.
TEST_F(SoundDialogTest, MusicOnlyWhileDealingIsStoredWithTheMusicSwitchOff) {
    globals().backgroundMusicOn = 1;
    window->menuItem("背景音乐(&M.)")->setChecked(true);
    players::SoundDialog dialog;
    auto* box = dialog.findChild<QCheckBox*>("发牌时播放");
    box->click();
    EXPECT_EQ(globals().musicWhileDealingOnly, 1);
    EXPECT_EQ(globals().backgroundMusicOn, 0);
    EXPECT_TRUE(window->menuItem("空闲时音乐")->isChecked());
    EXPECT_FALSE(window->menuItem("背景音乐(&M.)")->isChecked());
    EXPECT_EQ(read("backmusic", "xiuxiplay"), "1");
    EXPECT_EQ(read("backmusic", "play"), "0");
    EXPECT_EQ(globals().soundHintState, 5);
    box->click();
    EXPECT_EQ(globals().musicWhileDealingOnly, 0);
    EXPECT_FALSE(window->menuItem("空闲时音乐")->isChecked());
    EXPECT_EQ(read("backmusic", "xiuxiplay"), "0");
    dialog.reject();
    EXPECT_TRUE(audio->musicStarted().empty());  // the music switch is off
}

// effectRow is the effect row to select, and effectOn sets flag 2, the flag of row 1. calls lists
// the expected audio calls, with file names relative to their folders.
struct PreviewCase {
    const char* what;
    int effectRow;      // -1: none selected
    const char* music;  // nullptr: none selected
    bool effectOn;
    std::vector<Call> calls;
};

class Previews : public SoundDialogTest, public ::testing::WithParamInterface<PreviewCase> {};

// Each test selects music first and the effect second, so an effect selection clears the music one
// (see SelectingInOneListClearsTheOther).
TEST_P(Previews, PlayWhatIsSelected) {
    const PreviewCase& c = GetParam();
    globals().soundEffectFlags[2] = c.effectOn ? 1 : 0;
    players::SoundDialog dialog;
    if (c.music) musicItem(dialog, c.music)->setSelected(true);
    if (c.effectRow >= 0) effects(dialog)->item(c.effectRow)->setSelected(true);
    audio->clear();
    dialog.previewSound();
    std::vector<Call> expected = c.calls;
    // Names are made full paths: effect names under wavDir, music names under the music folder. An
    // empty path stays empty, as in nothingSelected.
    for (Call& call : expected)
        if (!call.path.empty())
            call.path =
                call.kind == Kind::Effect ? globals().wavDir + "/" + call.path : inMusic(call.path.c_str());
    EXPECT_EQ(audio->calls(), expected);
    // A preview sets hint state 4 and starts the waveform animation, and the hint shows text 4
    // after two rotations. A click on the waveform stops music, then effects, halts the animation
    // and sets state 1.
    EXPECT_EQ(globals().soundHintState, 4);
    EXPECT_EQ(dialog.waveform()->state(), QMovie::Running);
    tick(dialog);
    tick(dialog);
    EXPECT_EQ(hint(dialog), players::soundHintText(4));
    audio->clear();
    QTest::mouseClick(dialog.findChild<QWidget*>("波形"), Qt::LeftButton);
    EXPECT_EQ(audio->calls(), (std::vector<Call>{{Kind::StopMusic, {}}, {Kind::StopEffects, {}}}));
    EXPECT_NE(dialog.waveform()->state(), QMovie::Running);
    EXPECT_EQ(globals().soundHintState, 1);
}

// With effect row 1 selected, cupai.wav plays only while its flag is on; with the flag off only
// the stop is recorded. With nothing selected, a music call with an empty path is made.
INSTANTIATE_TEST_SUITE_P(
    Selections, Previews,
    // A preview first silences the effect an earlier one may still be playing.
    ::testing::Values(
        PreviewCase{"effectOn", 1, nullptr, true, {{Kind::StopEffects, {}}, {Kind::Effect, "cupai.wav"}}},
        PreviewCase{"effectSwitchedOff", 1, nullptr, false, {{Kind::StopEffects, {}}}},
        PreviewCase{
            "effectAfterMusic", 1, "a.mid", true, {{Kind::StopEffects, {}}, {Kind::Effect, "cupai.wav"}}},
        PreviewCase{"musicFile", -1, "b.MID", true, {{Kind::StopEffects, {}}, {Kind::Music, "b.MID"}}},
        PreviewCase{"nothingSelected", -1, nullptr, true, {{Kind::StopEffects, {}}, {Kind::Music, ""}}}),
    [](const auto& info) { return std::string(info.param.what); });

// Selecting a row in either list clears the selection in the other.
TEST_F(SoundDialogTest, SelectingInOneListClearsTheOther) {
    players::SoundDialog dialog;
    musicItem(dialog, "a.mid")->setSelected(true);
    effects(dialog)->item(4)->setSelected(true);
    EXPECT_TRUE(music(dialog)->selectedItems().isEmpty());
    musicItem(dialog, "c.mid")->setSelected(true);
    EXPECT_TRUE(effects(dialog)->selectedItems().isEmpty());
}

// musicOn is the background music switch; resumes says whether closing should start the first list
// entry.
struct CloseCase {
    const char* what;
    int musicOn;
    bool resumes;
};

class Closing : public SoundDialogTest, public ::testing::WithParamInterface<CloseCase> {};

// Both ways of closing, button 1 and Escape, run in turn, each with a new dialog and a preview
// playing. Each must stop the ticker, stop music and then effects, and restart a.mid only while
// the music switch is on.
TEST_P(Closing, StopsThePreviewAndResumesMusicOnlyWhenOn) {
    setList({inMusic("a.mid")});
    globals().backgroundMusicOn = GetParam().musicOn;
    for (int way = 0; way < 2; ++way) {
        players::SoundDialog dialog;
        musicItem(dialog, "c.mid")->setSelected(true);
        dialog.previewSound();
        audio->clear();
        if (way == 0)
            dialog.findChild<QPushButton*>("按钮1")->click();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_FALSE(dialog.ticker()->isActive());
        ASSERT_GE(audio->calls().size(), 2u);
        EXPECT_EQ(audio->calls()[0].kind, Kind::StopMusic);
        EXPECT_EQ(audio->calls()[1].kind, Kind::StopEffects);
        EXPECT_EQ(audio->musicStarted(), GetParam().resumes ? std::vector<std::string>{inMusic("a.mid")}
                                                            : std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Switch, Closing,
                         ::testing::Values(CloseCase{"musicOn", 1, true}, CloseCase{"musicOff", 0, false}),
                         [](const auto& info) { return std::string(info.param.what); });

// Seed 7 makes the random colours repeatable. The ticker first fires after 10 ms. Its ticks then
// cycle the hint through states 1, 2, 3 and back to 1, and the interval becomes 3000 ms. Each
// colour has green 150 and blue at most 250, and the random source is reseeded at least once per
// tick.
TEST_F(SoundDialogTest, HintsRotateAtOnceThenEveryThreeSeconds) {
    platform::RandomGuard<platform::SeededRandom> random(7u);
    players::SoundDialog dialog;
    EXPECT_EQ(dialog.ticker()->interval(), 10);
    EXPECT_TRUE(dialog.ticker()->isActive());
    const int expected[] = {1, 2, 3, 1};
    for (int state : expected) {
        tick(dialog);
        EXPECT_EQ(hint(dialog), players::soundHintText(state));
        const QColor c = dialog.findChild<players::HintPanel*>("画板1")->colour();
        EXPECT_EQ(c.green(), 150);
        EXPECT_LE(c.blue(), 250);
    }
    EXPECT_EQ(dialog.ticker()->interval(), 3000);
    EXPECT_GE(random->reseeds(), 4);
    // Ticking the dealing box sets state 5; the next rotation shows text 5, and the one after
    // falls back to text 1.
    dialog.findChild<QCheckBox*>("发牌时播放")->click();
    tick(dialog);
    EXPECT_EQ(hint(dialog), players::soundHintText(5));
    tick(dialog);
    EXPECT_EQ(hint(dialog), players::soundHintText(1));
    EXPECT_EQ(players::soundHintText(2), " 单击音效列表前的小框，添加/删除游戏时的声音提示！");
}

}  // namespace
