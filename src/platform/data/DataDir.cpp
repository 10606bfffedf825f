/*
 * Picks the data folder by testing an ordered list of candidates for one marker file. The list
 * comes from the environment, the program's own directory and a path set at build time, and the
 * first candidate with the marker wins. dataDir keeps the result of that search, while dataProblem
 * checks whichever folder it is given.
 */
#include "platform/data/DataDir.hpp"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace md {

namespace {

constexpr const char* kMarker = "assets/sprites.json";

std::string programDir() {
    std::string dir;
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    // Trailing slashes go because the candidates append "/data" themselves; a lone "/" stays,
    // being the root.
    while (dir.size() > 1 && dir.back() == '/')
        dir.pop_back();
    return dir;
}

// With the error_code overload, a path that cannot be examined counts as holding no data instead
// of throwing.
bool holdsData(const std::string& dir) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(dir) / kMarker, ec);
}

std::string unreadableIn(const fs::path& dir) {
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, ec);
    if (ec)
        return "cannot read " + dir.string() + ": " + ec.message();
    for (fs::recursive_directory_iterator end; it != end; it.increment(ec)) {
        if (ec)
            return "cannot read " + it->path().string() + ": " + ec.message();
        // Opening is the whole test: nothing is read, so damaged contents pass.
        if (it->is_regular_file(ec) && !std::ifstream(it->path(), std::ios::binary))
            return "cannot read " + it->path().string();
    }
    return "";
}

} // namespace

std::vector<std::string> dataCandidates(const char* overrideDir, const std::string& programDir,
                                        const std::string& installDir) {
    // An override that is set is the only place: falling back silently would
    // hide the mistake behind an older installed copy.
    if (overrideDir && *overrideDir)
        return {overrideDir};
    std::vector<std::string> out;
    if (!programDir.empty()) {
        out.push_back(programDir + "/data");
        // A program in /usr/bin gives /usr/share/moondash, worked out on the text alone without
        // touching the disk.
        out.push_back(fs::path(programDir + "/../share/moondash").lexically_normal().string());
    }
    if (!installDir.empty())
        out.push_back(installDir);
    return out;
}

// A build without an install tree (the Windows zip, the web page) keeps its
// data beside the program only.
#ifndef MOONDASH_PACKAGE_DATA
#define MOONDASH_PACKAGE_DATA ""
#endif

DataSearch findDataDir() {
    DataSearch s;
    s.tried = dataCandidates(std::getenv("MOONDASH_DATA"), programDir(), MOONDASH_PACKAGE_DATA);
    for (const std::string& dir : s.tried)
        if (holdsData(dir)) {
            s.dir = dir;
            break;
        }
    return s;
}

const std::string& dataDir() {
    // Set once: changing MOONDASH_DATA after the first call has no effect.
    static const std::string dir = [] {
        DataSearch s = findDataDir();
        return s.dir.empty() ? s.tried.front() : s.dir;
    }();
    return dir;
}

std::string dataProblem(const std::string& dir) {
    const fs::path root(dir);
    std::error_code ec;
    if (!fs::is_regular_file(root / kMarker, ec))
        return "missing " + (root / kMarker).string();
    if (!fs::is_directory(root / "fonts", ec))
        return "missing " + (root / "fonts").string();
    // Stops at the first problem, in assets before fonts.
    for (const char* sub : {"assets", "fonts"})
        if (std::string why = unreadableIn(root / sub); !why.empty())
            return why;
    return "";
}

} // namespace md
