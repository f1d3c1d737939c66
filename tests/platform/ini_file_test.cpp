// INI files: the profile rules the game relies on, GBK on disk, odd and damaged content.
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/gbk.h"
#include "platform/other_user.h"

namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;
using platform::readIni;
using platform::writeIni;

// Each test gets a fresh folder named after the process id and a path game.ini inside it. Tests
// set that file's raw content with put and read it back raw with bytes.
class IniFile : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test process: ctest runs the tests side by side.
        dir_ = fs::temp_directory_path() / ("lanvorn_ini_test_" + std::to_string(::getpid()));
        // The folder is cleared before it is created, so files left by an earlier run with the
        // same process id cannot change a result.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        path_ = (dir_ / "game.ini").string();
    }
    void TearDown() override { fs::remove_all(dir_); }

    // The raw bytes are written without going through the INI writer. An ASSERT inside this helper
    // only returns from the helper, not from the calling test.
    void put(const std::string& bytes) { ASSERT_TRUE(platform::writeFileAtomically(path_, bytes)); }
    // A file that cannot be read gives "<missing>" rather than an empty string, so it never
    // matches an expected empty content.
    std::string bytes() const { return platform::readWholeFile(path_).value_or("<missing>"); }

    fs::path dir_;
    std::string path_;
};

// One lookup case: the section and key asked for and the value expected. PrintTo makes gtest name
// a case by its description instead of dumping its pointers.
struct Lookup {
    const char* what;
    const char* section;
    const char* key;
    const char* value;
    friend void PrintTo(const Lookup& c, std::ostream* os) { *os << c.what; }
};

// One file with the odd content a hand-edited or old file may hold.
const char* const kOddFile =
    "; written by hand\n"
    "[BackImage]\r\n"
    "BackImageFangan = 3 \r\n"
    "backcolor=\t16711680\t\n"
    "quoted=\"a b\"\n"
    "inline=5 ; not a comment\n"
    "empty=\n"
    "noequals\n"
    "twice=first\n"
    "twice=second\n"
    "; about the next key\n"
    "# also a comment\n"
    "after=1\n"
    "[ spaced section ]\n"
    "k=v\n"
    "=nokey\n"
    "[broken\n"
    "lost=yes\n";

class IniOddFile : public IniFile, public testing::WithParamInterface<Lookup> {};

// Every case reads the same odd file. For example, "backimagefangan" in "backimage" finds the
// stored line "BackImageFangan = 3 \r" and gives "3" once the blanks and the carriage return are
// trimmed.
TEST_P(IniOddFile, ReadsAsTheProfileFunctionsDo) {
    put(kOddFile);
    const Lookup& c = GetParam();
    EXPECT_EQ(readIni(path_, c.section, c.key), c.value);
}

// Since "[broken" has no closing bracket, it starts no section, so "lost=yes" still belongs to "[
// spaced section ]". Of the two "twice" lines, the first one found wins.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniOddFile,
    testing::Values(Lookup{"names ignore case", "backimage", "backimagefangan", "3"},
                    Lookup{"blanks around a value are dropped", "BACKIMAGE", "backcolor", "16711680"},
                    Lookup{"quotes stay part of the value", "backimage", "quoted", "\"a b\""},
                    Lookup{"a semicolon inside a value is kept", "backimage", "inline", "5 ; not a comment"},
                    Lookup{"empty value", "backimage", "empty", ""},
                    Lookup{"line without '=' is a key with no value", "backimage", "noequals", ""},
                    Lookup{"duplicate key reads its first value", "backimage", "twice", "first"},
                    Lookup{"key after comments", "backimage", "after", "1"},
                    Lookup{"comment lines are no keys", "backimage", "# also a comment", ""},
                    Lookup{"blanks inside brackets are dropped", "spaced section", "k", "v"},
                    Lookup{"unclosed section header is ignored", "spaced section", "lost", "yes"},
                    Lookup{"no key before '='", "spaced section", "", ""},
                    Lookup{"missing key", "backimage", "nothere", ""},
                    Lookup{"missing section", "flash", "flashfapai", ""},
                    Lookup{"blanks around the asked names", " backimage ", " backcolor", "16711680"}));

