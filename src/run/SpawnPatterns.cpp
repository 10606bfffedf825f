/*
 * Holds fixed layouts of spawn points, some with a walking enemy, and looks them up by chunk
 * number. The tables are constant, so a lookup hands out a pointer into them and copies nothing.
 */
#include "run/SpawnPatterns.hpp"

namespace md {

namespace {

// clang-format off
constexpr SpawnPoint p1[]  = {{115, 84}, {139, 84}, {163, 84}, {187, 84}, {211, 84}, {235, 84}};
constexpr SpawnPoint p2[]  = {{135, 51}, {145, 45}, {155, 40}, {165, 45}, {175, 51}, {185, 60}};
constexpr SpawnPoint p3[]  = {{132, 75}, {145, 70}, {150, 60}, {163, 50}, {181, 50}, {195, 60}};
constexpr SpawnPoint p4[]  = {{50, 60}, {65, 50}, {80, 40}, {95, 35}, {115, 40}, {135, 50}};
constexpr SpawnPoint p5[]  = {{40, 35}, {60, 35}, {50, 25}, {50, 45}, {230, 35}, {250, 35}, {240, 25}, {240, 45}};
constexpr SpawnPoint p6[]  = {{210, 60}, {205, 50}, {200, 40}, {195, 30}, {190, 20}};
constexpr SpawnPoint p7[]  = {{108, 52}};
constexpr SpawnPoint p8[]  = {{80, 25}, {90, 35}, {100, 45}, {105, 55}, {110, 65}};
constexpr SpawnPoint p9[]  = {{72, 17}, {82, 17}, {77, 23}, {77, 12}};
constexpr SpawnPoint p10[] = {{82, 99}, {92, 99}, {103, 99}, {112, 99}, {122, 99}};
constexpr SpawnPoint p11[] = {{34, 70}, {47, 65}, {60, 60}, {73, 60}, {86, 65}, {99, 70}};
constexpr SpawnPoint p16[] = {{80, 30}, {95, 20}, {110, 30}};

using E = EnemyKind;
// The first value is the key, not the position: chunk 16 sits in the twelfth row. Rows without an
// enemy leave those members at their defaults, and the point lists vary from one entry to eight.
const SpawnPattern kPatterns[] = {
    {1,  p1},
    {2,  p2,  E::WalkingRight, {180, 84}},
    {3,  p3},
    {4,  p4,  E::WalkingLeft,  {150, 100}},
    {5,  p5,  E::WalkingRight, {52, 70}},
    {6,  p6,  E::WalkingLeft,  {190, 70}},
    {7,  p7},
    {8,  p8,  E::WalkingRight, {120, 78}},
    {9,  p9,  E::WalkingRight, {95, 100}},
    {10, p10},
    {11, p11},
    {16, p16},
};
// clang-format on

} // namespace

// Chunks without a row, such as 0 or 12, give null, so callers must test the result.
const SpawnPattern* spawnPatternFor(int chunk) {
    for (const SpawnPattern& p : kPatterns)
        if (p.chunk == chunk)
            return &p;
    return nullptr;
}

} // namespace md
