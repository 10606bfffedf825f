// icons_build: the desktop icons, every hicolor size, scaled by whole factors
// from the icon's pixel art.

#include "common/CommandLine.hpp"
#include "common/Image.hpp"

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: icons_build --src PICTURE --out DIR --name NAME\n"
    "  scales PICTURE by whole factors to every hicolor size: DIR/NxN/apps/NAME.png\n";

constexpr int kSizes[] = {16, 32, 48, 64, 128, 256, 512};

// Gives back the exit status, so main can report and leave in one statement.
int fail(const std::string& why) {
    std::fprintf(stderr, "icons_build: %s\n", why.c_str());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    const tools::CommandLine c = tools::parseOrExit(argc, argv, "icons_build", kUsage, {"name"});
    const std::string name = c.option("name");
    if (name.empty()) {
        std::fprintf(stderr, "icons_build: --name is needed\n%s", kUsage);
        // Status 2 marks a wrong call; 1 is left for work that failed.
        return 2;
    }
    tools::Image picture;
    if (const std::string err = tools::loadPng(c.src, picture); !err.empty())
        return fail(err);
    for (int size : kSizes) {
        // The width test comes first because a remainder by zero is undefined. A width of 16 gives
        // factors 1, 2, 3, 4, 8, 16 and 32. As the other sizes are multiples of 16, a width that
        // passes the first passes them all, and one that does not is refused before a file is
        // written. A new size must keep to that, or a failure can leave part of the set behind.
        if (picture.w <= 0 || size % picture.w != 0)
            return fail(std::to_string(size) + " px is no whole multiple of " +
                        std::to_string(picture.w) + ", the width of " + c.src);
        const std::string s = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(c.out) / (s + "x" + s) / "apps";
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        const std::string file = (dir / (name + ".png")).string();
        if (const std::string err =
                tools::savePng(tools::enlarged(picture, size / picture.w), file);
            !err.empty())
            return fail(err);
    }
    return 0;
}
