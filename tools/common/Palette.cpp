/*
 * Loads named colours from a text file into two containers: a list in file order and a map for
 * lookup by name. A repeated name stays twice in the list, while the map keeps the later colour.
 */
#include "common/Palette.hpp"

#include "common/Error.hpp"

#include <fstream>
#include <sstream>

namespace tools {

std::string Palette::load(const std::string& path) {
    std::ifstream in(path);
    if (!in)
        return "cannot read palette " + path;
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so messages give the real line number.
        ++n;
        std::istringstream ls(line);
        std::string name, hex;
        if (!(ls >> name) || name[0] == '#')
            continue;
        if (!(ls >> hex) || hex.size() != 6 ||
            hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return path + ":" + std::to_string(n) + ": expected a name and six hex digits";
        const unsigned long v = std::stoul(hex, nullptr, 16);
        // The casts keep the low byte of each shift: ff8000 gives 255, 128, 0. Alpha is always
        // opaque.
        const Rgba c{uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
        entries_.emplace_back(name, c);
        byName_[name] = c;
    }
    return entries_.empty() ? "palette " + path + " is empty" : std::string();
}

std::optional<Rgba> Palette::find(const std::string& name) const {
    auto it = byName_.find(name);
    if (it == byName_.end())
        return std::nullopt;
    return it->second;
}

Rgba Palette::get(const std::string& name, const std::string& where) const {
    if (auto c = find(name))
        return *c;
    throw Error(where + ": no colour '" + name + "' in the palette");
}

// Searches the list, so a colour replaced in the map by a repeated name still counts.
bool Palette::contains(Rgba c) const {
    for (const auto& [_, p] : entries_)
        if (p.r == c.r && p.g == c.g && p.b == c.b)
            return true;
    return false;
}

} // namespace tools
