// Shared looks of the players' dialogs.
#include "players/dialog_look.h"

#include <QApplication>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QStyleFactory>

#include "platform/ini_file.h"
#include "platform/qt/picture_reader.h"
#include "state/global_state.h"
#include "table/main_window.h"
#include "table/picture_panel.h"

namespace players {

namespace {

// The proxy changes only the password character; every other hint goes to the wrapped Fusion
// style.
class StarStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter) return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* starStyle() {
    // Built once, on first use, and parented to qApp so the application deletes it; every password
    // box shares this one style.
    static QStyle* style = [] {
        auto* s = new StarStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

// Starts from the dialog's own window colour; the table's picture and colour replace it only when
// the main window and its client area both exist.
void applySchemeBackground(QWidget& dialog, const char* customKey) {
    const auto& g = lanvorn::globals();
    QPixmap picture;
    QColor colour = dialog.palette().color(QPalette::Window);
    if (auto* window = table::MainWindow::instance()) {
        if (table::PicturePanel* area = window->clientArea()) {
            picture = area->picture();
            colour = area->backColour();
        }
    }
    if (g.backgroundScheme == 4) {
        const std::string file = platform::readIni(g.gameIniPath, "backdinyi", customKey);
        // The dialog tiles it from its top-left corner: only the part the dialog shows is kept.
        const QPixmap custom = platform::pictureFromFile(file, dialog.size(), platform::PictureFit::TopLeft);
        // When the custom file can't be read, the pixmap is null and the table's picture stays.
        if (!custom.isNull()) picture = custom;
    } else if (g.backgroundScheme == 5) {
        // Scheme 5 drops the picture, so the branch below paints the plain colour.
        picture = QPixmap();
    }
    QPalette palette = dialog.palette();
    // A null picture gives a solid brush; otherwise the picture brush tiles from the top-left.
    if (picture.isNull()) {
        palette.setBrush(QPalette::Window, colour);
    } else {
        palette.setBrush(QPalette::Window, QBrush(picture));
    }
    dialog.setPalette(palette);
    // Without autoFillBackground the Window brush set above would not be painted.
    dialog.setAutoFillBackground(true);
}

void showStars(QLineEdit& box) {
    // The style is parented to qApp, so nothing is set when no application object exists.
    if (qApp != nullptr) box.setStyle(starStyle());
}

void removeCloseButton(QDialog& dialog) {
    // setWindowFlags replaces every flag; leaving out WindowCloseButtonHint under
    // CustomizeWindowHint keeps only the title bar.
    dialog.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

}  // namespace players
