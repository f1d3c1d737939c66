// The floor for bench/startup_time.sh: a bare Qt Widgets window of the table's size, shown and
// activated, that ends itself exactly as the game does under LANVORN_EXIT_WHEN_IDLE: =painted
// right after its first paint, =1 once it has been painted, activated and is idle; without the
// variable it stays up (for the settled memory figure). With --text it also has a menu bar and a
// line of text, so that it pays, as the game does, for loading the system's fonts. The script
// builds it with the system's compiler and Qt.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <memory>

namespace {

class ExitWhenIdle : public QObject {
  public:
    ExitWhenIdle(QWidget& window, bool onFirstPaint) : onFirstPaint_(onFirstPaint) {
        window.installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        painted_ = painted_ || event->type() == QEvent::Paint;
        activated_ = activated_ || event->type() == QEvent::WindowActivate;
        if (armed_) return false;
        if (onFirstPaint_ && painted_) {
            armed_ = true;
            QTimer::singleShot(0, qApp, [] { std::_Exit(0); });
        } else if (painted_ && activated_) {
            armed_ = true;
            QTimer::singleShot(0, this, [] { QTimer::singleShot(0, qApp, [] { std::_Exit(0); }); });
        }
        return false;
    }

  private:
    bool onFirstPaint_;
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
    std::unique_ptr<ExitWhenIdle> hook;
    if (const QByteArray mode = qgetenv("LANVORN_EXIT_WHEN_IDLE"); mode == "1" || mode == "painted")
        hook = std::make_unique<ExitWhenIdle>(window, mode == "painted");
    window.show();
    window.activateWindow();
    return app.exec();
}
