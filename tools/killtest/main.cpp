// Kill test: plays the game headless through run after run, each one played
// by the automatic runner on a seed of its own and ended after a length of its
// own, so that records as well as totals keep being written; each run ends in
// a save of stats.ini. The game is killed with SIGKILL at a random moment,
// again and again, every other time just after a save has begun. After every
// kill stats.ini must load whole and no record or total may be lower than
// before; a start after a kill leaves no temporary file behind.
//
//   moondash_killtest --binary PATH [--kills N] [--seed N] [--dir DIR]

#include "platform/files/Ini.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <string>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string binary, dir;
    int kills = 1000;
    unsigned seed = 1;
};

// The order is shared with `last` in main: check compares by index, and the closing report prints
// by index too. A key added here needs a longer `last`.
const char* const kKeys[][2] = {{"Records", "distance"}, {"Records", "time"}, {"Records", "THC"},
                                {"Total", "distance"},   {"Total", "time"},   {"Total", "THC"}};

// Menu, start, a run of its own length (up to `longest` frames), Escape,
// results, back to the menu: a save at the end of every run.
std::string cycles(std::mt19937& rng, int n, long longest, long& frames) {
    std::string s;
    long f = 10;
    for (int i = 0; i < n; ++i) {
        const long run = 70 + static_cast<long>(rng() % static_cast<unsigned long>(longest));
        s += std::to_string(f) + " press Return\n" + std::to_string(f + 1) + " release Return\n";
        s += std::to_string(f + run) + " press Escape\n" + std::to_string(f + run + 1) +
             " release Escape\n";
        s += std::to_string(f + run + 40) + " press space\n" + std::to_string(f + run + 41) +
             " release space\n";
        f += run + 70;
    }
    frames = f;
    return s;
}

pid_t start(const Options& o, const std::string& script, long frames, unsigned seed) {
    std::vector<std::string> args = {o.binary,
                                     "--headless",
                                     "--autoplay",
                                     "--seed",
                                     std::to_string(seed),
                                     "--frames",
                                     std::to_string(frames),
                                     "--script",
                                     script,
                                     "--data-dir",
                                     o.dir + "/save",
                                     "--report",
                                     o.dir + "/report.json"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, (o.dir + "/game.log").c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0)
        pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Looks at the folder itself, not below it. A folder that cannot be opened counts as 0.
size_t temporaries(const std::string& dir) {
    size_t n = 0;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(dir, ec))
        n += e.path().filename().string().find(".tmp-") != std::string::npos;
    return n;
}

bool fail(const std::string& what) {
    std::fprintf(stderr, "killtest: FAILED: %s\n", what.c_str());
    return false;
}

