#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace md::test {

// A program we started, stopped when this goes out of scope.
class Child {
public:
    Child() = default;
    // Starts argv[0] from PATH with extra "NAME=value" settings over our own
    // environment; stdout and stderr go to logPath.
    static Child spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                       const std::string& logPath, std::string& error);
    Child(Child&& o) noexcept : pid_(o.pid_) { o.pid_ = -1; }
    Child& operator=(Child&& o) noexcept;
    ~Child() { stop(); }

    bool running();
    // Its exit status once it has ended by itself, -1 while it runs.
    int exitCode() const { return exit_; }
    // SIGTERM, then SIGKILL if it lingers.
    void stop(double graceSeconds = 3);
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int exit_ = -1;
};

// An RGB picture from a screenshot.
struct Shot {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    const uint8_t* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A private X server for one test, and the tools that drive it.
class X11Session {
public:
    // Empty when Xvfb, xdotool or import is missing; why in `reason`.
    static bool toolsPresent(std::string& reason);

    explicit X11Session(int width = 1280, int height = 720);
    bool ready() const { return display_ >= 0; }
    const std::string& error() const { return error_; }
    std::string display() const { return ":" + std::to_string(display_); }
    // The settings a game started on this display needs: its X server, silent
    // sound, and no session bus.
    std::vector<std::string> gameEnvironment() const;

    // Runs a command with DISPLAY set; its standard output, and whether it succeeded.
    bool run(const std::string& command, std::string* out = nullptr) const;
    // The first mapped window whose name matches, or 0.
    unsigned long findWindow(const std::string& name) const;
    bool windowSize(unsigned long window, int& w, int& h) const;
    bool focus(unsigned long window) const;
    bool key(const std::string& keys) const;
    bool keyDown(const std::string& key) const;
    bool keyUp(const std::string& key) const;
    // The window's picture, through import.
    bool screenshot(unsigned long window, const std::string& path, Shot& shot) const;
    // Starts a window manager (evilwm, which full screen needs, unless another is
    // named) and waits until it runs; why not in `reason`.
    bool startWindowManager(std::string& reason, const std::string& program = "evilwm");

private:
    bool start(const std::string& screen);

    Child server_;
    Child manager_; // declared after the server: it stops first
    int display_ = -1;
    std::string error_;
};

void sleepSeconds(double s);

} // namespace md::test
