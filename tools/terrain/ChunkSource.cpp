/*
 * Turns a chunk's text into a grid of materials and checks its two ends against the seam profile.
 * parseChunk gathers solids and stamps line by line, the Terrain constructor paints the solids
 * into cells, and checkSeams needs both the source and the terrain made from it. Problems are
 * added to the caller's errors and the work goes on, so look there before using a returned
 * ChunkSource, which may lack the lines that failed.
 */
#include "ChunkSource.hpp"

#include "run/ChunkTable.hpp"

#include <algorithm>
#include <istream>
#include <sstream>

namespace terrain {

namespace {

bool materialOf(const std::string& word, Material& m) {
    if (word == "earth")
        m = Material::Earth;
    else if (word == "stone")
        m = Material::Stone;
    else if (word == "brick")
        m = Material::Brick;
    else if (word == "rock")
        m = Material::Rock;
    else
        return false;
    return true;
}

// Writes type only when the word is accepted, so after a bad word the caller's value stands.
bool typeOf(const std::string& word, int& type) {
    if (word == "none") {
        type = 0;
        return true;
    }
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '3') {
        type = word[0] - '0';
        return true;
    }
    return false;
}

} // namespace

ChunkSource parseChunk(std::istream& in, const std::string& name, int number,
                       std::vector<std::string>& errors) {
    ChunkSource src;
    src.number = number;
    std::string line;
    for (int lineNo = 1; std::getline(in, line); ++lineNo) {
        // Cut before the first word is read, so a line with nothing but a comment counts as blank,
        // yet still counts in lineNo.
        if (auto hashAt = line.find('#'); hashAt != std::string::npos)
            line.erase(hashAt);
        std::istringstream ss(line);
        std::string word;
        if (!(ss >> word))
            continue;
        const std::string where = name + ":" + std::to_string(lineNo) + ": ";
        auto fail = [&](const std::string& why) { errors.push_back(where + why); };
        std::string tail;
        if (word == "width") {
            if (!(ss >> src.width) || src.width < 16)
                fail("width needs a number of pixels, 16 or more");
        } else if (word == "entry" || word == "exit") {
            // A reference, so typeOf stores straight into the chosen field. "exit none" parses as
            // 0 and is then refused, since only an entry may be in no pool.
            int& type = word == "entry" ? src.entry : src.exit;
            if (!(ss >> tail) || !typeOf(tail, type) || (word == "exit" && type == 0))
                fail(word + " needs a type 1, 2 or 3" + (word == "entry" ? " or none" : ""));
        } else if (word == "scatter") {
            if (!(ss >> tail) || (tail != "on" && tail != "off"))
                fail("scatter is on or off");
            src.scatter = tail == "on";
        } else if (word == "ground" || word == "block" || word == "ceiling") {
            Solid s;
            s.material = word == "ceiling" ? Material::Rock : Material::Earth;
            bool ok = bool(ss >> s.from >> s.to);
            // A ground line gives no bottom, so the Solid keeps its default of row 107 and reaches
            // the room's floor.
            if (word == "ground")
                ok = ok && bool(ss >> s.top);
            else if (word == "block")
                ok = ok && bool(ss >> s.top >> s.bottom);
            else
                s.top = 0, ok = ok && bool(ss >> s.bottom);
            // The material is optional. With "ground 0 64 100" there is no word left and the
            // default stays; with "stone" after it, materialOf replaces the default.
            if (ss >> tail && !materialOf(tail, s.material))
                ok = false;
            // Columns are half open, so from must be below to, but rows are inclusive and top may
            // equal bottom for a slab one row thick. The Terrain constructor does not clamp rows
            // and relies on this test.
            if (!ok || s.from >= s.to || s.top > s.bottom || s.top < 0 || s.bottom >= kRoomHeight)
                fail("expected: " + word +
                     (word == "ground"  ? " FROM TO TOP"
                      : word == "block" ? " FROM TO TOP BOTTOM"
                                        : " FROM TO BOTTOM") +
                     " [earth|stone|brick|rock], rows 0 to 107");
            else
                src.solids.push_back(s);
        } else if (word == "back" || word == "front" || word == "floor") {
            Placement p{word, "", 0, 0, lineNo};
            bool ok = bool(ss >> p.stamp >> p.x);
            if (word == "floor")
                ok = ok && bool(ss >> p.y);
            if (!ok)
                fail("expected: " + word + " STAMP X" + (word == "floor" ? " Y" : ""));
            else
                src.stamps.push_back(p);
        } else {
            fail("unknown word '" + word + "'");
        }
    }
    if (src.width == 0)
        errors.push_back(name + ": no width");
    // Checked after the loop because the width line may come after the solids. A to equal to the
    // width is fine, as that column is excluded.
    for (const Solid& s : src.solids)
        if (s.to > src.width)
            errors.push_back(name + ": ground up to column " + std::to_string(s.to) +
                             " runs past the chunk's width");
    if (src.exit == 0)
        errors.push_back(name + ": no exit type");
    return src;
}

