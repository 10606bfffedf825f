#include "platform/files/SaveDir.hpp"

namespace md {

// The page mounts IndexedDB here before the game starts (platform/web/Page).
std::string defaultSaveDir() {
    return "/save";
}

} // namespace md
