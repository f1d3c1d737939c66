// The five profile loaders of a login.
#include "players/player_profile.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QPixmap>
#include <optional>

#include "platform/files.h"
#include "platform/image_group.h"
#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/qt/picture_reader.h"
#include "state/global_state.h"
#include "table/builtin_pictures.h"
#include "table/main_window.h"
#include "table/picture_button.h"
#include "table/presentation.h"
#include "table/saved_settings.h"

namespace players {

using lanvorn::Flag;
using lanvorn::globals;

namespace {

// Any stored card back outside kFirstCardBack..kLastCardBack is replaced in memory by
// kDefaultCardBack (loadCardBack).
constexpr int kDefaultCardBack = 23;
constexpr int kFirstCardBack = 22;
constexpr int kLastCardBack = 26;
// The keys play1..play9, kept at soundEffectFlags[1..9]; index 0 is not touched here.
constexpr int kSoundEffectCount = 9;

// The profile as the open batch holds it.
struct ProfileCopy {
    // The whole profile, loaded once by the outermost batch; changed tells its destructor whether
    // a save is needed.
    platform::IniDocument file;
    bool changed = false;
};
// One shared copy for every nested ProfileBatch, engaged only while an outermost batch lives.
std::optional<ProfileCopy>& openProfile() {
    static std::optional<ProfileCopy> copy;
    return copy;
}

std::string readValue(const char* section, const char* key) {
    // Inside a batch reads see the in-memory copy, including defaults written earlier in the same
    // batch; outside one each read goes to the file.
    if (const auto& copy = openProfile()) return copy->file.value(section, key);
    return platform::readIni(globals().userIniPath, section, key);
}

void writeDefault(const char* section, const char* key, const std::string& value) {
    if (auto& copy = openProfile()) {
        // setValue runs first and its result is ORed in, so a later write that changes nothing
        // cannot clear an earlier change.
        copy->changed = copy->file.setValue(section, key, value) || copy->changed;
        return;
    }
    // Without a batch each default is written to disk at once.
    writeProfileValue(section, key, value);
}

// The value of a key, or its default written back when it reads empty.
std::string valueOrDefault(const char* section, const char* key, const char* fallback) {
    std::string value = readValue(section, key);
    // A missing key and an empty one are treated alike: jishu="" becomes "10" both in memory and
    // in the profile.
    if (value.empty()) {
        writeDefault(section, key, fallback);
        value = fallback;
    }
    return value;
}

Flag switchOf(const char* key, const char* fallback) {
    // Only the exact text "1" turns a switch on; any other non-empty text reads as off and is not
    // rewritten.
    return valueOrDefault(profile::rules, key, fallback) == "1" ? 1 : 0;
}

QString text(const std::string& utf8) { return QString::fromStdString(utf8); }

void setNameLabel(int seat, const std::string& name) {
    if (auto* window = table::MainWindow::instance()) {
        if (QLabel* label = window->nameLabel(seat)) {
            // Plain text, so a nickname that looks like markup is shown as typed.
            label->setTextFormat(Qt::PlainText);
            label->setText(text(name));
        }
    }
}

void showPortrait(int seat, int number) {
    auto* window = table::MainWindow::instance();
    if (window == nullptr) return;
    table::PictureButton* button = window->portrait(seat);
    if (button == nullptr) return;
    // The buttons stretch a portrait over their box: a larger picture is decoded to the box.
    const auto fit = platform::PictureFit::Stretch;
    // portraitPictureFor already falls back for a number it does not hold; the isNull check below
    // covers an entry whose bytes do not decode.
    QPixmap picture = platform::pictureFromBytes(portraitPictureFor(seat, number), table::kPortraitBox, fit);
    // A picture of the group that does not load: the seat's own built-in one.
    if (picture.isNull())
        picture = platform::pictureFromBytes(portraitPictureFor(seat, -1), table::kPortraitBox, fit);
    button->setPicture(picture);
}

std::string builtinPortrait(int index) {
    // Built-in portraits are numbered from 0 (seat 1 takes index 0); a resource that cannot be
    // opened yields empty bytes.
    QFile file(QString::fromUtf8(builtin::portraitPrefix) + QString::number(index) + ".png");
    if (!file.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = file.readAll();
    return bytes.toStdString();
}

}  // namespace

ProfileBatch::ProfileBatch() {
    auto& copy = openProfile();
    // A nested batch leaves the copy to the outer one and does nothing in its destructor.
    if (copy) return;
    outermost_ = true;
    copy.emplace();
    copy->file.load(globals().userIniPath);
}

ProfileBatch::~ProfileBatch() {
    if (!outermost_) return;
    auto& copy = openProfile();
    // A failed write is told; the defaults are used all the same and written at the next login.
    if (copy->changed) table::saveSettings(table::SettingsFile::Profile, copy->file);
    // Cleared so the next batch or lone loader reads the file afresh.
    copy.reset();
}

bool writeProfileValue(const std::string& section, const std::string& key, const std::string& value) {
    return table::writeSetting(table::SettingsFile::Profile, section, key, value);
}

void loadRuleOptions() {
    ProfileBatch batch;
    auto& g = globals();
    const Flag rotates = valueOrDefault(profile::rules, "zhuanzhuang", "0") == "1" ? 1 : 0;
    g.ruleBankRotates = rotates;
    // The two bank rules are kept opposite: zhuanzhuang "1" gives rotates 1 and
    // ruleCallBankEachGame 0.
    g.ruleCallBankEachGame = rotates == 1 ? 0 : 1;
    g.ruleWinnerKeepsBank = switchOf("tuozhuang", "1");
    g.ruleGiveUpWithoutMainCard = switchOf("fangqi1", "1");
    g.ruleGiveUpFewCards = switchOf("fangqi2", "1");
    g.ruleMainCardFan = switchOf("zhengmengfan", "1");
    g.ruleBankerFan = switchOf("zhuanzhuangfan", "1");
    g.ruleFanCapThree = switchOf("xianfan", "0");
    g.ruleNoFanCap = switchOf("buxianfan", "1");
    g.ruleBasePoints = platform::textToInt(valueOrDefault(profile::rules, "jishu", "10"));
    // Unlike switchOf, any value other than "0" turns learning mode on; a learning hand is also
    // marked as not counted.
    const Flag learning = valueOrDefault(profile::learning, "moshi", "0") == "0" ? 0 : 1;
    g.learningMode = learning;
    g.handNotCounted = learning;
}

void loadSoundOptions() {
    ProfileBatch batch;
    auto& g = globals();
    g.soundEffectsOn = valueOrDefault(profile::sounds, "play", "1") == "1" ? 1 : 0;
    if (auto* window = table::MainWindow::instance()) {
        if (QAction* item = window->menuItem(QStringLiteral("音效(&W.)")))
            item->setChecked(g.soundEffectsOn == 1);
    }
    // Only an empty play1 triggers defaults: then all nine are written "1". Otherwise play2..play9
    // are read as they stand, an empty one reading as off with nothing written back.
    if (readValue(profile::sounds, "play1").empty()) {
        for (int n = 1; n <= kSoundEffectCount; ++n) {
            writeDefault(profile::sounds, ("play" + std::to_string(n)).c_str(), "1");
            g.soundEffectFlags[static_cast<std::size_t>(n)] = 1;
        }
        return;
    }
    for (int n = 1; n <= kSoundEffectCount; ++n) {
        const std::string key = "play" + std::to_string(n);
        g.soundEffectFlags[static_cast<std::size_t>(n)] =
            readValue(profile::sounds, key.c_str()) == "1" ? 1 : 0;
    }
}

void loadCardBack() {
    ProfileBatch batch;
    auto& g = globals();
    const std::string value = readValue(profile::cardBack, "backpaiid");
    if (value.empty()) {
        // A default is written only for an empty value; an out-of-range id is replaced in memory
        // but stays in the file.
        writeDefault(profile::cardBack, "backpaiid", std::to_string(kDefaultCardBack));
        g.cardBackId = kDefaultCardBack;
    } else {
        const int id = platform::textToInt(value);
        g.cardBackId = (id < kFirstCardBack || id > kLastCardBack) ? kDefaultCardBack : id;
    }
    // The chosen back is applied on either path.
    table::applyCardBack(g.cardBackId);
}

void loadNicknames() {
    ProfileBatch batch;
    auto& g = globals();
    g.northName = valueOrDefault(profile::nicknames, "beijianame", "贵夫人");
    // Seats 2 and 3 are north and west here, both in scoreTable's column 1 and in the name labels;
    // east's name is not set by this loader.
    g.scoreTable[2][1] = g.northName;
    setNameLabel(2, g.northName);
    g.westName = valueOrDefault(profile::nicknames, "xijianame", "老九");
    g.scoreTable[3][1] = g.westName;
    setNameLabel(3, g.westName);
}

void loadPortraits() {
    ProfileBatch batch;
    auto& g = globals();
    const std::string facePath = g.imageDir + "/face.img";
    // Without face.img, portraitImages keeps whatever it held.
    if (!platform::fileExists(facePath)) {
        // The built-in portraits; the profile's numbers are neither read nor written.
        for (int seat = 1; seat <= 3; ++seat) showPortrait(seat, -1);
        return;
    }
    const auto group = platform::ImageGroup::load(facePath);
    // A group that fails to load empties portraitImages, so every seat below falls back to its
    // built-in portrait.
    g.portraitImages = group ? group->pictures() : std::vector<lanvorn::Picture>{};
    g.eastPortrait = platform::textToInt(valueOrDefault(profile::portraits, "face1", "0"));
    g.northPortrait = platform::textToInt(valueOrDefault(profile::portraits, "face2", "17"));
    g.westPortrait = platform::textToInt(valueOrDefault(profile::portraits, "face3", "1"));
    showPortrait(1, g.eastPortrait);
    showPortrait(2, g.northPortrait);
    showPortrait(3, g.westPortrait);
}

std::string portraitPictureFor(int seat, int number) {
    const auto& pictures = globals().portraitImages;
    // number indexes portraitImages from 0 directly: face2's default "17" shows entry 17 if it
    // exists and is non-empty; a negative, too large or empty one gives the seat's built-in.
    if (number >= 0 && static_cast<std::size_t>(number) < pictures.size() &&
        !pictures[static_cast<std::size_t>(number)].empty()) {
        return pictures[static_cast<std::size_t>(number)];
    }
    return builtinPortrait(seat - 1);
}

}  // namespace players
