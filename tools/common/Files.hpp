#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tools {

// A file's bytes as they are; empty when it cannot be read.
std::string readText(const std::filesystem::path& path);

// The files in dir ending in ext that are not in `made` (names without the folder):
// the game would still load a picture whose source was removed.
std::vector<std::string> strayFiles(const std::filesystem::path& dir, const std::string& ext,
                                    const std::set<std::string>& made);

} // namespace tools