// A case gives the starting file, the keys expected to read empty before the write, one write of
// key and value into the section, and the exact raw file expected after it.
struct KeyOnlyCase {
    const char* what;
    std::string file;
    const char* section;
    std::vector<std::string> bare;  // keys of the section whose only or first line has no '='
    const char* key;                // written in the section
    const char* value;
    std::string after;
    friend void PrintTo(const KeyOnlyCase& c, std::ostream* os) { *os << c.what; }
};

class IniKeyOnlyLine : public IniFile, public testing::WithParamInterface<KeyOnlyCase> {
  protected:
    // Every key of the sections the cases use, with what it reads.
    std::map<std::string, std::string> values() const {
        // Maps "section/key" to its value for every key that iniKeys lists in the three sections.
        // Comparing two such maps shows whether a write touched any key besides its own.
        std::map<std::string, std::string> out;
        for (const char* section : {"s", "t", "backmusic"})
            for (const auto& key : platform::iniKeys(path_, section))
                out[std::string(section) + "/" + key] = readIni(path_, section, key);
        return out;
    }
};

// A line without '=' is a key with an empty value, whatever the line before it holds; a write
// changes only its own key, and a key-only line written becomes key=value.
TEST_P(IniKeyOnlyLine, ReadsEmptyAndAWriteChangesOnlyItsOwnKey) {
    const KeyOnlyCase& c = GetParam();
    put(c.file);
    // The bare keys must read empty before anything is written.
    for (const auto& key : c.bare) EXPECT_EQ(readIni(path_, c.section, key), "") << key;
    auto expected = values();
    // The expected map differs from the snapshot only at the written key, and a key not yet
    // present is added. In "first in a section after another's key", "s/x" becomes 8 while "t/x"
    // stays 9.
    expected[std::string(c.section) + "/" + c.key] = c.value;
    ASSERT_TRUE(writeIni(path_, c.section, c.key, c.value));
    EXPECT_EQ(readIni(path_, c.section, c.key), c.value);
    EXPECT_EQ(values(), expected);
    EXPECT_EQ(bytes(), c.after);
}

// In "a second key-only line", writing c turns only the line "c" into "c=4" and b stays bare. In
// "before a copy with a value", b reads empty because its first line wins, and writing a leaves
// both b lines alone.
INSTANTIATE_TEST_SUITE_P(
    Files, IniKeyOnlyLine,
    testing::Values(
        KeyOnlyCase{"after a key with a value", "[s]\na=1\nb\n", "s", {"b"}, "a", "2", "[s]\na=2\nb\n"},
        KeyOnlyCase{"written empty", "[s]\na=1\nb\n", "s", {"b"}, "b", "", "[s]\na=1\nb=\n"},
        KeyOnlyCase{"written with a value", "[s]\na=2\nb\n", "s", {"b"}, "b", "3", "[s]\na=2\nb=3\n"},
        KeyOnlyCase{
            "after a comment", "[s]\na=1\n; note\nb\n", "s", {"b"}, "a", "2", "[s]\na=2\n; note\nb\n"},
        KeyOnlyCase{"Windows line breaks and blanks",
                    "[s]\r\na=1\r\n  b  \r\nc=2\r\n",
                    "s",
                    {"b"},
                    "c",
                    "5",
                    "[s]\r\na=1\r\n  b  \r\nc=5\r\n"},
        KeyOnlyCase{"first in a section after another's key",
                    "[t]\nx=9\n[s]\nb\na=1\n",
                    "s",
                    {"b"},
                    "x",
                    "8",
                    "[t]\nx=9\n[s]\nb\na=1\nx=8\n"},
        KeyOnlyCase{
            "a second key-only line", "[s]\na=1\nb\nc\n", "s", {"b", "c"}, "c", "4", "[s]\na=1\nb\nc=4\n"},
        KeyOnlyCase{
            "before a copy with a value", "[s]\na=1\nb\nb=5\n", "s", {"b"}, "a", "2", "[s]\na=2\nb\nb=5\n"},
        KeyOnlyCase{"a GBK name after a GBK value",
                    "[s]\na=\xb9\xf3\n\xd2\xd2\n",
                    "s",
                    {"乙"},
                    "a",
                    "1",
                    "[s]\na=1\n\xd2\xd2\n"},
        KeyOnlyCase{"the music switch of a hand-edited game.ini",
                    "[backmusic]\nxiuxiplay=0\nplay\n",
                    "backmusic",
                    {"play"},
                    "play",
                    "1",
                    "[backmusic]\nxiuxiplay=0\nplay=1\n"}));

