// What the settings dialogs share in looks: the plain window colour of the game.
#pragma once

class QWidget;

namespace players {

// The widget and every child without a colour of its own take the game's defaultBackColour.
void paintDefaultBackColour(QWidget& widget);

}  // namespace players
