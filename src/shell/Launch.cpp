/*
 * Keeps the start options and builds save paths, adding a slash only where the folder lacks one.
 */
#include "shell/Launch.hpp"

namespace md {

Launch launch;

bool hasSaveFolder() {
    return !launch.dataDir.empty();
}

std::string savePath(const std::string& relative) {
    if (!hasSaveFolder())
        return "";
    const char last = launch.dataDir.back();
    return launch.dataDir + (last == '/' || last == '\\' ? "" : "/") + relative;
}

} // namespace md
