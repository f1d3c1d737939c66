// The generator itself: two runs give the same bytes, and a run over an existing program folder
// leaves the player's own files in back/ and user/ alone.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Reads every regular file under root into a map keyed by its path relative to root, so two
// folders compare equal only when they hold the same relative names with byte-identical contents.
// Directories and other non-regular entries are skipped, and std::map keeps the keys sorted, so
// the order the directory walk happens to take does not matter.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        files[fs::relative(e.path(), root).string()] = s.str();
    }
    return files;
}

class Generator : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id in the name keeps two test processes from sharing a folder, and
        // remove_all first clears anything left by an earlier run that had the same id.
        root_ = fs::temp_directory_path() / ("lanvorn_generator_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Runs the generator as a separate process with three arguments: the source assets folder, the
    // program folder to fill and the builtin folder. It returns true only when the process ends
    // within 60 seconds by a normal exit with code 0, so a crash, a timeout and a nonzero code all
    // give false.
    bool run(const fs::path& game, const fs::path& builtin) {
        QProcess process;
        auto env = QProcessEnvironment::systemEnvironment();
        // offscreen lets the Qt tool run with no display, and detect_leaks=0 stops a leak report
        // under AddressSanitizer from turning a finished run into a nonzero exit.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
        process.setProcessEnvironment(env);
        const fs::path program =
            fs::path(LANVORN_GAME_DIR).parent_path() / "assets" / "lanvorn_asset_generator";
        process.start(QString::fromStdString(program.string()),
                      {QStringLiteral(LANVORN_SOURCE_DIR "/assets"), QString::fromStdString(game.string()),
                       QString::fromStdString(builtin.string())});
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    fs::path root_;
};

TEST_F(Generator, TwoRunsGiveTheSameBytes) {
    ASSERT_TRUE(run(root_ / "game1", root_ / "builtin1"));
    ASSERT_TRUE(run(root_ / "game2", root_ / "builtin2"));
    const auto game1 = snapshot(root_ / "game1"), game2 = snapshot(root_ / "game2");
    // Requiring more than 15 files keeps two empty or nearly empty outputs from passing as equal.
    EXPECT_GT(game1.size(), 15u);
    EXPECT_TRUE(game1 == game2);
    EXPECT_TRUE(snapshot(root_ / "builtin1") == snapshot(root_ / "builtin2"));
    // The build's own program folder came from the same generator.
    const auto built = snapshot(LANVORN_GAME_DIR);
    // Only names from the fresh run are looked up, so the build's folder may hold extra files, but
    // each generated file must be there with identical bytes.
    for (const auto& [name, bytes] : game1) {
        auto it = built.find(name);
        ASSERT_NE(it, built.end()) << name;
        EXPECT_TRUE(it->second == bytes) << name;
    }
}

TEST_F(Generator, KeepsThePlayersFiles) {
    const fs::path game = root_ / "game";
    fs::create_directories(game / "user");
    fs::create_directories(game / "back");
    // After the run, these bytes must be unchanged in user/ and back/, while spai.img must now
    // exist, which shows the run did write into the same folder.
    std::ofstream(game / "user" / "甲.ini") << "[guize]\njishu=20\n";
    std::ofstream(game / "back" / "mine.jpg") << "not really a picture";
    ASSERT_TRUE(run(game, root_ / "builtin"));
    const auto files = snapshot(game);
    EXPECT_EQ(files.at("user/甲.ini"), "[guize]\njishu=20\n");
    EXPECT_EQ(files.at("back/mine.jpg"), "not really a picture");
    EXPECT_TRUE(files.count("image/spai.img"));
}

}  // namespace
