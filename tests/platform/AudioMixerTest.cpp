// Our mixer pulled directly, without a device: gains, pitch, the ramps that
// keep starts, stops and changes from clicking, and the music in lockstep.
#include "AudioTestSounds.hpp"
#include "platform/audio/LoopSource.hpp"
#include "platform/audio/Mixer.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <numbers>

namespace md {
namespace {

using test::tone;

// The share of a mono sound that reaches each speaker. Expected values for the mono clips carry
// this factor; those for the stereo music do not.
constexpr float kPan = Mixer::kMonoPan;
// Clips and music pass through 16-bit samples, so a result can miss the exact value by about
// 0.00005.
constexpr float kQuant = 1.5f / 32768; // one 16-bit step and rounding

// A constant signal: whatever moves in the output then comes from gains and ramps, not from the
// sound itself.
std::shared_ptr<const Clip> level(float value, size_t frames, int rate = 44100) {
    SoundData s;
    s.rate = rate;
    s.samples.assign(frames, value);
    return std::make_shared<Clip>(clipOf(s));
}

std::shared_ptr<const Clip> clip(const SoundData& s) {
    return std::make_shared<Clip>(clipOf(s));
}

// Pulls `frames` frames in blocks of an awkward size, as a device would.
std::vector<float> pull(Mixer& m, size_t frames, size_t block = 333) {
    // Interleaved stereo, so frame i is at 2 * i (left) and 2 * i + 1 (right). Blocks of 333 put
    // block borders inside ramps: 1000 frames come as 333, 333, 333 and 1.
    std::vector<float> out(2 * frames);
    for (size_t at = 0; at < frames; at += block)
        m.mix(out.data() + 2 * at, std::min(block, frames - at));
    return out;
}

// The largest jump between neighbouring samples of one channel.
float largestJump(const std::vector<float>& s, int channel = 0) {
    // Neighbours of one channel are two apart in the interleaved data. The step into the very
    // first sample is not measured, so tests that care about it check out[0] or join two pulls
    // first.
    float worst = 0;
    for (size_t i = 2 + size_t(channel); i < s.size(); i += 2)
        worst = std::max(worst, std::abs(s[i] - s[i - 2]));
    return worst;
}

size_t soundingFrames(const std::vector<float>& s) {
    // Counts up to the last audible frame on the left, so quiet frames in between are part of the
    // length.
    size_t last = 0;
    for (size_t i = 0; i < s.size() / 2; ++i)
        if (std::abs(s[2 * i]) > 1e-6f)
            last = i + 1;
    return last;
}

TEST(AudioMixer, AGainIsALinearFactorOnBothSpeakers) {
    for (float gain : {0.0f, 0.25f, 0.5f, 1.0f}) {
        Mixer m(44100, 4);
        m.start(0, level(0.5f, 4000), gain, 1);
        const auto out = pull(m, 2000);
        // Ten frames past the ramp the gain has settled; earlier, the output would still be on its
        // way up.
        const size_t i = 2 * (m.rampFrames() + 10);
        EXPECT_NEAR(out[i], 0.5f * gain * kPan, kQuant) << gain;
        EXPECT_EQ(out[i], out[i + 1]) << "a mono sound sits in the middle";
    }
}

TEST(AudioMixer, VoicesAddUpAndTheSumIsHeldToFullScale) {
    Mixer m(44100, 4);
    m.start(0, level(0.5f, 4000), 1, 1);
    m.start(1, level(0.25f, 4000), 1, 1);
    auto out = pull(m, 1000);
    EXPECT_NEAR(out[2 * 500], 0.75f * kPan, kQuant);
    // The three now sum to 1.75 * kPan. Frame 500 is past the newcomer's ramp, so the whole sum is
    // there to be limited.
    m.start(2, level(1.0f, 4000), 1, 1);
    out = pull(m, 1000);
    EXPECT_EQ(out[2 * 500], 1.0f) << "clipped, not wrapped";
}

TEST(AudioMixer, AStartRisesOverTheRampInsteadOfJumping) {
    Mixer m(44100, 2);
    m.start(0, level(1.0f, 4000), 1, 1);
    const auto out = pull(m, 1000);
    const size_t ramp = m.rampFrames();
    ASSERT_GT(ramp, 100u) << "a few milliseconds";
    // One ramp step is kPan / ramp, so the first sample may be at most about two steps up from
    // silence.
    EXPECT_LT(out[0], 2 * kPan / float(ramp)) << "the first sample is near silence";
    for (size_t i = 1; i < ramp; ++i)
        ASSERT_GT(out[2 * i], out[2 * i - 2]) << "rising at " << i;
    EXPECT_NEAR(out[2 * ramp], kPan * 32767 / 32768, kQuant) << "full once the ramp is over";
    EXPECT_LE(largestJump(out), 1.01f * kPan / float(ramp));
}

TEST(AudioMixer, AStopFadesOutOverTheRampAndFreesTheVoiceAtOnce) {
    Mixer m(44100, 2);
    m.start(0, level(1.0f, 44100), 1, 1);
    pull(m, 1000);
    m.stop(0);
    // The voice counts as free before its fade has been mixed; the next pull still has to carry
    // the tail.
    EXPECT_FALSE(m.active(0));
    const auto out = pull(m, 1000);
    // Still near full level, so there is no jump between the last pull and this one, which
    // largestJump(out) cannot see.
    EXPECT_GT(out[0], 0.9f * kPan);
    EXPECT_EQ(out[2 * m.rampFrames()], 0.0f) << "silent after the ramp";
    EXPECT_LE(largestJump(out), 1.01f * kPan / float(m.rampFrames()));
}

TEST(AudioMixer, AStolenVoiceFadesOutWhileItsNewSoundFadesIn) {
    Mixer m(44100, 1);
    m.start(0, level(0.8f, 44100), 1, 1);
    auto before = pull(m, 1000);
    // With a single voice the second start has to take the first one's place.
    m.start(0, level(-0.8f, 44100), 1, 1);
    EXPECT_TRUE(m.active(0));
    auto after = pull(m, 1000);
    // Joined so that the step at the moment of stealing is measured too.
    before.insert(before.end(), after.begin(), after.end());
    const float oneRamp = 0.8f * kPan / float(m.rampFrames());
    // The old sound falls from 0.8 to 0 while the new one goes from 0 to -0.8. Both move
    // downwards, so their steps add up to two ramp steps, plus one percent of slack.
    EXPECT_LE(largestJump(before), 2.02f * oneRamp) << "one ramp down and one up at once";
    EXPECT_NEAR(after.back(), -0.8f * kPan, kQuant) << "the newcomer alone at the end";
}

TEST(AudioMixer, AChangedGainGlidesToItsNewValue) {
    Mixer m(44100, 1);
    m.start(0, level(1.0f, 44100), 1, 1);
    pull(m, 1000);
    m.setGain(0, 0.2f);
    const auto out = pull(m, 1000);
    // From 1.0 to 0.2 is a change of 0.8 spread over the ramp; 0.81 leaves room for rounding.
    EXPECT_LE(largestJump(out), 0.81f * kPan / float(m.rampFrames()));
    EXPECT_NEAR(out.back(), 0.2f * kPan, kQuant);
}

// Sound length at a pitch and an output rate: the clip is 4410 frames at 44.1 kHz.
TEST(AudioMixer, PitchScalesTheLengthAndTheOutputRateIsResampledTo) {
    // The expected length is 4410 * rate / 44100 / pitch: at 48000 and pitch 0.7 that is 4800 /
    // 0.7, about 6857 frames. The longest case, 8820, still ends within the 10000 frames pulled.
    struct Case {
        double pitch;
        int rate;
        double frames;
    } cases[] = {{1, 44100, 4410},         {2, 44100, 2205}, {0.5, 44100, 8820},
                 {1.3, 44100, 4410 / 1.3}, {1, 48000, 4800}, {0.7, 48000, 4800 / 0.7}};
    for (const Case& c : cases) {
        Mixer m(c.rate, 1);
        m.start(0, level(0.5f, 4410), 1, c.pitch);
        const auto out = pull(m, 10000);
        EXPECT_NEAR(double(soundingFrames(out)), c.frames, 1.5) << c.pitch << " at " << c.rate;
        EXPECT_FALSE(m.active(0)) << "finished";
    }
}

TEST(AudioMixer, ResamplingDrawsStraightLinesBetweenSamples) {
    SoundData rising;
    for (int i = 0; i < 1000; ++i)
        rising.samples.push_back(float(i) / 2000);
    Mixer m(44100, 1);
    // At pitch 0.25 output frame i stands at clip position i / 4. Frame 402 is at 100.5, halfway
    // between 0.05 and 0.0505, so it must give 0.05025 * kPan.
    m.start(0, clip(rising), 1, 0.25);
    const auto out = pull(m, 1000);
    // Steps of 7 visit all four quarter positions between two samples, not just the ones that fall
    // on a sample.
    for (size_t i = m.rampFrames(); i < 1000; i += 7)
        ASSERT_NEAR(out[2 * i], kPan * float(i) / 4 / 2000, kQuant) << i;
}

TEST(AudioMixer, APitchChangeMidSoundKeepsTheWaveWhole) {
    Mixer m(44100, 1);
    m.start(0, clip(tone(1, 440, 0.5)), 1, 1);
    auto out = pull(m, 2000);
    m.setPitch(0, 1.5);
    const auto later = pull(m, 2000);
    out.insert(out.end(), later.begin(), later.end());
    // A sine of amplitude A and frequency f moves at most 2 pi f A / rate a sample.
    const float limit = float(2 * std::numbers::pi * 440 * 1.5 * 0.5 * kPan / 44100);
    // The limit is that of the faster pitch, about 0.047 * kPan. Restarting the sound or losing
    // its place at the change could jump by far more.
    EXPECT_LE(largestJump(out), limit * 1.05f);
}

// Three stereo tracks of one loop, each a lone impulse on its own channel or
// both: A left, B right on the loop's first frame, C on both halfway.
std::vector<std::unique_ptr<LoopSource>> impulseTracks(size_t loop) {
    std::vector<SoundData> t(3);
    for (auto& s : t) {
        s.channels = 2;
        s.samples.assign(loop * 2, 0.0f);
    }
    t[0].samples[0] = 0.5f;
    t[1].samples[1] = 0.5f;
    // Rounded to a whole frame first, so the index is even and means a left sample. For a loop of
    // 441 this is 440, frame 220; a plain 441 would be that frame's right sample.
    const size_t half = 2 * (loop / 2);
    t[2].samples[half] = t[2].samples[half + 1] = 0.5f;
    std::vector<std::unique_ptr<LoopSource>> out;
    for (auto& s : t)
        out.push_back(loopOf(s));
    return out;
}

// Feeds the bus as the engine does: the same frames of every track, side by side.
void feed(MusicBus& bus, std::vector<std::unique_ptr<LoopSource>>& tracks, size_t frames) {
    // The ring holds frame by frame, and within a frame track by track. With three tracks, frame 1
    // of track 2 on the right goes to (1 * 3 + 2) * 2 + 1 = 11. Callers keep `frames` within the
    // bus's space().
    std::vector<int16_t> one(frames * 2), ring(frames * 2 * tracks.size());
    for (size_t t = 0; t < tracks.size(); ++t) {
        tracks[t]->read(one.data(), frames);
        for (size_t k = 0; k < frames; ++k)
            for (size_t c = 0; c < 2; ++c)
                ring[(k * tracks.size() + t) * 2 + c] = one[k * 2 + c];
    }
    bus.push(ring.data(), frames);
}

TEST(AudioMixer, MusicTracksStayOnOneGridThroughTheLoopAtAnyOutputRate) {
    constexpr size_t kLoop = 441;
    for (int rate : {44100, 48000, 96000}) {
        Mixer m(rate, 4);
        auto tracks = impulseTracks(kLoop);
        m.music().start(3, 44100, {1.0f, 0.5f, 0.25f});
        std::vector<float> out;
        for (int block = 0; block < 40; ++block) {
            // Up to 1000 frames go in for 512 pulled, so the ring does not run dry at these rates;
            // space() bounds the push once it fills up.
            feed(m.music(), tracks, std::min<size_t>(m.music().space(), 1000));
            const auto got = pull(m, 512, 512);
            out.insert(out.end(), got.begin(), got.end());
        }
        // One loop in output frames: 441, 480 and 960 for the three rates.
        const double period = double(kLoop) * rate / 44100;
        int impulses = 0;
        for (size_t i = 0; i < out.size() / 2; ++i) {
            const float l = out[2 * i], r = out[2 * i + 1];
            if (std::abs(l) < 1e-5f && std::abs(r) < 1e-5f)
                continue;
            // Where the loop stands: A and B sound together on the loop's start,
            // C alone halfway, both speakers.
            const double phase = std::fmod(double(i), period) / period;
            if (phase < 0.01 || phase > 0.99) {
                // Counts sounding frames, not loop starts: at 96000 one impulse is spread over
                // several output frames, which makes up for fewer loops.
                ++impulses;
                EXPECT_NEAR(r, l * 0.5f, 2 * kQuant) << "B with A, at half its gain; " << rate;
            } else {
                EXPECT_NEAR(phase, 0.5, 0.01) << "sound off the grid at " << i << "; " << rate;
                EXPECT_NEAR(l, r, kQuant);
            }
        }
        EXPECT_GT(impulses, 40) << rate;
    }
}

TEST(AudioMixer, ALoopPlaysWithoutASeam) {
    // 44 whole periods of 440 Hz in the loop: across the seam it is one sine.
    const SoundData s = tone(0.1, 440, 0.5, 2);
    Mixer m(44100, 1);
    std::vector<std::unique_ptr<LoopSource>> tracks;
    tracks.push_back(loopOf(s));
    m.music().start(1, 44100, {1.0f});
    std::vector<float> out;
    // 30 blocks of 512 are 15360 frames, so the 4410-frame loop passes its seam three times.
    for (int block = 0; block < 30; ++block) {
        feed(m.music(), tracks, std::min<size_t>(m.music().space(), 800));
        const auto got = pull(m, 512, 512);
        out.insert(out.end(), got.begin(), got.end());
    }
    // Checked from frame 0 with no ramp skipped: music starts at the gain it is given.
    for (size_t i = 0; i < out.size() / 2; ++i)
        ASSERT_NEAR(out[2 * i], 0.5 * std::sin(2 * std::numbers::pi * 440 * double(i) / 44100),
                    2 * kQuant)
            << i;
}

TEST(AudioMixer, ADryRingHoldsEveryTrackAndPlaysOnWhereItStopped) {
    Mixer m(44100, 1);
    auto tracks = impulseTracks(100);
    m.music().start(3, 44100, {1.0f, 1.0f, 1.0f});
    feed(m.music(), tracks, 230);
    // Far more than the 230 frames fed, so the ring runs dry during this pull.
    pull(m, 1000);
    EXPECT_EQ(m.music().played(), 229u) << "the last frame waits for its neighbour";
    feed(m.music(), tracks, 400);
    const auto out = pull(m, 300);
    // Frame 229 of the loop is 29: the next loop start (A and B) is 71 frames on.
    for (size_t i = 0; i < 300; ++i) {
        // Output frame i is music frame 229 + i. C sounds at 50 of each hundred, 21 frames after
        // 29.
        const bool start = i % 100 == 71, half = i % 100 == 21;
        EXPECT_EQ(out[2 * i] != 0, start || half) << i;
        if (start) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "A and B together";
        }
    }
}

TEST(AudioMixer, MusicGainsRampAndTheMasterGainMutesEverything) {
    Mixer m(44100, 1);
    std::vector<std::unique_ptr<LoopSource>> tracks;
    tracks.push_back(loopOf(tone(0.1, 441, 0.5, 2)));
    m.music().start(1, 44100, {0.0f});
    m.start(0, level(0.5f, 44100), 1, 1);
    feed(m.music(), tracks, m.music().space());
    // The track's gain rises while the master gain falls, so both ramps act on the same samples
    // and must still leave no click.
    m.music().setGain(0, 1, m.rampFrames());
    m.setMasterGain(0);
    const auto out = pull(m, 2000);
    EXPECT_LE(largestJump(out), 0.05f);
    for (size_t i = m.rampFrames(); i < 2000; ++i)
        ASSERT_EQ(out[2 * i], 0.0f) << i;
    // Muting works on the sum and leaves the track's setting alone.
    EXPECT_EQ(m.music().gain(0), 1.0f) << "the track's own gain is kept";
}

} // namespace
} // namespace md