TEST_F(IniFile, AMissingFileReadsEmptyAndTheFirstWriteCreatesIt) {
    // Reading from a file that does not exist gives an empty value and no keys, and creates
    // nothing.
    EXPECT_EQ(readIni(path_, "flash", "flashfapai"), "");
    EXPECT_TRUE(platform::iniKeys(path_, "flash").empty());
    ASSERT_TRUE(writeIni(path_, "flash", "flashfapai", "0"));
    EXPECT_EQ(bytes(), "[flash]\nflashfapai=0\n");
    ASSERT_TRUE(writeIni(path_, "backmusic", "play", "1"));
    ASSERT_TRUE(writeIni(path_, "backmusic", "xiuxiplay", "0"));
    // The second section is appended after a blank line. Its keys follow in the order they were
    // written, and a later lookup in a different letter case still finds them.
    EXPECT_EQ(bytes(), "[flash]\nflashfapai=0\n\n[backmusic]\nplay=1\nxiuxiplay=0\n");
    EXPECT_EQ(readIni(path_, "BackMusic", "XiuXiPlay"), "0");
}

TEST_F(IniFile, AWriteKeepsTheRestOfTheFile) {
    put(kOddFile);
    // The section and key are given in another case than stored. The rewritten line keeps the
    // stored spelling "BackImageFangan", and the blanks that surrounded the old value are gone.
    ASSERT_TRUE(writeIni(path_, "BACKIMAGE", "backimagefangan", "5"));
    ASSERT_TRUE(writeIni(path_, "backimage", "twice", "again"));
    ASSERT_TRUE(writeIni(path_, "backimage", "newkey", "new"));
    // Only the lines of the written keys change: the stored spelling of names is kept, a replaced
    // duplicate goes, a new key follows the section's last key; every other byte stays.
    EXPECT_EQ(bytes(),
              "; written by hand\n"
              "[BackImage]\r\n"
              "BackImageFangan=5\r\n"
              "backcolor=\t16711680\t\n"
              "quoted=\"a b\"\n"
              "inline=5 ; not a comment\n"
              "empty=\n"
              "noequals\n"
              "twice=again\n"
              "; about the next key\n"
              "# also a comment\n"
              "after=1\n"
              "newkey=new\n"
              "[ spaced section ]\n"
              "k=v\n"
              "=nokey\n"
              "[broken\n"
              "lost=yes\n");
    // iniKeys lists stored spellings in file order and includes a key that has no '='. "twice"
    // appears once because its second line was removed by the write.
    EXPECT_EQ(platform::iniKeys(path_, "backimage"),
              (std::vector<std::string>{"BackImageFangan", "backcolor", "quoted", "inline", "empty",
                                        "noequals", "twice", "after", "newkey"}));
}

// A value is stored exactly or not at all: blanks at its ends would not read back.
TEST_F(IniFile, BlanksAroundAWrittenValueAreRefused) {
    // Each refused value has a space or tab at one end. The refused writes must leave the file
    // byte for byte as it was.
    put("[wanjianame]\nbeijianame=a\n");
    for (const char* value : {"  老九 ", " a", "b ", "\tb", "c\t"}) {
        EXPECT_FALSE(writeIni(path_, "wanjianame", "beijianame", value)) << value;
    }
    EXPECT_EQ(bytes(), "[wanjianame]\nbeijianame=a\n");
    // Blanks inside a value are kept.
    ASSERT_TRUE(writeIni(path_, "wanjianame", "beijianame", "老 九"));
    EXPECT_EQ(readIni(path_, "wanjianame", "beijianame"), "老 九");
}

