// font_build --src SRC --out OUT [--check DIR]
//   builds every face of SRC/*.font into OUT: FACE.png and FACE.json; with
//   --check, fails when DIR holds anything else than that build

#include "FontSource.hpp"
#include "common/CommandLine.hpp"
#include "common/Files.hpp"
#include "common/Image.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: font_build --src SRC --out OUT [--check DIR]\n"
    "  builds every face of SRC/*.font into OUT: FACE.png (the glyph atlas) and FACE.json\n"
    "  --check DIR  then fails when the committed files in DIR differ from that build\n";

} // namespace

int main(int argc, char** argv) {
    const tools::CommandLine c = tools::parseOrExit(argc, argv, "font_build", kUsage);
    const md::font::Faces faces = md::font::readFaces(c.src);
    for (const std::string& e : faces.errors)
        std::fprintf(stderr, "font_build: %s\n", e.c_str());
    // One bad source stops the build before anything is written, but only after the whole list of
    // errors has been printed.
    if (!faces.errors.empty())
        return 1;
    const fs::path out = c.out;
    std::error_code ec;
    fs::create_directories(out, ec);
    // Counts faces that differ instead of stopping at the first, so one run reports them all.
    int stale = 0;
    for (const md::font::Face& f : faces.faces) {
        const md::font::Atlas a = md::font::buildAtlas(f);
        const std::string png = f.name + ".png", json = f.name + ".json";
        if (const std::string err = tools::savePng(a.picture, (out / png).string()); !err.empty()) {
            std::fprintf(stderr, "font_build: %s\n", err.c_str());
            return 1;
        }
        // Binary mode writes the line ends as they are in a.metrics, the text that the check
        // compares with. The stream is a temporary and closes at the end of this statement.
        std::ofstream(out / json, std::ios::binary) << a.metrics;
        if (c.check.empty())
            continue;
        const fs::path kept = c.check;
        // The kept picture is compared with the one in memory, not with the file just written. The
        // metrics are looked at only when the picture matches, so a face gets one message and
        // counts once.
        std::string why = tools::checkPng((kept / png).string(), a.picture);
        if (why.empty() && tools::readText(kept / json) != a.metrics)
            why = (kept / json).string() + " differs from what its source makes";
        if (!why.empty()) {
            std::fprintf(stderr, "font_build: %s\n", why.c_str());
            ++stale;
        }
    }
    if (stale)
        std::fprintf(stderr, "font_build: rebuild with `cmake --build BUILD --target fonts`\n");
    // The count is folded to 1, since an exit status holds only a small number.
    return stale ? 1 : 0;
}
