// The recording stand-in for the sound service, for tests.
#include <utility>

#include "platform/qt/audio.h"

namespace platform {

bool RecordingAudio::playEffect(const std::string& path) {
    calls_.push_back({Kind::Effect, path});
    // Every call is recorded, refused or not; a path in refused_ only turns the answer false.
    return !refused_.count(path);
}

bool RecordingAudio::playMusic(const std::string& path) {
    calls_.push_back({Kind::Music, path});
    finished_ = false;
    // A refused path leaves music not playing, so a later finishMusic or failMusic does nothing.
    playing_ = !refused_.count(path);
    return playing_;
}

void RecordingAudio::stopMusic() {
    calls_.push_back({Kind::StopMusic, {}});
    playing_ = false;
    finished_ = false;
}

// A finish is reported once: the flag is cleared as it is read.
bool RecordingAudio::takeMusicFinished() { return std::exchange(finished_, false); }

void RecordingAudio::finishMusic() {
    // Only playing music can finish, so a second call, or one after stopMusic, neither sets the
    // flag nor runs the handler.
    if (!playing_) return;
    playing_ = false;
    finished_ = true;
    if (onFinished_) onFinished_();
}

void RecordingAudio::failMusic() {
    if (!playing_) return;
    playing_ = false;
    if (onFailed_) onFailed_();
}

std::vector<std::string> RecordingAudio::effects() const {
    std::vector<std::string> paths;
    for (const auto& c : calls_)
        if (c.kind == Kind::Effect) paths.push_back(c.path);
    return paths;
}

std::vector<std::string> RecordingAudio::musicStarted() const {
    std::vector<std::string> paths;
    for (const auto& c : calls_)
        if (c.kind == Kind::Music) paths.push_back(c.path);
    return paths;
}

AudioGuard::AudioGuard() {
    auto owned = std::make_unique<RecordingAudio>();
    // Kept by raw pointer; setAudio owns the recorder until the destructor puts the previous
    // service back.
    audio_ = owned.get();
    previous_ = setAudio(std::move(owned));
}

AudioGuard::~AudioGuard() { setAudio(std::move(previous_)); }

}  // namespace platform
