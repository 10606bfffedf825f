// synth_build: renders every sound of the game from the text sources in
// assets/sounds/src/ and writes them as OGG Vorbis, or checks that the
// committed files still match what the sources make.
#include "Likeness.hpp"
#include "Loudness.hpp"
#include "MixCheck.hpp"
#include "Mixdown.hpp"
#include "Score.hpp"
#include "Source.hpp"
#include "common/CommandLine.hpp"
#include "common/Error.hpp"
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <future>
#include <string>

namespace {

namespace fs = std::filesystem;

// Vorbis is lossy, so the check compares what the committed file decodes to
// with what a fresh encoding decodes to. The encoder is deterministic; the
// margin only absorbs rounding between machines.
constexpr double kTolerance = 2e-3;
// Vorbis quality: the music is most of the repository's sound, and at 0.4
// (about 128 kbit/s) it is still clean; the short effects can afford more.
constexpr double kMusicQuality = 0.4;
constexpr double kEffectQuality = 0.6;

// How near the finished files must come to their targets; their true peaks
// must stay under the mix check's limit.
constexpr double kLoudnessMargin = 0.5; // LU
constexpr double kDcLimit = 1e-3;

double dbfs(double linear) {
    return 20 * std::log10(std::max(linear, 1e-9));
}

// One line of the levels table; false when the file misses a target.
bool reportLevels(const synth::Job& job, const md::SoundData& file) {
    const synth::Levels v = synth::levelsOf(file);
    const double truePeak = synth::dbtp(file);
    std::string misses;
    if (std::abs(v.loudness - job.loudness) > kLoudnessMargin)
        misses += " loudness";
    if (truePeak > synth::kTruePeakLimit)
        misses += " true peak";
    if (std::abs(v.dc) > kDcLimit)
        misses += " offset";
    std::printf("%-16s %6.1f %6.1f %7.1f %6.1f %+9.5f  %s\n", job.name.c_str(), job.loudness,
                v.loudness, dbfs(v.peak), truePeak, v.dc,
                misses.empty() ? "ok" : ("off:" + misses).c_str());
    return misses.empty();
}

using Named = std::vector<std::pair<std::string, md::SoundData>>;

// The effects' closest pairs; false when two cannot be told apart.
bool reportLikeness(const Named& effects) {
    struct Pair {
        std::string a, b;
        synth::Likeness l;
    };
    std::vector<Pair> pairs;
    for (size_t i = 0; i < effects.size(); ++i)
        for (size_t j = i + 1; j < effects.size(); ++j)
            pairs.push_back({effects[i].first, effects[j].first,
                             synth::likeness(effects[i].second, effects[j].second)});
    std::sort(pairs.begin(), pairs.end(), [](const Pair& x, const Pair& y) {
        return x.l.spectrum + std::max(x.l.envelope, x.l.mirrored) >
               y.l.spectrum + std::max(y.l.envelope, y.l.mirrored);
    });
    std::printf("\nclosest effects  spectrum envelope mirrored\n");
    bool apart = true;
    for (size_t k = 0; k < pairs.size(); ++k) {
        const Pair& p = pairs[k];
        const bool alike = synth::tooAlike(p.l);
        apart = apart && !alike;
        if (k < 6 || alike)
            std::printf("%-15s %-15s %5.2f %8.2f %8.2f%s\n", p.a.c_str(), p.b.c_str(), p.l.spectrum,
                        p.l.envelope, p.l.mirrored, alike ? "  too alike" : "");
    }
    return apart;
}

void reportHeader() {
    std::printf("%-16s %6s %6s %7s %6s %9s\n", "sound", "target", "LUFS", "peak dB", "dBTP",
                "offset");
}

struct Args {
    std::string src, out, check, only;
    bool levels = false;
};

constexpr const char* kUsage =
    "usage: synth_build --src DIR --out DIR [--check DIR] [--only NAME] [--levels]\n"
    "  renders every sound of DIR (instruments.txt, music.txt, effects.txt) into OUT/*.ogg\n"
    "  --check DIR  then fails when the committed sounds in DIR differ from that rendering,\n"
    "               miss their targets or the mix misses its figures\n"
    "  --only NAME  renders that sound alone\n"
    "  --levels     also prints how loud each sound came out raw and how much of it was limited\n";

Args parse(int argc, char** argv) {
    const auto c = tools::parseOrExit(argc, argv, "synth", kUsage, {"only"}, {"levels"});
    return {c.src, c.out, c.check, c.option("only"), !c.option("levels").empty()};
}

// Jobs point into the instruments, which must outlive them.
std::vector<synth::Job> readJobs(const std::string& src, synth::Instruments& instruments) {
    const auto instrumentBlocks = synth::readBlocks(src + "/instruments.txt");
    const auto musicBlocks = synth::readBlocks(src + "/music.txt");
    const auto effectBlocks = synth::readBlocks(src + "/effects.txt");
    for (const auto* blocks : {&instrumentBlocks, &musicBlocks, &effectBlocks})
        synth::readInstruments(*blocks, instruments);
    std::vector<synth::Job> jobs = synth::readMusic(musicBlocks, instruments);
    for (synth::Job& j : synth::readEffects(effectBlocks, instruments))
        jobs.push_back(std::move(j));
    return jobs;
}

// Empty when the two decode to the same sound.
std::string difference(const md::SoundData& a, const md::SoundData& b) {
    if (a.rate != b.rate || a.channels != b.channels)
        return "different format";
    if (a.frames() != b.frames())
        return std::to_string(a.frames()) + " frames, sources make " + std::to_string(b.frames());
    double worst = 0;
    for (size_t i = 0; i < a.samples.size(); ++i)
        worst = std::max(worst, double(std::abs(a.samples[i] - b.samples[i])));
    if (worst > kTolerance)
        return "samples differ by up to " + std::to_string(worst);
    return {};
}

// The committed files against what the sources make now, and against the
// targets: a committed file off its targets fails even when it is fresh.
int check(const std::vector<const synth::Job*>& jobs, const Args& a) {
    int bad = 0;
    Named effects;
    std::vector<synth::Played> played;
    reportHeader();
    for (const synth::Job* job : jobs) {
        const std::string& n = job->name;
        const auto fresh = md::decodeSound(a.out + "/" + n + ".ogg");
        const auto kept = md::decodeSound(a.check + "/" + n + ".ogg");
        std::string why = !kept ? "missing or unreadable" : !fresh ? "fresh file unreadable" : "";
        if (why.empty())
            why = difference(*kept, *fresh);
        if (why.empty() && !reportLevels(*job, *kept))
            why = "misses its targets";
        if (kept && !job->loop)
            effects.emplace_back(n, *kept);
        if (kept)
            played.push_back({job, *kept});
        if (!why.empty()) {
            std::fprintf(stderr, "%s/%s.ogg: %s\n", a.check.c_str(), n.c_str(), why.c_str());
            ++bad;
        }
    }
    if (!reportLikeness(effects)) {
        std::fprintf(stderr, "some effects are too alike to be told apart\n");
        ++bad;
    }
    if (a.only.empty() && !synth::reportMix(played)) {
        std::fprintf(stderr, "the mix does not carry: adjust the sources\n");
        ++bad;
    }
    if (bad)
        std::fprintf(stderr,
                     "%d sound(s) do not match their sources or targets: rebuild the 'sounds' "
                     "target and commit assets/sounds\n",
                     bad);
    return bad ? 1 : 0;
}

// The encoder lifts the peaks between the samples, dense bright sounds the
// most: a file whose decoded true peak comes out over the limit is finished
// again under a ceiling lowered by the excess, until it fits.
constexpr double kTruePeakAim = synth::kTruePeakLimit - 0.2; // dBTP
constexpr int kFinishRounds = 6;

bool renderFile(const synth::Job& job, const std::string& path, synth::MixStats& stats) {
    synth::Job finished = job;
    for (int round = 0;; ++round) {
        const md::SoundData sound = synth::render(finished, &stats);
        if (!md::writeSound(path, sound, md::SoundFormat::OggVorbis,
                            job.loop ? kMusicQuality : kEffectQuality, job.loop))
            return false;
        const auto decoded = md::decodeSound(path);
        if (!decoded)
            return false;
        const double over = synth::dbtp(*decoded) - kTruePeakAim;
        if (over <= 0 || round + 1 == kFinishRounds)
            return true;
        finished.ceiling *= std::pow(10.0, -(over + 0.1) / 20);
    }
}

} // namespace

