#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace md {

// Everything the command line can ask for.
struct CommandLine {
    bool headless = false;
    long frames = 600;
    std::optional<uint64_t> seed;
    std::string script, report, trace, frameLog;
    std::optional<std::string> dataDir; // the save folder; the per-user one when absent
    int platformClass = -1;
    int fullscreen = -1; // -1 as screen.ini says, 0 windowed, 1 full screen
    bool gameRoom = false;
    bool autoplay = false;
    bool verbose = false;
};

// What parsing decided: go on and play, or stop at once with this exit code
// and these texts (--help, --version, a mistake).
struct ParseOutcome {
    std::optional<int> exitCode;
    std::string out, err;
};

// GNU-style options (--opt value and --opt=value). A mistake gives one line
// naming the option and the value, then "Try 'moondash --help'...", and exit
// code 2.
ParseOutcome parseCommandLine(int argc, const char* const* argv, CommandLine& cl);

} // namespace md
