// terrain_build: makes the chunks' masks, layer pictures and manifest from the
// sources in assets/terrain (the format is in assets/terrain/README.md).
//
//   terrain_build [DIR]              rebuild DIR in place (default: the game's assets)
//   terrain_build --check [DIR]      rebuild into a temporary folder and compare
//   terrain_build --preview N [DIR]  print chunk N's ground as text
//   terrain_build --sheet FILE [DIR] paint every chunk, layered and enlarged, into one PNG

#include "ChunkSource.hpp"
#include "Output.hpp"
#include "Painter.hpp"
#include "Stamps.hpp"
#include "run/ChunkTable.hpp"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <random>

namespace fs = std::filesystem;
using namespace terrain;

namespace {

constexpr int kViewWidth = 192; // the menu shows the run's opening view of chunk_0

struct Built {
    std::vector<Product> products;
    std::vector<std::pair<int, Terrain>> terrains;
    std::vector<ChunkPictures> pictures;
    Colour sky;
};

Built buildAll(const fs::path& dir, std::vector<std::string>& errors) {
    Built out;
    const Palette pal = Palette::load((dir.parent_path() / "palette.txt").string(), errors);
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
        if (kind.number == 0) {
            out.products.push_back({sprite + "_front_menu", pics.front.crop(0, kViewWidth)});
            out.products.push_back({sprite + "_back_menu", pics.back.crop(0, kViewWidth)});
            out.products.push_back({sprite + "_floor_menu", pics.floor.crop(0, kViewWidth)});
        }
        out.terrains.emplace_back(kind.number, std::move(t));
        out.pictures.push_back(std::move(pics));
    }
    out.sky = pal["night"];
    for (const std::string& colour : pal.missing())
        errors.push_back("the painter needs " + colour + ", which the palette lacks");
    return out;
}

void preview(const Terrain& t) {
    // One character per 4 x 4 pixels: '#' all solid, '+' partly, ' ' air.
    for (int x = 0; x < t.width; x += 40)
        std::cout << std::left << std::setw(10) << x;
    std::cout << "\n";
    for (int y = 0; y < kRoomHeight; y += 4) {
        for (int x = 0; x < t.width; x += 4) {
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
    constexpr int kScale = 3, kGap = 6;
    int w = 0, h = 0;
    for (const ChunkPictures& p : b.pictures)
        w = std::max(w, p.floor.width), h += kRoomHeight + kGap;
    Image out(w * kScale, h * kScale);
    int top = 0;
    for (const ChunkPictures& p : b.pictures) {
        for (int y = 0; y < kRoomHeight; ++y)
            for (int x = 0; x < p.floor.width; ++x) {
                Colour c = b.sky;
                for (const Image* layer : {&p.back, &p.floor, &p.front})
                    if (layer->at(x, y).a)
                        c = layer->at(x, y);
                for (int j = 0; j < kScale; ++j)
                    for (int i = 0; i < kScale; ++i)
                        out.at(x * kScale + i, (top + y) * kScale + j) = c;
            }
        top += kRoomHeight + kGap;
    }
    return out;
}

fs::path freshFolder() {
    std::random_device rd;
    for (;;) {
        fs::path p = fs::temp_directory_path() / ("terrain-" + std::to_string(rd()));
        if (fs::create_directory(p))
            return p;
    }
}

int fail(const std::vector<std::string>& errors) {
    for (const std::string& e : errors)
        std::cerr << e << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    bool check = false;
    int previewChunk = -1;
    std::string sheetFile;
    fs::path dir = fs::path(MOONDASH_ASSET_DIR) / "terrain";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--check")
            check = true;
        else if (arg == "--preview" && i + 1 < argc)
            previewChunk = std::atoi(argv[++i]);
        else if (arg == "--sheet" && i + 1 < argc)
            sheetFile = argv[++i];
        else if (!arg.empty() && arg[0] != '-')
            dir = arg;
        else
            return fail({"usage: terrain_build [--check | --preview N | --sheet FILE] [DIR]"});
    }
    std::vector<std::string> errors;
    const Built built = buildAll(dir, errors);
    if (!errors.empty())
        return fail(errors);
    if (previewChunk >= 0) {
        for (const auto& [n, t] : built.terrains)
            if (n == previewChunk)
                return preview(t), 0;
        return fail({"no chunk " + std::to_string(previewChunk)});
    }
    if (!sheetFile.empty())
        return writePng(sheet(built), sheetFile) ? 0 : fail({"cannot write " + sheetFile});
    if (!check) {
        if (!writeAll(built.products, dir.string(), errors))
            return fail(errors);
        std::cout << "wrote " << built.products.size() << " pictures to " << dir.string() << "\n";
        return 0;
    }
    const fs::path fresh = freshFolder();
    const bool same = writeAll(built.products, fresh.string(), errors) &&
                      matches(built.products, fresh.string(), dir.string(), errors);
    std::error_code ec;
    fs::remove_all(fresh, ec);
    if (!same) {
        errors.push_back("the pictures in " + dir.string() +
                         " are out of date: rebuild them with `cmake --build <build> --target "
                         "terrain` and commit the result");
        return fail(errors);
    }
    std::cout << built.products.size() << " pictures match their sources\n";
    return 0;
}
