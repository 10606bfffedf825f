#include "Palette.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace terrain {

Palette Palette::load(const std::string& path, std::vector<std::string>& errors) {
    Palette p;
    std::ifstream in(path);
    if (!in) {
        errors.push_back("cannot read palette " + path);
        return p;
    }
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ss(line);
        std::string name, hex;
        if (!(ss >> name >> hex) || name[0] == '#')
            continue;
        if (hex.size() != 6 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            errors.push_back(path + ": bad colour for " + name);
            continue;
        }
        const unsigned long v = std::stoul(hex, nullptr, 16);
        p.colours_[name] = {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
    }
    return p;
}

std::optional<Colour> Palette::find(const std::string& name) const {
    auto it = colours_.find(name);
    if (it == colours_.end())
        return std::nullopt;
    return it->second;
}

Colour Palette::operator[](const std::string& name) const {
    if (auto c = find(name))
        return *c;
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end())
        missing_.push_back(name);
    return {255, 0, 255, 255};
}

} // namespace terrain
