// art_build: paints every sprite of assets/sprites/ from the sources in assets/art/.
//
//   art_build --src assets/art --palette assets/palette.txt --out assets
//       writes assets/sprites/*.png and assets/sprites.json
//   art_build ... --out TMP --check assets
//       builds into TMP and fails if the committed files differ from the fresh ones
//   art_build ... --sheets docs/art
//       also writes contact sheets to look at the art on its backgrounds

#include "Build.hpp"
#include "Manifest.hpp"
#include "Sheets.hpp"
#include "common/CommandLine.hpp"
#include "common/Error.hpp"
#include "common/Files.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace fs = std::filesystem;
using namespace tools;
using namespace tools::art;

namespace {

constexpr const char* kUsage =
    "usage: art_build --src DIR --palette FILE --out DIR [--check DIR] [--sheets DIR]\n"
    "  paints every sprite of the DIR/*.art sources into OUT/sprites/ and OUT/sprites.json\n"
    "  --check DIR   then fails when the committed files in DIR differ from that painting\n"
    "  --sheets DIR  also writes contact sheets of the art on its backgrounds\n";

struct Options {
    std::string src, palette, out, check, sheets;
};

// The shared parser is told of the two extra options by name. An empty palette ends the program
// with status 2, while empty check or sheets simply turn those steps off in main.
Options parseArgs(int argc, char** argv) {
    const auto c = tools::parseOrExit(argc, argv, "art", kUsage, {"palette", "sheets"});
    if (c.option("palette").empty()) {
        std::fprintf(stderr, "art: --palette is needed\n%s", kUsage);
        std::exit(2);
    }
    return {c.src, c.option("palette"), c.out, c.check, c.option("sheets")};
}

void writeAll(const std::vector<const Built*>& sprites, const fs::path& out) {
    fs::create_directories(out / "sprites");
    for (const Built* b : sprites) {
        // Building blocks and bare collision shapes get no PNG, but they are still handed to
        // manifestText below. compare has to skip the same sprites.
        if (!b->exported || !b->hasFile)
            continue;
        std::string err = savePng(strip(b->frames), (out / pngName(*b)).string());
        // The mask is saved only if the picture was, so err keeps the first failure. A mask image
        // of width 0 means there is no mask file.
        if (err.empty() && b->maskImage.w > 0)
            err = savePng(b->maskImage, (out / b->mask).string());
        if (!err.empty())
            throw Error(err);
    }
    // Written last, so a failed PNG leaves no new manifest behind. Binary mode keeps line ends the
    // same on Windows.
    std::ofstream(out / "sprites.json", std::ios::binary) << manifestText(sprites);
}

// Compares the committed assets with a fresh build; returns the number of problems.
int compare(const std::vector<const Built*>& sprites, const fs::path& fresh,
            const fs::path& committed) {
    int problems = 0;
    // Counts and carries on instead of throwing, so one run lists every difference.
    auto fail = [&](const std::string& what) {
        std::fprintf(stderr, "art: %s\n", what.c_str());
        ++problems;
    };
    if (tools::readText(fresh / "sprites.json") != tools::readText(committed / "sprites.json"))
        fail("sprites.json differs from its sources; run the 'art' target");
    std::set<std::string> expected;
    for (const Built* b : sprites) {
        if (!b->exported || !b->hasFile)
            continue;
        std::vector<std::string> files{pngName(*b)};
        if (b->maskImage.w > 0)
            files.push_back(b->mask);
        for (const std::string& file : files) {
            // Bare file names, without the folder, to match against the listing of the sprites
            // folder below.
            expected.insert(fs::path(file).filename().string());
            Image made;
            // The fresh picture is read back from disk, so writeAll must have run first. If it
            // can't be loaded, that message is reported and the committed file isn't looked at.
            std::string why = loadPng((fresh / file).string(), made);
            if (why.empty())
                why = tools::checkPng((committed / file).string(), made);
            if (!why.empty())
                fail(why);
        }
    }
    // Finds PNGs left over from sprites that were renamed, removed or are no longer exported.
    for (const std::string& stray : tools::strayFiles(committed / "sprites", ".png", expected))
        fail("sprites/" + stray + " has no source");
    return problems;
}

} // namespace

// Returns 0 on success and 1 for an exception or a failed check.
int main(int argc, char** argv) {
    const Options o = parseArgs(argc, argv);
    try {
        Palette pal;
        if (const std::string err = pal.load(o.palette); !err.empty())
            throw Error(err);
        SourceSet set;
        parseLegend((fs::path(o.src) / "legend.txt").string(), set.legend);
        std::vector<fs::path> files;
        for (const auto& e : fs::directory_iterator(o.src))
            if (e.path().extension() == ".art")
                files.push_back(e.path());
        // A directory listing comes in no fixed order. Sorting keeps the sprite order the same on
        // each machine, and also decides which file wins when two define the same glyph.
        std::sort(files.begin(), files.end());
        for (const auto& f : files)
            parseArtFile(f.string(), set);

        // Created once all files are parsed, so the library is given the complete set of sprites
        // and glyphs.
        Library lib(set, pal);
        const auto sprites = lib.buildAll();
        writeAll(sprites, o.out);
        if (!o.sheets.empty())
            writeSheets(lib, pal, o.sheets);
        if (!o.check.empty()) {
            // Compares against what writeAll has just put in the output folder, so this step can't
            // move before it.
            const int problems = compare(sprites, o.out, o.check);
            if (problems)
                return 1;
            std::printf("art: %zu sprites match their sources\n", sprites.size());
        }
    } catch (const Error& e) {
        std::fprintf(stderr, "art: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "art: %s\n", e.what());
        return 1;
    }
    return 0;
}
