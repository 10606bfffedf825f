#pragma once

#include <string>

namespace tools {

// A file's bytes as they are; empty when it cannot be read.
std::string readText(const std::string& path);

} // namespace tools
