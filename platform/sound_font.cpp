// Reads a SoundFont 2 file's directory and writes cut-down copies of it.
#include "platform/sound_font.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <vector>

namespace platform {

namespace {

constexpr int kPercussionBank = 128;
// Record sizes of the directory's parts.
constexpr std::size_t kPhdr = 38, kBag = 4, kMod = 10, kGen = 4, kInst = 22, kShdr = 46;
// Generators that name an instrument (in a preset zone) and a sample (in an instrument zone).
constexpr unsigned kInstrumentGen = 41, kSampleGen = 53;
// Zero samples after each sample, as the format asks.
constexpr std::size_t kSamplePadding = 46;
constexpr std::uint32_t kDirectoryLimit = 16u << 20;

unsigned u16(const std::string& s, std::size_t at) {
    return static_cast<unsigned char>(s[at]) |
           (static_cast<unsigned>(static_cast<unsigned char>(s[at + 1])) << 8);
}
std::uint32_t u32(const std::string& s, std::size_t at) {
    return u16(s, at) | (std::uint32_t{u16(s, at + 2)} << 16);
}
void set16(std::string& s, std::size_t at, std::size_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}
void set32(std::string& s, std::size_t at, std::uint64_t v) {
    set16(s, at, v & 0xFFFF);
    set16(s, at + 2, (v >> 16) & 0xFFFF);
}
void put16(std::string& s, std::size_t v) {
    s.append(2, '\0');
    set16(s, s.size() - 2, v);
}
std::string chunk(const char* id, const std::string& body) {
    std::string out(id, 4);
    out.append(4, '\0');
    set32(out, 4, body.size());
    out += body;
    if (body.size() % 2) out += '\0';
    return out;
}
// The closing record of a part: a name (or nothing) and zeros.
std::string closing(std::size_t size, const char* name = "") {
    std::string record(size, '\0');
    std::copy(name, name + std::char_traits<char>::length(name), record.begin());
    return record;
}

// An index kept below 65536, as the format stores it.
class Remap {
  public:
    explicit Remap(std::size_t limit) : limit_(limit) {}
    // The new index of an old one, given on first sight; false for an index out of range.
    bool map(unsigned old, unsigned& to) {
        if (old >= limit_) return false;
        auto [it, added] = index_.try_emplace(old, static_cast<unsigned>(order_.size()));
        if (added) order_.push_back(old);
        to = it->second;
        return order_.size() <= 0xFFFF;
    }
    const std::vector<unsigned>& order() const { return order_; }
    std::size_t size() const { return order_.size(); }
    std::optional<unsigned> find(unsigned old) const {
        const auto it = index_.find(old);
        if (it == index_.end()) return std::nullopt;
        return it->second;
    }

