/*
 * Starts programs as child processes and drives an X server of its own through command-line tools.
 * The constructor has start() launch Xvfb and learn its display number; run() puts that number
 * into the environment of each shell command, and the window queries, key presses and screenshots
 * all go through run(). So a session must be ready() before those mean anything. Child holds a
 * process by its pid, with -1 for none, and running() is also what collects an ended process, so
 * stop() relies on it.
 */
#include "X11Session.hpp"

#include "Wait.hpp"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace md::test {

void sleepSeconds(double s) {
    std::this_thread::sleep_for(std::chrono::duration<double>(s));
}

namespace {

bool onPath(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// A setting without '=' comes back whole, since find() then gives npos; "DISPLAY=:5" gives
// "DISPLAY".
std::string nameOf(const std::string& setting) {
    return setting.substr(0, setting.find('='));
}

} // namespace

Child Child::spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   const std::string& logPath, std::string& error) {
    // Overrides go in first and inherited settings of the same name are dropped, so no override
    // competes with an inherited value: with DISPLAY=:5 in env, our own DISPLAY=:0 is left out.
    std::vector<std::string> settings = env;
    for (char** e = environ; *e; ++e) {
        const std::string s = *e;
        bool overridden = false;
        for (const std::string& o : env)
            overridden = overridden || nameOf(o) == nameOf(s);
        if (!overridden)
            settings.push_back(s);
    }
    // Both arrays point into the strings of argv and settings, so settings must be complete by
    // now: a later push_back could move its strings and leave the pointers dangling.
    std::vector<char*> args, envp;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& s : settings)
        envp.push_back(const_cast<char*>(s.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // File actions run in order: stdout must already be the log when stderr is made a copy of it.
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    Child c;
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawnp returns its error code. On failure the Child keeps pid -1, which callers test
    // for.
    if (rc != 0)
        error = "cannot start " + argv[0];
    else
        c.pid_ = pid;
    return c;
}

Child& Child::operator=(Child&& o) noexcept {
    if (this != &o) {
        // The process held so far would have no owner after the assignment, so it is stopped
        // first. Clearing the source's pid below keeps its destructor from stopping the process
        // just handed over.
        stop();
        pid_ = o.pid_, exit_ = o.exit_;
        o.pid_ = -1;
    }
    return *this;
}

bool Child::running() {
    if (pid_ < 0)
        return false;
    int status = 0;
    // With WNOHANG waitpid returns 0 while the process lives. Once it is collected its pid may be
    // reused, so pid_ is cleared and no later signal can hit a stranger.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // A death by signal is reported as shells do: SIGTERM, 15, gives 143.
        exit_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return false;
    }
    return true;
}

void Child::stop(double graceSeconds) {
    if (!running())
        return;
    kill(pid_, SIGTERM);
    // About 60 polls for the default 3 seconds, fewer if the process ends sooner.
    for (double waited = 0; waited < graceSeconds && running(); waited += 0.05)
        sleepSeconds(0.05);
    if (running()) {
        kill(pid_, SIGKILL);
        // Collects the killed process so that no zombie stays; exit_ is left as it was.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }
}

bool X11Session::toolsPresent(std::string& reason) {
    for (const char* tool : {"Xvfb", "xdotool", "import"})
        if (!onPath(tool)) {
            reason = std::string(tool) + " is not installed";
            return false;
        }
    return true;
}

X11Session::X11Session(int width, int height) {
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // A server that took a display another was just giving up can refuse
    // clients: start another.
    for (int attempt = 0; attempt < 3 && !ready(); ++attempt)
        start(screen);
}

bool X11Session::start(const std::string& screen) {
    // A retry drops the previous server, and ready() stays false until the new one has proved
    // itself.
    server_.stop();
    display_ = -1;
    // Xvfb picks a free display itself and writes its number to the pipe when
    // it is ready for clients. Without -noreset it starts afresh whenever its
    // last client leaves, and refuses whoever connects meanwhile: a game asking
    // just after one of our tools left would find no display.
    int fds[2];
    if (pipe(fds) != 0) {
        error_ = "no pipe";
        return false;
    }
    std::vector<std::string> argv = {"Xvfb",      "-displayfd", std::to_string(fds[1]),
                                     "-screen",   "0",          screen,
                                     "-nolisten", "tcp",        "-noreset"};
    server_ = Child::spawn(argv, {}, "/dev/null", error_);
    // Xvfb has its own copy of the write end. With ours still open, a server that died early would
    // never show as end of file, and the loop below would sit out its timeout.
    close(fds[1]);
    if (server_.pid() < 0) {
        close(fds[0]);
        return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char ch = 0;
    // The 60 seconds apply to each byte; end of file stops the loop too.
    while (poll(&p, 1, 60000) > 0 && read(fds[0], &ch, 1) == 1 && ch != '\n')
        number += ch;
    close(fds[0]);
    if (number.empty()) {
        error_ = "Xvfb did not start";
        return false;
    }
    // Set before the server is known to answer, because run() builds DISPLAY from it; undone below
    // if no client gets through.
    display_ = std::stoi(number);
    for (Deadline d(60); !d.passed(); sleepSeconds(0.1))
        if (run("xdotool getdisplaygeometry"))
            return true;
    error_ = "Xvfb on " + display() + " takes no clients";
    display_ = -1;
    return false;
}

std::vector<std::string> X11Session::gameEnvironment() const {
    // Without a session bus libdbus launches one for the display, and several
    // of those started at once can hang the game before its window opens.
    return {"DISPLAY=" + display(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
            "ALSOFT_DRIVERS=null", "DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null"};
}

bool X11Session::run(const std::string& command, std::string* out) const {
    const std::string full = "DISPLAY=" + display() + " " + command + " 2>/dev/null";
    FILE* f = popen(full.c_str(), "r");
    if (!f)
        return false;
    std::string text;
    char buf[4096];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, f)) > 0)
        text.append(buf, n);
    const int status = pclose(f);
    // Filled even when the command fails, so callers go by the return value.
    if (out)
        *out = text;
    return status == 0;
}