int main(int argc, char** argv) {
    const Args a = parse(argc, argv);
    synth::Instruments instruments;
    std::vector<synth::Job> jobs;
    try {
        jobs = readJobs(a.src, instruments);
    } catch (const synth::Error& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::error_code ec;
    fs::create_directories(a.out, ec);
    std::vector<const synth::Job*> done;
    for (const synth::Job& job : jobs)
        if (a.only.empty() || job.name == a.only)
            done.push_back(&job);
    // Every sound renders and encodes on its own thread: the music takes most of the time.
    struct Rendered {
        synth::MixStats stats;
        bool written = false;
    };
    std::vector<std::future<Rendered>> renders;
    for (const synth::Job* job : done)
        renders.push_back(std::async(std::launch::async, [job, &a] {
            Rendered r;
            r.written = renderFile(*job, a.out + "/" + job->name + ".ogg", r.stats);
            return r;
        }));
    if (a.check.empty())
        reportHeader();
    bool onTarget = true, written = true;
    Named effects;
    std::vector<synth::Played> played;
    for (size_t k = 0; k < done.size(); ++k) {
        const synth::Job& job = *done[k];
        const Rendered r = renders[k].get();
        const std::string path = a.out + "/" + job.name + ".ogg";
        if (a.levels)
            std::printf("%-16s raw %.1f LUFS, peak %.3f, level %.3f, %.3f%% limited under %.3f\n",
                        job.name.c_str(), r.stats.loudness, r.stats.peak, r.stats.level,
                        r.stats.limited * 100, r.stats.ceiling);
        if (!r.written) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            written = false;
        } else if (a.check.empty()) {
            const auto decoded = md::decodeSound(path);
            onTarget = decoded && reportLevels(job, *decoded) && onTarget;
            if (decoded && !job.loop)
                effects.emplace_back(job.name, *decoded);
            if (decoded)
                played.push_back({&job, *decoded});
        }
    }
    if (!written)
        return 1;
    if (a.check.empty() && a.only.empty()) {
        onTarget = reportLikeness(effects) && onTarget;
        onTarget = synth::reportMix(played) && onTarget;
    }
    if (!a.check.empty())
        return check(done, a);
    if (!onTarget)
        std::fprintf(stderr, "some sounds miss their targets: adjust their sources\n");
    return onTarget ? 0 : 1;
}
