// The floor for bench/startup_time.sh: a bare Qt Widgets window of the table's size, shown,
// activated and ended at once as soon as it is painted and idle, exactly as the game ends under
// LANVORN_EXIT_WHEN_IDLE=1. With --text it also has a menu bar and a line of text, so that it
// pays, as the game does, for loading the system's fonts. The script builds it with the
// system's compiler and Qt.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>

namespace {

class ExitWhenIdle : public QObject {
  public:
    explicit ExitWhenIdle(QWidget& window) { window.installEventFilter(this); }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        activated_ = activated_ || event->type() == QEvent::WindowActivate;
        if (painted_ && activated_ && !armed_) {
            armed_ = true;
            QTimer::singleShot(0, this, [] { QTimer::singleShot(0, qApp, [] { std::_Exit(0); }); });
        }
        return false;
    }

  private:
    bool painted_ = false;
    bool activated_ = false;
    bool armed_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    if (argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("--text")) {
        window.menuBar()->addMenu(QStringLiteral("Game"))->addAction(QStringLiteral("New game"));
        window.setCentralWidget(new QLabel(QStringLiteral("Welcome")));
    }
    window.setFixedSize(716, 515);
    ExitWhenIdle hook(window);
    window.show();
    window.activateWindow();
    return app.exec();
}
