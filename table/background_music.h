// The background music: either one tune picked at random from the music list, played once
// (music only while shuffling and dealing), or the whole list in order, starting over at its
// end, for as long as the music is on. It plays through the platform's audio service and moves
// on when that service reports the end of a tune.
#pragma once

#include <string>
#include <vector>

namespace table {

class BackgroundMusic {
  public:
    // Plays the list in order and starts over; an empty list plays nothing.
    void playList(std::vector<std::string> list);
    // Plays one entry once.
    void playOnce(const std::string& entry);
    void stop();

    bool looping() const { return !list_.empty(); }

  private:
    void playFrom(std::size_t index);
    void tuneEnded();
    void tuneFailed();

    std::vector<std::string> list_;
    std::size_t next_ = 0;
    std::size_t failedInRow_ = 0;  // tunes that failed to start since one last played
};

// The one background music of the program.
BackgroundMusic& backgroundMusic();

}  // namespace table
