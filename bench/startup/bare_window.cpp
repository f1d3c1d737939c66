// The floor for bench/startup_time.sh: a bare Qt Widgets window of the table's size, shown,
// activated and ended as soon as it is painted and idle, exactly as the game ends under
// LANVORN_EXIT_WHEN_IDLE=1. The script builds it with the system's compiler and Qt.
#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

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
            QTimer::singleShot(0, this, [] { QTimer::singleShot(0, qApp, &QCoreApplication::quit); });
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
    QWidget window;
    window.setFixedSize(716, 515);
    ExitWhenIdle hook(window);
    window.show();
    window.activateWindow();
    return app.exec();
}