// GBK's second bytes include the codes of ASCII letters: 丄 is 81 41 ("A" second), 乤 is 81 61
// ("a" second). Only whole ASCII letters fold.
TEST_F(IniFile, NamesFoldOnlyWholeAsciiLetters) {
    // If names were folded byte by byte, these two keys would merge and the first read would give
    // "lower". Both must stay separate.
    ASSERT_TRUE(writeIni(path_, "名单", "丄", "upper"));
    ASSERT_TRUE(writeIni(path_, "名单", "乤", "lower"));
    EXPECT_EQ(readIni(path_, "名单", "丄"), "upper");
    EXPECT_EQ(readIni(path_, "名单", "乤"), "lower");
    // In a section name a trailing ASCII letter after a GBK character still folds, so "丄X" finds
    // the section written as "丄x".
    ASSERT_TRUE(writeIni(path_, "丄x", "k", "1"));
    ASSERT_TRUE(writeIni(path_, "乤X", "k", "2"));
    EXPECT_EQ(readIni(path_, "丄X", "k"), "1");
    EXPECT_EQ(readIni(path_, "乤x", "K"), "2");
    EXPECT_EQ(platform::iniKeys(path_, "名单"), (std::vector<std::string>{"丄", "乤"}));
}

TEST_F(IniFile, AFileAboveTheSizeLimitIsDamaged) {
    // One absurd 10 MiB line: the file is not parsed at all, nor replaced.
    const std::string huge = "[backmusic]\nplay=0\nline=" + std::string(10u << 20, 'x') + "\n";
    put(huge);
    // The key is present in the file but reads empty, because a file over the limit is not parsed
    // at all.
    EXPECT_EQ(readIni(path_, "backmusic", "play"), "");
    EXPECT_FALSE(writeIni(path_, "backmusic", "play", "1"));
    EXPECT_FALSE(platform::iniWritable(path_));
    // An unchanged size shows the refused write did not replace the file.
    EXPECT_EQ(bytes().size(), huge.size());
}

TEST_F(IniFile, WritableReportsWhatAWriteWouldMeet) {
    EXPECT_TRUE(platform::iniWritable(path_));  // missing: the first write creates it
    put("[a]\nb=c\n");
    EXPECT_TRUE(platform::iniWritable(path_));
    // Both a path in a folder that does not exist and a directory standing at the path report not
    // writable.
    EXPECT_FALSE(platform::iniWritable((dir_ / "no" / "game.ini").string()));
    fs::remove(path_);
    fs::create_directory(path_);
    EXPECT_FALSE(platform::iniWritable(path_));
}

TEST_F(IniFile, TheFileIsGbkOnDisk) {
    ASSERT_TRUE(writeIni(path_, "username", "name0", "贵夫人"));
    // The expected bytes are six, two per character of the three-character value, which is what
    // GBK gives for these characters.
    EXPECT_EQ(bytes(), "[username]\nname0=\xb9\xf3\xb7\xf2\xc8\xcb\n");
    EXPECT_EQ(readIni(path_, "username", "name0"), "贵夫人");
    // A text GBK cannot hold is refused and the file stays as it was.
    EXPECT_FALSE(writeIni(path_, "username", "name1", "김"));
    EXPECT_FALSE(writeIni(path_, "username", "김", "x"));
    EXPECT_EQ(bytes(), "[username]\nname0=\xb9\xf3\xb7\xf2\xc8\xcb\n");
}

