#include "Manifest.hpp"

#include <algorithm>
#include <sstream>

namespace art {

std::string pngName(const Built& b) {
    return "sprites/" + b.name + ".png";
}

std::string manifestText(const std::vector<const Built*>& sprites) {
    std::vector<const Built*> list;
    for (const Built* b : sprites)
        if (b->exported)
            list.push_back(b);
    std::sort(list.begin(), list.end(),
              [](const Built* a, const Built* b) { return a->name < b->name; });
    std::ostringstream out;
    out << "{\n  \"sprites\": [\n";
    for (size_t i = 0; i < list.size(); ++i) {
        const Built& b = *list[i];
        out << "    { \"name\": \"" << b.name << "\"";
        if (b.hasFile)
            out << ", \"file\": \"" << pngName(b) << "\", \"frames\": " << b.frames.size();
        out << ", \"width\": " << b.w << ", \"height\": " << b.h << ", \"origin\": [" << b.ox
            << ", " << b.oy << "], \"mask\": \"" << b.mask << "\" }"
            << (i + 1 < list.size() ? ",\n" : "\n");
    }
    out << "  ]\n}\n";
    return out.str();
}

} // namespace art