// The file loads whole and nothing went down since the last look; counts the
// looks that found a new distance record.
bool check(const std::string& path, std::vector<double>& last, int kill, int& raised) {
    if (!fs::exists(path))
        return std::all_of(last.begin(), last.end(), [](double v) { return v == 0; }) ||
               fail("stats.ini vanished after kill " + std::to_string(kill));
    const md::Ini ini = md::Ini::load(path);
    if (ini.state() != md::Ini::State::Read)
        return fail("stats.ini is damaged after kill " + std::to_string(kill));
    for (size_t i = 0; i < last.size(); ++i) {
        const double v = ini.number(kKeys[i][0], kKeys[i][1], 0);
        if (ini.has(kKeys[i][0], kKeys[i][1]) && ini.number(kKeys[i][0], kKeys[i][1], -1) < 0)
            return fail(std::string(kKeys[i][1]) + " does not read as a number");
        if (v < last[i])
            return fail(std::string(kKeys[i][0]) + " " + kKeys[i][1] + " went down from " +
                        std::to_string(last[i]) + " to " + std::to_string(v) + " at kill " +
                        std::to_string(kill));
        raised += i == 0 && v > last[i];
        last[i] = v;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string a = argv[i], v = argv[i + 1];
        if (a == "--binary")
            o.binary = v;
        else if (a == "--kills")
            o.kills = std::stoi(v);
        else if (a == "--seed")
            o.seed = static_cast<unsigned>(std::stoul(v));
        else if (a == "--dir")
            o.dir = v;
    }
    if (o.binary.empty()) {
        std::fprintf(stderr,
                     "usage: moondash_killtest --binary PATH [--kills N] [--seed N] [--dir DIR]\n");
        return 2;
    }
    bool ownDir = false;
    if (o.dir.empty()) {
        char tmpl[] = "/tmp/moondash-killtest-XXXXXX";
        if (!mkdtemp(tmpl))
            return fail("no temporary folder"), 1;
        o.dir = tmpl, ownDir = true;
    }
    std::mt19937 rng(o.seed);
    const std::string script = o.dir + "/cycles.script", save = o.dir + "/save";

    // How long an uncut game of these runs takes: kills land anywhere in it.
    long frames = 0;
    // Short runs first, so that later, longer ones have records to beat.
    std::ofstream(script) << cycles(rng, 6, 150, frames);
    const auto t0 = Clock::now();
    pid_t pid = start(o, script, frames, rng());
    int status = 0;
    waitpid(pid, &status, 0);
    const double span = std::chrono::duration<double>(Clock::now() - t0).count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return fail("an uncut game failed; see " + o.dir + "/game.log"), 1;
    std::vector<double> last(6, 0);
    int raised = 0;
    if (!check(save + "/stats.ini", last, 0, raised))
        return 1;
    raised = 0;

    int kills = 0, midSave = 0, finished = 0;
    while (kills < o.kills) {
        std::ofstream(script, std::ios::trunc) << cycles(rng, 6, 300 + 20L * kills, frames);
        // Every other kill is aimed: right after the game creates the
        // temporary file of its n-th save, so it dies inside the save.
        const bool aimed = kills % 2 == 1;
        const int watch = aimed ? inotify_init1(IN_NONBLOCK | IN_CLOEXEC) : -1;
        if (watch >= 0)
            inotify_add_watch(watch, save.c_str(), IN_CREATE);
        pid = start(o, script, frames, rng());
        if (pid < 0)
            return fail("cannot start " + o.binary), 1;
        if (watch >= 0) {
            int skip = static_cast<int>(rng() % 4);
            const auto end = Clock::now() + std::chrono::duration<double>(span * 3);
            while (skip >= 0 && Clock::now() < end && waitpid(pid, &status, WNOHANG) == 0) {
                pollfd p{watch, POLLIN, 0};
                if (poll(&p, 1, 50) <= 0)
                    continue;
                alignas(inotify_event) char buf[4096];
                const ssize_t n = read(watch, buf, sizeof buf);
                for (ssize_t at = 0; at < n;) {
                    const auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                    if (e->len && std::string(e->name).find(".tmp-") != std::string::npos)
                        --skip;
                    at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
                }
            }
            close(watch);
        } else {
            std::this_thread::sleep_for(std::chrono::duration<double>(
                std::uniform_real_distribution<double>(0.05, 1.0)(rng) * span));
        }
        const bool alive = waitpid(pid, &status, WNOHANG) == 0;
        if (alive) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            ++kills;
            midSave += temporaries(save) > 0;
        } else {
            ++finished;
        }
        if (!check(save + "/stats.ini", last, kills, raised))
            return 1;
        if (alive && kills % 100 == 0) {
            std::printf("killtest: %d kills so far (%d mid-save), all checks held\n", kills,
                        midSave);
            std::fflush(stdout);
        }
    }
    // The next start clears what the kills left.
    std::ofstream(script, std::ios::trunc) << "";
    pid = start(o, script, 2, 1);
    waitpid(pid, &status, 0);
    const size_t left = temporaries(save) + temporaries(save + "/config");
    std::printf("killtest: %d kills (%d while a temporary file stood, a save in flight), %d games "
                "ended before their kill; stats.ini loaded whole every time and nothing went "
                "down; the distance record rose between kills %d times; %zu temporary files "
                "after a fresh start; records %g px, %g s, %g THC; totals %g px, %g s\n",
                kills, midSave, finished, raised, left, last[0], last[1], last[2], last[3],
                last[4]);
    if (left != 0)
        return fail("a fresh start left temporary files"), 1;
    // Runs of one length would write the records once and then only the totals.
    if (kills >= 20 && raised == 0)
        return fail("no record was written between kills: the record path went untested"), 1;
    if (ownDir)
        fs::remove_all(o.dir);
    return 0;
}
