#pragma once

#include "common/Image.hpp"
#include "common/Palette.hpp"

#include <map>
#include <string>
#include <vector>

namespace terrain {

using tools::Image;
using tools::Palette;
using tools::Rgba;

// How a stamp meets the ground it is put on.
enum class Anchor {
    Stand, // bottom row on the air just above the ground
    Sit,   // bottom row on the ground's top row, over the grass line
    Hang,  // top row just below rock that hangs from the room's top
    Drape, // top row on the ground's top row, painted only over the air beside it
    At,    // top-left corner where the chunk source says
};

// A small picture drawn with characters, one palette colour each.
struct Stamp {
    std::string name;
    std::string layer; // back, front or floor
    Anchor anchor = Anchor::Stand;
    bool scatter = false; // one of the details strewn along the ground
    std::vector<std::string> rows;
    int width() const { return rows.empty() ? 0 : int(rows[0].size()); }
    int height() const { return int(rows.size()); }
};

class Stamps {
public:
    static Stamps load(const std::string& path, const Palette& palette,
                       std::vector<std::string>& errors);

    const Stamp* find(const std::string& name) const;
    std::vector<const Stamp*> scattered(const std::string& layer) const;

    // Draws s with its top-left corner at (left, top); `keep` says which
    // pixels may be painted.
    template <class Keep>
    void draw(Image& img, const Stamp& s, int left, int top, Keep keep) const {
        for (int j = 0; j < s.height(); ++j)
            for (int i = 0; i < s.width(); ++i) {
                auto it = legend_.find(s.rows[j][i]);
                if (it != legend_.end() && keep(left + i, top + j))
                    img.set(left + i, top + j, it->second);
            }
    }

private:
    std::map<char, Rgba> legend_;
    std::map<std::string, Stamp> stamps_;
};

} // namespace terrain
