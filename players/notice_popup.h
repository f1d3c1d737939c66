// The shuffle notice: a small window without border or title bar that stands over the table
// while the deck is shuffled, with east's portrait, a text (提示标签) and a looping animation
// (图片框1). The table writes its text, stops its animation and destroys it
// (table/prompt_hooks.h); it neither takes the focus nor blocks the table.
#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class NoticePopup;
}

namespace table {
class MainWindow;
}

namespace players {

class NoticePopup : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kWidth = 281;
    static constexpr int kHeight = 64;

    // Builds the notice with east's portrait and the animation running.
    explicit NoticePopup(table::MainWindow& owner);
    ~NoticePopup() override;
    // Where it opens: centred over the table once the table has been moved, else where a new
    // window of the game opens.
    void placeOver(table::MainWindow& owner);

  private:
    std::unique_ptr<Ui::NoticePopup> ui_;
};

// Creates the notice and shows it without activating it; the one open notice, or nullptr.
QWidget* openNoticePopup(table::MainWindow& owner);
QWidget* noticePopup();

}  // namespace players