// Cells are row-major: with a width of 64, column 5 of row 2 is cell 2 * 64 + 5 = 133. Columns
// outside the chunk are clipped.
Terrain::Terrain(const ChunkSource& src) : width(src.width) {
    cells.assign(size_t(width) * kRoomHeight, Material::Air);
    // Later lines paint over earlier ones, so a stone block can sit in earth.
    for (const Solid& s : src.solids)
        for (int y = s.top; y <= s.bottom; ++y)
            for (int x = std::max(0, s.from); x < std::min(width, s.to); ++x)
                cells[size_t(y) * width + x] = s.material;
}

// Starts at row 1 because row 0 has no row above it to be air. Rock in rows 0 to 20 over ground
// from row 70 therefore gives 70.
int Terrain::surface(int x) const {
    for (int y = 1; y < kRoomHeight; ++y)
        if (solid(x, y) && !solid(x, y - 1))
            return y;
    return -1;
}

int Terrain::underside(int x) const {
    if (!solid(x, 0))
        return -1;
    int y = 0;
    // Ends by itself in a column solid all the way down, since at() gives Air for row 108; the
    // result is then 107.
    while (solid(x, y + 1))
        ++y;
    return y;
}

int seamTop(int type) {
    return type == 2 ? 70 : 100;
}

void checkSeams(const ChunkSource& src, const Terrain& t, const std::string& name,
                std::vector<std::string>& errors) {
    // In a narrower chunk the two seams would overlap; parseChunk has already reported such a
    // width.
    if (src.width < 2 * kSeamColumns)
        return;
    // Chunk 19 borrows chunk 11's ground, so a mask's own kind is the one to check.
    const md::ChunkKind& kind = md::kChunkTable.at(size_t(src.number));
    if (kind.entry != src.entry || kind.exit != src.exit)
        errors.push_back(name + ": the chunk table says entry " + std::to_string(kind.entry) +
                         ", exit " + std::to_string(kind.exit));
    // Chunks in no pool start as type 1 does.
    const int entry = src.entry == 0 ? 1 : src.entry;
    // For a type 2 exit on a chunk 64 wide, columns 56 to 63 must be air in rows 0 to 69 and earth
    // from 70 to 107.
    auto checkColumns = [&](int from, int type, const char* end) {
        const int top = seamTop(type);
        for (int x = from; x < from + kSeamColumns; ++x)
            for (int y = 0; y < kRoomHeight; ++y)
                // Earth at every seam, so that the pictures join as well as the ground.
                if (t.at(x, y) != (y >= top ? Material::Earth : Material::Air)) {
                    errors.push_back(name + ": column " + std::to_string(x) + " at the " + end +
                                     " must be earth from row " + std::to_string(top) +
                                     " down, as every type " + std::to_string(type) + " seam");
                    // One error per seam is enough; a wrong profile could otherwise give hundreds.
                    return;
                }
    };
    checkColumns(0, entry, "entry");
    checkColumns(src.width - kSeamColumns, src.exit, "exit");
}

} // namespace terrain
