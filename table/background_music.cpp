// Playing the music list in order, over and over.
#include "table/background_music.h"

#include "platform/qt/audio.h"

namespace table {

void BackgroundMusic::playList(std::vector<std::string> list) {
    if (list.empty()) return;
    list_ = std::move(list);
    failedInRow_ = 0;
    playFrom(0);
}

void BackgroundMusic::playOnce(const std::string& entry) {
    list_.clear();
    platform::audio().setMusicFinishedHandler({});
    platform::audio().setMusicFailedHandler({});
    platform::audio().playMusic(entry);
}

void BackgroundMusic::stop() {
    list_.clear();
    platform::audio().setMusicFinishedHandler({});
    platform::audio().setMusicFailedHandler({});
    platform::audio().stopMusic();
}

void BackgroundMusic::playFrom(std::size_t index) {
    platform::audio().setMusicFinishedHandler([this] { tuneEnded(); });
    platform::audio().setMusicFailedHandler([this] { tuneFailed(); });
    // Each entry is tried at most once per call: a list of unplayable files (or no audio
    // device) ends in silence instead of a busy loop.
    for (std::size_t tried = 0; tried < list_.size(); ++tried) {
        const std::size_t i = (index + tried) % list_.size();
        if (platform::audio().playMusic(list_[i])) {
            next_ = (i + 1) % list_.size();
            return;
        }
    }
    list_.clear();
    platform::audio().setMusicFinishedHandler({});
    platform::audio().setMusicFailedHandler({});
}

void BackgroundMusic::tuneEnded() {
    failedInRow_ = 0;
    if (!list_.empty()) playFrom(next_);
}

void BackgroundMusic::tuneFailed() {
    if (list_.empty()) return;
    // A tune accepted and then found unplayable: on to the next, until every entry has failed.
    if (++failedInRow_ >= list_.size()) {
        stop();
        return;
    }
    playFrom(next_);
}

BackgroundMusic& backgroundMusic() {
    static BackgroundMusic music;
    return music;
}

}  // namespace table
