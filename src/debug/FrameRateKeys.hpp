#pragma once

namespace md {

class World;

// Frame-rate steps: fine below 10, coarse above, always within 1 to 150.
double slowerRoomSpeed(double fps);
double fasterRoomSpeed(double fps);
// Down to a crawl, or back to normal from one.
double crawlOrNormal(double fps);

// F7, F8 and F6 on the current room's frame rate.
void frameRateKeys(World& world);

} // namespace md
