// The colour picker and its chooser.
#include "players/colour_picker.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionButton>

namespace players {

namespace {

// QColorDialog::getColor returns an invalid colour when the player cancels; that becomes nullopt.
std::optional<QColor> askWithDialog(const QColor& initial, QWidget* parent) {
    const QColor chosen = QColorDialog::getColor(initial, parent);
    if (!chosen.isValid()) return std::nullopt;
    return chosen;
}

// Empty until a chooser is installed, and an empty chooser means the dialog is used.
ColourChooser& installed() {
    static ColourChooser c;
    return c;
}

}  // namespace

// std::exchange hands back the previous chooser, so a test can put it back when it ends.
ColourChooser setColourChooser(ColourChooser chooser) {
    return std::exchange(installed(), std::move(chooser));
}

ColourPicker::ColourPicker(QWidget* parent) : QAbstractButton(parent) {
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QAbstractButton::clicked, this, &ColourPicker::choose);
}

void ColourPicker::setColour(const QColor& colour) {
    colour_ = colour;
    update();
}

void ColourPicker::choose() {
    const ColourChooser& chooser = installed();
    const std::optional<QColor> chosen = chooser ? chooser(colour_, this) : askWithDialog(colour_, this);
    // Both nullopt and an invalid colour from a chooser leave the colour unchanged and emit
    // nothing.
    if (!chosen || !chosen->isValid()) return;
    setColour(*chosen);
    emit colourChosen(colour_);
}

void ColourPicker::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.state |= isDown() ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawControl(QStyle::CE_PushButtonBevel, &option, &painter, this);
    // The swatch is inset 4 px on each side; at the 45x20 size hint it is 37x12.
    const QRect swatch = rect().adjusted(4, 4, -4, -4);
    // A disabled picker shows its colour lightened (factor 160) instead of greying it out.
    painter.fillRect(swatch, isEnabled() ? colour_ : colour_.lighter(160));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    // With a 1-px pen, drawRect covers one extra pixel to the right and below, so the -1 keeps the
    // outline inside the swatch.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}

}  // namespace players
