#pragma once

#include "ChunkSource.hpp"
#include "Stamps.hpp"

#include <string>
#include <vector>

namespace terrain {

// The four pictures of one chunk: its collision mask and its three layers.
struct ChunkPictures {
    Image mask, front, floor, back;
};

// Paints every picture of a chunk. Problems with its stamps go to errors; a
// colour the palette lacks throws tools::Error.
ChunkPictures paintChunk(const ChunkSource& src, const Terrain& t, const Palette& pal,
                         const Stamps& stamps, const std::string& name,
                         std::vector<std::string>& errors);

// Front details may rise this far above the ground line, no more: they are
// drawn over the runner's feet and must never hide it or an obstacle.
inline constexpr int kFrontDetailHeight = 4;

} // namespace terrain
