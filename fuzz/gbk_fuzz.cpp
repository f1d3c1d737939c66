// GBK both ways: valid text round-trips exactly, invalid bytes or text are refused, nothing crashes.
#include "fuzz/fuzz_input.h"
#include "platform/gbk.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);

    // The bytes as GBK: text that decodes encodes back and decodes to the same text again.
    if (const auto text = platform::gbkToUtf8(bytes)) {
        const auto again = platform::utf8ToGbk(*text);
        fuzz::check(again.has_value(), "decoded GBK text does not encode back");
        fuzz::check(platform::gbkToUtf8(*again) == text, "decoded GBK text changes on a round trip");
    }

    // The bytes as UTF-8: what GBK holds comes back exactly; what it refuses is refused everywhere.
    const auto gbk = platform::utf8ToGbk(bytes);
    if (gbk) {
        fuzz::check(platform::gbkToUtf8(*gbk) == bytes, "text does not round-trip through GBK");
        fuzz::check(platform::fitsGbk(bytes), "fitsGbk disagrees");
        fuzz::check(platform::gbkByteLength(bytes) == static_cast<int>(gbk->size()), "byte length");
    } else {
        fuzz::check(!platform::fitsGbk(bytes), "fitsGbk accepts refused text");
        fuzz::check(platform::gbkByteLength(bytes) == -1, "byte length of refused text");
    }
    return 0;
}
