// On a scaled display the window's renderer draws into more pixels than the
// window has coordinates, and the pointer comes in window coordinates: the
// picture the pointer is mapped through must be the one that was drawn.

#include "TestSupport.hpp"
#include "platform/gfx/View.hpp"
#include "platform/runtime/HeadlessServices.hpp"
#include "platform/runtime/World.hpp"

#include <gtest/gtest.h>

namespace md {
namespace {

struct Case {
    const char* what;
    int windowW, windowH, outputW, outputH;
    double viewW, viewH;
    Scaling scaling;
    double left, top, width, height; // the picture, window coordinates
};

// Worked by hand: the whole factor is the largest that fits the output's pixels.
const Case kCases[] = {
    {"no scaling", 1280, 720, 1280, 720, 192, 108, Scaling::Integer, 64, 36, 1152, 648},
    {"x2: 13 output pixels a grid pixel, not 2 x 6", 1280, 720, 2560, 1440, 192, 108,
     Scaling::Integer, 16, 9, 1248, 702},
    {"x1.5: the grid fills the window", 1280, 720, 1920, 1080, 192, 108, Scaling::Integer, 0, 0,
     1280, 720},
    {"the menu's view on the run's grid: 13 output pixels a grid pixel", 1280, 720, 2560, 1440, 640,
     360, Scaling::Integer, 16, 9, 1248, 702},
    {"x2 where both agree", 1000, 700, 2000, 1400, 640, 360, Scaling::Integer, 20, 80, 960, 540},
    {"a window under the grid, an output over it", 150, 100, 300, 200, 192, 108, Scaling::Integer,
     27, 23, 96, 54},
    {"small window x2", 300, 200, 600, 400, 192, 108, Scaling::Integer, 6, 19, 288, 162},
    {"fit", 1280, 720, 2560, 1440, 640, 360, Scaling::Fit, 0, 0, 1280, 720},
    {"fit, taller window", 1280, 1024, 2560, 2048, 192, 108, Scaling::Fit, 0, 152, 1280, 720},
    {"no output size known", 1280, 720, 0, 0, 192, 108, Scaling::Integer, 64, 36, 1152, 648},
};

Screen screenOf(const Case& c) {
    Screen s;
    s.viewW = c.viewW;
    s.viewH = c.viewH;
    s.scaling = c.scaling;
    return s;
}

TEST(Viewport, InWindowCoordinatesItIsThePictureDrawnOnTheOutput) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        const Viewport vp =
            Viewport::inWindow(screenOf(c), c.windowW, c.windowH, c.outputW, c.outputH);
        EXPECT_DOUBLE_EQ(vp.offsetX, c.left);
        EXPECT_DOUBLE_EQ(vp.offsetY, c.top);
        EXPECT_DOUBLE_EQ(vp.width, c.width);
        EXPECT_DOUBLE_EQ(vp.height, c.height);
        if (c.outputW <= 0)
            continue;
        // The renderer's rectangle, brought back to the window, is the same one.
        const Viewport drawn = Viewport::place(screenOf(c), c.outputW, c.outputH);
        const double kx = double(c.outputW) / c.windowW, ky = double(c.outputH) / c.windowH;
        EXPECT_DOUBLE_EQ(drawn.offsetX, c.left * kx);
        EXPECT_DOUBLE_EQ(drawn.width, c.width * kx);
        EXPECT_DOUBLE_EQ(drawn.offsetY, c.top * ky);
        EXPECT_DOUBLE_EQ(drawn.height, c.height * ky);
    }
}

// The world's pointer goes through that picture: the drawn corners are the
// view's, and a pointer inside a drawn grid pixel lands inside that pixel.
TEST(Viewport, TheWorldsPointerLandsWhereThePictureWasDrawn) {
    for (const Case& c : kCases) {
        if (c.outputW <= 0)
            continue;
        SCOPED_TRACE(c.what);
        Fonts fonts;
        HeadlessServices sv{test::sharedSprites(), fonts};
        sv.window.setSize(c.windowW, c.windowH);
        sv.window.setOutputSize(c.outputW, c.outputH);
        sv.canvas.setScaling(c.scaling);
        World world{sv.get()};
        world.defineRoom(0, {"r", c.viewW, c.viewH, c.viewW, c.viewH, [](World&) {}});
        world.startIn(0);
        const View& v = world.view();

        const auto pointAt = [&](double x, double y) {
            sv.input.pointerTo(x, y);
            return std::pair{world.pointerRoomX(), world.pointerRoomY()};
        };
        const auto [x0, y0] = pointAt(c.left, c.top);
        EXPECT_NEAR(x0, v.left, 1e-9);
        EXPECT_NEAR(y0, v.top, 1e-9);
        const auto [x1, y1] = pointAt(c.left + c.width, c.top + c.height);
        EXPECT_NEAR(x1, v.right(), 1e-9);
        EXPECT_NEAR(y1, v.bottom(), 1e-9);

        // Grid pixel (10, 5), found as the renderer places it on the output.
        const Viewport drawn = Viewport::place(world.screen(), c.outputW, c.outputH);
        const double gx = drawn.width / 192, gy = drawn.height / 108;
        const double outX = drawn.offsetX + 10.5 * gx, outY = drawn.offsetY + 5.5 * gy;
        const auto [px, py] = pointAt(outX * c.windowW / c.outputW, outY * c.windowH / c.outputH);
        EXPECT_GE(px, v.left + 10 * v.width / 192);
        EXPECT_LT(px, v.left + 11 * v.width / 192);
        EXPECT_GE(py, v.top + 5 * v.height / 108);
        EXPECT_LT(py, v.top + 6 * v.height / 108);
    }
}

// The menu's 640 x 360 layout over the run's art takes the run's whole factor,
// so the picture keeps its size when a run starts; the menu's texts and panels
// get the whole number of window pixels nearest to its unit.
TEST(Viewport, TheMenuAndTheRunShowOnePictureSize) {
    struct Size {
        int w, h, k, ui;
    };
    const Size sizes[] = {{1280, 800, 6, 2},   {1366, 768, 7, 2},   {1920, 1080, 10, 3},
                          {3840, 2160, 20, 6}, {2560, 1440, 13, 4}, {640, 360, 3, 1}};
    for (const Size& z : sizes) {
        SCOPED_TRACE(::testing::Message() << z.w << "x" << z.h);
        Screen run, menu;
        menu.viewW = 640, menu.viewH = 360;
        const Viewport r = Viewport::place(run, z.w, z.h), m = Viewport::place(menu, z.w, z.h);
        EXPECT_EQ(r.gridScale, z.k);
        EXPECT_EQ(m.gridScale, z.k);
        EXPECT_EQ(r.uiScale, z.k);
        EXPECT_EQ(m.uiScale, z.ui);
        for (const Viewport& vp : {r, m}) {
            EXPECT_DOUBLE_EQ(vp.width, 192.0 * z.k);
            EXPECT_DOUBLE_EQ(vp.height, 108.0 * z.k);
            EXPECT_DOUBLE_EQ(vp.offsetX, (z.w - 192 * z.k) / 2);
            EXPECT_DOUBLE_EQ(vp.offsetY, (z.h - 108 * z.k) / 2);
        }
        // The menu's unit is whole only where the grid's factor makes it so.
        EXPECT_EQ(m.viewScale, z.k % 10 == 0 ? z.k * 3 / 10 : 0);
    }
}

} // namespace
} // namespace md
