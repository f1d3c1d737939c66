// Files, encoders and fonts of the asset generator.
#include "assets/asset_output.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QImageWriter>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assets {

namespace fs = std::filesystem;

namespace {
// Filled in by loadFonts; captionFont and latinFont only read these, so loadFonts has to run
// before either of them is called for the loaded families to take effect.
QString cjkFamily;
QString latinFamily;

// Every failure in the generator ends here: the message goes to standard error with the
// generator's prefix, and the process exits with status 1. Because the function is noreturn,
// callers need no return path after it.
[[noreturn]] void die(const std::string& what) {
    std::fprintf(stderr, "asset generator: %s\n", what.c_str());
    std::exit(1);
}

// Encodes through a QBuffer into an in-memory QByteArray, so no file is involved. A negative
// quality keeps the writer's default; pngBytes passes -1. The result is copied with an explicit
// size, so zero bytes inside the encoded data survive.
std::string encode(const QImage& image, const char* format, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (quality >= 0) writer.setQuality(quality);
    if (!writer.write(image))
        die(std::string("cannot encode ") + format + ": " + writer.errorString().toStdString());
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}
}  // namespace

AssetOutput::AssetOutput(std::string gameDir, std::string builtinDir)
    : gameDir_(std::move(gameDir)), builtinDir_(std::move(builtinDir)) {}

// The parent folder is created first. If a readable file already holds exactly these bytes, the
// function returns without touching it. Otherwise the new bytes go to path + ".part", which is
// then renamed over path, so the target is replaced only once the whole content has been written.
void writeIfChanged(const std::string& path, const std::string& bytes) {
    std::error_code ec;
    fs::create_directories(fs::path(path).parent_path(), ec);
    {
        // The scope closes the reader before the file is rewritten or renamed.
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == bytes) return;
        }
    }
    const std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // A failed open also leaves the stream bad, so it ends up here too.
        if (!out) die("cannot write " + temp);
    }
    fs::rename(temp, path, ec);
    if (ec) die("cannot write " + path + ": " + ec.message());
}

void AssetOutput::gameFile(const std::string& relative, const std::string& bytes) {
    writeIfChanged(gameDir_ + "/" + relative, bytes);
}

// Each call appends the name for finish, even when the same name was given before.
void AssetOutput::builtinFile(const std::string& relative, const std::string& bytes) {
    writeIfChanged(builtinDir_ + "/" + relative, bytes);
    builtinNames_.push_back(relative);
}

void AssetOutput::gameFolder(const std::string& relative) {
    std::error_code ec;
    fs::create_directories(gameDir_ + "/" + relative, ec);
    if (ec) die("cannot create " + relative + ": " + ec.message());
}

// Must run after the last builtinFile call. Files are listed in call order under the prefix
// /builtin, so "buttons/x.png" becomes ":/builtin/buttons/x.png".
void AssetOutput::finish() {
    std::string qrc = "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/builtin\">\n";
    for (const auto& name : builtinNames_) qrc += "  <file>" + name + "</file>\n";
    qrc += "</qresource>\n</RCC>\n";
    writeIfChanged(builtinDir_ + "/builtin.qrc", qrc);
}

std::string pngBytes(const QImage& image) { return encode(image, "png", -1); }
std::string jpegBytes(const QImage& image, int quality) {
    // JPEG has no alpha, so the image is flattened to RGB32 before encoding.
    return encode(image.convertToFormat(QImage::Format_RGB32), "jpeg", quality);
}

QImage canvas(int width, int height, QColor fill) {
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The CJK files are tried in order; the first that registers and reports at least one family wins.
// If none does, a warning is printed and the generic family "Sans" is used.
void loadFonts() {
    const char* cjkFiles[] = {"/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf",
                              "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"};
    for (const char* file : cjkFiles) {
        const int id = QFontDatabase::addApplicationFont(QString::fromUtf8(file));
        if (id >= 0 && !QFontDatabase::applicationFontFamilies(id).isEmpty()) {
            cjkFamily = QFontDatabase::applicationFontFamilies(id).first();
            break;
        }
    }
    if (cjkFamily.isEmpty()) {
        std::fprintf(stderr, "asset generator: no Chinese font found; captions may show empty boxes\n");
        cjkFamily = QStringLiteral("Sans");
    }
    const int id = QFontDatabase::addApplicationFont(
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
    // value(0, cjkFamily) also covers a font that loads but reports no family; in both failure
    // cases Latin text falls back to the CJK family.
    latinFamily = id >= 0 ? QFontDatabase::applicationFontFamilies(id).value(0, cjkFamily) : cjkFamily;
}

QFont captionFont(int pixelSize, bool bold) {
    QFont font(cjkFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QFont latinFont(int pixelSize, bool bold) {
    QFont font(latinFamily);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

}  // namespace assets
