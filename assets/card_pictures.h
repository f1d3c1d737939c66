// The card pictures: the 21 faces and the five backs, upright (spai.img) and sideways (hpai.img).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

#include "assets/asset_output.h"

namespace assets {

inline constexpr int uprightWidth = 55, uprightHeight = 180;
inline constexpr int sidewaysWidth = 180, sidewaysHeight = 54;

// One upright card picture of the given size: a face (kind 0..20) or a back (design 0..4).
QImage paintCardFace(int kind, int width, int height);
QImage paintCardBack(int design, int width, int height);

// A single die face with pips filling the box; used by the cards and by a few icons.
// redLine: on 天牌 one line of three pips in each six is red.
void paintDie(QPainter& p, const QRectF& box, int pips, double pipRadius, bool redLine = false);

// The 26 upright pictures and the 26 sideways ones, in group order (faces, then backs).
std::vector<QImage> uprightCards();
std::vector<QImage> sidewaysCards();

// Writes image/spai.img and image/hpai.img, and the picture of the whole deck side by side.
void writeCardGroups(AssetOutput& out, const std::string& deckPicturePath);

}  // namespace assets
