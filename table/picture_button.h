// A picture button: shows a picture for its normal, hovered and pressed states (the normal one
// stands in for a missing state). Without any picture it draws a plain push button with its
// caption, so a missing resource never leaves a hole in the table.
#pragma once

#include <QAbstractButton>
#include <QPixmap>

namespace table {

class PictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit PictureButton(QWidget* parent = nullptr);

    void setPicture(const QPixmap& normal);
    void setPictures(const QPixmap& normal, const QPixmap& hover, const QPixmap& down);
    const QPixmap& picture() const { return normal_; }

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap hover_;
    QPixmap down_;
    bool hovered_ = false;
};

}  // namespace table
