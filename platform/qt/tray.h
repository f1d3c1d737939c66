// The tray icon that stands for the table while the player rests. The game talks to one Tray
// service: the desktop's (QSystemTrayIcon), or a recording one in tests. Clicks on the icon
// reach the activation handler as the game's codes: 1 left click, 2 double click, 3 right click.
#pragma once

#include <QIcon>
#include <QPointer>
#include <QString>
#include <QSystemTrayIcon>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

inline constexpr int kTrayLeftClick = 1;
inline constexpr int kTrayDoubleClick = 2;
inline constexpr int kTrayRightClick = 3;

class Tray {
  public:
    virtual ~Tray() = default;
    // Whether the desktop has a tray to put the icon in.
    virtual bool available() = 0;
    virtual void show(const QIcon& icon, const QString& tip) = 0;
    virtual void hide() = 0;
    virtual bool shown() const = 0;
    void setActivationHandler(std::function<void(int code)> handler) { onActivated_ = std::move(handler); }

  protected:
    void activated(int code) {
        if (onActivated_) onActivated_(code);
    }

  private:
    std::function<void(int)> onActivated_;
};

// The service in use: the desktop's unless a test installed another.
Tray& tray();
std::unique_ptr<Tray> setTray(std::unique_ptr<Tray> t);

class DesktopTray final : public Tray {
  public:
    DesktopTray();
    ~DesktopTray() override;
    bool available() override;
    void show(const QIcon& icon, const QString& tip) override;
    void hide() override;
    bool shown() const override;

  private:
    // Owned by the application, so it goes before the application does.
    QPointer<QSystemTrayIcon> icon_;
};

// Records what the game asked for; click(code) stands for a click on the shown icon.
class RecordingTray final : public Tray {
  public:
    bool available() override { return available_; }
    void setAvailable(bool available) { available_ = available; }
    void show(const QIcon& icon, const QString& tip) override;
    void hide() override { shown_ = false; }
    bool shown() const override { return shown_; }
    // A click on the icon; only a shown icon can be clicked.
    void click(int code);

    const QString& tip() const { return tip_; }
    const QIcon& icon() const { return icon_; }
    int timesShown() const { return timesShown_; }

  private:
    bool available_ = true;
    bool shown_ = false;
    QIcon icon_;
    QString tip_;
    int timesShown_ = 0;
};

// Installs a RecordingTray for the guard's lifetime and puts the previous tray back.
class TrayGuard {
  public:
    TrayGuard();
    ~TrayGuard();
    TrayGuard(const TrayGuard&) = delete;
    TrayGuard& operator=(const TrayGuard&) = delete;

    RecordingTray& tray() { return *tray_; }
    RecordingTray* operator->() { return tray_; }

  private:
    RecordingTray* tray_ = nullptr;
    std::unique_ptr<Tray> previous_;
};

}  // namespace platform