unsigned long X11Session::findWindow(const std::string& name) const {
    std::string out;
    // Mapped windows only: a window made and dropped again on the way up (as
    // SDL does when a renderer wants another kind) must not be the one found.
    if (!run("xdotool search --onlyvisible --name '" + name + "'", &out) || out.empty())
        return 0;
    // xdotool prints one id a line; the parse stops at the first line's end.
    return std::strtoul(out.c_str(), nullptr, 10);
}

bool X11Session::windowSize(unsigned long window, int& w, int& h) const {
    std::string out;
    if (!run("xdotool getwindowgeometry --shell " + std::to_string(window), &out))
        return false;
    const auto value = [&](const std::string& key) {
        // The output has lines such as WIDTH=1280; the number starts past the key and its '='. A
        // missing key gives -1, which fails the check below.
        const size_t at = out.find(key + "=");
        return at == std::string::npos ? -1 : std::atoi(out.c_str() + at + key.size() + 1);
    };
    w = value("WIDTH"), h = value("HEIGHT");
    return w > 0 && h > 0;
}

bool X11Session::focus(unsigned long window) const {
    // No window manager: windowactivate would fail.
    return run("xdotool windowfocus --sync " + std::to_string(window));
}

bool X11Session::key(const std::string& keys) const {
    return run("xdotool key " + keys);
}
// The key stays down in the server after xdotool exits, until keyUp releases it.
bool X11Session::keyDown(const std::string& k) const {
    return run("xdotool keydown " + k);
}
bool X11Session::keyUp(const std::string& k) const {
    return run("xdotool keyup " + k);
}

bool X11Session::screenshot(unsigned long window, const std::string& path, Shot& shot) const {
    if (!run("import -depth 8 -window " + std::to_string(window) + " ppm:" + path))
        return false;
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> shot.width >> shot.height >> maxval;
    // Exactly one whitespace byte parts the header from the pixels. Skipping more could swallow
    // pixel bytes that happen to look like whitespace.
    in.get();
    if (magic != "P6" || maxval != 255 || shot.width <= 0 || shot.height <= 0)
        return false;
    shot.rgb.resize(static_cast<size_t>(shot.width) * shot.height * 3);
    in.read(reinterpret_cast<char*>(shot.rgb.data()),
            static_cast<std::streamsize>(shot.rgb.size()));
    // A file cut short fails here, though shot has already been changed.
    return static_cast<size_t>(in.gcount()) == shot.rgb.size();
}

bool X11Session::startWindowManager(std::string& reason, const std::string& program) {
    if (!onPath(program)) {
        reason = program + " is not installed";
        return false;
    }
    manager_ = Child::spawn({program}, {"DISPLAY=" + display()}, "/dev/null", reason);
    if (manager_.pid() < 0)
        return false;
    // The desktops are a window manager's to count: the question fails until one runs.
    for (Deadline d(60); !d.passed(); sleepSeconds(0.05))
        if (run("xdotool get_num_desktops"))
            return true;
    reason = program + (manager_.running() ? " does not answer" : " stopped");
    return false;
}

} // namespace md::test
