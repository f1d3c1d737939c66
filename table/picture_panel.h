// A drawing panel: a plain colour with an optional picture tiled over it. The window's client
// area, the table cloth and the portrait editor panel are panels; the background scheme sets
// their pictures and colours.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

namespace table {

class PicturePanel : public QWidget {
    Q_OBJECT
  public:
    explicit PicturePanel(QWidget* parent = nullptr);

    // A null picture shows the colour alone.
    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }

    void setBackColour(const QColor& colour);
    QColor backColour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap picture_;
    QColor colour_{239, 239, 239};
};

}  // namespace table
