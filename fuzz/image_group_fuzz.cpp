// The image-group reader: any bytes are refused or read, never read past their end; what it
// accepts writes back to exactly the same bytes.
#include "fuzz/fuzz_input.h"
#include "platform/image_group.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto group = platform::ImageGroup::parse(bytes, &error);
    if (!group) {
        fuzz::check(!error.empty(), "a refusal without a reason");
        return 0;
    }
    fuzz::check(group->count() == group->pictures().size(), "count and pictures disagree");
    fuzz::check(platform::ImageGroup::serialize(group->pictures()) == bytes,
                "accepted bytes do not write back");
    for (std::size_t i = 0; i < group->count(); ++i)
        fuzz::check(group->picture(i) == group->pictures()[i], "picture by index");
    fuzz::check(group->picture(group->count()).empty(), "picture past the end");
    return 0;
}
