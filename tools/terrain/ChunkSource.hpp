#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace terrain {

inline constexpr int kRoomHeight = 108;

// Earth and stone are ground to stand on, brick is ruined masonry, rock the dark
// overhangs that hang from the room's top.
enum class Material : uint8_t { Air, Earth, Stone, Brick, Rock };

// A rectangle of solid ground, columns [from, to), rows top..bottom inclusive.
struct Solid {
    int from = 0, to = 0, top = 0, bottom = kRoomHeight - 1;
    Material material = Material::Earth;
};

// A stamp put on one of the pictures: back and front stamps find the ground at
// x themselves, floor stamps are painted at (x, y) onto solid ground only.
struct Placement {
    std::string layer; // back, front or floor
    std::string stamp;
    int x = 0, y = 0;
    int line = 0;
};

// One chunk as its designer wrote it.
struct ChunkSource {
    int number = 0;
    int width = 0;
    int entry = 0; // 0: in no pool
    int exit = 0;
    bool scatter = true; // tufts and pebbles along every ground top
    std::vector<Solid> solids;
    std::vector<Placement> stamps;
};

// Reads the text format of assets/terrain/README.md; problems go to errors,
// each with the file name and line.
ChunkSource parseChunk(std::istream& in, const std::string& name, int number,
                       std::vector<std::string>& errors);

// The chunk's ground as a grid of materials, width x kRoomHeight.
struct Terrain {
    int width = 0;
    std::vector<Material> cells;

    explicit Terrain(const ChunkSource& src);
    Material at(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= kRoomHeight)
            return Material::Air;
        return cells[size_t(y) * width + x];
    }
    bool solid(int x, int y) const { return at(x, y) != Material::Air; }
    // The highest row of column x that is solid with air above it, or -1.
    int surface(int x) const;
    // The last row of the rock that hangs from the top in column x, or -1.
    int underside(int x) const;
};

// Seam profiles: near each end, a chunk's columns are solid from this row down,
// so that any two chunks meeting on a type join without a step or a gap.
inline constexpr int kSeamColumns = 8;
int seamTop(int type);

// Problems with the seams or with the chunk table's types.
void checkSeams(const ChunkSource& src, const Terrain& t, const std::string& name,
                std::vector<std::string>& errors);

} // namespace terrain
