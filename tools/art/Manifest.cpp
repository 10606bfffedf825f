/*
 * Turns finished sprites into manifest entries: unexported ones are dropped, the rest are ordered
 * by name, and each becomes one JSON object that the shared writer turns into text.
 */
#include "Manifest.hpp"

#include "common/Manifest.hpp"

#include <algorithm>

namespace tools::art {

std::string pngName(const Built& b) {
    return "sprites/" + b.name + ".png";
}

std::string manifestText(const std::vector<const Built*>& sprites) {
    std::vector<const Built*> list;
    for (const Built* b : sprites)
        if (b->exported)
            list.push_back(b);
    // Only the local list of pointers is reordered; the caller's vector keeps its order.
    std::sort(list.begin(), list.end(),
              [](const Built* a, const Built* b) { return a->name < b->name; });
    std::vector<tools::Json> entries;
    for (const Built* b : list) {
        tools::Json j;
        j["name"] = b->name;
        if (b->hasFile) {
            j["file"] = pngName(*b);
            j["frames"] = b->frames.size();
        }
        j["width"] = b->fw;
        j["height"] = b->fh;
        // Density and margin appear only when they differ from 1 and 0, the defaults in Built.
        if (b->density != 1)
            j["density"] = b->density;
        if (b->margin != 0)
            j["margin"] = b->margin;
        j["origin"] = {b->ox, b->oy};
        j["mask"] = b->mask;
        entries.push_back(std::move(j));
    }
    return tools::manifestText(entries);
}

} // namespace tools::art
