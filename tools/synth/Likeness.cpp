/*
 * Scores how much two sounds resemble each other in tone and in their course over time. Both are
 * mixed to mono, then reduced to band levels and to a loudness outline, and those lists are
 * correlated. Correlation ignores overall level, so a louder copy of a sound still counts as
 * alike. The verdict needs a match in spectrum and also in outline, forwards or backwards.
 */
#include "Likeness.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace synth {

namespace {

std::vector<double> mono(const md::SoundData& s) {
    std::vector<double> out(s.frames());
    for (size_t i = 0; i < out.size(); ++i)
        for (int c = 0; c < s.channels; ++c)
            out[i] += s.at(i, c) / s.channels;
    return out;
}

// Works in place and needs a power-of-two length, which bands provides by padding. The first loop
// puts the samples in bit-reversed order (of 8, number 1 swaps with 4, number 3 with 6); the
// second joins transforms of half the length.
void fft(std::vector<std::complex<double>>& x) {
    const size_t n = x.size();
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(x[i], x[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t = 1;
            for (size_t k = 0; k < len / 2; ++k, t *= w) {
                const auto u = x[i + k], v = x[i + k + len / 2] * t;
                x[i + k] = u + v;
                x[i + k + len / 2] = u - v;
            }
        }
    }
}

// Third-octave band levels from 50 Hz to 16 kHz.
std::vector<double> bands(const std::vector<double>& x, double rate) {
    size_t n = 1;
    while (n < x.size())
        n <<= 1;
    std::vector<std::complex<double>> f(n);
    std::copy(x.begin(), x.end(), f.begin());
    fft(f);
    std::vector<double> out;
    // Gives 25 levels whatever the rate or length, so two sounds compare band by band. Each band
    // ends where the next begins, so no bin counts twice. A band too narrow to hold a bin stays at
    // the 1e-12 floor, which is -120 dB.
    for (double lo = 50; lo < 16000; lo *= std::pow(2.0, 1.0 / 3)) {
        const double hi = lo * std::pow(2.0, 1.0 / 3);
        double power = 1e-12;
        for (auto k = size_t(lo * double(n) / rate); k < size_t(hi * double(n) / rate) && k < n / 2;
             ++k)
            power += std::norm(f[k]);
        out.push_back(10 * std::log10(power));
    }
    return out;
}

std::vector<double> envelope(const std::vector<double>& x, double rate) {
    const auto step = size_t(0.01 * rate);
    std::vector<double> out;
    for (size_t at = 0; at < x.size(); at += step) {
        double sum = 0;
        for (size_t i = at; i < std::min(x.size(), at + step); ++i)
            sum += x[i] * x[i];
        // Divides by a full step even for a shorter last one, as if silence filled the rest.
        out.push_back(std::sqrt(sum / double(step)));
    }
    return out;
}

// Takes copies because it pads the shorter list with zeros; a difference in length therefore
// lowers the score.
double correlation(std::vector<double> a, std::vector<double> b) {
    const size_t n = std::max(a.size(), b.size());
    a.resize(n), b.resize(n);
    double ma = 0, mb = 0;
    for (size_t i = 0; i < n; ++i)
        ma += a[i] / double(n), mb += b[i] / double(n);
    double ab = 0, aa = 0, bb = 0;
    for (size_t i = 0; i < n; ++i) {
        ab += (a[i] - ma) * (b[i] - mb);
        aa += (a[i] - ma) * (a[i] - ma);
        bb += (b[i] - mb) * (b[i] - mb);
    }
    // A flat or empty list has no variation to compare and scores 0 instead of dividing by zero.
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

} // namespace

Likeness likeness(const md::SoundData& a, const md::SoundData& b) {
    const auto x = mono(a), y = mono(b);
    const auto ex = envelope(x, a.rate), ey = envelope(y, b.rate);
    auto backwards = ey;
    std::reverse(backwards.begin(), backwards.end());
    // The reversed one starts where its sound starts, not with its trailing silence.
    while (!backwards.empty() && backwards.front() < 1e-4)
        backwards.erase(backwards.begin());
    return {correlation(bands(x, a.rate), bands(y, b.rate)), correlation(ex, ey),
            correlation(ex, backwards)};
}

// With a spectrum of 0.95, an outline of 0.3 and a mirrored one of 0.93, two sounds are too alike;
// with a spectrum of 0.85 they never are.
bool tooAlike(const Likeness& l) {
    return l.spectrum > kAlike && std::max(l.envelope, l.mirrored) > kAlike;
}

} // namespace synth
