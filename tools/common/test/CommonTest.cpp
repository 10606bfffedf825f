/*
 * Checks the shared tool helpers: option parsing and its messages, PNG round trips, enlarging, and
 * the search for stray files. Tests that touch the disk work in a Folder of their own, which is
 * removed when it goes out of scope. Expected messages are compared in full, so rewording one in
 * the helpers means changing it here as well.
 */
#include "common/CommandLine.hpp"
#include "common/Error.hpp"
#include "common/Files.hpp"
#include "common/Image.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tools {
namespace {

namespace fs = std::filesystem;

// Must be created inside a running test, because current_test_info is null outside one. The test's
// name in the path keeps the tests of one run apart.
struct Folder {
    fs::path path =
        fs::temp_directory_path() /
        ("tool-common-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    Folder() { fs::create_directories(path); }
    ~Folder() { fs::remove_all(path); }
    std::string file(const std::string& name) const { return (path / name).string(); }
};

// Takes args by value: the char pointers in argv point into these strings, which have to live
// until parse returns. "tool" fills argv[0], which parse skips. Here palette takes a value and
// levels is a flag.
CommandLine parsed(std::vector<std::string> args) {
    args.insert(args.begin(), "tool");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    return CommandLine::parse(int(argv.size()), argv.data(), {"palette"}, {"levels"});
}

TEST(ToolCommandLine, ReadsTheSharedShapeAndTheToolsOwnOptions) {
    // The flag comes first, so every later pair is shifted by one; this fails if a flag uses up
    // two arguments.
    const CommandLine c = parsed(
        {"--levels", "--src", "in", "--palette", "p.txt", "--out", "made", "--check", "kept"});
    EXPECT_EQ(c.src, "in");
    EXPECT_EQ(c.out, "made");
    EXPECT_EQ(c.check, "kept");
    EXPECT_EQ(c.option("palette"), "p.txt");
    EXPECT_EQ(c.option("levels"), "1");
    // An option the tool never declared reads as empty instead of failing.
    EXPECT_EQ(c.option("sheets"), "");
    EXPECT_FALSE(c.help);
    // --help wins over everything, mistakes included.
    EXPECT_TRUE(parsed({"--bogus", "--help"}).help);
    EXPECT_TRUE(parsed({"-h"}).help);
}

TEST(ToolCommandLine, MistakesSayWhatIsWrong) {
    struct Case {
        std::vector<std::string> args;
        const char* says;
    };
    // A trailing name without a value is reported before the check for --src and --out, as the
    // third case shows. --sheets is unknown here because parsed does not declare it.
    const Case cases[] = {
        {{"--src", "in"}, "--src and --out are needed"},
        {{"--out", "made"}, "--src and --out are needed"},
        {{"--src", "in", "--out"}, "--out needs a value"},
        {{"--src", "in", "--out", "made", "--palette"}, "--palette needs a value"},
        {{"--sheets", "s", "--src", "in", "--out", "made"}, "unknown option --sheets"},
        {{"--src", "in", "--out", "made", "--bogus"}, "unknown option --bogus"},
        {{"src", "in", "--out", "made"}, "src: not an option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.says);
        try {
            parsed(c.args);
            // Reached only when parse did not throw.
            ADD_FAILURE() << "accepted";
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.says);
        }
    }
}

// Neighbours differ in alpha, 90 or 255, and colours vary by column and row, so swapped or shifted
// pixels show up. The channels fit a byte up to x = 6 and y = 4.
Image checker(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.set(x, y, {uint8_t(40 * x), uint8_t(60 * y), 200, uint8_t((x + y) % 2 ? 255 : 90)});
    return img;
}

TEST(ToolPng, CheckFindsEveryDifferenceInThePixelsAndNoneInARoundTrip) {
    Folder dir;
    const Image img = checker(3, 2);
    ASSERT_EQ(savePng(img, dir.file("a.png")), "");
    EXPECT_EQ(checkPng(dir.file("a.png"), img), "");

    Image colour = img, alpha = img;
    colour.set(2, 1, {0, 0, 0, 255});
    // Changes only the alpha, from 90 to 91, to show that the comparison has no tolerance.
    alpha.set(0, 0, {img.at(0, 0).r, img.at(0, 0).g, img.at(0, 0).b, 91});
    const std::pair<Image, std::string> cases[] = {
        {colour, dir.file("a.png") + " differs from what its source makes"},
        {alpha, dir.file("a.png") + " differs from what its source makes"},
        {checker(3, 3), dir.file("a.png") + " is 3 x 2, its source makes 3 x 3"},
    };
    for (const auto& [want, says] : cases)
        EXPECT_EQ(checkPng(dir.file("a.png"), want), says);
    EXPECT_EQ(checkPng(dir.file("none.png"), img), "cannot read " + dir.file("none.png"));
}

TEST(ToolPng, AnOpaquePngKeepsTheColoursAndDropsTheAlpha) {
    Folder dir;
    Image img = checker(4, 3);
    ASSERT_EQ(saveOpaquePng(img, dir.file("o.png")), "");
    // The file stores no alpha and loads as fully opaque, so the expected picture is made opaque
    // after saving.
    for (Rgba& p : img.px)
        p.a = 255;
    EXPECT_EQ(checkPng(dir.file("o.png"), img), "");
}

TEST(ToolImage, EnlargedMakesEveryPixelAWholeBlock) {
    const Image small = checker(2, 2);
    const Image big = enlarged(small, 3);
    ASSERT_EQ(big.w, 6);
    ASSERT_EQ(big.h, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(big.at(x, y), small.at(x / 3, y / 3)) << x << "," << y;
}

// notes.txt is left out by its extension and kept.png by the made set; the other two must come
// back in sorted order. A missing folder gives an empty list.
TEST(ToolFiles, StrayFilesAreThoseOfTheKindThatNothingMade) {
    Folder dir;
    for (const char* name : {"kept.png", "old.png", "notes.txt", "zz.png"})
        std::ofstream(dir.file(name)) << "x";
    EXPECT_EQ(strayFiles(dir.path, ".png", {"kept.png"}),
              (std::vector<std::string>{"old.png", "zz.png"}));
    EXPECT_TRUE(strayFiles(dir.path / "missing", ".png", {}).empty());
}

} // namespace
} // namespace tools
