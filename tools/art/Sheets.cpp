/*
 * Composes already built sprites into large preview images and saves them as PNG files. sceneTints
 * supplies the backdrop colours, Sheet looks up sprites and palette colours and stacks a 192 x 108
 * backdrop, and put and putScaled lay sprites over it. writeSheets then runs one section per
 * sheet, in which small images are painted, enlarged and copied into a grid that is saved as the
 * last step. The sections share the library, the palette and the list of tints, but no image
 * passes from one to the next.
 */
#include "Sheets.hpp"

#include "common/Error.hpp"
#include "platform/gfx/Color.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace tools::art {

namespace {

Rgba hsvColour(double h, double s, double v) {
    const md::Rgb c = md::hsv(h, s, v);
    return {c.r, c.g, c.b, 255};
}

// The tints the backgrounds take in the game: the menu's palette, the blend-in
// target and the two ends of the hue sweep.
struct Tints {
    const char* label;
    Rgba far, middle, front;
};

// The order matters: other sheets pick entries by index. The menu uses entry 0, the runner and
// results sheets alternate 0 and 1, and the run sheet walks through the whole list.
std::vector<Tints> sceneTints() {
    const Rgba far = hsvColour(176, 195, 150);
    return {
        {"menu", far, hsvColour(120, 0, 127.5), hsvColour(240, 0, 255 * 0.29)},
        {"hue 70", far, hsvColour(70, 255, 204), hsvColour(70, 255, 153)},
        {"hue 0", far, hsvColour(0, 255, 204), hsvColour(0, 255, 153)},
        {"hue 145", far, hsvColour(145, 255, 204), hsvColour(145, 255, 153)},
        {"touch", hsvColour(176, 195, 200), hsvColour(240, 0, 255 * 0.67),
         hsvColour(240, 0, 255 * 0.43)},
    };
}

// Draws like the game does: origin, nearest sampling, multiplied tint, opacity.
void putScaled(Image& dst, const Built& b, int frame, double x, double y, double sx, double sy,
               Rgba tint = {255, 255, 255, 255}, double alpha = 1, bool additive = false) {
    // Leaves the image alone for a sprite without frames, and keeps the modulo below from dividing
    // by zero.
    if (b.frames.empty())
        return;
    const int n = int(b.frames.size());
    // Wraps the index both ways, so callers can pass a running counter: with 4 frames, 5 gives 1
    // and -1 gives 3.
    const Image& src = b.frames[size_t(((frame % n) + n) % n)];
    // sx, sy are per frame pixel; a finer picture steps by less, and one with
    // a margin starts before the frame.
    const double left = x - (b.ox + b.margin) * sx, top = y - (b.oy + b.margin) * sy;
    // Must come after left and top, which need the scale per frame pixel. From here on the step is
    // per picture pixel: scale 4 at density 2 becomes 2.
    sx /= b.density, sy /= b.density;
    // Rounds outwards so partly covered edge pixels are tested too. The lookup can then fall just
    // outside the picture: with left at 10.7, pixel 10 has its centre at 10.5 and asks for column
    // -1.
    const int x0 = int(std::floor(left)), y0 = int(std::floor(top));
    const int x1 = int(std::ceil(left + b.w * sx)), y1 = int(std::ceil(top + b.h * sy));
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            Rgba c = src.at(int(std::floor((px + 0.5 - left) / sx)),
                            int(std::floor((py + 0.5 - top) / sy)));
            // The bounds test has to come before the additive branch, which indexes dst.px
            // directly.
            if (c.a == 0 || !dst.inside(px, py))
                continue;
            // Integer multiply that rounds down: 200 under a tint of 153 gives 120, and 255 leaves
            // the channel as it is. The tint's own alpha plays no part.
            c.r = uint8_t(c.r * tint.r / 255), c.g = uint8_t(c.g * tint.g / 255);
            c.b = uint8_t(c.b * tint.b / 255);
            // Expects an opacity from 0 to 1, so the product still fits a byte: 255 at 0.3 becomes
            // 76.
            c.a = uint8_t(c.a * alpha);
            if (additive) {
                // Adds the weighted colour and stops at 255, so 200 plus 100 at full alpha
                // saturates instead of wrapping round to 44. The target's alpha stays as it was.
                Rgba& d = dst.px[size_t(py) * dst.w + px];
                const double a = c.a / 255.0;
                d.r = uint8_t(std::min(255.0, d.r + c.r * a));
                d.g = uint8_t(std::min(255.0, d.g + c.g * a));
                d.b = uint8_t(std::min(255.0, d.b + c.b * a));
            } else {
                dst.blend(px, py, c);
            }
        }
}

