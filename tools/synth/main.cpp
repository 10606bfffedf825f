// synth_build: renders every sound of the game from the text sources in
// assets/sounds/src/ and writes them as OGG Vorbis, or checks that the
// committed files still match what the sources make.
#include "Mixdown.hpp"
#include "Score.hpp"
#include "Source.hpp"
#include "platform/audio/SoundData.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Vorbis is lossy, so the check compares what the committed file decodes to
// with what a fresh encoding decodes to. The encoder is deterministic; the
// margin only absorbs rounding between machines.
constexpr double kTolerance = 2e-3;
constexpr double kQuality = 0.8;

struct Args {
    std::string src, out, check, only;
    bool levels = false;
};

bool parse(int argc, char** argv, Args& a) {
    for (int i = 1; i < argc; i += 2) {
        const std::string k = argv[i];
        if (k == "--levels") {
            a.levels = true;
            --i;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        if (k == "--src")
            a.src = argv[i + 1];
        else if (k == "--out")
            a.out = argv[i + 1];
        else if (k == "--check")
            a.check = argv[i + 1];
        else if (k == "--only")
            a.only = argv[i + 1];
        else
            return false;
    }
    return !a.src.empty() && !a.out.empty();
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

int check(const std::vector<std::string>& names, const Args& a) {
    int bad = 0;
    for (const std::string& n : names) {
        const auto fresh = md::decodeSound(a.out + "/" + n + ".ogg");
        const auto kept = md::decodeSound(a.check + "/" + n + ".ogg");
        std::string why = !kept ? "missing or unreadable" : !fresh ? "fresh file unreadable" : "";
        if (why.empty())
            why = difference(*kept, *fresh);
        if (!why.empty()) {
            std::fprintf(stderr, "%s/%s.ogg: %s\n", a.check.c_str(), n.c_str(), why.c_str());
            ++bad;
        }
    }
    if (bad)
        std::fprintf(stderr,
                     "%d sound(s) do not match their sources: rebuild the 'sounds' "
                     "target and commit assets/sounds\n",
                     bad);
    return bad ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    Args a;
    if (!parse(argc, argv, a)) {
        std::fputs(
            "usage: synth_build --src DIR --out DIR [--check DIR] [--only NAME] [--levels]\n",
            stderr);
        return 2;
    }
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
    std::vector<std::string> names;
    for (const synth::Job& job : jobs) {
        if (!a.only.empty() && job.name != a.only)
            continue;
        synth::MixStats stats;
        const md::SoundData sound = synth::render(job, &stats);
        if (a.levels)
            std::printf("%-18s raw loudness %.4f peak %.4f  level %.3f  softened %.4f%%\n",
                        job.name.c_str(), stats.loudness, stats.peak, stats.level,
                        stats.softened * 100);
        const std::string path = a.out + "/" + job.name + ".ogg";
        if (!md::writeSound(path, sound, md::SoundFormat::OggVorbis, kQuality)) {
            std::fprintf(stderr, "%s: cannot write\n", path.c_str());
            return 1;
        }
        names.push_back(job.name);
    }
    return a.check.empty() ? 0 : check(names, a);
}
