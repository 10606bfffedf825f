#include "Harness.hpp"
#include "shell/Launch.hpp"

#include <gtest/gtest.h>

namespace md::test {

TEST(ScreenScaling, ScreenIniChoosesWholePixelsOrAFitAndDefaultsToWholePixels) {
    struct Case {
        const char* file; // nullptr: no screen.ini
        Scaling want;
        double pictureW; // at 1280 x 800: 6 whole pixels of 192, or the width filled
    };
    const Case cases[] = {
        {nullptr, Scaling::Integer, 1152},
        {"[Screen]\nscaling=integer\n", Scaling::Integer, 1152},
        {"[Screen]\nscaling=fit\n", Scaling::Fit, 1280},
        {"[Screen]\nscaling=\"fit\"\n", Scaling::Fit, 1280},
        {"[Screen]\nscaling=stretched\n", Scaling::Integer, 1152},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file ? c.file : "no file");
        TempDir dir;
        if (c.file)
            dir.write("config/screen.ini", c.file);
        launch = Launch{};
        launch.dataDir = dir.path();
        Services sv;
        Game game(sv.get());
        game.frame();
        EXPECT_EQ(sv.canvas.scaling(), c.want);
        sv.window.setSize(1280, 800);
        EXPECT_DOUBLE_EQ(game.world().viewport().width, c.pictureW);
    }
}

} // namespace md::test
