// Shared by the fuzz targets: reading structured values out of the fuzzer's bytes, a failure
// that stops the run with a message, and a scratch folder for targets that work on files.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

// Takes values from the front of the input; past its end every value is empty or zero.
class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool empty() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t u16() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    // Up to n bytes (fewer at the end of the input).
    std::string bytes(std::size_t n) {
        const std::size_t take = std::min(n, size_ - std::min(at_, size_));
        std::string out(reinterpret_cast<const char*>(data_ + at_), take);
        at_ += take;
        return out;
    }
    std::string rest() { return bytes(size_); }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A broken property: says which and aborts, so the fuzzer keeps the input that showed it.
[[noreturn]] inline void fail(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "fuzz check failed: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void check(bool ok, const char* what, std::string_view detail = {}) {
    if (!ok) fail(what, detail);
}

// A folder of this process for the targets that write files: in memory where the system has
// /dev/shm (the atomic writes flush each file), removed at exit.
inline const std::string& scratchFolder() {
    static const std::string folder = [] {
        std::string pattern =
            (access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/lanvorn-fuzz-XXXXXX");
        if (mkdtemp(pattern.data()) == nullptr) fail("cannot make a scratch folder");
        static std::string removeCommand = "rm -rf '" + pattern + "'";
        std::atexit([] { [[maybe_unused]] int rc = std::system(removeCommand.c_str()); });
        return pattern;
    }();
    return folder;
}

}  // namespace fuzz