// Same scale on both axes; x and y say where the sprite's origin lands, not its top left corner.
void put(Image& dst, const Built& b, int frame, double x, double y, double scale = 1,
         Rgba tint = {255, 255, 255, 255}, double alpha = 1, bool additive = false) {
    putScaled(dst, b, frame, x, y, scale, scale, tint, alpha, additive);
}

// Holds references only, so the library and the palette must outlive it. A lookup that fails is
// expected to throw Error, which the sections below catch.
struct Sheet {
    Library& lib;
    const Palette& pal;
    const Built& get(const std::string& name) { return lib.need(name, "contact sheet"); }
    Rgba colour(const std::string& name) { return pal.get(name, "contact sheet"); }

    // A run frame's backdrop: the four layers and a stand-in strip of ground.
    Image scene(const Tints& t, int frame, bool ground = true) {
        Image img(192, 108);
        // A solid base first, so clear pixels in the layers show ink. The layers then go from back
        // to front; the stars keep their own colours.
        img.fill(colour("ink"));
        put(img, get("spr_bg_final"), frame, 0, 0, 1, t.far);
        put(img, get("spr_bg_final_stars"), frame, 0, 0);
        put(img, get("spr_bg_middle"), frame, 0, 0, 1, t.middle);
        put(img, get("spr_bg_front"), frame, 0, 0, 1, t.front);
        // Rows 100 and 101 are moss, 102 is dark moss and 103 to 107 are soil. Actors are
        // therefore placed with their origin at y = 100.
        if (ground)
            for (int y = 100; y < 108; ++y)
                for (int x = 0; x < 192; ++x)
                    img.set(x, y, colour(y < 102 ? "moss" : y < 103 ? "moss_dark" : "soil"));
        return img;
    }
};

// Turns the returned message into an exception, so a failed write skips the sheet just as a
// missing sprite does.
void save(const Image& img, const std::filesystem::path& p) {
    if (const std::string err = savePng(img, p.string()); !err.empty())
        throw Error(err);
}

} // namespace

