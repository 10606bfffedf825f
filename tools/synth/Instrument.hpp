#pragma once

#include "Dsp.hpp"
#include "Source.hpp"

#include <map>
#include <string>
#include <vector>

namespace synth {

// Times below are "fall" times: an exponential move has all but 1 % of its
// way behind it after that many seconds.
struct Osc {
    enum class Shape { Sine, Triangle, Saw, Square, Noise } shape = Shape::Sine;
    double level = 1;
    double detune = 0; // cents
    double semi = 0;   // semitones above the note
    double pw = 0.5;   // pulse width of a square
    double freq = 0;   // a fixed pitch in Hz (drums), 0 to follow the note
    double pan = 0;    // -1 left to 1 right
    double decay = 0;  // a fall of its own on top of the envelope, 0 for none
};

struct Instrument {
    std::string name;
    std::vector<Osc> oscs;
    double attack = 0.005, decay = 0.2, sustain = 1, release = 0.1;
    double pitchFrom = 0, pitchTime = 0.05; // semitones above the note, falling to it
    bool filtered = false;
    Svf::Mode mode = Svf::Mode::Lowpass;
    double cutoff = 20000, q = 0.707;
    double sweep = 0, sweepTime = 0.2; // octaves above the cutoff, falling to it
    double keyTrack = 0;               // 1: the cutoff follows the note's octave
    double vibRate = 0, vibDepth = 0, vibDelay = 0;
    double gain = 1, drive = 0;
    std::string note = "A4"; // what a drum hit ("x") plays
    bool oneShot = false;    // rings out its whole decay however short the step
};

using Instruments = std::map<std::string, Instrument>;

// Every "instrument" block of a file.
void readInstruments(const std::vector<Block>& blocks, Instruments& into);

// Adds one note to a stereo pair of buffers from `start` on: held for `held`
// seconds, then released. The seed makes its noise repeatable.
struct NoteSpec {
    double hz = 440;
    double held = 0.1;
    double velocity = 1;
    double pan = 0;
    uint64_t seed = 1;
};
void renderNote(const Instrument& in, const NoteSpec& note, std::vector<double>& left,
                std::vector<double>& right, size_t start);

// Frequency of a note name: "A4" 440, "C#5", "Bb2".
double noteHz(const std::string& name, const Line& at);
int noteNumber(const std::string& name, const Line& at);

} // namespace synth
