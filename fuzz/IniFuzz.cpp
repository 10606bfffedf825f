// The INI reader and writer on any bytes: no crash, and a save keeps its word.
// The input's first bytes choose a few keys to set; after writing and reading
// back, every key set reads as written, every other key reads as before, and
// keys before any section stay outside the sections.

#include "platform/files/Ini.hpp"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char* const kSections[] = {"Records", "Total", "Sound", "a", "RECORDS"};
const char* const kKeys[] = {"distance", "time", "THC", "k", "Distance"};

void check(bool ok) {
    if (!ok)
        std::abort();
}

bool sameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && strncasecmp(a.c_str(), b.c_str(), a.size()) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using md::Ini;
    const std::string text(reinterpret_cast<const char*>(data), size);
    Ini ini = Ini::parse(text);
    const auto before = ini.entries();

    // Up to four edits drawn from the first bytes.
    struct Edit {
        std::string section, key;
        bool number;
        double value;
        std::string text;
    };
    std::vector<Edit> edits;
    for (size_t i = 0; i + 3 < size && i < 16; i += 4) {
        Edit e{kSections[data[i] % 5], kKeys[data[i + 1] % 5], (data[i + 2] & 1) != 0, 0, ""};
        e.value = (static_cast<int>(data[i + 3]) - 128) / 7.0 * std::pow(10.0, data[i + 2] % 20);
        e.text = text.substr(i, data[i + 3] % 12);
        if (e.number)
            ini.setNumber(e.section, e.key, e.value);
        else
            ini.setText(e.section, e.key, e.text);
        edits.push_back(e);
    }
    const std::string saved = ini.serialize();
    const Ini back = Ini::parse(saved);

    // The last edit of a key is what it reads.
    for (size_t i = 0; i < edits.size(); ++i) {
        const Edit& e = edits[i];
        bool later = false;
        for (size_t j = i + 1; j < edits.size(); ++j)
            later =
                later || (sameName(edits[j].section, e.section) && sameName(edits[j].key, e.key));
        if (later)
            continue;
        if (e.number) {
            check(back.number(e.section, e.key, -1) == e.value);
        } else {
            std::string expected = e.text;
            for (char& c : expected)
                if (c == '\n' || c == '\r' || c == '\0')
                    c = ' ';
            check(back.text(e.section, e.key, "?") == expected);
        }
    }
    // Everything else as it was, in or out of its section.
    for (const Ini::Entry& b : before) {
        bool edited = false;
        for (const Edit& e : edits)
            edited =
                edited || (b.inSection && sameName(e.section, b.section) && sameName(e.key, b.key));
        if (edited)
            continue;
        if (b.inSection)
            check(back.text(b.section, b.key, "\x01missing") == b.value);
    }
    size_t outsideBefore = 0, outsideAfter = 0;
    for (const Ini::Entry& b : before)
        outsideBefore += !b.inSection;
    for (const Ini::Entry& a : back.entries())
        outsideAfter += !a.inSection;
    check(outsideBefore == outsideAfter);
    // Saving what was read changes nothing more.
    check(back.serialize() == saved);
    return 0;
}
