// terrain_build: makes the chunks' masks, layer pictures and manifest from the
// sources in assets/terrain (the format is in assets/terrain/README.md).

#include "ChunkSource.hpp"
#include "Output.hpp"
#include "Painter.hpp"
#include "Stamps.hpp"
#include "common/CommandLine.hpp"
#include "common/Error.hpp"
#include "common/Palette.hpp"
#include "run/ChunkTable.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>

namespace fs = std::filesystem;
using namespace terrain;

namespace {

constexpr const char* kUsage =
    "usage: terrain_build --src DIR --palette FILE --out DIR [--check DIR] [--preview N]\n"
    "                     [--sheet FILE]\n"
    "  paints the chunks of DIR (chunk_N.txt, stamps.txt) into OUT: every chunk's mask and\n"
    "  layer pictures, and sprites.json\n"
    "  --check DIR    then fails when the committed files in DIR differ from that painting\n"
    "  --preview N    also prints chunk N's ground as text\n"
    "  --sheet FILE   also paints every chunk, layered and enlarged, into one PNG\n";

constexpr int kViewWidth = 192; // the menu shows the run's opening view of chunk_0

// Everything one build yields. terrains and pictures grow together, one entry for each chunk
// painted, so the same index means the same chunk; products holds several pictures per chunk,
// named for output.
struct Built {
    std::vector<Product> products;
    std::vector<std::pair<int, Terrain>> terrains;
    std::vector<ChunkPictures> pictures;
    Rgba sky;
};

// Takes each chunk through parsing, seam checks and painting. A chunk whose file can't be opened
// is reported and passed over, so the others still get to add their own errors.
Built buildAll(const fs::path& dir, const Palette& pal, std::vector<std::string>& errors) {
    Built out;
    const Stamps stamps = Stamps::load((dir / "stamps.txt").string(), pal, errors);
    for (const md::ChunkKind& kind : md::kChunkTable) {
        if (kind.maskOf != kind.number)
            continue; // borrows another chunk's pictures
        const std::string name = "chunk_" + std::to_string(kind.number) + ".txt";
        std::ifstream in(dir / name);
        if (!in) {
            errors.push_back("cannot read " + (dir / name).string());
            continue;
        }
        const ChunkSource src = parseChunk(in, name, kind.number, errors);
        // Without a width there is nothing to paint; whatever parseChunk reported stays in errors.
        if (src.width <= 0)
            continue;
        Terrain t(src);
        checkSeams(src, t, name, errors);
        ChunkPictures pics = paintChunk(src, t, pal, stamps, name, errors);
        const std::string sprite = kind.maskSprite();
        out.products.push_back({sprite, pics.mask, true});
        out.products.push_back({sprite + "_front", pics.front});
        out.products.push_back({sprite + "_floor", pics.floor});
        out.products.push_back({sprite + "_back", pics.back});
        // Chunk 0 also gets menu copies of its three layers, cut to the leftmost kViewWidth
        // columns at full height; the mask gets none.
        if (kind.number == 0) {
            for (const auto& [layer, picture] : {std::pair{"_front_menu", &pics.front},
                                                 {"_back_menu", &pics.back},
                                                 {"_floor_menu", &pics.floor}})
                out.products.push_back(
                    {sprite + layer, picture->crop(0, 0, kViewWidth, picture->h)});
        }
        // t and pics are given away last, since the steps above still read them.
        out.terrains.emplace_back(kind.number, std::move(t));
        out.pictures.push_back(std::move(pics));
    }
    // Looked up on every build, though only the sheet uses it.
    out.sky = pal.get("night", "the terrain sheet");
    return out;
}

// Prints a ruler first: a label every 40 pixels, padded to 10 characters, lines up with the map
// because 10 characters of 4 pixels span 40.
void preview(const Terrain& t) {
    // One character per 4 x 4 pixels: '#' all solid, '+' partly, ' ' air.
    for (int x = 0; x < t.width; x += 40)
        std::cout << std::left << std::setw(10) << x;
    std::cout << "\n";
    for (int y = 0; y < kRoomHeight; y += 4) {
        for (int x = 0; x < t.width; x += 4) {
            // Counts solid pixels from 0 to 16: a block with just its lower two rows solid gives 8
            // and prints '+'.
            int n = 0;
            for (int j = y; j < y + 4; ++j)
                for (int i = x; i < x + 4; ++i)
                    n += t.solid(i, j);
            std::cout << (n == 16 ? '#' : n > 0 ? '+' : ' ');
        }
        std::cout << " " << y << "\n";
    }
}

// The chunks one under another, each as the run draws it, three times as large.
Image sheet(const Built& b) {
    constexpr int kGap = 6;
    // The widest chunk sets the width, and each adds its height plus a gap, so an empty strip of
    // kGap rows also follows the last one.
    int w = 0, h = 0;
    for (const ChunkPictures& p : b.pictures)
        w = std::max(w, p.floor.w), h += kRoomHeight + kGap;
    Image out(w, h);
    int top = 0;
    for (const ChunkPictures& p : b.pictures) {
        for (int y = 0; y < kRoomHeight; ++y)
            for (int x = 0; x < p.floor.w; ++x) {
                // Layers are tried from back to front and the last one with non-zero alpha wins
                // outright, with no blending; where all three are clear the sky shows.
                Rgba c = b.sky;
                for (const Image* layer : {&p.back, &p.floor, &p.front})
                    if (layer->at(x, y).a)
                        c = layer->at(x, y);
                out.set(x, top + y, c);
            }
        top += kRoomHeight + kGap;
    }
    return tools::enlarged(out, 3);
}

int fail(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        std::cerr << e << "\n";
    return 1;
}

} // namespace