TEST_F(IniFile, DamagedBytesCostOnlyTheirOwnValue) {
    // The second byte pair of name0 is not valid GBK. That costs name0 its value while name1 still
    // decodes.
    put("[username]\nname0=\xb9\xf3\x81\x7f\nname1=\xb7\xc3\xbf\xcd\n");
    EXPECT_EQ(readIni(path_, "username", "name0"), "");
    EXPECT_EQ(readIni(path_, "username", "name1"), "访客");
    // A write elsewhere in the section still succeeds even though the file holds undecodable
    // bytes.
    ASSERT_TRUE(writeIni(path_, "username", "addname", "1"));
    // The damaged value's bytes are kept as they were.
    EXPECT_EQ(bytes(), "[username]\nname0=\xb9\xf3\x81\x7f\nname1=\xb7\xc3\xbf\xcd\naddname=1\n");
}

// The fields are std::string so that the cases built with the s suffix keep their embedded NUL
// bytes.
struct BadWrite {
    const char* what;
    std::string section;
    std::string key;
    std::string value;
    friend void PrintTo(const BadWrite& c, std::ostream* os) { *os << c.what; }
};

class IniRefusedWrite : public IniFile, public testing::WithParamInterface<BadWrite> {};

// Text that would add lines or change names on disk is refused, so a typed name cannot add keys.
TEST_P(IniRefusedWrite, LeavesTheFileAlone) {
    // Each case starts from the same one-key file, and a refused write must leave all its bytes as
    // they were.
    put("[username]\nname0=a\n");
    const BadWrite& c = GetParam();
    EXPECT_FALSE(writeIni(path_, c.section, c.key, c.value));
    EXPECT_EQ(bytes(), "[username]\nname0=a\n");
}

// The first case shows the danger. Unrefused, its value would add a second "[username]" header and
// a second name0 line to the file.
INSTANTIATE_TEST_SUITE_P(
    Texts, IniRefusedWrite,
    testing::Values(BadWrite{"line break in a value", "username", "name1", "x\n[username]\nname0=y"},
                    BadWrite{"carriage return in a value", "username", "name1", "x\ry"},
                    BadWrite{"'=' in a key", "username", "a=b", "x"},
                    BadWrite{"key that reads as a comment", "username", ";a", "x"},
                    BadWrite{"key that reads as a section", "username", "[a", "x"},
                    BadWrite{"']' in a section", "user]name", "a", "x"},
                    BadWrite{"empty key", "username", "", "x"}, BadWrite{"empty section", "", "a", "x"},
                    BadWrite{"NUL in a value", "username", "name1", "a\0b"s},
                    BadWrite{"NUL in a key", "username", "name0\0x"s, "b"},
                    BadWrite{"key starting with NUL", "username", "\0name0"s, "b"},
                    BadWrite{"NUL in a section", "username\0x"s, "name0", "b"}));

TEST_F(IniFile, DeletingAKey) {
    put("[wavplay]\nplay=1\nPlay1=0\nplay2=1\n");
    // The section and key match regardless of case, so "Play1" goes. Only its line is removed.
    EXPECT_TRUE(platform::deleteIniKey(path_, "WAVPLAY", "play1"));
    EXPECT_EQ(bytes(), "[wavplay]\nplay=1\nplay2=1\n");
    EXPECT_TRUE(platform::deleteIniKey(path_, "wavplay", "play1"));  // already gone
    // Deleting from a file that does not exist reports success and does not create the file.
    EXPECT_TRUE(platform::deleteIniKey((dir_ / "none.ini").string(), "a", "b"));
    EXPECT_FALSE(fs::exists(dir_ / "none.ini"));
}

TEST_F(IniFile, AWriteIntoAMissingFolderFailsAndCreatesNothing) {
    const std::string inMissing = (dir_ / "user" / "访客.ini").string();
    // A path in a missing folder makes the write fail, and the folder must not be created either.
    EXPECT_FALSE(writeIni(inMissing, "guize", "jishu", "10"));
    EXPECT_FALSE(fs::exists(dir_ / "user"));
}

