// Playing the music list in order, over and over.
#include "table/background_music.h"

#include <QCoreApplication>
#include <QPointer>

#include "table/audio_output.h"

namespace table {

BackgroundMusic::BackgroundMusic() {
    watch_.setInterval(kWatchIntervalMs);
    connect(&watch_, &QTimer::timeout, this, &BackgroundMusic::checkTuneEnded);
}

void BackgroundMusic::playList(std::vector<std::string> list) {
    list_ = std::move(list);
    if (list_.empty()) return;
    playFrom(0);
}

void BackgroundMusic::playOnce(const std::string& entry) {
    list_.clear();
    watch_.stop();
    audioOutput().playMusic(entry);
}

void BackgroundMusic::stop() {
    list_.clear();
    watch_.stop();
    audioOutput().stopMusic();
}

void BackgroundMusic::playFrom(std::size_t index) {
    // Try each entry at most once per call: a list of unplayable files (or no audio device)
    // ends in silence instead of a busy loop.
    for (std::size_t tried = 0; tried < list_.size(); ++tried) {
        const std::size_t i = (index + tried) % list_.size();
        if (audioOutput().playMusic(list_[i])) {
            next_ = (i + 1) % list_.size();
            watch_.start();
            return;
        }
    }
    list_.clear();
    watch_.stop();
}

void BackgroundMusic::checkTuneEnded() {
    if (list_.empty() || audioOutput().musicPlaying()) return;
    playFrom(next_);
}

BackgroundMusic& backgroundMusic() {
    // Owned by the application object, so its timer goes before the event system does.
    static QPointer<BackgroundMusic> music;
    if (music.isNull()) {
        music = new BackgroundMusic;
        music->setParent(QCoreApplication::instance());
    }
    return *music;
}

}  // namespace table
