#pragma once

// Draw order: a greater depth draws first, further back.
namespace md::depth {

inline constexpr int kBackground = 1000;
inline constexpr int kChunkBack = 300;
inline constexpr int kChunkFloor = 200;
inline constexpr int kPickups = 100;
inline constexpr int kEnemies = 90;
inline constexpr int kRunner = 0;
inline constexpr int kChunkFront = -100;
inline constexpr int kHud = -200;
inline constexpr int kResults = -500;
inline constexpr int kFlash = -900;
inline constexpr int kParticles = -1000;
inline constexpr int kPrompt = -1900; // the update prompt, under the debug overlay
inline constexpr int kOverlay = -2000;

} // namespace md::depth
