// A small GIF89a encoder for the dialogs' animations (Qt reads GIF but does not write it).
// Fixed palette: a 6x6x6 colour cube, 39 greys and one transparent entry; no dithering.
#pragma once

#include <QImage>
#include <string>
#include <vector>

namespace assets {

// All frames must have the same size. delayCentiseconds is the time each frame shows; the
// animation loops for ever.
std::string encodeGif(const std::vector<QImage>& frames, int delayCentiseconds);

}  // namespace assets
