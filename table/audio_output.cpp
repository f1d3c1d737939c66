// The installed audio output; silent until the program installs the real one.
#include "table/audio_output.h"

namespace table {

namespace {
class SilentOutput final : public AudioOutput {
public:
    void playEffect(const std::string&) override {}
    bool playMusic(const std::string&) override { return false; }
    void stopMusic() override {}
    bool musicPlaying() const override { return false; }
};

SilentOutput silent;
AudioOutput* installed = &silent;
}  // namespace

AudioOutput& audioOutput() { return *installed; }

AudioOutput* setAudioOutput(AudioOutput* output) {
    AudioOutput* previous = installed;
    installed = output != nullptr ? output : &silent;
    return previous;
}

}  // namespace table
