// Runs a fuzz target without libFuzzer (any compiler): every file of the corpus folders given
// on the command line, then a fixed number of variations of them (bit flips, cut and repeated
// pieces, bytes of another entry spliced in) from a fixed seed, so each run checks the same inputs.
//   fuzz_<name> [--variations=N] CORPUS_DIR_OR_FILE...
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) __attribute__((weak));

namespace {

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void run(const std::string& input) {
    // A copy of exactly the input's size, so a read past its end is caught by AddressSanitizer.
    std::vector<std::uint8_t> copy(input.begin(), input.end());
    LLVMFuzzerTestOneInput(copy.data(), copy.size());
}

std::string vary(const std::string& base, const std::vector<std::string>& all, std::mt19937& rng) {
    std::string out = base;
    const int edits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < edits; ++e) {
        const std::size_t at = out.empty() ? 0 : rng() % (out.size() + 1);
        switch (rng() % 6) {
            case 0:  // flip a bit
                if (!out.empty()) out[at % out.size()] ^= static_cast<char>(1u << (rng() % 8));
                break;
            case 1:  // a random byte in place
                if (!out.empty()) out[at % out.size()] = static_cast<char>(rng());
                break;
            case 2:  // cut a piece
                out.erase(at, rng() % 16);
                break;
            case 3:  // repeat a piece
                out.insert(at, out.substr(at, rng() % 16));
                break;
            case 4: {  // splice in bytes of another entry
                const std::string& other = all[rng() % all.size()];
                if (!other.empty()) {
                    const std::size_t from = rng() % other.size();
                    out.insert(at, other.substr(from, rng() % 32));
                }
                break;
            }
            default:  // an interesting byte
                out.insert(at, 1, "\0\n\r=[] \t\xff\x81\x7f"[rng() % 12]);
                break;
        }
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (LLVMFuzzerInitialize) LLVMFuzzerInitialize(&argc, &argv);
    long variations = 2000;
    std::vector<std::string> corpus;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--variations=", 13) == 0) {
            variations = std::strtol(argv[i] + 13, nullptr, 10);
            continue;
        }
        const std::filesystem::path path(argv[i]);
        if (std::filesystem::is_directory(path)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(path))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            for (const auto& f : files) corpus.push_back(readFile(f));
        } else {
            corpus.push_back(readFile(path));
        }
    }
    if (corpus.empty()) corpus.emplace_back();
    for (const std::string& input : corpus) run(input);
    std::mt19937 rng(20261214);
    for (long i = 0; i < variations; ++i) run(vary(corpus[rng() % corpus.size()], corpus, rng));
    std::printf("%zu corpus entries and %ld variations ran without a finding\n", corpus.size(), variations);
    return 0;
}
