// The background music: either one tune picked at random from the music list, played once
// (music only while shuffling and dealing), or the whole list in order, starting over at its
// end, for as long as the music is on. It watches the output for the end of each tune.
#pragma once

#include <QObject>
#include <QTimer>
#include <string>
#include <vector>

namespace table {

class BackgroundMusic : public QObject {
    Q_OBJECT
public:
    BackgroundMusic();

    // Plays the list in order and starts over; an empty list plays nothing.
    void playList(std::vector<std::string> list);
    // Plays one entry once.
    void playOnce(const std::string& entry);
    void stop();

    bool looping() const { return !list_.empty(); }
    const std::vector<std::string>& list() const { return list_; }
    // How often the end of a tune is looked for.
    static constexpr int kWatchIntervalMs = 500;

    // Moves on when the tune has ended (the watch timer calls it; tests may call it directly).
    void checkTuneEnded();

private:
    void playFrom(std::size_t index);

    std::vector<std::string> list_;
    std::size_t next_ = 0;
    QTimer watch_;
};

// The one background music of the program.
BackgroundMusic& backgroundMusic();

}  // namespace table
