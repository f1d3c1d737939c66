// Shared helpers of the asset generator: where files go, how pictures become bytes, the fonts and
// the few colours that tie the artwork together.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QString>
#include <string>
#include <vector>

namespace assets {

// Collects everything the generator writes: files of the program folder and the pictures built
// into the program (listed in the resource file at the end).
class AssetOutput {
  public:
    AssetOutput(std::string gameDir, std::string builtinDir);

    // A file of the program folder, e.g. "image/spai.img". Exits the generator on failure.
    void gameFile(const std::string& relative, const std::string& bytes);
    // A built-in picture, e.g. "buttons/play_normal.png" (resource ":/builtin/buttons/...").
    void builtinFile(const std::string& relative, const std::string& bytes);
    // An empty folder of the program folder; files already in it stay untouched.
    void gameFolder(const std::string& relative);
    // Writes builtin.qrc listing every built-in file.
    void finish();

    const std::string& gameDir() const { return gameDir_; }

  private:
    std::string gameDir_;
    std::string builtinDir_;
    std::vector<std::string> builtinNames_;
};

// Writes a file only when its bytes changed, so rebuilds keep the files' times.
void writeIfChanged(const std::string& path, const std::string& bytes);

std::string pngBytes(const QImage& image);
std::string jpegBytes(const QImage& image, int quality);

// A transparent ARGB canvas of the given size.
QImage canvas(int width, int height, QColor fill = Qt::transparent);

// The font for Chinese captions (a CJK font loaded by file when present) and for Latin text.
QFont captionFont(int pixelSize, bool bold = true);
QFont latinFont(int pixelSize, bool bold = true);
void loadFonts();

// Colours shared by cards, buttons and icons.
inline const QColor ivory(250, 244, 226);
inline const QColor pipRed(200, 22, 38);
inline const QColor pipBlack(28, 26, 24);
inline const QColor lacquer(150, 20, 30);
inline const QColor gold(214, 170, 70);

}  // namespace assets
