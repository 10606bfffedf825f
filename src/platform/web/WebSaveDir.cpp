#include "platform/files/SaveDir.hpp"

namespace md {

// The page mounts IndexedDB here before the game starts (platform/web/Page);
// storage the browser refuses is said on the page, and the game plays on.
SaveFolder defaultSaveFolder() {
    return {"/save", ""};
}

std::string saveFolderProblem(const std::string&) {
    return "";
}

} // namespace md
