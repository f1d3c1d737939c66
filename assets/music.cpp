// Background music: four Chinese folk tunes, written out here in numbered notation and arranged
// by us for melody, a plucked arpeggio and a soft string pad, saved as standard MIDI files.
//
// Notation: a degree 1..7 (0 a rest) of the major scale on the tune's key; ' raises it an octave
// and , lowers it; a plain note is a quarter, _ makes it an eighth, = a sixteenth, . dots it;
// a lone - holds the note before for another quarter. Bar lines | are only for the reader.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "assets/generators.h"

namespace assets {

namespace {

constexpr int ticksPerQuarter = 480;

struct Tune {
    const char* file;
    const char* title;
    int keyNote;                                     // MIDI note of degree 1
    int tempo;                                       // quarters per minute
    int beatsPerBar;                                 // quarters per bar
    int melodyProgram, arpeggioProgram, padProgram;  // General MIDI programs, 0-based
    const char* melody;
};

const Tune tunes[] = {
    {"molihua.mid", "茉莉花", 65, 66, 2, 73, 46, 48,
     "3 3_5_ | 6_1'_ 1'_6_ | 5 5_6_ | 5 - | 3 3_5_ | 6_1'_ 1'_6_ | 5 5_6_ | 5 - |"
     "5 5 | 5 3_5_ | 6 6 | 5 - | 3 2_3_ | 5 3_2_ | 1 1_2_ | 1 - |"
     "3_2_ 1_3_ | 2 - | 3_5_ 6_1'_ | 5 - | 2 3_5_ | 2_3_ 1_6,_ | 5, - - - |"},
    {"kangding_qingge.mid", "康定情歌", 64, 76, 2, 110, 107, 48,
     "3_5_ 6_6_ | 5_6_ 3 | 2 - | 3_5_ 6_6_ | 5_6_ 3 | 3 - |"
     "5_3_ 2_3_ | 2_1_ 2 | 6, - | 5_3_ 2_3_ | 2_1_ 6, | 6, - |"
     "3 5 | 6 - | 5_6_ 5_3_ | 2 - | 5_3_ 2_3_ | 2_1_ 6, | 6, - - - |"},
    {"zizhudiao.mid", "紫竹调", 67, 92, 2, 73, 107, 48,
     "5_6_ 1'_6_ | 5 3_5_ | 6_1'_ 6_5_ | 3 - | 2_3_ 5_3_ | 2_1_ 6,_1_ | 2 - | 2 - |"
     "3_5_ 6_5_ | 3_2_ 1_2_ | 3_5_ 2_3_ | 1 - | 6,_1_ 2_3_ | 5_3_ 2_1_ | 6,_5,_ 6,_1_ | 5, - |"
     "5_6_ 1'_6_ | 5_3_ 2_3_ | 5_6_ 3_2_ | 1 - - - |"},
    {"xiaohe_tangshui.mid", "小河淌水", 62, 58, 4, 75, 46, 89,
     "6,_1_ 2 3 3_5_ | 3 2_1_ 2 - | 3_5_ 6 6_5_ 3 | 2_3_ 1_6,_ 6, - |"
     "1_2_ 3 3_5_ 6 | 5_3_ 2_1_ 2 - | 3_2_ 1_6,_ 5,_6,_ 1 | 6, - - - |"
     "3_5_ 6 1'_6_ 5 | 3_5_ 3_2_ 1 - | 2_3_ 1_6,_ 5,_6,_ 1_2_ | 6, - - - |"},
};

struct Note {
    int pitch;  // MIDI note, or -1 for a rest
    int start, length;
};

int degreeSemitones(int degree) {
    static const int steps[] = {0, 0, 2, 4, 5, 7, 9, 11};
    return steps[degree];
}

std::vector<Note> parseMelody(const Tune& tune) {
    std::vector<Note> notes;
    const std::string text = tune.melody;
    int at = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == ' ' || c == '|') {
            ++i;
            continue;
        }
        if (c == '-') {  // hold the note before for another quarter
            if (!notes.empty()) notes.back().length += ticksPerQuarter;
            at += ticksPerQuarter;
            ++i;
            continue;
        }
        if (c < '0' || c > '7') {
            std::fprintf(stderr, "asset generator: bad note '%c' in %s\n", c, tune.file);
            std::exit(1);
        }
        const int degree = c - '0';
        int octave = 0, length = ticksPerQuarter;
        bool dotted = false;
        for (++i; i < text.size(); ++i) {
            const char m = text[i];
            if (m == '\'')
                ++octave;
            else if (m == ',')
                --octave;
            else if (m == '_')
                length /= 2;
            else if (m == '=')
                length /= 4;
            else if (m == '.')
                dotted = true;
            else
                break;
        }
        if (dotted) length = length * 3 / 2;
        const int pitch = degree == 0 ? -1 : tune.keyNote + 12 * octave + degreeSemitones(degree);
        notes.push_back({pitch, at, length});
        at += length;
    }
    return notes;
}

// The chord root (as a scale degree) under a melody note: pentatonic tunes sit on 1, 5 and 6.
int rootUnder(int pitch, const Tune& tune) {
    const int semis = ((pitch - tune.keyNote) % 12 + 12) % 12;
    switch (semis) {
        case 2:
        case 11:
            return 5;  // 2, 7
        case 9:
            return 6;  // 6
        case 5:
            return 4;  // 4
        default:
            return 1;  // 1, 3, 5
    }
}

