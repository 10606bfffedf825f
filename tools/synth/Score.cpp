/*
 * Turns the blocks of a music or effects text into jobs for render, with notes placed in seconds
 * and their dynamics worked into the velocity. In music, a pattern holds steps, a part lays
 * patterns along the piece as events, and a layer copies the events of the parts it names.
 * readMusic makes a single pass, so tempo, bars, beats, patterns and parts must stand above the
 * blocks that use them. Jobs point into the Instruments passed in, which must outlive them.
 */
#include "Score.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>

namespace synth {

namespace {

// One struck note or chord of a pattern; no names means a drum hit.
struct Hit {
    // Counted from the pattern's start, on across its bars.
    int step = 0;
    // Length in steps; a '-' after the hit adds one.
    int steps = 1;
    std::vector<std::string> names;
    double velocity = 1;
};

struct Pattern {
    int stepsPerBar = 8;
    int bars = 1;
    std::vector<Hit> hits;
};

struct Part {
    std::string name;
    const Instrument* instrument = nullptr;
    double gain = 1, pan = 0, gate = 1;
    double toDelay = 0, toReverb = 0;
    std::vector<Event> events; // at full part gain, in the piece's time
};

// Holds what the lines read so far have set; a part or layer sees the values as they stand when
// its block is reached.
struct Piece {
    double tempo = 120;
    int bars = 16;
    int beatsPerBar = 4;
    std::optional<DelaySpec> delay;
    std::optional<ReverbSpec> reverb;
    double played = 1;
    std::vector<Section> sections;
    // 120 beats a minute and 4 beats a bar give 2 seconds.
    double barSeconds() const { return beatsPerBar * 60 / tempo; }
};

// Returns a reference into the map, whose address the events keep. The return relies on fail not
// coming back.
const Instrument& instrumentFor(const Instruments& all, const std::string& name, const Line& at) {
    auto it = all.find(name);
    if (it == all.end())
        at.fail("no instrument '" + name + "'");
    return it->second;
}

// Mixing in the index gives the notes of one name different seeds. A part's noise does not change
// when other parts do, but a note put in front shifts the seeds of those after it.
uint64_t seedOf(const std::string& name, size_t index) {
    uint64_t h = 1469598103934665603ull; // FNV-1a: the same on every machine
    for (unsigned char c : name)
        h = (h ^ c) * 1099511628211ull;
    return h ^ (index * 0x9E3779B97F4A7C15ull);
}

// A one-shot with attack 0.005 and decay 0.2 is held for 0.205 s even when 0.1 is asked; a longer
// request stands.
double heldFor(const Instrument& in, double asked) {
    return in.oneShot ? std::max(asked, in.attack + in.decay) : asked;
}

Hit parseHit(const std::string& token, int step, const Line& at) {
    Hit h;
    h.step = step;
    if (token == "X" || token == "x" || token == "o") {
        h.velocity = token == "X" ? 1 : token == "x" ? 0.7 : 0.4;
        return h;
    }
    std::string notes = token;
    const auto atSign = token.find('@');
    if (atSign != std::string::npos) {
        notes = token.substr(0, atSign);
        h.velocity = parseNumber(token.substr(atSign + 1), at);
    }
    std::istringstream parts(notes);
    for (std::string n; std::getline(parts, n, '+');) {
        // The number is not kept: the call only checks the name here, where the line is at hand.
        noteNumber(n, at);
        h.names.push_back(n);
    }
    return h;
}

// Steps are counted over the whole body, so line breaks carry no meaning. With 4 steps a bar, "A4
// - . x" is one bar: A4 at step 0 lasting 2 steps, a rest, and a drum hit at step 3.
Pattern parsePattern(const Block& b) {
    Pattern p;
    p.stepsPerBar = int(b.head.num(1));
    int step = 0;
    bool sounding = false;
    for (const Line& l : b.body)
        for (const std::string& t : l.words) {
            // Nothing sounds at the start or after a '.', so a '-' there is refused; this also
            // means there is a last hit to lengthen.
            if (t == "-") {
                if (!sounding)
                    l.fail("'-' holds nothing");
                ++p.hits.back().steps;
            } else if (t == ".") {
                sounding = false;
            } else {
                p.hits.push_back(parseHit(t, step, l));
                sounding = true;
            }
            ++step;
        }
    // The test for less than 1 step stands first, as the remainder divides by that number.
    if (p.stepsPerBar < 1 || step == 0 || step % p.stepsPerBar != 0)
        b.head.fail("pattern '" + b.name() + "' is not a whole number of bars");
    p.bars = step / p.stepsPerBar;
    return p;
}

// Note numbers count 12 to the octave, with 69 as A4. "A4" down 12 is 57: 57 % 12 = 9 picks "A"
// and 57 / 12 - 1 = 3 the octave, so "A3". A flat comes back as the sharp of the same pitch.
std::string transposed(const std::string& note, int semis, const Line& at) {
    static const char* kNames[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
    const int n = noteNumber(note, at) + semis;
    return kNames[n % 12] + std::to_string(n / 12 - 1);
}

// "name", "name*4", "name^-12", "name^5*2"; "_" is a bar of silence.
void playPatterns(const Line& l, const std::map<std::string, Pattern>& patterns, const Piece& piece,
                  Part& part, int& bar) {
    // The bar counter belongs to the caller and runs on from one play line to the next, so these
    // follow each other in time.
    for (size_t i = 1; i < l.words.size(); ++i) {
        std::string ref = l.words[i];
        int times = 1, semis = 0;
        // The repeat count is cut off first and so must stand last: "bass^5*2" leaves "bass^5"
        // with 2 times, then "bass" with 5 semitones.
        if (auto star = ref.find('*'); star != std::string::npos) {
            times = int(parseNumber(ref.substr(star + 1), l));
            ref.erase(star);
        }
        if (auto hat = ref.find('^'); hat != std::string::npos) {
            semis = int(parseNumber(ref.substr(hat + 1), l));
            ref.erase(hat);
        }
        if (ref == "_") {
            bar += times;
            continue;
        }
        auto it = patterns.find(ref);
        if (it == patterns.end())
            l.fail("no pattern '" + ref + "'");
        const Pattern& p = it->second;
        const double stepSeconds = piece.barSeconds() / p.stepsPerBar;
        for (int t = 0; t < times; ++t, bar += p.bars)
            for (const Hit& h : p.hits) {
                // With bars of 2 s and 8 steps a bar, step 3 of the third bar (bar is 2) falls at
                // 4 + 3 * 0.25 = 4.75 s.
                const double when = bar * piece.barSeconds() + h.step * stepSeconds;
                // A drum hit takes the instrument's own note, which the transposition below moves
                // as well.
                const std::vector<std::string> names =
                    h.names.empty() ? std::vector<std::string>{part.instrument->note} : h.names;
                for (const std::string& n : names) {
                    Event e;
                    e.instrument = part.instrument;
                    e.time = when;
                    e.note.hz = noteHz(transposed(n, semis, l), l);
                    // Gate, pan and sends are taken from the part as it stands now, so those
                    // settings reach only the play lines below them. Two steps of 0.25 s at gate
                    // 0.5 are held for 0.25 s.
                    e.note.held = heldFor(*part.instrument, h.steps * stepSeconds * part.gate);
                    e.note.velocity = h.velocity;
                    e.note.pan = part.pan;
                    e.note.seed = seedOf(part.name, part.events.size());
                    e.toDelay = part.toDelay;
                    e.toReverb = part.toReverb;
                    part.events.push_back(e);
                }
            }
    }
}

// "arc BAR LEVEL BAR LEVEL ...": the part's dynamics over the piece, bars
// counted from 1 (fractions for part of a bar), moving evenly in decibels
// between the points and held before the first and after the last.
struct ArcPoint {
    double seconds, db;
};

std::vector<ArcPoint> parseArc(const Line& l, const Piece& piece) {
    std::vector<ArcPoint> arc;
    // The words include the key, so a complete line has an odd count of at least 3.
    if (l.words.size() < 3 || l.words.size() % 2 == 0)
        l.fail("'arc' needs pairs of a bar and a level");
    for (size_t i = 0; i + 1 < l.words.size() - 1; i += 2) {
        const double bar = l.num(i), level = l.num(i + 1);
        if (level <= 0)
            l.fail("an arc's level must be above 0");
        // Two points on the same bar are allowed and make a sudden jump in level.
        if (!arc.empty() && (bar - 1) * piece.barSeconds() < arc.back().seconds)
            l.fail("an arc's bars must not go back");
        // Stored in decibels, which is why the level must be above 0: its logarithm is taken here.
        arc.push_back({(bar - 1) * piece.barSeconds(), 20 * std::log10(level)});
    }
    return arc;
}

double arcGain(const std::vector<ArcPoint>& arc, double t) {
    if (arc.empty())
        return 1;
    if (t <= arc.front().seconds)
        return std::pow(10.0, arc.front().db / 20);
    for (size_t i = 1; i < arc.size(); ++i)
        if (t < arc[i].seconds) {
            // Here t is at or past a and before b, so the division is not by zero even where
            // points share a bar. From 0 dB at 0 s to -6 dB at 4 s, t = 2 gives -3 dB, a gain of
            // about 0.71.
            const ArcPoint &a = arc[i - 1], &b = arc[i];
            const double x = (t - a.seconds) / (b.seconds - a.seconds);
            return std::pow(10.0, (a.db + (b.db - a.db) * x) / 20);
        }
    return std::pow(10.0, arc.back().db / 20);
}

Part parsePart(const Block& b, const std::map<std::string, Pattern>& patterns,
               const Instruments& instruments, const Piece& piece) {
    Part part;
    part.name = b.name();
    part.instrument = &instrumentFor(instruments, b.head.arg(1), b.head);
    int bar = 0;
    std::vector<ArcPoint> arc;
    for (const Line& l : b.body) {
        const std::string& k = l.key();
        if (k == "gain")
            part.gain = l.num(0);
        else if (k == "arc")
            arc = parseArc(l, piece);
        else if (k == "pan")
            part.pan = l.num(0);
        else if (k == "gate")
            part.gate = l.num(0);
        else if (k == "send")
            part.toDelay = l.num(0), part.toReverb = l.num(1);
        else if (k == "play")
            playPatterns(l, patterns, piece, part, bar);
        else
            l.fail("unknown part setting '" + k + "'");
    }
    // A part has to fill the piece exactly, so silence at its end must be written out as "_" bars.
    if (bar != piece.bars)
        b.head.fail("part '" + part.name + "' plays " + std::to_string(bar) + " bars, not " +
                    std::to_string(piece.bars));
    // Done after the whole body is read, so the arc may stand anywhere in the block and covers the
    // notes of play lines above it too.
    for (Event& e : part.events)
        e.note.velocity *= arcGain(arc, e.time);
    return part;
}

// "section NAME BAR [rest] [build BAR]", bars counted from 1; a section runs
// to the next one's start or to the end of the piece.
void addSection(const Line& l, Piece& piece) {
    Section s;
    s.name = l.arg(0);
    const double first = l.num(1);
    if (first < 1 || first > piece.bars)
        l.fail("section '" + s.name + "' starts outside the piece");
    // Bars count from 1 and times from 0: with bars of 2 s, bar 5 starts at 8 s.
    s.from = (first - 1) * piece.barSeconds();
    s.to = piece.bars * piece.barSeconds();
    // Words 0 to 2 are the key, the name and the bar.
    for (size_t w = 3; w < l.words.size(); ++w) {
        if (l.words[w] == "rest")
            s.rest = true;
        else if (l.words[w] == "build" && w + 1 < l.words.size())
            s.build = (parseNumber(l.words[++w], l) - 1) * piece.barSeconds();
        else
            l.fail("unknown section setting '" + l.words[w] + "'");
    }
    if (!piece.sections.empty()) {
        if (s.from <= piece.sections.back().from)
            l.fail("sections must follow each other");
        piece.sections.back().to = s.from;
    }
    piece.sections.push_back(s);
    // The earlier sections are checked again because the new one has just shortened the last,
    // which may put that one's build past its end.
    for (Section& each : piece.sections)
        if (each.build > 0 && (each.build <= each.from || each.build >= each.to))
            l.fail("the build of '" + each.name + "' lies outside it");
}

// The piece's settings are copied as they stand, so a delay, reverb, played or section line
// further down does not reach this layer.
Job parseLayer(const Block& b, const std::map<std::string, Part>& parts, const Piece& piece) {
    Job job;
    job.name = b.name();
    job.seconds = piece.bars * piece.barSeconds();
    job.loop = true;
    job.delay = piece.delay;
    job.reverb = piece.reverb;
    job.played = piece.played;
    job.sections = piece.sections;
    bool hasLoudness = false;
    for (const Line& l : b.body) {
        const std::string& k = l.key();
        if (k == "loudness") {
            job.loudness = l.num(0);
            hasLoudness = true;
        } else if (k == "ceiling") {
            job.ceiling = l.num(0);
        } else if (k == "part") {
            auto it = parts.find(l.arg(0));
            if (it == parts.end())
                l.fail("no part '" + l.arg(0) + "'");
            const double level = l.num(1) * it->second.gain;
            for (Event e : it->second.events) {
                // The event is a copy, so a part can serve several layers at different levels. A
                // hit of 0.7 under a flat arc of 1, with part gain 0.8 and layer level 0.5, ends
                // at 0.28.
                e.note.velocity *= level;
                job.events.push_back(e);
            }
        } else {
            l.fail("unknown layer setting '" + k + "'");
        }
    }
    // Without this check the Job's default of -20 LUFS would be used unnoticed.
    if (!hasLoudness)
        b.head.fail("layer '" + job.name + "' has no loudness");
    return job;
}

// Notes stand here directly, timed in seconds, and the job stays a one-shot in mono. A send line
// affects the notes below it, while the other settings hold for the whole effect wherever they
// stand.
Job parseEffect(const Block& b, const Instruments& instruments) {
    Job job;
    job.name = b.name();
    job.mono = true;
    bool hasLoudness = false;
    double toDelay = 0, toReverb = 0;
    for (const Line& l : b.body) {
        const std::string& k = l.key();
        if (k == "length") {
            job.seconds = l.num(0);
        } else if (k == "loudness") {
            job.loudness = l.num(0);
            hasLoudness = true;
        } else if (k == "ceiling") {
            job.ceiling = l.num(0);
        } else if (k == "played") {
            job.played = l.num(0);
        } else if (k == "delay") {
            // The time is in seconds here, not in beats as in music.
            job.delay = DelaySpec{l.num(0), l.num(1), l.num(2)};
        } else if (k == "reverb") {
            job.reverb = ReverbSpec{l.num(0), l.num(1)};
        } else if (k == "send") {
            toDelay = l.num(0), toReverb = l.num(1);
        } else if (k == "note") {
            // note TIME INSTRUMENT NOTES HELD [VELOCITY]
            const Instrument& in = instrumentFor(instruments, l.arg(1), l);
            const Hit h = parseHit(l.arg(2), 0, l);
            for (const std::string& n : h.names) {
                Event e;
                e.instrument = &in;
                e.time = l.num(0);
                e.note.hz = noteHz(n, l);
                e.note.held = heldFor(in, l.num(3));
                // The line has 5 words with its key but no velocity; a sixth overrides the one the
                // token carries, for the whole chord.
                e.note.velocity = l.words.size() > 5 ? l.num(4) : h.velocity;
                e.note.seed = seedOf(job.name, job.events.size());
                e.toDelay = toDelay, e.toReverb = toReverb;
                job.events.push_back(e);
            }
        } else {
            l.fail("unknown effect setting '" + k + "'");
        }
    }
    if (job.events.empty())
        b.head.fail("effect '" + job.name + "' has no note");
    if (!hasLoudness)
        b.head.fail("effect '" + job.name + "' has no loudness");
    return job;
}

} // namespace

std::vector<Job> readMusic(const std::vector<Block>& blocks, const Instruments& instruments) {
    Piece piece;
    // A later pattern or part of the same name replaces the earlier one for the blocks after it;
    // events already made from the old one stay.
    std::map<std::string, Pattern> patterns;
    std::map<std::string, Part> parts;
    std::vector<Job> layers;
    // A delay of 0.75 beats at tempo 120 becomes 0.375 s as its line is read, so a tempo line
    // after it would not change it. Instrument blocks are passed over, since the instruments come
    // in ready made.
    for (const Block& b : blocks) {
        const std::string& k = b.kind();
        if (k == "tempo")
            piece.tempo = b.head.num(0);
        else if (k == "bars")
            piece.bars = int(b.head.num(0));
        else if (k == "beats")
            piece.beatsPerBar = int(b.head.num(0));
        else if (k == "delay")
            // In beats, so the echoes stay on the grid whatever the tempo.
            piece.delay = DelaySpec{b.head.num(0) * 60 / piece.tempo, b.head.num(1), b.head.num(2)};
        else if (k == "reverb")
            piece.reverb = ReverbSpec{b.head.num(0), b.head.num(1)};
        else if (k == "played")
            piece.played = b.head.num(0);
        else if (k == "section")
            addSection(b.head, piece);
        else if (k == "pattern")
            patterns[b.name()] = parsePattern(b);
        else if (k == "part")
            parts[b.name()] = parsePart(b, patterns, instruments, piece);
        else if (k == "layer")
            layers.push_back(parseLayer(b, parts, piece));
        else if (k != "instrument")
            b.head.fail("unknown music line '" + k + "'");
    }
    return layers;
}

// Effects share nothing but the instruments: a block gives one job, in the order of the text, and
// its sends and seeds start afresh.
std::vector<Job> readEffects(const std::vector<Block>& blocks, const Instruments& instruments) {
    std::vector<Job> effects;
    for (const Block& b : blocks) {
        if (b.kind() == "effect")
            effects.push_back(parseEffect(b, instruments));
        else if (b.kind() != "instrument")
            b.head.fail("unknown effects line '" + b.kind() + "'");
    }
    return effects;
}

} // namespace synth
