// Playing the music list in order, over and over.
#include "table/background_music.h"

#include "platform/qt/audio.h"

namespace table {

void BackgroundMusic::playList(std::vector<std::string> list) {
    if (list.empty()) return;
    list_ = std::move(list);
    playFrom(0);
}

void BackgroundMusic::playOnce(const std::string& entry) {
    list_.clear();
    platform::audio().setMusicFinishedHandler({});
    platform::audio().playMusic(entry);
}

void BackgroundMusic::stop() {
    list_.clear();
    platform::audio().setMusicFinishedHandler({});
    platform::audio().stopMusic();
}

void BackgroundMusic::playFrom(std::size_t index) {
    platform::audio().setMusicFinishedHandler([this] { tuneEnded(); });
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
}

void BackgroundMusic::tuneEnded() {
    if (!list_.empty()) playFrom(next_);
}

BackgroundMusic& backgroundMusic() {
    static BackgroundMusic music;
    return music;
}

}  // namespace table
