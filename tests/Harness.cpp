/*
 * Runs the whole game without a window for a test. The constructor fills the global launch
 * settings, builds the game on headless services and runs its start-up frame; after that, frames
 * steps the game, and keys pressed or released between calls reach the first frame of the next
 * one.
 */
#include "Harness.hpp"

#include "shell/GameFonts.hpp"

namespace md::test {

Fonts& sharedFonts() {
    static Fonts* fonts = [] {
        auto* f = new Fonts;
        defineGameFonts(*f);
        return f;
    }();
    return *fonts;
}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) {
    // The settings are global, so a fresh set keeps those of an earlier test out.
    launch = Launch{};
    launch.dataDir = dir_.path();
    launch.firstRoom = o.firstRoom;
    launch.platformClass = o.platformClass;
    launch.autoplay = o.autoplay;
    launch.updateServer = o.updateServer;
    sv_.random.reseed(o.seed);
    sv_.canvas.keepCalls(o.pictures);
    sv_.window.displayInfo = o.display;
    md::Services s = sv_.get();
    game_ = std::make_unique<Game>(
        o.http ? md::Services{s.canvas, s.audio, s.input, s.window, *o.http, s.sprites, s.random}
               : s);
    // The start-up frame, so every test begins in its room's first frame.
    frames(1);
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        // Skipped for a call's first frame: clearing the edges here would lose keys pressed since
        // the last call.
        if (inFrame_)
            sv_.input.beginFrame();
        inFrame_ = true;
        game_->frame();
    }
    // Edges of the next frame start clean; held keys stay held.
    sv_.input.beginFrame();
    inFrame_ = false;
}

void Harness::press(Key k) {
    sv_.input.keyDown(k);
}
void Harness::release(Key k) {
    sv_.input.keyUp(k);
}

std::vector<DrawCmd> Harness::drawsOf(std::string_view sprite) const {
    std::vector<DrawCmd> out;
    for (const DrawCmd& c : sv_.canvas.commands())
        if (c.kind == DrawCmd::Kind::Sprite && c.asset == sprite)
            out.push_back(c);
    return out;
}

} // namespace md::test
