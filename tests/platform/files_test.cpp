// Whole-file reads and atomic writes under bad input: folders, devices, pipes and huge files
// where a file should be, writes cut short, and the permissions of a replaced file.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "platform/other_user.h"

namespace {

namespace fs = std::filesystem;

class Files : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    std::string path(const std::string& name) const { return dir_.path().toStdString() + "/" + name; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir_.path().toStdString()))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    QTemporaryDir dir_;
};

struct Unreadable {
    const char* what;
    std::function<void(const std::string&)> make;
    friend void PrintTo(const Unreadable& c, std::ostream* os) { *os << c.what; }
};

class FilesUnreadable : public Files, public testing::WithParamInterface<Unreadable> {};

// Whatever stands where a file should be, the read ends at once with "unreadable" (no throw,
// no endless read, no waiting for a writer).
TEST_P(FilesUnreadable, ReadsAsMissing) {
    const std::string p = path("spai.img");
    GetParam().make(p);
    EXPECT_EQ(platform::readWholeFile(p, 1u << 20), std::nullopt);
    EXPECT_FALSE(platform::fileExists(p));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, FilesUnreadable,
    testing::Values(
        Unreadable{"missing", [](const std::string&) {}},
        Unreadable{"directory", [](const std::string& p) { fs::create_directory(p); }},
        Unreadable{"link to /dev/zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
        Unreadable{"named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        Unreadable{"dangling link", [](const std::string& p) { fs::create_symlink(p + ".gone", p); }}));

TEST_F(Files, AFileAboveTheLimitIsRefusedWithoutReadingIt) {
    const std::string p = path("big.img");
    { std::ofstream out(p); }
    // A sparse 1 GiB file: refused by its size, in no time and memory.
    fs::resize_file(p, std::uintmax_t{1} << 30);
    EXPECT_EQ(platform::readWholeFile(p, 64u << 20), std::nullopt);
    EXPECT_EQ(platform::readWholeFile(p), std::nullopt);  // the default limit too

    fs::resize_file(p, 10);
    EXPECT_EQ(platform::readWholeFile(p, 10), std::string(10, '\0'));
    EXPECT_EQ(platform::readWholeFile(p, 9), std::nullopt);
}

TEST_F(Files, AWriteCutShortLeavesNothingAfterTheNextWrite) {
    const std::string p = path("game.ini");
    ASSERT_TRUE(platform::writeFileAtomically(p, "old"));
    // What a kill during a write leaves, and files that only look alike.
    for (const char* name : {"game.ini.tmpAb12Cd", "game.ini.tmp000000"}) std::ofstream(path(name)) << "cut";
    for (const char* name : {"game.ini.tmpABC", "game.ini.tmpAbCdEfG", "game.ini.tmp-x-yz",
                             "other.ini.tmpAb12Cd", "game.ini.bak"})
        std::ofstream(path(name)) << "keep";
    fs::create_directory(path("game.ini.tmpDirect"));

    ASSERT_TRUE(platform::writeFileAtomically(p, "new"));
    EXPECT_EQ(platform::readWholeFile(p), "new");
    EXPECT_EQ(names(),
              (std::vector<std::string>{"game.ini", "game.ini.bak", "game.ini.tmp-x-yz", "game.ini.tmpABC",
                                        "game.ini.tmpAbCdEfG", "game.ini.tmpDirect", "other.ini.tmpAb12Cd"}));
}

mode_t modeOf(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST_F(Files, AReplacedFileKeepsItsPermissions) {
    const std::string p = path("record.img");
    ASSERT_TRUE(platform::writeFileAtomically(p, "a"));
    for (mode_t mode : {0600, 0640, 0664}) {
        ASSERT_EQ(::chmod(p.c_str(), mode), 0);
        ASSERT_TRUE(platform::writeFileAtomically(p, "b"));
        EXPECT_EQ(modeOf(p), mode);
    }
}

TEST_F(Files, ANewFileGetsTheOrdinaryPermissions) {
    const mode_t old = ::umask(027);
    const bool written = platform::writeFileAtomically(path("new.ini"), "x");
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(path("new.ini")), 0640);
}

// Under the usual umask a player's record and profile are created for the player alone; any
// other new file gets the ordinary permissions, and a file that exists keeps its own.
TEST_F(Files, OwnerOnlyFilesAreCreatedForTheOwnerAlone) {
    const mode_t old = ::umask(022);
    const bool written =
        platform::writeFileAtomically(path("甲jf.img"), "x", platform::FileAccess::OwnerOnly) &&
        platform::writeFileAtomically(path("game.ini"), "x") &&
        platform::writeFileAtomically(path("kept.ini"), "x") &&
        ::chmod(path("kept.ini").c_str(), 0640) == 0 &&
        platform::writeFileAtomically(path("kept.ini"), "y", platform::FileAccess::OwnerOnly);
    ::umask(old);
    ASSERT_TRUE(written);
    EXPECT_EQ(modeOf(path("甲jf.img")), 0600);
    EXPECT_EQ(modeOf(path("game.ini")), 0644);
    EXPECT_EQ(modeOf(path("kept.ini")), 0640);
}

// The new file is flushed, renamed into place, and then its folder is flushed: until the folder
// reaches the disk a power cut may bring the old file back.
TEST_F(Files, AWriteFlushesTheFolderAfterTheRename) {
    const std::string p = path("甲jf.img");
    ASSERT_TRUE(platform::writeFileAtomically(p, "old"));
    struct Flush {
        bool folder;
        ino_t inode;
        std::string fileHolds;
    };
    std::vector<Flush> flushes;
    platform::SyncCall previous = platform::setSyncCall([&](int fd) {
        struct stat st {};
        ::fstat(fd, &st);
        flushes.push_back({S_ISDIR(st.st_mode), st.st_ino, platform::readWholeFile(p).value_or("")});
        return ::fsync(fd);
    });
    const bool written = platform::writeFileAtomically(p, "new");
    platform::setSyncCall(std::move(previous));
    ASSERT_TRUE(written);
    struct stat folder {};
    ASSERT_EQ(::stat(dir_.path().toStdString().c_str(), &folder), 0);
    ASSERT_EQ(flushes.size(), 2u);
    EXPECT_FALSE(flushes[0].folder);
    EXPECT_EQ(flushes[0].fileHolds, "old");
    EXPECT_TRUE(flushes[1].folder);
    EXPECT_EQ(flushes[1].inode, folder.st_ino);
    EXPECT_EQ(flushes[1].fileHolds, "new");
}

TEST_F(Files, WhatCannotBeReplacedIsLeftAlone) {
    fs::create_directory(path("game.ini"));
    EXPECT_FALSE(platform::writeFileAtomically(path("game.ini"), "x"));
    EXPECT_FALSE(platform::canReplaceFile(path("game.ini")));
    EXPECT_TRUE(fs::is_directory(path("game.ini")));
    EXPECT_FALSE(platform::canReplaceFile(path("no/such/folder/game.ini")));
    EXPECT_TRUE(platform::canReplaceFile(path("fresh.ini")));
    EXPECT_EQ(names(), std::vector<std::string>{"game.ini"});
}

// Root may write every file, so as root the test takes an ordinary user's ids.
TEST_F(Files, AReadOnlyFileIsNotReplaced) {
    const std::string p = path("game.ini");
    const auto check = [&] {
        if (!platform::writeFileAtomically(p, "kept") || ::chmod(p.c_str(), 0444) != 0) return '!';
        if (platform::canReplaceFile(p)) return 'c';
        if (platform::writeFileAtomically(p, "lost")) return 'w';
        return platform::readWholeFile(p) == "kept" ? 'y' : 'k';
    };
    if (!platform_test::canActAsOtherUsers()) {
        EXPECT_EQ(check(), 'y');
        return;
    }
    const std::string folder = dir_.path().toStdString();
    ASSERT_EQ(::chown(folder.c_str(), platform_test::kNobody, platform_test::kNobody), 0);
    EXPECT_EQ(platform_test::OtherUser(platform_test::kNobody, check).answer(), 'y');
}

}  // namespace
