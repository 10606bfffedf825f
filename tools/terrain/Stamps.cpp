/*
 * Reads the stamp file line by line into a legend of characters and a map of named pictures, then
 * serves lookups from that map. The reader has two states: outside a stamp it takes legend and
 * stamp lines, inside one it takes raw rows until "end". A bad line is reported and reading goes
 * on, so one run can list several problems.
 */
#include "Stamps.hpp"

#include <fstream>
#include <sstream>

namespace terrain {

namespace {

bool anchorOf(const std::string& word, Anchor& a) {
    if (word == "stand")
        a = Anchor::Stand;
    else if (word == "sit")
        a = Anchor::Sit;
    else if (word == "hang")
        a = Anchor::Hang;
    else if (word == "drape")
        a = Anchor::Drape;
    else if (word == "at")
        a = Anchor::At;
    else
        return false;
    return true;
}

} // namespace

Stamps Stamps::load(const std::string& path, const Palette& palette,
                    std::vector<std::string>& errors) {
    Stamps out;
    std::ifstream in(path);
    if (!in) {
        errors.push_back("cannot read stamps " + path);
        return out;
    }
    std::string line;
    Stamp* open = nullptr;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        const std::string where = path + ":" + std::to_string(lineNo) + ": ";
        // Inside a stamp nothing is trimmed or skipped: a blank line or one that begins with #
        // counts as a row.
        if (open) {
            if (line == "end") {
                if (open->rows.empty())
                    errors.push_back(where + "stamp " + open->name + " has no rows");
                open = nullptr;
            } else if (!open->rows.empty() && line.size() != open->rows[0].size()) {
                errors.push_back(where + "every row of " + open->name + " must be as wide");
            } else {
                // Characters are checked as rows arrive, so their legend lines must come earlier
                // in the file. A row with an unknown one is still kept, and draw leaves that pixel
                // unpainted.
                for (char c : line)
                    if (c != '.' && !out.legend_.count(c))
                        errors.push_back(where + "'" + std::string(1, c) +
                                         "' is not in the legend");
                open->rows.push_back(line);
            }
            continue;
        }
        std::istringstream ss(line);
        std::string word;
        if (!(ss >> word) || word[0] == '#')
            continue;
        if (word == "legend") {
            std::string ch, colour;
            // '.' marks an unpainted pixel and must stay out of the legend, since draw paints
            // whatever it finds there.
            if (!(ss >> ch >> colour) || ch.size() != 1 || ch == ".") {
                errors.push_back(where + "expected: legend CHARACTER COLOUR");
            } else if (auto c = palette.find(colour)) {
                out.legend_[ch[0]] = *c;
            } else {
                errors.push_back(where + colour + " is not in the palette");
            }
        } else if (word == "stamp") {
            Stamp s;
            std::string anchor, flag;
            if (!(ss >> s.name >> s.layer >> anchor) || !anchorOf(anchor, s.anchor) ||
                (s.layer != "back" && s.layer != "front" && s.layer != "floor")) {
                errors.push_back(where +
                                 "expected: stamp NAME back|front|floor stand|sit|hang|drape|at");
                continue;
            }
            s.scatter = (ss >> flag) && flag == "scatter";
            // The pointer stays good because std::map never moves its elements. A repeated name
            // replaces the earlier stamp, rows included.
            open = &(out.stamps_[s.name] = s);
        } else {
            errors.push_back(where + "unknown word '" + word + "'");
        }
    }
    if (open)
        errors.push_back(path + ": stamp " + open->name + " has no end");
    return out;
}

const Stamp* Stamps::find(const std::string& name) const {
    auto it = stamps_.find(name);
    return it == stamps_.end() ? nullptr : &it->second;
}

// The pointers lead into stamps_, in name order, and must not outlive it.
std::vector<const Stamp*> Stamps::scattered(const std::string& layer) const {
    std::vector<const Stamp*> out;
    for (const auto& [_, s] : stamps_)
        if (s.scatter && s.layer == layer)
            out.push_back(&s);
    return out;
}

} // namespace terrain
