// The asset generator: run by the build as
//   lanvorn_asset_generator SOURCE_ASSETS_DIR GAME_DIR BUILTIN_DIR [DECK_PICTURE]
// It fills the program folder (image/, wav/, music/, back/, user/, 2.cur, ZEzaza.html) and writes
// the built-in pictures with their resource list. Everything is drawn or synthesised here from
// fixed numbers, so the same build gives the same bytes.
#include <QGuiApplication>
#include <cstdio>

#include "assets/asset_output.h"
#include "assets/card_pictures.h"
#include "assets/generators.h"

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s SOURCE_ASSETS_DIR GAME_DIR BUILTIN_DIR [DECK_PICTURE]\n", argv[0]);
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    assets::loadFonts();

    const std::string sourceDir = argv[1];
    assets::AssetOutput out(argv[2], argv[3]);
    // DECK_PICTURE: where to put a picture of the whole deck side by side (the docs keep one).
    assets::writeCardGroups(out, argc == 5 ? argv[4] : "");
    assets::writeTablePictures(out);
    assets::writeSchemePictures(out);
    assets::writePortraits(out);
    assets::writeDialogPictures(out);
    assets::writeSoundEffects(out);
    assets::writeMusic(out);
    assets::writeCursor(out);
    assets::writeHelp(out, sourceDir + "/help/ZEzaza.html");
    out.gameFolder("back");
    out.gameFolder("user");
    out.finish();
    return 0;
}
