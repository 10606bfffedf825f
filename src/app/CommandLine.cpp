/*
 * Turns the program's arguments into settings in a CommandLine, and into a ParseOutcome with the
 * text to print and the exit code. CLI11 splits the arguments and writes some values straight into
 * the CommandLine; numbers, the room and the window choice wait in local variables until they have
 * been checked. A failed check throws a Mistake, and the handlers at the end turn that, or CLI11's
 * own exception, into an error text with exit code 2. A refused command line can therefore leave
 * the CommandLine partly filled.
 */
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

// Thrown by the checks here and caught in parseCommandLine, which adds the program's name in front
// and the hint after, so the text carries neither.
struct Mistake {
    std::string text;
};

// A whole decimal number in [lo, hi], every character of it.
template <class T>
T wholeNumber(const std::string& option, const std::string& v, T lo, T hi,
              const std::string& expected) {
    // from_chars skips no spaces and takes no plus sign, and it reports overflow through ec.
    T n{};
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // The end test refuses trailing characters: "1e3" reads as 1 and stops at the e. "-5" is
    // refused either way: a signed T reads it and fails the range, an unsigned T does not accept
    // the minus sign.
    if (v.empty() || ec != std::errc() || end != v.data() + v.size() || n < lo || n > hi)
        throw Mistake{option + ": invalid value '" + v + "': " + expected};
    return n;
}

// Output files go into folders that exist: a typo must not leave new folders behind.
void folderExists(const std::string& option, const std::string& file) {
    if (file.empty())
        return;
    // A bare name such as "run.txt" has an empty parent, meaning the current folder, and passes;
    // "logs/run.txt" needs "logs" to be there. With ec a file system error throws nothing and
    // counts as a missing folder.
    const std::filesystem::path parent = std::filesystem::path(file).parent_path();
    std::error_code ec;
    if (!parent.empty() && !std::filesystem::is_directory(parent, ec))
        throw Mistake{option + ": invalid value '" + file + "': the folder " + parent.string() +
                      " does not exist"};
}

// CLI11's own wording, said as the rest of our messages are.
std::string inOurWords(const CLI::ParseError& e) {
    std::string what = e.what();
    // The option's name is what stands before the first colon; without a colon this is the whole
    // message.
    const std::string option = what.substr(0, what.find(':'));
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e)) {
        // The two cases share one exception type, so the wording of CLI11's message tells them
        // apart; a CLI11 release that words it differently would turn a missing value into "given
        // more than once".
        if (what.find("missing") != std::string::npos)
            return option + ": the value is missing";
        return option + ": given more than once; give it once";
    }
    if (const auto* extra = dynamic_cast<const CLI::ExtrasError*>(&e)) {
        (void)extra;
        // The unexpected argument follows the last ": " of the message.
        const std::string word = what.substr(what.rfind(": ") + 2);
        return word.starts_with("-") ? "unknown option '" + word + "'"
                                     : "unexpected argument '" + word + "'";
    }
    return what;
}

// Output files are files: a folder named for one is a typo, not a place to write.
void notAFolder(const std::string& option, const std::string& file) {
    std::error_code ec;
    if (!file.empty() && std::filesystem::is_directory(file, ec))
        throw Mistake{option + ": invalid value '" + file + "': that is a folder, not a file"};
}

// Options that only a headless game, or only a window, has any use for.
void headlessOnly(const CLI::App& app, bool headless) {
    // Counting how often an option was given, not looking at its value, also refuses one that
    // merely repeats the default, such as --frames 600.
    for (const char* o : {"--frames", "--script", "--report", "--trace"})
        if (!headless && app.count(o) > 0)
            throw Mistake{std::string(o) + " works only with --headless"};
    if (headless && app.count("--frame-log") > 0)
        throw Mistake{"--frame-log works only with a window, not with --headless"};
}

} // namespace

