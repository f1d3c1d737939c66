// Starts the desktop's launcher (xdg-open) on one URL and watches it without waiting for it. The
// launcher may hand the URL on and end at once, or stay while the program it started runs; only
// its exit status says whether anything could open the URL, so that is what is reported.
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace platform {

// Runs on the GUI thread when a launcher that had started ends with a failure.
using LaunchFailed = std::function<void()>;

// Starts `program url` directly (no shell reads the URL), with stdin from /dev/null and none of
// the game's descriptors but stdout and stderr, and returns at once: false when it cannot start
// (or there is no application to watch it from). When it later exits with a status other than 0
// or is killed by a signal, failedLater runs. Its end is collected, so it leaves no zombie; a
// launcher still running when the game ends is neither killed nor waited for.
// While a launcher started on the same URL has not ended (or its failure is still being told),
// nothing is started and true is returned: that launcher answers for this request too, so its
// failure is told once, by its own failedLater, and this one's is dropped.
bool startLauncher(const QString& program, const QUrl& url, LaunchFailed failedLater);

// The started launchers that have not ended yet.
int launchersRunning();

}  // namespace platform
