#pragma once

#include "Image.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace terrain {

// The shared art palette: every painted pixel takes one of these colours.
class Palette {
public:
    // Reads "name hex use" lines; problems are appended to errors.
    static Palette load(const std::string& path, std::vector<std::string>& errors);

    std::optional<Colour> find(const std::string& name) const;
    // A colour the painter relies on; a missing one is an error, painted magenta.
    Colour operator[](const std::string& name) const;

    const std::vector<std::string>& missing() const { return missing_; }

private:
    std::map<std::string, Colour> colours_;
    mutable std::vector<std::string> missing_;
};

} // namespace terrain
