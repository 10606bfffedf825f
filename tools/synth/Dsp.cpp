/*
 * Generates noise and filters, echoes or reverberates sound one sample per call. Each object keeps
 * its own running state, so it must serve a single signal, fed in order and without gaps. The two
 * delay effects return the wet signal alone, which leaves mixing in the dry sound to the caller.
 */
#include "Dsp.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// Xorshift: a zero state would stay zero forever, so the constructor's + 1 matters for seed 0. The
// top 53 bits fill a double exactly, giving -1 up to but not including 1.
double Noise::next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return double(state_ >> 11) / double(1ull << 53) * 2 - 1;
}

double Svf::process(double x, double cutoff) {
    // The tangent is worked out again only when the cutoff changes; the initial -1 forces it on
    // the first call. It grows without bound towards half the rate, hence the clamp at 19845 Hz.
    if (cutoff != cutoff_) {
        cutoff_ = cutoff;
        g_ = std::tan(std::numbers::pi * std::clamp(cutoff, 10.0, kRate * 0.45) / kRate);
    }
    const double g = g_;
    const double hp = (x - (k_ + g) * s1_ - s2_) / (1 + g * (k_ + g));
    const double bp = g * hp + s1_;
    const double lp = g * bp + s2_;
    s1_ = g * hp + bp;
    s2_ = g * bp + lp;
    switch (mode_) {
    case Mode::Highpass:
        return hp;
    case Mode::Bandpass:
        return bp;
    case Mode::Lowpass:
        break;
    }
    return lp;
}

PingPongDelay::PingPongDelay(double seconds, double feedback, double tone)
    : left_(std::max<size_t>(1, size_t(std::lround(seconds * kRate)))), right_(left_.size()),
      feedback_(feedback), damp_(std::exp(-2 * std::numbers::pi * tone / kRate)) {}

// Input enters the left line only, so an impulse comes out left after one delay and right after
// two, scaled by the feedback. Both outputs are read before their slots are overwritten.
void PingPongDelay::process(double inL, double inR, double& outL, double& outR) {
    outL = left_[at_];
    outR = right_[at_];
    // Each side feeds the other, through a gentle low-pass.
    lowL_ = outR + damp_ * (lowL_ - outR);
    lowR_ = outL + damp_ * (lowR_ - outL);
    left_[at_] = (inL + inR) * 0.5 + lowL_ * feedback_;
    right_[at_] = lowR_ * feedback_;
    at_ = (at_ + 1) % left_.size();
}

namespace {
// Classic hall tunings at 44.1 kHz, mutually prime enough not to ring together.
constexpr int kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kPasses[] = {556, 441, 341, 225};
constexpr int kSpread = 23;
} // namespace

// A size of 0 to 1 gives a feedback of 0.7 to 0.98; it must stay below 1 for the tail to die away.
Reverb::Reverb(double size, double damping)
    : feedback_(0.7 + 0.28 * size), damping_(damping * 0.4) {
    for (int c : kCombs) {
        combsL_.push_back({std::vector<double>(size_t(c)), 0, 0});
        combsR_.push_back({std::vector<double>(size_t(c + kSpread)), 0, 0});
    }
    for (int p : kPasses) {
        passesL_.push_back({std::vector<double>(size_t(p)), 0});
        passesR_.push_back({std::vector<double>(size_t(p + kSpread)), 0});
    }
}

double Reverb::side(double in, std::vector<Comb>& combs, std::vector<AllPass>& passes) {
    double out = 0;
    for (Comb& c : combs) {
        const double y = c.line[c.at];
        // The low-pass sits inside the loop, so high frequencies fade faster with every round
        // trip.
        c.low = y * (1 - damping_) + c.low * damping_;
        c.line[c.at] = in + c.low * feedback_;
        c.at = (c.at + 1) % c.line.size();
        out += y;
    }
    for (AllPass& a : passes) {
        const double y = a.line[a.at];
        a.line[a.at] = out + y * 0.5;
        a.at = (a.at + 1) % a.line.size();
        out = y - out;
    }
    return out;
}

void Reverb::process(double in, double& outL, double& outR) {
    // The combs sum eight copies: scale the input down to keep unity-ish gain.
    const double x = in * 0.015;
    outL = side(x, combsL_, passesL_);
    outR = side(x, combsR_, passesR_);
}

} // namespace synth
