#include "platform/files/SaveDir.hpp"

#include <cstdlib>
#include <filesystem>
#if !defined(_WIN32)
#include <unistd.h>
#endif

namespace md {

namespace fs = std::filesystem;

namespace {

std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

bool writable(const fs::path& dir) {
#if defined(_WIN32)
    (void)dir;
    return true;
#else
    return ::access(dir.c_str(), W_OK | X_OK) == 0;
#endif
}

// The folder that holds the per-user data folders, or why there is none.
SaveFolder userDataBase() {
#if defined(_WIN32)
    const std::string appData = env("APPDATA");
    if (appData.empty())
        return {"", "APPDATA is not set"};
    return {appData, ""};
#else
    // As the desktop's base-directory rules have it: a relative XDG_DATA_HOME is ignored.
    if (const std::string xdg = env("XDG_DATA_HOME"); !xdg.empty() && xdg.front() == '/')
        return {xdg, ""};
    const std::string home = env("HOME");
    if (home.empty())
        return {"", "HOME is not set"};
    if (home.front() != '/')
        return {"", "HOME (" + home + ") is not an absolute path"};
#if defined(__APPLE__)
    return {home + "/Library/Application Support", ""};
#else
    return {home + "/.local/share", ""};
#endif
#endif
}

} // namespace

std::string saveFolderProblem(const std::string& dir) {
    // The nearest part of the path that exists must be a folder we may write in.
    std::error_code ec;
    fs::path p = fs::path(dir).lexically_normal();
    while (!p.empty() && !fs::exists(fs::symlink_status(p, ec)) && p != p.root_path())
        p = p.parent_path();
    if (p.empty())
        p = ".";
    if (!fs::is_directory(p, ec))
        return p.string() + " is not a folder";
    if (!writable(p))
        return p.string() + " is read-only";
    return "";
}

SaveFolder defaultSaveFolder() {
    SaveFolder base = userDataBase();
    if (base.dir.empty())
        return base;
    const std::string dir = (fs::path(base.dir) / "Moondash").string();
    if (std::string why = saveFolderProblem(dir); !why.empty())
        return {"", dir + " cannot be made or written (" + why + ")"};
    return {dir, ""};
}

} // namespace md
