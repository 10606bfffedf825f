/*
 * Reads whole files and lists leftovers in a folder, giving an empty result instead of an error
 * when the path cannot be opened.
 */
#include "common/Files.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tools {

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> strayFiles(const std::filesystem::path& dir, const std::string& ext,
                                    const std::set<std::string>& made) {
    std::vector<std::string> out;
    // With ec, a missing folder yields an end iterator instead of throwing, so the loop does not
    // run.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = e.path().filename().string();
        if (e.path().extension() == ext && !made.count(name))
            out.push_back(name);
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace tools
