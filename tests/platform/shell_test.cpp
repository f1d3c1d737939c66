// Opening the help file and the feedback mail through the desktop: the URLs handed over.
#include "platform/qt/shell.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"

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

}  // namespace