// Returns 0 on success, 2 when the palette option is absent and 1 for later failures. Pictures are
// written before the preview, the sheet and the comparison, so a failure in those leaves the new
// files in place.
int main(int argc, char** argv) {
    const tools::CommandLine c =
        tools::parseOrExit(argc, argv, "terrain_build", kUsage, {"palette", "preview", "sheet"});
    const std::string palette = c.option("palette"), previewChunk = c.option("preview"),
                      sheetFile = c.option("sheet");
    if (palette.empty()) {
        std::cerr << "terrain_build: --palette is needed\n" << kUsage;
        return 2;
    }
    try {
        Palette pal;
        if (const std::string err = pal.load(palette); !err.empty())
            return fail({err});
        std::vector<std::string> errors;
        const Built built = buildAll(c.src, pal, errors);
        // The || stops early: once the sources have given errors, writeAll isn't called and the
        // output is left as it was.
        if (!errors.empty() || !writeAll(built.products, c.out, errors))
            return fail(errors);
        if (!previewChunk.empty()) {
            const auto shown =
                std::find_if(built.terrains.begin(), built.terrains.end(), [&](const auto& t) {
                    // Compared as text, so 7 finds chunk 7 but 07 finds none. A chunk that borrows
                    // another's pictures has no terrain here and isn't found either.
                    return std::to_string(t.first) == previewChunk;
                });
            if (shown == built.terrains.end())
                return fail({"no chunk " + previewChunk});
            preview(shown->second);
        }
        if (const std::string err =
                sheetFile.empty() ? "" : tools::savePng(sheet(built), sheetFile);
            !err.empty())
            return fail({err});
        if (c.check.empty()) {
            std::cout << "wrote " << built.products.size() << " pictures to " << c.out << "\n";
            return 0;
        }
        // Anything matches adds to errors is printed ahead of this summary.
        if (!matches(built.products, c.check, errors)) {
            errors.push_back("the pictures in " + c.check +
                             " are out of date: rebuild them with `cmake --build <build> --target "
                             "terrain` and commit the result");
            return fail(errors);
        }
        std::cout << built.products.size() << " pictures match their sources\n";
        return 0;
    } catch (const tools::Error& e) {
        return fail({e.what()});
    }
}
