#pragma once

#include "common/Image.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tools {

// The shared colour list (assets/palette.txt): every painted pixel takes one of these.
class Palette {
public:
    // Returns an error text, empty on success.
    std::string load(const std::string& path);

    std::optional<Rgba> find(const std::string& name) const;
    // Like find, but an unknown name is an error that names the caller's place.
    Rgba get(const std::string& name, const std::string& where) const;
    bool contains(Rgba c) const; // ignores alpha
    const std::vector<std::pair<std::string, Rgba>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::string, Rgba>> entries_;
    std::map<std::string, Rgba> byName_;
};

} // namespace tools
