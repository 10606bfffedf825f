/*
 * Keeps the start options and joins save paths: "saves" and "stats.ini" give "saves/stats.ini".
 */
#include "shell/Launch.hpp"

namespace md {

Launch launch;

std::string savePath(const std::string& relative) {
    if (launch.dataDir.empty())
        return relative;
    const char last = launch.dataDir.back();
    return launch.dataDir + (last == '/' || last == '\\' ? "" : "/") + relative;
}

} // namespace md
