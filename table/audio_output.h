// Where the table's sounds go: sound effects (WAV, fire and forget) and one MIDI tune at a time.
// The program installs the real output on the platform's audio; tests install a recording one.
// An output without a working audio device stays silent and reports nothing as playing.
#pragma once

#include <string>
#include <vector>

namespace table {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Starts a WAV file once and returns at once.
    virtual void playEffect(const std::string& wavPath) = 0;
    // Starts a MIDI file once, stopping the tune before it; false when it cannot be played.
    virtual bool playMusic(const std::string& midiPath) = 0;
    virtual void stopMusic() = 0;
    // True while a tune started by playMusic is still sounding.
    virtual bool musicPlaying() const = 0;
};

// The output in use (a silent one until the program installs another); nullptr puts the silent
// one back. Returns the previous one.
AudioOutput& audioOutput();
AudioOutput* setAudioOutput(AudioOutput* output);

// Keeps what was asked of it; a tune "plays" until finishTune() or stopMusic().
class RecordingAudioOutput final : public AudioOutput {
public:
    void playEffect(const std::string& wavPath) override { effects.push_back(wavPath); }
    bool playMusic(const std::string& midiPath) override {
        tunes.push_back(midiPath);
        playing = playable;
        return playable;
    }
    void stopMusic() override {
        ++stops;
        playing = false;
    }
    bool musicPlaying() const override { return playing; }
    void finishTune() { playing = false; }

    std::vector<std::string> effects;
    std::vector<std::string> tunes;
    int stops = 0;
    bool playing = false;
    bool playable = true;  // false: like a machine without an audio device
};

}  // namespace table