// Its values would be lost, even where the file may be written. Root reads every file, so as
// root the test takes an ordinary user's ids.
TEST_F(IniFile, AnUnreadableFileIsNeverReplaced) {
    const std::string held = "[username]\nname0=a\n";
    // Returns '!' when setting up the file or its mode failed, 'w' when a write to the unreadable
    // file succeeded, 'k' when the content changed, and 'y' when all went as required. Mode 0
    // allows no access, while mode 0200 allows writing but not reading.
    const auto check = [&] {
        for (const mode_t mode : {mode_t{0}, mode_t{0200}}) {
            if (!platform::writeFileAtomically(path_, held) || ::chmod(path_.c_str(), mode) != 0) return '!';
            if (writeIni(path_, "username", "name1", "b")) return 'w';
            // Read permission is restored so readWholeFile can check that the held content
            // survived.
            if (::chmod(path_.c_str(), 0600) != 0) return '!';
            if (platform::readWholeFile(path_) != held) return 'k';
        }
        return 'y';
    };
    if (!platform_test::canActAsOtherUsers()) {
        EXPECT_EQ(check(), 'y');
        return;
    }
    // The folder is handed to the other user's ids so that user can create and replace files in
    // it. OtherUser runs the check under those ids and returns the check's answer.
    ASSERT_EQ(::chown(dir_.c_str(), platform_test::kNobody, platform_test::kNobody), 0);
    EXPECT_EQ(platform_test::OtherUser(platform_test::kNobody, check).answer(), 'y');
}

TEST_F(IniFile, WritesAreAtomicAndLeaveNoTemporaryFiles) {
    // Twenty atomic writes in a row, each adding a key.
    for (int i = 0; i < 20; ++i)
        ASSERT_TRUE(writeIni(path_, "musicid", "music" + std::to_string(i + 1), "x"));
    int files = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir_)) ++files;
    // The folder must hold only game.ini afterwards, so no write leaves a temporary file behind.
    EXPECT_EQ(files, 1);
    EXPECT_EQ(platform::iniKeys(path_, "musicid").size(), 20u);
}

}  // namespace

namespace {

TEST_F(IniFile, ADocumentReadsOnceAndWritesManyValuesInOneGo) {
    put("; players\n[UserName]\nName0=Tom\nname1=\n[other]\nkeep=1\n");
    // Only the difference in the read counter matters. From here until the check below, the file
    // may be read once, by load.
    const std::size_t readsBefore = platform::iniFileReads();
    platform::IniDocument doc;
    ASSERT_TRUE(doc.load(path_));
    EXPECT_EQ(doc.value("username", "name0"), "Tom");
    EXPECT_EQ(doc.value("username", "name1"), "");
    EXPECT_EQ(doc.value("missing", "x"), "");
    EXPECT_TRUE(doc.setValue("username", "name1", "乙"));
    EXPECT_TRUE(doc.setValue("username", "addname", "-1"));
    EXPECT_EQ(doc.value("username", "name1"), "乙");
    // Refused as writeIni refuses them; nothing changes.
    EXPECT_FALSE(doc.setValue("username", "name2", " 丙"));
    EXPECT_FALSE(doc.setValue("username", "name2", "a\nb"));
    EXPECT_FALSE(doc.setValue("username", "name2", "😀"));
    // The value and setValue calls work on the loaded document without reading the file again.
    EXPECT_EQ(platform::iniFileReads(), readsBefore + 1);
    // readIni runs after the counter check, so its own read of the file does not count.
    EXPECT_EQ(readIni(path_, "username", "name1"), "") << "nothing on disk before save";
    ASSERT_TRUE(doc.save(path_));
    EXPECT_EQ(readIni(path_, "username", "name1"), "乙");
    EXPECT_EQ(readIni(path_, "username", "addname"), "-1");
    EXPECT_EQ(readIni(path_, "username", "name2"), "");
    EXPECT_EQ(readIni(path_, "other", "keep"), "1");
    // "Name0=" is still in the file although the document was asked for "name0".
    EXPECT_NE(bytes().find("Name0="), std::string::npos) << "stored spelling kept";
}

TEST_F(IniFile, ADocumentOfADamagedFileIsNeverSaved) {
    const std::string huge = "[a]\nb=c\nline=" + std::string(10u << 20, 'x') + "\n";
    put(huge);
    platform::IniDocument doc;
    EXPECT_FALSE(doc.load(path_));
    EXPECT_EQ(doc.value("a", "b"), "");
    // setValue still succeeds on a document whose load failed, but save then refuses. The size
    // check shows the damaged file was not replaced.
    EXPECT_TRUE(doc.setValue("a", "b", "d"));
    EXPECT_FALSE(doc.save(path_));
    EXPECT_EQ(bytes().size(), huge.size());
    // A missing file is an empty document that saving creates.
    platform::IniDocument fresh;
    const std::string other = (dir_ / "new.ini").string();
    // Loading a missing file reports success, because it is taken as an empty document.
    EXPECT_TRUE(fresh.load(other));
    EXPECT_TRUE(fresh.setValue("a", "b", "c"));
    EXPECT_TRUE(fresh.save(other));
    EXPECT_EQ(readIni(other, "a", "b"), "c");
}

}  // namespace

