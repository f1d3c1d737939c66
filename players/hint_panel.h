// The drawing panel of the sound dialog's rotating hint: one text in one colour, drawn from
// (3, 12) and wrapped to the panel's width.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace players {

class HintPanel : public QWidget {
    Q_OBJECT
  public:
    explicit HintPanel(QWidget* parent = nullptr);

    void setHint(const QString& text, const QColor& colour);
    QString text() const { return text_; }
    QColor colour() const { return colour_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString text_;
    QColor colour_;
};

}  // namespace players
