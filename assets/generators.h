// The parts of the asset generator, one per kind of asset.
#pragma once

#include <string>

#include "assets/asset_output.h"

namespace assets {

void writeTablePictures(AssetOutput& out);   // buttons, icons and status pictures of the table
QImage programIcon(int size);                // the window icon (32) and the tray icon (16)
void writeSchemePictures(AssetOutput& out);  // the tiled scheme pictures A..F
void writePortraits(AssetOutput& out);       // image/face.img and the built-in portraits
void writeDialogPictures(AssetOutput& out);  // banners, lamps and animations of the dialogs
void writeSoundEffects(AssetOutput& out);    // wav/*.wav
void writeMusic(AssetOutput& out);           // music/*.mid
void writeCursor(AssetOutput& out);          // 2.cur
void writeHelp(AssetOutput& out, const std::string& helpSource);  // ZEzaza.html

}  // namespace assets
