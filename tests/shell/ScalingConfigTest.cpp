/*
 * Starts the game once for each way screen.ini can be written, or be absent, then checks the
 * scaling mode the canvas took and the width of the picture it gives.
 */
#include "Harness.hpp"
#include "shell/Launch.hpp"

#include <gtest/gtest.h>

namespace md::test {

TEST(ScreenScaling, ScreenIniChoosesWholePixelsOrAFitAndDefaultsToWholePixels) {
    struct Case {
        const char* file; // nullptr: no screen.ini
        Scaling want;
        double pictureW; // the menu at 1366 x 768: 7 whole pixels of the 192 grid, or the height
                         // filled
    };
    const Case cases[] = {
        {nullptr, Scaling::Integer, 1344},
        {"[Screen]\nscaling=integer\n", Scaling::Integer, 1344},
        {"[Screen]\nscaling=fit\n", Scaling::Fit, 768 * 16 / 9.0},
        {"[Screen]\nscaling=\"fit\"\n", Scaling::Fit, 768 * 16 / 9.0},
        {"[Screen]\nscaling=stretched\n", Scaling::Integer, 1344},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempDir dir;
        if (c.file)
            dir.write("config/screen.ini", c.file);
        // launch outlives a case, so it is reset before it is pointed at this case's directory.
        launch = Launch{};
        launch.dataDir = dir.path();
        Services sv;
        Game game(sv.get());
        game.frame();
        EXPECT_EQ(sv.canvas.scaling(), c.want);
        // No frame runs between the resize and the check. For the fit, 768 * 16 / 9 is about
        // 1365.3, just inside 1366, so height is the limit.
        sv.window.setSize(1366, 768);
        EXPECT_DOUBLE_EQ(game.world().viewport().width, c.pictureW);
    }
}

} // namespace md::test
