// Small drawing pieces shared by the buttons, icons and dialog pictures.
#pragma once

#include <QImage>
#include <QPainter>
#include <QString>

namespace assets {

enum class ButtonState { normal, hover, down };

// A lacquered push button with a gold caption.
QImage paintCaptionButton(int width, int height, const QString& caption, ButtonState state, int fontPixels);
// A small playing card (a die face or two on ivory) at the given place, tilted by angle degrees.
void paintMiniCard(QPainter& p, QPointF centre, double width, double height, double angle, int upper,
                   int lower);
// A small card back (the classical red design in miniature).
void paintMiniBack(QPainter& p, QPointF centre, double width, double height, double angle);
// An envelope filling the rectangle.
void paintEnvelope(QPainter& p, const QRectF& r);
// A head and shoulders (a player) in the given colours.
void paintPerson(QPainter& p, const QRectF& r, QColor body, QColor head);
// Two beamed eighth notes.
void paintNotes(QPainter& p, const QRectF& r, QColor colour);

}  // namespace assets
