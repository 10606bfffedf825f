#pragma once

#include "app/Game.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/gfx/Canvas.hpp"
#include "platform/input/Input.hpp"
#include "platform/net/Http.hpp"
#include "platform/runtime/World.hpp"
#include "platform/window/Window.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace md::test {

// A fresh save folder under the system's temp dir, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& path() const { return path_; }
    std::string file(const std::string& rel) const { return path_ + "/" + rel; }
    void write(const std::string& rel, const std::string& content) const;
    std::string read(const std::string& rel) const;
    bool exists(const std::string& rel) const;

private:
    std::string path_;
};

// Headless services with the real assets loaded once per process.
struct Services {
    Services();
    SpriteBank& sprites;
    Fonts& fonts;
    Canvas canvas;
    SilentAudio audio;
    Input input;
    HeadlessWindow window;
    OfflineHttp http;
    Random random{1};
    md::Services get() { return {canvas, audio, input, window, http, sprites, random}; }
};

SpriteBank& sharedSprites();
Fonts& sharedFonts();

// The game, headless, in a temporary save folder with a fixed seed.
class Harness {
public:
    struct Options {
        int firstRoom = rm_game;
        uint64_t seed = 1;
        int platformClass = 2;
        bool autoplay = false;
    };
    Harness();
    explicit Harness(Options o);

    // Runs frames; input changes made before a call take effect in its first frame.
    void frames(int n = 1);
    void press(Key k);
    void release(Key k);
    void tap(Key k) { press(k), frames(1), release(k); }

    World& world() { return game_->world(); }
    Input& input() { return sv_.input; }
    SilentAudio& audio() { return sv_.audio; }
    HeadlessWindow& window() { return sv_.window; }
    Canvas& canvas() { return sv_.canvas; }
    TempDir& dir() { return dir_; }
    template <class T> T* find() { return world().find<T>(); }

    // Draw calls of the last frame that used this sprite.
    std::vector<DrawCmd> drawsOf(std::string_view sprite) const;

private:
    TempDir dir_;
    Services sv_;
    std::unique_ptr<Game> game_;
    bool inFrame_ = false;
};

} // namespace md::test
