#include "app/CommandLine.hpp"

#include "menu/UpdateServer.hpp"
#include "platform/Version.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <climits>
#include <filesystem>

namespace md {

namespace {

constexpr const char* kTry = "Try 'moondash --help' for more information.\n";

struct Mistake {
    std::string text;
};

// A whole decimal number in [lo, hi], every character of it.
template <class T>
T wholeNumber(const std::string& option, const std::string& v, T lo, T hi,
              const std::string& expected) {
    T n{};
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi)
        throw Mistake{option + ": invalid value '" + v + "': " + expected};
    return n;
}

// Output files go into folders that exist: a typo must not leave new folders behind.
void folderExists(const std::string& option, const std::string& file) {
    if (file.empty())
        return;
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        throw Mistake{option + ": invalid value '" + file + "': the folder " + parent.string() +
                      " does not exist"};
}

} // namespace

ParseOutcome parseCommandLine(int argc, const char* const* argv, CommandLine& cl) {
    CLI::App app("Moondash " + std::string(kGameVersion) +
                     ": a night-time endless runner. Up jumps and glides, Down slides and falls "
                     "fast; Alt+Enter or F11 switches to the full screen.",
                 "moondash");
    app.get_formatter()->column_width(30);
    std::string frames, seed, platformClass, room;
    bool windowed = false, fullscreen = false, version = false;

    app.add_flag("-v,--verbose", cl.verbose, "Also print informational and debugging messages");
    app.add_flag("--version", version, "Print the version and exit");
    app.add_option("--data-dir", cl.dataDir,
                   "Folder for settings and records (default: the per-user data folder)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "Random seed, 0 or more: the same seed and inputs replay")
        ->type_name("N");
    auto* win = app.add_flag("--windowed", windowed, "Start in a window");
    auto* full = app.add_flag("--fullscreen", fullscreen, "Start on the full screen");
    win->excludes(full);
    app.add_option("--platform-class", platformClass,
                   "Behave as platform class N: 0 Windows, 1 touch builds, 2 Linux, 3 macOS, "
                   "4 iOS, 5 Windows Phone; any other number behaves as an unlisted system (0)")
        ->type_name("N");
    app.add_flag("--autoplay", cl.autoplay, "The runner plays by itself");
    app.add_option("--update-server", cl.updateServer,
                   "Where Windows builds look for a newer version (an http or https address)")
        ->type_name("URL");
    auto* headless = app.add_flag("--headless", cl.headless,
                                  "No window and no sound: run frames, print a report");
    app.add_option("--frame-log", cl.frameLog,
                   "Write each presented frame's interval in milliseconds, one a line")
        ->type_name("FILE")
        ->excludes(headless);
    app.add_option("--frames", frames, "Frames a headless game runs, 1 or more (default 600)")
        ->type_name("N")
        ->needs(headless);
    app.add_option("--room", room, "Where the game starts: menu (default) or game")
        ->type_name("ROOM");
    app.add_option("--script", cl.script, "Input events for a headless game, one a line")
        ->type_name("FILE")
        ->needs(headless);
    app.add_option("--report", cl.report, "Write the headless report here, not to stdout")
        ->type_name("FILE")
        ->needs(headless);
    app.add_option("--trace", cl.trace, "Write one JSON line per headless frame")
        ->type_name("FILE")
        ->needs(headless);

    ParseOutcome outcome;
    try {
        app.parse(argc, argv);
        if (version) {
            outcome.out = "moondash " + std::string(kGameVersion) + "\n";
            outcome.exitCode = 0;
            return outcome;
        }
        if (!frames.empty())
            cl.frames = wholeNumber<long>("--frames", frames, 1, 1'000'000'000,
                                          "expected a whole number of 1 or more");
        if (!seed.empty())
            cl.seed = wholeNumber<uint64_t>("--seed", seed, 0, UINT64_MAX,
                                            "expected a whole number of 0 or more");
        if (!platformClass.empty())
            cl.platformClass = wholeNumber<int>("--platform-class", platformClass, 0, INT_MAX,
                                                "expected a whole number of 0 or more");
        if (!room.empty() && room != "menu" && room != "game")
            throw Mistake{"--room: invalid value '" + room + "': expected menu or game"};
        if (!cl.updateServer.empty() && !isWebAddress(cl.updateServer))
            throw Mistake{"--update-server: invalid value '" + cl.updateServer +
                          "': expected an http or https address"};
        cl.gameRoom = room == "game";
        cl.fullscreen = windowed ? 0 : fullscreen ? 1 : -1;
        std::error_code ec;
        if (!cl.script.empty() && !std::filesystem::is_regular_file(cl.script, ec))
            throw Mistake{"--script: invalid value '" + cl.script + "': no such file"};
        folderExists("--report", cl.report);
        folderExists("--trace", cl.trace);
        folderExists("--frame-log", cl.frameLog);
    } catch (const CLI::CallForHelp&) {
        outcome.out = app.help();
        outcome.exitCode = 0;
    } catch (const CLI::ParseError& e) {
        outcome.err = std::string("moondash: ") + e.what() + "\n" + kTry;
        outcome.exitCode = 2;
    } catch (const Mistake& m) {
        outcome.err = "moondash: " + m.text + "\n" + kTry;
        outcome.exitCode = 2;
    }
    return outcome;
}

} // namespace md
