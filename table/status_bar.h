// The status bar 状态条1: six panes of fixed widths from the left, each with a text, an
// optional picture from the bar's own list of five 15 x 15 pictures (0..4) and an optional
// tip. Its colour follows the background scheme.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <array>

namespace table {

class StatusBar : public QWidget {
    Q_OBJECT
  public:
    static constexpr int kPaneCount = 6;
    static constexpr int kPictureCount = 5;
    static constexpr int kNoPicture = -1;

    explicit StatusBar(QWidget* parent = nullptr);

    int paneCount() const { return kPaneCount; }
    int paneWidth(int pane) const;
    QRect paneRect(int pane) const;
    QString paneTip(int pane) const;

    // Out-of-range panes are ignored (and read as empty / no picture).
    void setPaneText(int pane, const QString& text);
    QString paneText(int pane) const;
    void setPanePicture(int pane, int picture);  // 0..4, or kNoPicture
    int panePicture(int pane) const;

    // Replaces one picture of the bar's list (null: the pane shows no picture for it).
    void setListPicture(int picture, const QPixmap& pixmap);

    void setColour(const QColor& colour);
    QColor colour() const { return colour_; }

    QSize sizeHint() const override { return QSize(716, 20); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

  private:
    struct Pane {
        int width = 0;
        QString tip;
        QString text;
        int picture = kNoPicture;
    };
    std::array<Pane, kPaneCount> panes_;
    std::array<QPixmap, kPictureCount> pictures_;
    QColor colour_{239, 239, 239};
};

}  // namespace table
