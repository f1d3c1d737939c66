// Opening the help file and the feedback mail through the desktop: the URLs handed over, and what
// the desktop's launcher says of them.
#include "platform/qt/shell.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "platform/fake_launcher.h"
#include "platform/files.h"
#include "platform/qt/launcher.h"

namespace {

namespace fs = std::filesystem;

TEST(Shell, APathTravelsAsAFileUrl) {
    const fs::path dir = fs::temp_directory_path() / ("lanvorn_shell_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // Characters a command line would read as its own: the URL carries them as plain text.
    const std::string path = (dir / "帮助 $(x); rm 'a'#1.chm").string();
    ASSERT_TRUE(platform::writeFileAtomically(path, "help"));

    platform::ShellGuard guard;
    EXPECT_TRUE(platform::shell().openDocument(path));
    EXPECT_FALSE(platform::shell().openDocument((dir / "missing.chm").string()));
    ASSERT_EQ(guard->opened().size(), 1u);
    const QUrl url = guard->opened()[0];
    EXPECT_TRUE(url.isLocalFile());
    EXPECT_EQ(url.toLocalFile().toStdString(), path);
    fs::remove_all(dir);
}

struct Mail {
    const char* what;
    const char* address;
    const char* url;  // empty: refused
    friend void PrintTo(const Mail& c, std::ostream* os) { *os << c.what; }
};

class MailLink : public testing::TestWithParam<Mail> {};

TEST_P(MailLink, HoldsOnlyTheAddress) {
    platform::ShellGuard guard;
    const Mail& c = GetParam();
    const bool opened = platform::shell().openMail(c.address);
    EXPECT_EQ(opened, *c.url != '\0');
    if (opened) {
        ASSERT_EQ(guard->opened().size(), 1u);
        EXPECT_EQ(guard->opened()[0].toString(QUrl::FullyEncoded).toStdString(), c.url);
        EXPECT_TRUE(guard->opened()[0].query().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, MailLink,
    testing::Values(Mail{"plain", "feedback@example.org", "mailto:feedback@example.org"},
                    Mail{"blanks around", "  feedback@example.org ", "mailto:feedback@example.org"},
                    Mail{"no attachment through a query", "a@b.org?attach=/etc/passwd",
                         "mailto:a@b.org%3Fattach=/etc/passwd"},
                    Mail{"no header through a fragment", "a@b.org#x", "mailto:a@b.org%23x"},
                    Mail{"empty", "", ""}, Mail{"only blanks", "   ", ""}));

// The desktop's launcher, started on the help page or a mail: the call comes back while the
// launcher runs, and only a launcher that ends in failure is reported, once, when it has ended.
struct LauncherEnd {
    const char* what;
    bool mail;
    const char* end;  // the launcher's last line
    bool failed;
    friend void PrintTo(const LauncherEnd& c, std::ostream* os) { *os << c.what; }
};

class DesktopLauncher : public testing::TestWithParam<LauncherEnd> {};

TEST_P(DesktopLauncher, ReportsAFailureWhenTheLauncherEnds) {
    const LauncherEnd& c = GetParam();
    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/帮助 $(x) 'a'.html";
    ASSERT_TRUE(platform::writeFileAtomically(page, "<html></html>"));
    // A descriptor the game left open to its children: the viewer must not get it.
    const std::string held = dir.path().toStdString() + "/held.lock";
    const int heldFd = ::open(held.c_str(), O_CREAT | O_RDWR, 0600);
    ASSERT_GE(heldFd, 0);

    fake_launcher::FakeLauncher launcher(c.end);
    platform::DesktopShell shell;
    int failures = 0;
    const auto failed = [&failures] { ++failures; };
    ASSERT_TRUE(c.mail ? shell.openMail("games@example.org?cc=x", failed) : shell.openDocument(page, failed));
    ::close(heldFd);
    ASSERT_TRUE(launcher.waitStarted());
    EXPECT_EQ(platform::launchersRunning(), 1);
    EXPECT_EQ(failures, 0);

    launcher.release();
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_EQ(failures, c.failed ? 1 : 0);
    const QUrl url = c.mail ? platform::mailUrl("games@example.org?cc=x") : platform::documentUrl(page);
    EXPECT_EQ(launcher.arguments(), url.toEncoded().toStdString() + "\n");
    EXPECT_EQ(launcher.descriptors().find("held.lock"), std::string::npos) << launcher.descriptors();
}

INSTANTIATE_TEST_SUITE_P(Ends, DesktopLauncher,
                         testing::Values(LauncherEnd{"page opened", false, "exit 0", false},
                                         LauncherEnd{"no viewer for the page", false, "exit 3", true},
                                         LauncherEnd{"mail opened", true, "exit 0", false},
                                         LauncherEnd{"no mail program", true, "exit 3", true},
                                         LauncherEnd{"launcher killed", false, "kill -KILL $$", true}));

// A launcher that stays (a viewer left open, or one that hangs): asking again for the same page
// or address starts nothing more and stacks no second failure; another target still opens, and
// once the launcher has ended the same target opens again.
TEST(DesktopShell, ATargetWhoseLauncherStillRunsStartsNothingMore) {
    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/ZEzaza.html";
    ASSERT_TRUE(platform::writeFileAtomically(page, "<html></html>"));
    fake_launcher::FakeLauncher launcher("exit 3");
    platform::DesktopShell shell;
    int pageFailures = 0;
    int mailFailures = 0;
    for (int press = 0; press < 50; ++press) {
        EXPECT_TRUE(shell.openDocument(page, [&pageFailures] { ++pageFailures; }));
        EXPECT_TRUE(shell.openMail("games@example.org", [&mailFailures] { ++mailFailures; }));
    }
    EXPECT_EQ(platform::launchersRunning(), 2);
    ASSERT_TRUE(launcher.waitStarted());
    launcher.release();
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_EQ(pageFailures, 1);
    EXPECT_EQ(mailFailures, 1);

    EXPECT_TRUE(shell.openDocument(page, [&pageFailures] { ++pageFailures; }));
    EXPECT_EQ(platform::launchersRunning(), 1);
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_EQ(pageFailures, 2);
}

// While the failure is being told (a box with its own event loop), a new request for the same
// target waits for the box to go rather than starting a launcher whose failure stacks a second.
TEST(DesktopShell, ARequestWhileAFailureIsToldStartsNothing) {
    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/ZEzaza.html";
    ASSERT_TRUE(platform::writeFileAtomically(page, "<html></html>"));
    fake_launcher::FakeLauncher launcher("exit 3");
    launcher.release();
    platform::DesktopShell shell;
    int failures = 0;
    int laterFailures = 0;
    int startedDuringReport = -1;
    ASSERT_TRUE(shell.openDocument(page, [&] {
        ++failures;
        EXPECT_TRUE(shell.openDocument(page, [&laterFailures] { ++laterFailures; }));
        startedDuringReport = platform::launchersRunning();
    }));
    ASSERT_TRUE(launcher.waitCollected());
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(startedDuringReport, 0);
    EXPECT_EQ(laterFailures, 0);
}

TEST(DesktopShell, ALauncherThatCannotStartIsRefusedAtOnce) {
    QTemporaryDir dir;
    const std::string page = dir.path().toStdString() + "/ZEzaza.html";
    ASSERT_TRUE(platform::writeFileAtomically(page, "<html></html>"));
    fake_launcher::FakeLauncher launcher("exit 0", "#!/nonexistent/interpreter");
    platform::DesktopShell shell;
    int failures = 0;
    EXPECT_FALSE(shell.openDocument(page, [&failures] { ++failures; }));
    EXPECT_FALSE(shell.openDocument(dir.path().toStdString() + "/missing.html", [&failures] { ++failures; }));
    EXPECT_FALSE(shell.openMail(" ", [&failures] { ++failures; }));
    EXPECT_EQ(platform::launchersRunning(), 0);
    EXPECT_EQ(failures, 0);
}

// A launcher may stay as long as the viewer it started: the game, ending meanwhile, neither waits
// for it nor takes it along. The test program runs itself as that game.
TEST(DesktopShell, TheGameEndsWhileItsLauncherRuns) {
    if (const char* page = std::getenv("LANVORN_OPEN_AND_END")) {
        platform::DesktopShell shell;
        ASSERT_TRUE(shell.openDocument(page, [] { std::_Exit(9); }));
        return;  // the application goes with the launcher still running
    }
    QTemporaryDir dir;
    const QString page = dir.filePath(QStringLiteral("ZEzaza.html"));
    ASSERT_TRUE(platform::writeFileAtomically(page.toStdString(), "<html></html>"));
    fake_launcher::FakeLauncher launcher("exit 3");
    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANVORN_OPEN_AND_END"), page);
    game.setProcessEnvironment(environment);
    game.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("--gtest_filter=DesktopShell.TheGameEndsWhileItsLauncherRuns")});
    ASSERT_TRUE(game.waitForFinished(30000));
    EXPECT_EQ(game.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(game.exitCode(), 0) << game.readAll().toStdString();
    ASSERT_TRUE(launcher.waitStarted());
    // Still there to be let go.
    launcher.release();
    EXPECT_TRUE(launcher.waitLetGo());
}

}  // namespace
