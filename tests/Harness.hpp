#pragma once

#include "TestSupport.hpp"
#include "app/Game.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "shell/Globals.hpp"
#include "shell/Launch.hpp"

#include <memory>
#include <string>

namespace md::test {

// The game's fonts, defined once per process.
Fonts& sharedFonts();

// Headless services on the real sprites and the game's fonts.
struct Services : HeadlessServices {
    Services() : HeadlessServices(sharedSprites(), sharedFonts()) {}
};

// The game, headless, in a temporary save folder with a fixed seed.
class Harness {
public:
    struct Options {
        int firstRoom = rm_game;
        uint64_t seed = 1;
        int platformClass = 2;
        bool autoplay = false;
        Http* http = nullptr;       // instead of an offline one
        std::string updateServer{}; // as --update-server gives it
        bool pictures = true;       // false: the canvas keeps no calls, as a headless run's
        DisplayInfo display{};      // what the system says of its display from the start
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