namespace {

struct OddContent {
    const char* what;
    // Each file also holds a section b with y=3, which the test reads as another key.
    std::string bytes;  // holds [a] x=1
    friend void PrintTo(const OddContent& c, std::ostream* os) { *os << c.what; }
};

class IniRewrite : public IniFile, public testing::WithParamInterface<OddContent> {};

// Saving what was read gives the same file back, and a new value of the same length never makes
// it larger: the game's own writes do not grow a file toward the size the reader refuses.
TEST_P(IniRewrite, KeepsEveryOtherByte) {
    const std::string& original = GetParam().bytes;
    put(original);
    platform::IniDocument doc;
    ASSERT_TRUE(doc.load(path_));
    ASSERT_EQ(doc.value("a", "x"), "1");
    // Setting the same value under other letter cases changes nothing, so saving must give back
    // the original bytes exactly.
    ASSERT_TRUE(doc.setValue("A", "X", "1"));
    ASSERT_TRUE(doc.save(path_));
    EXPECT_EQ(bytes(), original);
    ASSERT_TRUE(writeIni(path_, "a", "x", "1"));
    EXPECT_EQ(bytes(), original);
    // Every other key of both sections reads as it did.
    const auto readOthers = [&] {
        std::vector<std::string> out;
        for (const char* section : {"a", "b"})
            for (const auto& key : platform::iniKeys(path_, section))
                if (std::string(section) != "a" || key != "x")
                    out.push_back(std::string(section) + "/" + key + "=" + readIni(path_, section, key));
        return out;
    };
    const auto others = readOthers();
    ASSERT_TRUE(writeIni(path_, "a", "x", "2"));
    // Changing "1" to "2" keeps the value length, yet the line may shrink. In the case with blanks
    // around names and values, the blanks around the old value can go, as they did for
    // "BackImageFangan".
    EXPECT_LE(bytes().size(), original.size());
    EXPECT_EQ(readIni(path_, "a", "x"), "2");
    EXPECT_EQ(readIni(path_, "b", "y"), "3") << "another key";
    EXPECT_EQ(readOthers(), others);
}

// Among these cases, "[A]" opens section a a second time, and "keys before any section" puts lines
// ahead of the first header.
INSTANTIATE_TEST_SUITE_P(
    Files, IniRewrite,
    testing::Values(OddContent{"packed sections", "[a]\nx=1\n[b]\ny=3\n[c]\nz=4\n"},
                    OddContent{"blank lines", "\n\n[a]\n\nx=1\n\n\n[b]\n\ny=3\n\n"},
                    OddContent{"lines without '='", "[a]\nflag\nx=1\nother\n[b]\ny=3\nflag\n"},
                    OddContent{"comments", "; head\n[a]\n; x\nx=1\n# tail\n[b]\n;\ny=3\n; end\n"},
                    OddContent{"Windows line breaks, no last break", "[a]\r\nx=1\r\n\r\n[b]\r\ny=3"},
                    OddContent{"blanks around names and values", "[ a ]\n  x  =  1  \n\t[b]\ny = 3\n"},
                    OddContent{"a UTF-8 signature", "\xEF\xBB\xBF[a]\nx=1\n[b]\ny=3\n"},
                    OddContent{"a section twice", "[a]\nx=1\n[b]\ny=3\n[A]\nw=5\n"},
                    OddContent{"lines that mean nothing", "[a]\nx=1\n=v\n[b\n[b]\ny=3\n"},
                    OddContent{"keys before any section", "k=0\nflag\n[a]\nx=1\n[b]\ny=3\n"}));

// A profile of 70,000 sections packed without blank lines, each with a key without '=': 980 KB,
// within the 1 MiB the reader takes. One portrait choice must leave it within.
TEST_F(IniFile, AWriteToANearlyFullFileKeepsItsSize) {
    // The header takes 17 bytes and each "[sNNNNN]\nflag\n" takes 14. That makes 70,000 × 14 + 17
    // = 980,017 bytes, under the 1,048,576 of 1 MiB.
    std::string big = "[faceid]\nface1=0\n";
    char section[32];
    for (int n = 0; n < 70000; ++n) {
        std::snprintf(section, sizeof section, "[s%05d]\nflag\n", n);
        big += section;
    }
    ASSERT_LT(big.size(), platform::kMaxIniBytes);
    put(big);
    // Replacing "0" with "5" keeps the line the same length, so the file size must not change.
    ASSERT_TRUE(writeIni(path_, "faceid", "face1", "5"));
    EXPECT_EQ(bytes().size(), big.size());
    EXPECT_EQ(readIni(path_, "faceid", "face1"), "5");
    EXPECT_TRUE(writeIni(path_, "faceid", "face2", "3"));
    // A new key adds exactly the 8 bytes of "face2=3\n".
    EXPECT_EQ(bytes().size(), big.size() + 8);
}

// The reader refuses a file above the limit; a save that would make one is refused instead,
// and the file stays as it was.
TEST_F(IniFile, ASaveThatWouldPassTheReadLimitIsRefused) {
    std::string file = "[a]\nx=1\npad=";
    // The prefix is 12 bytes. Adding kMaxIniBytes − 18 'p' bytes and one line break makes the file
    // kMaxIniBytes − 5 bytes long.
    file += std::string(platform::kMaxIniBytes - file.size() - 6, 'p') + "\n";
    ASSERT_EQ(file.size(), platform::kMaxIniBytes - 5);
    put(file);
    EXPECT_TRUE(platform::iniWritable(path_));
    // "y=123456\n" needs 9 bytes where only 5 remain, and a new section with its key needs at
    // least the 10 of "[new]\nk=v\n".
    EXPECT_FALSE(writeIni(path_, "a", "y", "123456"));
    EXPECT_FALSE(writeIni(path_, "new", "k", "v"));
    platform::IniDocument doc;
    ASSERT_TRUE(doc.load(path_));
    ASSERT_TRUE(doc.setValue("a", "y", "123"));
    // "y=123\n" is 6 bytes, one more than the room left, so the document is not saved.
    EXPECT_FALSE(doc.save(path_));
    // The comparison is done as a bool, so a failure does not print the whole megabyte of both
    // strings.
    EXPECT_TRUE(bytes() == file) << "the file stays as it was";
    EXPECT_TRUE(writeIni(path_, "a", "x", "2")) << "a value of the same length fits";
    EXPECT_EQ(readIni(path_, "a", "x"), "2");
    // "y=12\n" is exactly the 5 bytes left, so the file reaches kMaxIniBytes and is still
    // accepted.
    EXPECT_TRUE(writeIni(path_, "a", "y", "12")) << "up to the limit itself";
    EXPECT_EQ(bytes().size(), platform::kMaxIniBytes);
}

}  // namespace
