// The player record: any bytes as a sealed file and as its plain text. Nothing crashes; a file
// that was not sealed under the pass phrase, or was changed, never opens; what the reader takes
// out of a text is written back to a text that reads the same; sealing then opening gives the
// text back.
#include <string>

#include "fuzz/fuzz_input.h"
#include "players/player_record.h"

namespace {

bool sameFields(const players::RecordFields& a, const players::RecordFields& b) {
    return a.name == b.name && a.password == b.password && a.east == b.east && a.north == b.north &&
           a.west == b.west;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string phrase = "abcdefghijk";

    // As a sealed file: random bytes are refused (a forgery would need the key).
    const auto opened = players::openRecord(bytes, phrase);
    fuzz::check(!opened.has_value() || bytes.size() > 40, "a short file opened");

    // As the plain text: the fields read out of it are written back to a text that reads the same.
    const players::RecordFields fields = players::parseRecordText(bytes);
    if (const auto text = players::buildRecordText(fields)) {
        fuzz::check(sameFields(players::parseRecordText(*text), fields), "fields change on a round trip");

        // Sealed, the text opens again exactly; one flipped byte and it does not.
        std::string sealed = players::sealRecord(*text, phrase);
        fuzz::check(players::openRecord(sealed, phrase) == text, "a sealed record does not open");
        if (size > 0) {
            sealed[data[0] % sealed.size()] ^= static_cast<char>(1 + data[size - 1] % 255);
            fuzz::check(!players::openRecord(sealed, phrase).has_value(), "a changed record opens");
        }
    }
    return 0;
}
