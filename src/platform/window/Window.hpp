#pragma once

#include <string>
#include <vector>

namespace md {

enum class OsKind { WindowsDesktop, WindowsStore, Android, Linux, MacOS, IOS, WindowsPhone, Other };

struct DisplayInfo {
    int width = 1920, height = 1080; // pixels
    double hdpi = 0, vdpi = 0;       // 0 when the display does not say
};

// The game's one window, and what the system tells of itself.
class Window {
public:
    virtual ~Window() = default;

    virtual void setFullscreen(bool on) = 0;
    virtual bool fullscreen() const = 0;
    virtual void setSize(int w, int h) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    // The pixels drawn into, in the window's size unless a scaled display gives more.
    virtual int outputWidth() const { return width(); }
    virtual int outputHeight() const { return height(); }
    virtual void center() = 0;
    virtual bool hasFocus() const = 0;
    virtual void warpPointer(int x, int y) = 0;
    // The system's own mouse cursor over the window.
    virtual void showCursor(bool shown) = 0;
    virtual DisplayInfo display() const = 0;
    // Opens a page in the system's browser, never through a shell.
    virtual void openUrl(const std::string& url) = 0;
};

// The operating system this build runs on.
OsKind currentOs();
// The user's languages, best first, as lower-case codes ("es", "ca", "ast"):
// on Linux and the like as desktop programs read them, the LANGUAGE list first
// unless the locale is "C", then LC_ALL, LC_MESSAGES or LANG, the first set;
// elsewhere as the system lists them. Empty when the system does not say.
std::vector<std::string> preferredLanguages();
// The first of them, "" when there is none.
std::string preferredLanguage();

// No window: remembers what it was told.
class HeadlessWindow : public Window {
public:
    void setFullscreen(bool on) override { fullscreen_ = on; }
    bool fullscreen() const override { return fullscreen_; }
    void setSize(int w, int h) override { w_ = w, h_ = h; }
    int width() const override { return w_; }
    int height() const override { return h_; }
    int outputWidth() const override { return outW_ > 0 ? outW_ : w_; }
    int outputHeight() const override { return outH_ > 0 ? outH_ : h_; }
    // A scaled display: w x h pixels under the window's coordinates; 0 x 0 for none.
    void setOutputSize(int w, int h) { outW_ = w, outH_ = h; }
    void center() override { ++centred; }
    bool hasFocus() const override { return focus; }
    void warpPointer(int x, int y) override { warpX = x, warpY = y, ++warps; }
    void showCursor(bool shown) override { cursorShown = shown; }
    DisplayInfo display() const override { return displayInfo; }
    void openUrl(const std::string& url) override { openedUrls.push_back(url); }

    DisplayInfo displayInfo;
    bool focus = false;
    int centred = 0, warps = 0, warpX = 0, warpY = 0;
    bool cursorShown = true;
    std::vector<std::string> openedUrls;

private:
    bool fullscreen_ = false;
    int w_ = 1920, h_ = 1080;
    int outW_ = 0, outH_ = 0;
};

} // namespace md
