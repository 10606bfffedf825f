#include "debug/Debug.hpp"

#include "shell/Depths.hpp"
#include "shell/Globals.hpp"

namespace md {

void Debug::create() {
    depth = depth::kOverlay;
    G.showDebugInfo = 0;
}

} // namespace md
