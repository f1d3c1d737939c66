// Line-exact edits of an INI file. Each line is classified once, as the reader would read it:
// a section header, a key (with or without '='), or something that means nothing to the reader
// (a blank line, a comment, an unclosed "[section", a line "=value").
#include "platform/ini_lines.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kLf = "\n";
constexpr std::string_view kCr = "\r";
constexpr std::string_view kUtf8Signature = "\xEF\xBB\xBF";
constexpr const char* kBlanks = " \t";

// The line as the reader sees it: without a leading UTF-8 signature on the first line, and with
// a NUL byte read as a blank (ini_file.cpp hands the reader the file so). Most lines need no copy.
std::string_view seenText(const std::string& text, bool first, std::string& scratch) {
    std::string_view seen = text;
    if (first && seen.substr(0, kUtf8Signature.size()) == kUtf8Signature)
        seen.remove_prefix(kUtf8Signature.size());
    if (seen.find('\0') == std::string_view::npos) return seen;
    scratch.assign(seen);
    std::replace(scratch.begin(), scratch.end(), '\0', ' ');
    return scratch;
}

std::string trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(kBlanks) - first + 1));
}

}  // namespace

bool GbkNoCase::operator()(const char* left, const char* right) const {
    bool trail = false;
    for (; *left && *right; ++left, ++right) {
        auto a = static_cast<unsigned char>(*left);
        auto b = static_cast<unsigned char>(*right);
        if (!trail) {
            a = fold(a);
            b = fold(b);
        }
        if (a != b) return a < b;
        trail = !trail && a >= 0x81 && a <= 0xFE;
    }
    return *right != 0;
}

bool sameIniName(const std::string& left, const std::string& right) {
    const GbkNoCase less;
    return !less(left.c_str(), right.c_str()) && !less(right.c_str(), left.c_str());
}

IniLines::IniLines(std::string_view bytes) {
    bool eolKnown = false;
    std::size_t at = 0;
    while (at < bytes.size()) {
        const std::size_t end = bytes.find_first_of("\r\n", at);
        if (end == std::string_view::npos) {
            lines_.push_back(classify(std::string(bytes.substr(at)), {}, lines_.empty()));
            break;
        }
        std::string_view eol = kLf;
        if (bytes[end] == '\r') eol = end + 1 < bytes.size() && bytes[end + 1] == '\n' ? kCrLf : kCr;
        if (!eolKnown) {
            eol_ = eol;
            eolKnown = true;
        }
        lines_.push_back(classify(std::string(bytes.substr(at, end - at)), eol, lines_.empty()));
        at = end + eol.size();
    }
}

IniLines::Line IniLines::classify(std::string text, std::string_view eol, bool first) {
    Line line;
    line.text = std::move(text);
    line.eol = eol;
    std::string scratch;
    const std::string_view seen = seenText(line.text, first, scratch);
    const std::size_t at = seen.find_first_not_of(kBlanks);
    if (at == std::string_view::npos) return line;
    const char c = seen[at];
    if (c == ';' || c == '#' || c == '=') return line;
    if (c == '[') {
        const std::size_t close = seen.find(']', at);
        if (close == std::string_view::npos) return line;
        line.kind = Kind::Section;
        line.name = trimmed(seen.substr(at + 1, close - at - 1));
        return line;
    }
    line.kind = Kind::Key;
    line.name = trimmed(seen.substr(at, seen.find('=', at) - at));
    return line;
}

IniLines::Found IniLines::find(const std::string& section, const std::string& key) const {
    Found found;
    bool inSection = false;
    bool inFirstBlock = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Section) {
            inSection = sameIniName(line.name, section);
            if (inSection && found.header == npos) found.header = i;
            inFirstBlock = inSection && found.header == i;
        } else if (line.kind == Kind::Key && inSection) {
            if (inFirstBlock) found.lastInFirstBlock = i;
            if (sameIniName(line.name, key)) found.keyLines.push_back(i);
        }
    }
    return found;
}

void IniLines::insert(std::size_t at, std::string text) {
    if (at > 0 && lines_[at - 1].eol.empty()) lines_[at - 1].eol = eol_;
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), classify(std::move(text), eol_, at == 0));
}

void IniLines::set(const std::string& section, const std::string& key, const std::string& value) {
    const Found found = find(section, key);
    if (!found.keyLines.empty()) {
        for (std::size_t n = found.keyLines.size() - 1; n > 0; --n)
            lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(found.keyLines[n]));
        const std::size_t at = found.keyLines.front();
        Line& line = lines_[at];
        std::string scratch;
        const std::string_view seen = seenText(line.text, at == 0, scratch);
        // A line without '=' reads as empty too, but a write makes it key=value all the same.
        const std::size_t equals = seen.find('=');
        if (equals != std::string_view::npos && trimmed(seen.substr(equals + 1)) == value) return;
        // The key keeps its stored spelling; the line becomes key=value.
        line = classify(line.name + "=" + value, line.eol, at == 0);
        return;
    }
    if (found.header != npos) {
        const std::size_t after = found.lastInFirstBlock != npos ? found.lastInFirstBlock : found.header;
        insert(after + 1, key + "=" + value);
        return;
    }
    // A new section goes at the end, after a blank line when the file holds anything.
    if (!lines_.empty() && lines_.back().text.find_first_not_of(kBlanks) != std::string::npos)
        insert(lines_.size(), std::string());
    insert(lines_.size(), "[" + section + "]");
    insert(lines_.size(), key + "=" + value);
}

void IniLines::remove(const std::string& section, const std::string& key) {
    const Found found = find(section, key);
    for (auto at = found.keyLines.rbegin(); at != found.keyLines.rend(); ++at)
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*at));
}

std::string IniLines::bytes() const {
    std::size_t size = 0;
    for (const Line& line : lines_) size += line.text.size() + line.eol.size();
    std::string out;
    out.reserve(size);
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
}

}  // namespace platform