class Track {
  public:
    void event(int tick, std::initializer_list<int> bytes) {
        events_.push_back({tick, std::vector<int>(bytes)});
    }
    void meta(int tick, int type, const std::string& data) {
        std::vector<int> b = {0xFF, type};
        appendLength(b, static_cast<int>(data.size()));
        for (unsigned char c : data) b.push_back(c);
        events_.push_back({tick, b});
    }
    void noteOn(int tick, int channel, int pitch, int velocity, int length) {
        event(tick, {0x90 | channel, pitch, velocity});
        event(tick + length, {0x80 | channel, pitch, 0});
    }
    std::string chunk() {
        // Stable sort keeps note-offs before note-ons written later at the same tick.
        std::stable_sort(events_.begin(), events_.end(),
                         [](const auto& a, const auto& b) { return a.tick < b.tick; });
        std::vector<int> body;
        int last = 0;
        for (const auto& e : events_) {
            appendLength(body, e.tick - last);
            last = e.tick;
            body.insert(body.end(), e.bytes.begin(), e.bytes.end());
        }
        body.insert(body.end(), {0x00, 0xFF, 0x2F, 0x00});
        std::string out = "MTrk";
        const auto n = static_cast<std::uint32_t>(body.size());
        for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<char>((n >> s) & 0xFF));
        for (int b : body) out.push_back(static_cast<char>(b));
        return out;
    }

  private:
    struct Event {
        int tick;
        std::vector<int> bytes;
    };
    static void appendLength(std::vector<int>& b, int v) {
        int stack[5], n = 0;
        do {
            stack[n++] = v & 0x7F;
            v >>= 7;
        } while (v > 0);
        while (n > 1) b.push_back(stack[--n] | 0x80);
        b.push_back(stack[0]);
    }
    std::vector<Event> events_;
};

std::string arrange(const Tune& tune) {
    const auto melody = parseMelody(tune);
    const int bar = tune.beatsPerBar * ticksPerQuarter;
    const int pieceLength = melody.empty() ? bar : melody.back().start + melody.back().length;
    const int bars = (pieceLength + bar - 1) / bar;
    const int passes = 2;

    Track conductor, lead, pluck, pad;
    const int microsPerQuarter = 60000000 / tune.tempo;
    conductor.meta(0, 0x03, tune.title);
    conductor.event(0, {0xFF, 0x51, 0x03, (microsPerQuarter >> 16) & 0xFF, (microsPerQuarter >> 8) & 0xFF,
                        microsPerQuarter & 0xFF});
    conductor.event(0, {0xFF, 0x58, 0x04, tune.beatsPerBar, 2, 24, 8});
    lead.event(0, {0xC0, tune.melodyProgram});
    pluck.event(0, {0xC1, tune.arpeggioProgram});
    pad.event(0, {0xC2, tune.padProgram});
    pad.event(0, {0xB2, 7, 70});     // the pad stays in the background
    lead.event(0, {0xB0, 91, 50});   // a little reverb on the tune
    pluck.event(0, {0xB1, 10, 40});  // arpeggio a little left
    pad.event(0, {0xB2, 10, 88});

    for (int pass = 0; pass < passes; ++pass) {
        const int offset = pass * bars * bar;
        for (const auto& n : melody)
            if (n.pitch >= 0) lead.noteOn(offset + n.start, 0, n.pitch, pass == 0 ? 88 : 96, n.length - 10);
        for (int b = 0; b < bars; ++b) {
            const int barStart = b * bar;
            int pitch = tune.keyNote;
            for (const auto& n : melody)
                if (n.pitch >= 0 && n.start <= barStart) pitch = n.pitch;
            const bool last = b == bars - 1;
            const int root = last ? tune.keyNote + degreeSemitones(rootUnder(melody.back().pitch, tune)) - 12
                                  : tune.keyNote + degreeSemitones(rootUnder(pitch, tune)) - 12;
            const int bass = root - 12;
            // Root, fifth and octave in eighths across the bar.
            const int pattern[] = {0, 7, 12, 7};
            for (int e = 0; e < tune.beatsPerBar * 2; ++e) {
                pluck.noteOn(offset + barStart + e * ticksPerQuarter / 2, 1, root + pattern[e % 4],
                             e == 0 ? 72 : 58, ticksPerQuarter / 2);
            }
            pad.noteOn(offset + barStart, 2, bass, 52, bar - 20);
            pad.noteOn(offset + barStart, 2, bass + 7, 44, bar - 20);
        }
    }

    std::string file = "MThd";
    file += std::string("\x00\x00\x00\x06\x00\x01\x00\x04", 8);
    file.push_back(static_cast<char>(ticksPerQuarter >> 8));
    file.push_back(static_cast<char>(ticksPerQuarter & 0xFF));
    file += conductor.chunk() + lead.chunk() + pluck.chunk() + pad.chunk();
    return file;
}

}  // namespace

void writeMusic(AssetOutput& out) {
    for (const auto& tune : tunes) out.gameFile(std::string("music/") + tune.file, arrange(tune));
}

}  // namespace assets
