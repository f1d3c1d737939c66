// Picture buttons and drawing panels draw what they were given, and something sensible when a
// picture is missing.
#include <gtest/gtest.h>

#include <QImage>

#include "table/picture_button.h"
#include "table/picture_panel.h"

namespace {

// grab renders the widget into a pixmap without showing it, so pixels can be checked off-screen.
QImage drawn(QWidget& widget) { return widget.grab().toImage(); }

TEST(PictureButton, ShowsItsPictureOverTheWholeButton) {
    table::PictureButton button;
    button.resize(58, 22);
    QPixmap red(58, 22);
    red.fill(Qt::red);
    button.setPicture(red);
    const QImage image = drawn(button);
    // Pixels one in from the top-left and bottom-right corners show that the picture covers the
    // whole button.
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(56, 20), QColor(Qt::red));
}

TEST(PictureButton, WithoutAPictureDrawsAPlainButtonWithItsCaption) {
    table::PictureButton captioned;
    captioned.resize(58, 22);
    captioned.setText(QStringLiteral("出牌"));
    table::PictureButton blank;
    blank.resize(58, 22);
    // The caption makes a difference on the plain button.
    EXPECT_NE(drawn(captioned), drawn(blank));
    // The hint stays 40x24 whatever size the button was given.
    EXPECT_EQ(captioned.sizeHint(), QSize(40, 24));
}

TEST(PictureButton, DisabledPictureIsDrawnDimmed) {
    table::PictureButton button;
    button.resize(20, 20);
    QPixmap red(20, 20);
    red.fill(Qt::red);
    button.setPicture(red);
    const QImage enabled = drawn(button);
    button.setEnabled(false);
    // Only a difference is required; the exact dimmed colours are left open.
    EXPECT_NE(drawn(button), enabled);
}

TEST(PicturePanel, ShowsItsColourThenTilesItsPicture) {
    table::PicturePanel panel;
    panel.resize(40, 30);
    panel.setBackColour(QColor(0, 96, 192));
    EXPECT_EQ(drawn(panel).pixelColor(20, 15), QColor(0, 96, 192));
    QPixmap tile(16, 16);
    tile.fill(Qt::green);
    panel.setPicture(tile);
    // With a 40x30 panel and a 16x16 tile, pixel (39, 29) lies in the third tile across and second
    // down. It is green only if the picture repeats, not if it is drawn once.
    EXPECT_EQ(drawn(panel).pixelColor(39, 29), QColor(Qt::green));
    panel.setPicture(QPixmap());
    // Clearing the picture brings back the plain back colour.
    EXPECT_EQ(drawn(panel).pixelColor(39, 29), QColor(0, 96, 192));
}

}  // namespace
