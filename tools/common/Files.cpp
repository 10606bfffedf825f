#include "common/Files.hpp"

#include <fstream>
#include <sstream>

namespace tools {

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace tools
