// Pictures decoded to the size they are shown at. A picture file or image-group entry may
// declare a size far beyond any box of the game (a camera photo, or a tiny file whose header
// claims 6000 x 5000): decoding it whole would cost hundreds of megabytes for a few thousand
// pixels on screen. The reader asks the decoder for no more than the box; JPEG decodes a clipped
// or scaled picture without the whole one, PNG a scaled one. What the decode itself would cost
// is priced from the headers first (platform/picture_header.h): a picture that would take more
// memory or time than any of the game's may is refused like damaged data.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>
#include <string>
#include <string_view>

namespace platform {

// How a picture larger than its box is drawn there, and so what of it is kept.
enum class PictureFit {
    TopLeft,     // at its own size from the top-left corner (tiled panels): the part in the box
    Stretch,     // stretched over the whole box (portrait buttons)
    KeepAspect,  // scaled into the box keeping its proportions (icons)
};

// The picture in bytes (PNG, JPEG, BMP, GIF, or the first picture of an icon or cursor file), at
// most `box` in each direction; a picture that fits the box is decoded as it is. Damaged or
// unknown data, or a picture too costly to decode, gives a null image.
QImage decodePicture(std::string_view bytes, QSize box, PictureFit fit);
QPixmap pictureFromBytes(std::string_view bytes, QSize box, PictureFit fit);

// A picture file read through the one size limit of picture files (kMaxPictureBytes); a
// missing, unreadable, too large or damaged file gives a null pixmap.
QPixmap pictureFromFile(const std::string& path, QSize box, PictureFit fit);

}  // namespace platform
