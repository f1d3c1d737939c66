// The image-group container: round trip, and refusal of damaged files.
#include "platform/image_group.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(ImageGroup, RoundTripThroughAFile) {
    // Each run works in its own folder under the system temporary directory, and the folder is
    // removed at the end.
    const auto dir = std::filesystem::temp_directory_path() / "lanvorn_image_group_test";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "g.img").string();
    // The second picture is built with an explicit length of 3 so its leading NUL byte is kept.
    // With the empty third picture, the round trip must preserve embedded zero bytes and
    // zero-length entries.
    const std::vector<std::string> pictures = {"first", std::string("\0\x01\x02", 3), ""};
    ASSERT_TRUE(platform::ImageGroup::save(path, pictures));
    std::string error;
    auto group = platform::ImageGroup::load(path, &error);
    ASSERT_TRUE(group) << error;
    EXPECT_EQ(group->count(), 3u);
    EXPECT_EQ(group->picture(1), pictures[1]);
    // With three pictures the valid indices end at 2. An index past the end gives an empty string
    // rather than failing.
    EXPECT_EQ(group->picture(3), "");  // out of range
    std::filesystem::remove_all(dir);
}

TEST(ImageGroup, RefusesDamagedBytes) {
    const std::string good = platform::ImageGroup::serialize({"abc", "defg"});
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"wrong magic", "XXXX" + good.substr(4)},
        {"truncated in a length", good.substr(0, 10)},
        {"truncated in a picture", good.substr(0, good.size() - 1)},
        {"trailing bytes", good + "x"},
        {"huge count", std::string("LVIG\xff\xff\xff\x7f", 8)},
    };
    // Every damaged case must be refused and must also leave a message in the error string.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(platform::ImageGroup::parse(c.bytes, &error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    EXPECT_FALSE(platform::ImageGroup::load("/nonexistent/file.img"));
}

}  // namespace
