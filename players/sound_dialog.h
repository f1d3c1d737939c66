// The sound dialog 自定义声音：: which MIDI files make up the background-music list, whether music
// plays only while shuffling and dealing, which of the nine sound effects are on, a preview of
// a music file or an effect, and a rotating hint. Every change is stored at once; opening the
// dialog writes nothing. However it closes, the preview stops and the background music starts
// again when it is switched on.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

class QListWidgetItem;
class QMovie;
class QTimer;

namespace Ui {
class SoundDialog;
}

namespace players {

// The hint texts by state 1..5.
QString soundHintText(int state);

class SoundDialog : public QDialog {
    Q_OBJECT
  public:
    explicit SoundDialog(QWidget* parent = nullptr);
    ~SoundDialog() override;

    QTimer* ticker() const { return ticker_; }  // 字幕
    QMovie* waveform() const { return waveform_; }

    // The handlers, as the units call them.
    void toggleMusicFile(QListWidgetItem* item);
    void toggleSoundEffect(QListWidgetItem* item);
    void toggleMusicWhileDealing(bool checked);
    void previewSound();
    void stopSoundPreview();
    void rotateSoundDialogHint();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void initSoundDialog();
    void fillMusicList();
    void closeSoundDialog();
    std::string musicPath(const QListWidgetItem* item) const;

    std::unique_ptr<Ui::SoundDialog> ui_;
    QTimer* ticker_ = nullptr;
    QMovie* waveform_ = nullptr;
};

// Shows the sound dialog modally over the table.
void runSoundDialog();

}  // namespace players