  private:
    std::size_t limit_;
    std::map<unsigned, unsigned> index_;
    std::vector<unsigned> order_;
};

// Copies the zones [from, to) of one preset or instrument: their bags, generators (with the
// generator `reference` renumbered through `remap`) and modulators.
bool copyZones(const std::string& bags, unsigned from, unsigned to, const std::string& gens,
               const std::string& mods, unsigned reference, Remap& remap, std::string& outBags,
               std::string& outGens, std::string& outMods) {
    if (from > to || (std::size_t{to} + 1) * kBag > bags.size()) return false;
    // Zones of several presets may overlap in a damaged file: the copy's own count must fit.
    if (outBags.size() / kBag + (to - from) >= 0xFFFF) return false;
    for (unsigned bag = from; bag < to; ++bag) {
        const unsigned gen0 = u16(bags, bag * kBag), gen1 = u16(bags, (bag + 1) * kBag);
        const unsigned mod0 = u16(bags, bag * kBag + 2), mod1 = u16(bags, (bag + 1) * kBag + 2);
        if (gen0 > gen1 || gen1 * kGen > gens.size() || mod0 > mod1 || mod1 * kMod > mods.size())
            return false;
        if (outGens.size() / kGen + (gen1 - gen0) > 0xFFFF || outMods.size() / kMod + (mod1 - mod0) > 0xFFFF)
            return false;
        put16(outBags, outGens.size() / kGen);
        put16(outBags, outMods.size() / kMod);
        for (unsigned gen = gen0; gen < gen1; ++gen) {
            const unsigned oper = u16(gens, gen * kGen);
            unsigned amount = u16(gens, gen * kGen + 2);
            if (oper == reference && !remap.map(amount, amount)) return false;
            put16(outGens, oper);
            put16(outGens, amount);
        }
        outMods.append(mods, mod0 * kMod, (mod1 - mod0) * kMod);
    }
    return true;
}

}  // namespace

std::optional<SoundFontIndex> SoundFontIndex::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    // Every size the file states is checked against what the file holds before anything is
    // read or kept on its word.
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    if (length < 0) return std::nullopt;
    const auto fileSize = static_cast<std::uint64_t>(length);
    const auto readBytes = [&](std::size_t count) {
        std::string bytes;
        const std::streamoff at = in.tellg();
        if (at < 0 || count > fileSize - static_cast<std::uint64_t>(at)) return bytes;
        bytes.resize(count);
        if (!in.read(bytes.data(), static_cast<std::streamsize>(count))) bytes.clear();
        return bytes;
    };
    in.seekg(0);
    const std::string riff = readBytes(12);
    if (riff.size() != 12 || riff.compare(0, 4, "RIFF") != 0 || riff.compare(8, 4, "sfbk") != 0)
        return std::nullopt;
    const std::uint64_t end = 8 + std::uint64_t{u32(riff, 4)};
    SoundFontIndex index;
    index.path_ = path;
    bool haveSamples = false, haveDirectory = false;
    for (std::uint64_t at = 12; at + 12 <= end;) {
        in.seekg(static_cast<std::streamoff>(at));
        const std::string head = readBytes(12);
        if (head.size() != 12) return std::nullopt;
        const std::uint32_t size = u32(head, 4);
        if (at + 8 + size > fileSize) return std::nullopt;  // a chunk runs past the end
        if (head.compare(0, 4, "LIST") == 0 && size >= 4) {
            if (head.compare(8, 4, "INFO") == 0 && size <= kDirectoryLimit) {
                in.seekg(static_cast<std::streamoff>(at));
                index.info_ = readBytes(8 + std::size_t{size});
                if (index.info_.empty()) return std::nullopt;
                if (size & 1) index.info_ += '\0';  // the pad byte, which a cut copies too
            } else if (head.compare(8, 4, "sdta") == 0) {
                for (std::uint64_t sub = at + 12; sub + 8 <= at + 8 + size;) {
                    in.seekg(static_cast<std::streamoff>(sub));
                    const std::string subHead = readBytes(8);
                    if (subHead.size() != 8) return std::nullopt;
                    const std::uint32_t subSize = u32(subHead, 4);
                    if (sub + 8 + subSize > at + 8 + size) return std::nullopt;  // past its list
                    if (subHead.compare(0, 4, "smpl") == 0) {
                        index.samplesAt_ = sub + 8;
                        index.sampleCount_ = subSize / 2;
                        haveSamples = true;
                    }
                    sub += 8 + std::uint64_t{subSize} + (subSize & 1);
                }
            } else if (head.compare(8, 4, "pdta") == 0 && size <= kDirectoryLimit) {
                const std::string pdta = readBytes(size - 4);
                if (pdta.size() != size - 4) return std::nullopt;
                std::map<std::string, std::string*> parts = {
                    {"phdr", &index.phdr_}, {"pbag", &index.pbag_}, {"pmod", &index.pmod_},
                    {"pgen", &index.pgen_}, {"inst", &index.inst_}, {"ibag", &index.ibag_},
                    {"imod", &index.imod_}, {"igen", &index.igen_}, {"shdr", &index.shdr_}};
                for (std::size_t sub = 0; sub + 8 <= pdta.size();) {
                    const std::uint32_t subSize = u32(pdta, sub + 4);
                    if (subSize > pdta.size() - sub - 8) return std::nullopt;
                    if (const auto it = parts.find(pdta.substr(sub, 4)); it != parts.end())
                        *it->second = pdta.substr(sub + 8, subSize);
                    sub += 8 + std::size_t{subSize} + (subSize & 1);
                }
                haveDirectory = true;
            }
        }
        at += 8 + std::uint64_t{size} + (size & 1);
    }
    // Every part whole, each with at least its closing record.
    const auto whole = [](const std::string& part, std::size_t record) {
        return part.size() >= record && part.size() % record == 0;
    };
    if (!haveSamples || !haveDirectory || index.info_.empty() || !whole(index.phdr_, kPhdr) ||
        !whole(index.pbag_, kBag) || !whole(index.pmod_, kMod) || !whole(index.pgen_, kGen) ||
        !whole(index.inst_, kInst) || !whole(index.ibag_, kBag) || !whole(index.imod_, kMod) ||
        !whole(index.igen_, kGen) || !whole(index.shdr_, kShdr))
        return std::nullopt;
    return index;
}

std::vector<std::pair<int, int>> SoundFontIndex::presets() const {
    std::vector<std::pair<int, int>> list;
    for (std::size_t i = 0; i + 1 < phdr_.size() / kPhdr; ++i)
        list.emplace_back(static_cast<int>(u16(phdr_, i * kPhdr + 22)),
                          static_cast<int>(u16(phdr_, i * kPhdr + 20)));
    return list;
}

