// A colour picker unit: a small button showing its colour; a click asks the player for a colour
// (QColorDialog, behind a seam tests replace) and raises colourChosen only when one is chosen.
// Setting the colour from code raises nothing.
#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>
#include <optional>

namespace players {

class ColourPicker : public QAbstractButton {
    Q_OBJECT
  public:
    explicit ColourPicker(QWidget* parent = nullptr);

    QColor colour() const { return colour_; }
    void setColour(const QColor& colour);

    QSize sizeHint() const override { return {45, 20}; }

  signals:
    void colourChosen(const QColor& colour);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void choose();

    QColor colour_{0, 0, 255};
};

// Asks the player for a colour starting at `initial`; nullopt when the player cancels.
using ColourChooser = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
// Installs a chooser (an empty one puts QColorDialog back); returns the one installed before.
ColourChooser setColourChooser(ColourChooser chooser);

}  // namespace players
