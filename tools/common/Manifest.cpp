/*
 * Writes the manifest's outer lines by hand and each sprite through the recursive oneLine, since
 * the library's own dump has no such mixed layout.
 */
#include "common/Manifest.hpp"

namespace tools {

namespace {

// Objects and arrays on one line, with a space after each separator.
std::string oneLine(const Json& j) {
    if (j.is_object()) {
        std::string out = "{ ";
        bool first = true;
        // ordered_json keeps insertion order, and dumping the key as Json adds its quotes and
        // escapes. A w of 8 becomes { "w": 8 }.
        for (const auto& [key, value] : j.items()) {
            out += (first ? "" : ", ") + Json(key).dump() + ": " + oneLine(value);
            first = false;
        }
        return out + " }";
    }
    if (j.is_array()) {
        std::string out = "[";
        for (size_t i = 0; i < j.size(); ++i)
            out += (i ? ", " : "") + oneLine(j[i]);
        return out + "]";
    }
    return j.dump();
}

} // namespace

std::string manifestText(const std::vector<Json>& sprites) {
    std::string out = "{\n  \"sprites\": [\n";
    for (size_t i = 0; i < sprites.size(); ++i)
        out += "    " + oneLine(sprites[i]) + (i + 1 < sprites.size() ? ",\n" : "\n");
    return out + "  ]\n}\n";
}

} // namespace tools
