#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace synth {

constexpr double kRate = 44100;

// White noise from a seed, so a note sounds the same every time it is rendered.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    double next();

private:
    uint64_t state_;
};

// State-variable filter in the topology-preserving form: stable while the
// cutoff moves every sample, which the filter sweeps rely on.
class Svf {
public:
    enum class Mode { Lowpass, Highpass, Bandpass };
    Svf(Mode mode, double q) : mode_(mode), k_(1 / q) {}
    double process(double x, double cutoff);

private:
    Mode mode_;
    double k_;
    double s1_ = 0, s2_ = 0;
    double cutoff_ = -1, g_ = 0;
};

// A delay whose echoes alternate between the sides, darker at each repeat.
class PingPongDelay {
public:
    PingPongDelay(double seconds, double feedback, double tone);
    void process(double inL, double inR, double& outL, double& outR);

private:
    std::vector<double> left_, right_;
    size_t at_ = 0;
    double feedback_;
    double damp_;
    double lowL_ = 0, lowR_ = 0;
};

// A small hall: parallel damped combs into series all-passes per side, the
// right side's delays a little longer for width.
class Reverb {
public:
    Reverb(double size, double damping);
    void process(double in, double& outL, double& outR);

private:
    struct Comb {
        std::vector<double> line;
        size_t at = 0;
        double low = 0;
    };
    struct AllPass {
        std::vector<double> line;
        size_t at = 0;
    };
    double side(double in, std::vector<Comb>& combs, std::vector<AllPass>& passes);

    std::vector<Comb> combsL_, combsR_;
    std::vector<AllPass> passesL_, passesR_;
    double feedback_, damping_;
};

} // namespace synth