std::string SoundFontIndex::cut(const std::set<int>& programs, const std::set<int>& drumKits) const {
    std::string phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr, samples;
    Remap instruments(inst_.size() / kInst - 1);  // the closing record names no instrument
    Remap sampleIndex(shdr_.size() / kShdr - 1);

    const std::size_t presets = phdr_.size() / kPhdr - 1;
    for (std::size_t i = 0; i < presets; ++i) {
        const int program = static_cast<int>(u16(phdr_, i * kPhdr + 20));
        const int bank = static_cast<int>(u16(phdr_, i * kPhdr + 22));
        if (!(bank == kPercussionBank ? drumKits.count(program) : programs.count(program))) continue;
        std::string record = phdr_.substr(i * kPhdr, kPhdr);
        set16(record, 24, pbag.size() / kBag);
        phdr += record;
        if (!copyZones(pbag_, u16(phdr_, i * kPhdr + 24), u16(phdr_, (i + 1) * kPhdr + 24), pgen_, pmod_,
                       kInstrumentGen, instruments, pbag, pgen, pmod))
            return {};
    }
    phdr += closing(kPhdr, "EOP");
    set16(phdr, phdr.size() - kPhdr + 24, pbag.size() / kBag);
    put16(pbag, pgen.size() / kGen);
    put16(pbag, pmod.size() / kMod);
    pmod += closing(kMod);
    pgen += closing(kGen);

    for (const unsigned old : instruments.order()) {
        std::string record = inst_.substr(old * kInst, kInst);
        set16(record, 20, ibag.size() / kBag);
        inst += record;
        if (!copyZones(ibag_, u16(inst_, old * kInst + 20), u16(inst_, (old + 1) * kInst + 20), igen_, imod_,
                       kSampleGen, sampleIndex, ibag, igen, imod))
            return {};
    }
    inst += closing(kInst, "EOI");
    set16(inst, inst.size() - kInst + 20, ibag.size() / kBag);
    put16(ibag, igen.size() / kGen);
    put16(ibag, imod.size() / kMod);
    imod += closing(kMod);
    igen += closing(kGen);

    // The other half of a stereo pair comes along (the list grows while it is walked).
    for (std::size_t k = 0; k < sampleIndex.size(); ++k) {
        const unsigned old = sampleIndex.order()[k];
        const unsigned type = u16(shdr_, old * kShdr + 44);
        unsigned ignored = 0;
        if ((type & 0x8000) == 0 && (type & 0x0E) != 0 &&
            !sampleIndex.map(u16(shdr_, old * kShdr + 42), ignored))
            return {};
    }
    std::ifstream in(path_, std::ios::binary);
    if (!in) return {};
    std::uint64_t copied = 0;
    for (const unsigned old : sampleIndex.order()) {
        std::string record = shdr_.substr(old * kShdr, kShdr);
        std::uint32_t start = u32(record, 20), end = u32(record, 24);
        const unsigned type = u16(record, 44);
        // A ROM sample's data lives in a synthesiser's memory, not in this file: it keeps its
        // header, with no data of its own in the cut.
        if (type & 0x8000) start = end = std::min(start, end);
        if (start > end || ((type & 0x8000) == 0 && end > sampleCount_)) return {};
        const std::uint64_t to = samples.size() / 2;
        if ((type & 0x8000) == 0) {
            const std::size_t bytes = 2 * std::size_t{end - start};
            // Headers of a damaged file may name the same samples again and again: a cut never
            // holds more sample data than the whole file.
            copied += bytes;
            if (copied > 2 * std::uint64_t{sampleCount_}) return {};
            in.seekg(static_cast<std::streamoff>(samplesAt_ + 2 * std::uint64_t{start}));
            samples.resize(samples.size() + bytes);
            if (!in.read(samples.data() + samples.size() - bytes, static_cast<std::streamsize>(bytes)))
                return {};
        }
        samples.append(2 * kSamplePadding, '\0');
        // The sample moves from start to `to`; its loop moves with it.
        const auto moved = [&](std::uint32_t point) { return to + (std::clamp(point, start, end) - start); };
        set32(record, 20, to);
        set32(record, 24, to + (end - start));
        set32(record, 28, moved(u32(record, 28)));
        set32(record, 32, moved(u32(record, 32)));
        set16(record, 42, sampleIndex.find(u16(record, 42)).value_or(0));
        shdr += record;
        if (samples.size() / 2 > 0xFFFFFFFFu) return {};
    }
    shdr += closing(kShdr, "EOS");

    const std::string sdta = "sdta" + chunk("smpl", samples);
    const std::string pdta = "pdta" + chunk("phdr", phdr) + chunk("pbag", pbag) + chunk("pmod", pmod) +
                             chunk("pgen", pgen) + chunk("inst", inst) + chunk("ibag", ibag) +
                             chunk("imod", imod) + chunk("igen", igen) + chunk("shdr", shdr);
    return chunk("RIFF", "sfbk" + info_ + chunk("LIST", sdta) + chunk("LIST", pdta));
}

}  // namespace platform
