#include "Harness.hpp"

#include "shell/GameFonts.hpp"

#include <fstream>
#include <random>
#include <sstream>

namespace md::test {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::random_device rd;
    const fs::path base = fs::temp_directory_path();
    for (;;) {
        fs::path p = base / ("moondash-test-" + std::to_string(rd()));
        if (fs::create_directory(p)) {
            path_ = p.string();
            break;
        }
    }
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempDir::write(const std::string& rel, const std::string& content) const {
    const fs::path p = fs::path(path_) / rel;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
}

std::string TempDir::read(const std::string& rel) const {
    std::ifstream in(fs::path(path_) / rel, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool TempDir::exists(const std::string& rel) const {
    return fs::exists(fs::path(path_) / rel);
}

SpriteBank& sharedSprites() {
    static SpriteBank* bank = [] {
        auto* b = new SpriteBank;
        loadAllManifests(*b, assetDir());
        return b;
    }();
    return *bank;
}

Fonts& sharedFonts() {
    static Fonts* fonts = [] {
        auto* f = new Fonts;
        defineGameFonts(*f);
        return f;
    }();
    return *fonts;
}

Services::Services() : sprites(sharedSprites()), fonts(sharedFonts()), canvas(sprites, fonts) {}

Harness::Harness() : Harness(Options{}) {}

Harness::Harness(Options o) {
    launch = Launch{};
    launch.dataDir = dir_.path();
    launch.firstRoom = o.firstRoom;
    launch.platformClass = o.platformClass;
    launch.autoplay = o.autoplay;
    launch.updateServer = o.updateServer;
    sv_.random.reseed(o.seed);
    md::Services s = sv_.get();
    game_ = std::make_unique<Game>(
        o.http ? md::Services{s.canvas, s.audio, s.input, s.window, *o.http, s.sprites, s.random}
               : s);
    // The start-up frame, so every test begins in its room's first frame.
    frames(1);
}

void Harness::frames(int n) {
    for (int i = 0; i < n; ++i) {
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