ParseOutcome parseCommandLine(int argc, const char* const* argv, CommandLine& cl) {
    CLI::App app("Moondash " + std::string(kGameVersion) +
                     ": a night-time endless runner. Up jumps and glides, Down slides and falls "
                     "fast; Alt+Enter or F11 switches to the full screen.",
                 "moondash");
    app.get_formatter()->column_width(30);
    // Taken as text so that the checks below decide what is valid and word the refusal, instead of
    // CLI11's number conversion.
    std::string frames, seed, platformClass, room;
    bool windowed = false, fullscreen = false, version = false;

    app.add_flag("-v,--verbose", cl.verbose, "Also print informational and debugging messages");
    app.add_flag("--version", version, "Print the version and exit");
    app.add_option("--data-dir", cl.dataDir,
                   "Folder for settings and records (default: the per-user data folder)")
        ->type_name("DIR");
    app.add_option("--seed", seed, "Random seed, 0 or more: the same seed and inputs replay")
        ->type_name("N");
    app.add_flag("--windowed", windowed, "Start in a window");
    app.add_flag("--fullscreen", fullscreen, "Start on the full screen");
    app.add_option("--platform-class", platformClass,
                   "Behave as platform class N: 0 Windows, 1 touch builds, 2 Linux, 3 macOS, "
                   "4 iOS, 5 Windows Phone; any other number behaves as an unlisted system (0)")
        ->type_name("N");
    app.add_flag("--autoplay", cl.autoplay, "The runner plays by itself");
    app.add_option("--update-server", cl.updateServer,
                   "Where Windows builds look for a newer version (an http or https address)")
        ->type_name("URL");
    app.add_flag("--headless", cl.headless, "No window and no sound: run frames, print a report");
    app.add_option("--frame-log", cl.frameLog,
                   "Windowed: write each presented frame's interval in milliseconds, one a line")
        ->type_name("FILE");
    app.add_option("--frames", frames, "Headless: frames the game runs, 1 or more (default 600)")
        ->type_name("N");
    app.add_option("--room", room, "Where the game starts: menu (default) or game")
        ->type_name("ROOM");
    app.add_option("--script", cl.script, "Headless: input events, one a line")->type_name("FILE");
    app.add_option("--report", cl.report, "Headless: write the report here, not to stdout")
        ->type_name("FILE");
    app.add_option("--trace", cl.trace, "Headless: write every frame's whole state, field by field")
        ->type_name("FILE");

    // Stays as constructed when the arguments are accepted; --version, --help and refusals fill it
    // in.
    ParseOutcome outcome;
    try {
        app.parse(argc, argv);
        // Answered before the checks below, so --version works even beside options that contradict
        // each other; an unknown option still fails in parse first.
        if (version) {
            outcome.out = "moondash " + std::string(kGameVersion) + "\n";
            outcome.exitCode = 0;
            return outcome;
        }
        if (windowed && fullscreen)
            throw Mistake{"--windowed and --fullscreen cannot be used together"};
        headlessOnly(app, cl.headless);
        // Converted only when given, so an absent option leaves the value the CommandLine came
        // with. The same holds for the seed and the platform class.
        if (app.count("--frames") > 0)
            cl.frames = wholeNumber<long>("--frames", frames, 1, 1'000'000'000,
                                          "expected a whole number of 1 or more");
        if (app.count("--seed") > 0)
            cl.seed = wholeNumber<uint64_t>("--seed", seed, 0, UINT64_MAX,
                                            "expected a whole number of 0 or more");
        if (app.count("--platform-class") > 0)
            cl.platformClass = wholeNumber<int>("--platform-class", platformClass, 0, INT_MAX,
                                                "expected a whole number of 0 or more");
        if (app.count("--room") > 0 && room != "menu" && room != "game")
            throw Mistake{"--room: invalid value '" + room + "': expected menu or game"};
        if (app.count("--update-server") > 0 && !isWebAddress(cl.updateServer))
            throw Mistake{"--update-server: invalid value '" + cl.updateServer +
                          "': expected an http or https address"};
        cl.gameRoom = room == "game";
        // 0 is a window, 1 the full screen, and -1 means that neither was asked for.
        cl.fullscreen = windowed ? 0 : fullscreen ? 1 : -1;
        std::error_code ec;
        // An empty name has to be caught here, because notAFolder and folderExists let it pass as
        // an option not given.
        for (const char* o : {"--data-dir", "--script", "--report", "--trace", "--frame-log"})
            if (app.count(o) > 0 && app[o]->as<std::string>().empty())
                throw Mistake{std::string(o) + ": invalid value '': expected " +
                              (o == std::string("--data-dir") ? "a folder" : "a file name")};
        // A folder named as the script is refused too, since only a regular file will do.
        if (app.count("--script") > 0 && !std::filesystem::is_regular_file(cl.script, ec))
            throw Mistake{"--script: invalid value '" + cl.script + "': no such file"};
        notAFolder("--report", cl.report);
        notAFolder("--trace", cl.trace);
        notAFolder("--frame-log", cl.frameLog);
        folderExists("--report", cl.report);
        folderExists("--trace", cl.trace);
        folderExists("--frame-log", cl.frameLog);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler must stay ahead of the general one,
        // or --help would end as an error with exit code 2.
        outcome.out = app.help();
        outcome.exitCode = 0;
    } catch (const CLI::ParseError& e) {
        outcome.err = "moondash: " + inOurWords(e) + "\n" + kTry;
        outcome.exitCode = 2;
    } catch (const Mistake& m) {
        outcome.err = "moondash: " + m.text + "\n" + kTry;
        outcome.exitCode = 2;
    }
    return outcome;
}

} // namespace md