void writeSheets(Library& lib, const Palette& pal, const std::string& dir) {
    namespace fs = std::filesystem;
    // Runs outside the sections, so a folder that can't be made ends the whole call with an
    // exception.
    fs::create_directories(dir);
    Sheet sh{lib, pal};
    const auto tints = sceneTints();

    // A sheet whose sprites are not all there yet is skipped, not fatal.
    auto section = [](const char* name, auto&& paint) {
        // Only Error is caught; other exceptions leave writeSheets. As each section saves last, a
        // failure while painting leaves an earlier PNG of that name untouched.
        try {
            paint();
        } catch (const Error& e) {
            std::fprintf(stderr, "art: sheet %s skipped: %s\n", name, e.what());
        }
    };

    // Backdrops: every frame under every tint, at 2x.
    section("backgrounds", [&] {
        // One column per backdrop frame and one row per tint: 192 x 108 doubled is 384 x 216, so
        // five tints make 1536 x 1080.
        Image out(4 * 384, int(tints.size()) * 216);
        for (size_t t = 0; t < tints.size(); ++t)
            for (int f = 0; f < 4; ++f)
                out.draw(enlarged(sh.scene(tints[t], f, false), 2), f * 384, int(t) * 216);
        save(out, fs::path(dir) / "backgrounds.png");
    });

    // The runner: every pose, frame by frame, at 4x on two backdrops.
    section("runner", [&] {
        const char* poses[] = {"spr_player_stand",    "spr_player_run",         "spr_player_run2",
                               "spr_player_jump",     "spr_player_slide",       "spr_player_slide2",
                               "spr_player_slowFall", "spr_player_slowFallAft", "spr_player_bomb",
                               "spr_player_smoke"};
        const int cell = 28, k = 4;
        // Keeps addresses of what get returns, so those objects must stay in place while later
        // poses are looked up.
        std::vector<const Built*> found;
        int cols = 0;
        // The inner try drops just the row of a missing pose; without it one gap would skip the
        // whole sheet.
        for (const char* p : poses)
            try {
                found.push_back(&sh.get(p));
                cols = std::max(cols, int(found.back()->frames.size()));
            } catch (const Error&) {
                std::fprintf(stderr, "art: runner sheet: no %s yet\n", p);
            }
        // Each cell is 28 x 4 = 112 pixels square. The longest animation sets the width, so
        // shorter rows end in empty cells.
        Image out(cols * cell * k, int(found.size()) * cell * k);
        for (size_t r = 0; r < found.size(); ++r) {
            const Built& b = *found[r];
            const Image back = sh.scene(tints[r % 2 ? 1 : 0], int(r) % 4);
            for (int f = 0; f < int(b.frames.size()); ++f) {
                // The crop starts at y = 74, which puts the ground line at row 26 of the cell, the
                // same height the sprite is placed at. Moving 7 pixels right per frame makes the
                // backdrop pass by.
                Image cellImg = back.crop(20 + f * 7, 100 - cell + 2, cell, cell);
                put(cellImg, b, f, cell / 2, cell - 2);
                out.draw(enlarged(cellImg, k), f * cell * k, int(r) * cell * k);
            }
        }
        save(out, fs::path(dir) / "runner.png");
    });

    // The menu as the game lays it out (640 x 360), idle and with each panel open.
    section("menu", [&] {
        // k takes the 192 x 108 backdrop to 640 x 360. The margin m works out at about 9.44.
        const double W = 640, H = 360, k = 10.0 / 3, sc = 1.5, m = 10 - (sc - 1) / 0.9;
        const Tints& t = tints[0];
        auto base = [&] {
            Image img(640, 360);
            img.fill(sh.colour("ink"));
            put(img, sh.get("spr_bg_final_easy"), 0, 0, 0, k, t.far);
            put(img, sh.get("spr_bg_final_easy_stars"), 0, 0, 0, k);
            put(img, sh.get("spr_bg_middle_easy"), 0, 0, 0, k, t.middle);
            put(img, sh.get("spr_bg_front_easy"), 0, 0, 0, k, t.front);
            // The ground begins at int(333.3) = 333, and the moss runs through row 339. The
            // runner's y of 1000 / 3 is the same ground height before rounding.
            for (int y = int(100 * k); y < 360; ++y)
                for (int x = 0; x < 640; ++x)
                    img.set(x, y, sh.colour(y < 100 * k + 6 ? "moss" : "soil"));
            put(img, sh.get("spr_player_stand"), 0, 320, 1000 / 3.0, k);
            put(img, sh.get("spr_logo"), 0, W / 2, 15, 4);
            const Built& cfg = sh.get("spr_configButton");
            put(img, cfg, 0, W - cfg.w * sc / 2 - m, cfg.h * sc / 2 + m, sc);
            put(img, sh.get("spr_statsButton"), 0, m, H - m, sc);
            put(img, sh.get("spr_HelpButton"), 0, m - 12, m, sc);
            put(img, sh.get("spr_exit"), 0, W - m, H - m / 2, sc);
            return img;
        };
        const double cx = W / 2, cy = H / 2 - 6;
        Image idle = base();
        put(idle, sh.get("spr_mouse"), 0, 400, 250, 1, hsvColour(40, 180, 220));

        // Each panel starts from a fresh base, so nothing from the one before shows through.
        Image config = base();
        put(config, sh.get("spr_configMenu"), 2, cx, cy, 3);
        // Centres a bar 255 pixels wide: it starts at 192.5 and fills columns 192 to 446, the
        // first 160 units in the leaf colour.
        const double xL = W / 2 - 127.5;
        for (int bar = 0; bar < 2; ++bar) {
            const int top = 62 + bar * 45;
            for (int y = top; y < top + 15; ++y)
                for (int x = int(xL); x < int(xL + 255); ++x)
                    config.set(x, y, sh.colour(x < xL + 160 ? "leaf" : "stone_light"));
            put(config, sh.get("spr_logoMusic"), bar, xL - 7, top + 7.5);
        }
        const Built& flags = sh.get("spr_langFlags");
        // Half the width of three flags and two gaps of 15. For flags 30 wide that is 60, which
        // puts them at x = 260, 305 and 350.
        const double first = (3 * flags.w + 2 * 15) / 2.0;
        for (int f = 0; f < 3; ++f)
            put(config, flags, f, W / 2 - first + (flags.w + 15) * f, 167);

        Image stats = base();
        put(stats, sh.get("spr_statsMenu"), 4, cx, cy, 3);
        put(stats, sh.get("spr_boxStats1"), 0, W / 2 + 1, 87, 2);
        put(stats, sh.get("spr_boxStats2"), 0, W / 2 + 1, 197, 2);

        Image help = base();
        const Built& panel = sh.get("spr_HelpMenu");
        put(help, panel, 6, cx, cy, 3);
        const char* pics[] = {"spr_help_jump", "spr_player_slide", "spr_help_fastFall",
                              "spr_help_slowFall"};
        // Matched to pics by index, so the two lists must be changed together.
        const int frames[] = {6, 9, 5, 0};
        for (int b = 0; b < 4; ++b) {
            const Built& pic = sh.get(pics[b]);
            // The low bit picks the column and the high bit the row: 0 is upper left, 1 upper
            // right, 2 lower left, 3 lower right.
            const bool right = b % 2, lower = b / 2;
            const double x = right ? W / 2 + panel.w / 2.0 - 10 : W / 2 - panel.w / 2.0 + 10;
            const double y =
                lower ? cy + panel.h / 2.0 + pic.h - 15 : cy - 15 - panel.h / 2.0 + pic.h;
            put(help, pic, frames[b], x, y, k);
        }
        Image out(1280, 720);
        out.draw(idle, 0, 0);
        out.draw(config, 640, 0);
        out.draw(stats, 0, 360);
        out.draw(help, 640, 360);
        save(out, fs::path(dir) / "menu.png");
    });

    // The results over a run frame, each backdrop variant, every record beaten.
    section("results", [&] {
        Image out(2 * 768, 2 * 432);
        for (int f = 0; f < 4; ++f) {
            Image img = sh.scene(tints[size_t(f % 2)], f);
            // Drawn over the finished scene but before the title and badges, so the overlay
            // doesn't cover them.
            put(img, sh.get("spr_bg_death"), f, 0, 0, 1, {255, 255, 255, 255}, 0.3);
            put(img, sh.get("spr_weed_gameOver"), 0, 96, 3);
            const char* badges[] = {"spr_recordDis", "spr_recordTC", "spr_recordTim"};
            const double xs[] = {48, 96, 144}, ys[] = {91, 101, 91};
            for (int b = 0; b < 3; ++b) {
                // As the game does: stretched to a value's width (about 40 px here).
                const Built& badge = sh.get(badges[b]);
                // Stretches the width only: a badge 24 wide gets a factor of 1.5. The 36.0 keeps
                // the division from being a whole-number one, which would give 0 for badges wider
                // than 36.
                putScaled(img, badge, 0, xs[b], ys[b], 36.0 / badge.w, 1);
            }
            out.draw(enlarged(img, 4), (f % 2) * 768, (f / 2) * 432);
        }
        save(out, fs::path(dir) / "results.png");
    });

    // Six mock run frames at 4x, through the tints and the far hue's sweep (0 to 145,
    // which the enemies follow less 120): the actors where the game puts them.
    section("run", [&] {
        Image out(2 * 768, 3 * 432);
        for (size_t t = 0; t < 6; ++t) {
            // With five tints the sixth picture returns to the first one, here over backdrop frame
            // 1.
            Image img = sh.scene(tints[t % tints.size()], int(t) % 4);
            // Steps of 29 cover 0 to 145 in six pictures, so the enemies' hue runs from -120 to
            // 25.
            const double bgHue = t * 29.0;
            const Rgba enemyTint = hsvColour(bgHue - 120, 225, 225);
            put(img, sh.get("spr_enemy1"), int(t), 120, 100, 1, enemyTint);
            put(img, sh.get("spr_enemy2"), int(t) + 1, 150, 100, 1, enemyTint);
            put(img, sh.get("spr_enemy3"), int(t) + 2, 176, 100, 1, enemyTint);
            // Every second item sits 3 pixels higher, at y = 81 instead of 84.
            for (int i = 0; i < 6; ++i)
                put(img, sh.get("spr_marihuana1"), i, 60 + i * 10, 84 - (i % 2) * 3);
            put(img, sh.get("spr_disRecord"), int(t), 100, 100);
            put(img, sh.get("spr_player_run"), int(t), 40, 100);
            const Built& bar = sh.get("spr_THC_bar");
            // The order builds the bar: a faint frame 2 underneath, then a strip 30 x 2 whose hue
            // rises by 3 per column, then frames 0 and 1 on top.
            put(img, bar, 2, 192, 0, 1, {255, 255, 255, 255}, 0.37);
            for (int x = 192 - 30; x < 192; ++x)
                for (int y = 0; y < 2; ++y)
                    img.set(x, y, hsvColour(x * 3.0, 225, 255));
            put(img, bar, 0, 192, 0);
            // Shifted right by the bar's width less 30, so 10 pixels for a bar 40 wide. Whatever
            // passes the image edge is dropped by putScaled.
            put(img, bar, 1, 192 + bar.w - 30, 0);
            put(img, sh.get("spr_pause"), 0, 2, 2, 1, {255, 255, 255, 255}, 0.75);
            out.draw(enlarged(img, 4), int(t % 2) * 768, int(t / 2) * 432);
        }
        save(out, fs::path(dir) / "run.png");
    });
}

} // namespace tools::art
