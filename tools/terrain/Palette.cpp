/*
 * Copies the shared palette's entries into a map by name and looks colours up in two ways: find
 * hands an absent name back as nullopt, operator[] notes it and lets painting go on.
 */
#include "Palette.hpp"

#include "common/Palette.hpp"

#include <algorithm>

namespace terrain {

Palette Palette::load(const std::string& path, std::vector<std::string>& errors) {
    Palette p;
    tools::Palette shared;
    if (const std::string err = shared.load(path); !err.empty())
        errors.push_back(err);
    for (const auto& [name, c] : shared.entries())
        p.colours_[name] = {c.r, c.g, c.b, c.a};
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
    // Kept once per name, however many lookups miss it.
    if (std::find(missing_.begin(), missing_.end(), name) == missing_.end())
        missing_.push_back(name);
    return {255, 0, 255, 255};
}

} // namespace terrain
