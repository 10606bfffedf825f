#include "platform/files/SaveLock.hpp"

#include "platform/files/SafeFile.hpp"

namespace md {

void tidySaveFolder(const std::string& dir) {
    const SaveLock lock(dir);
    removeStaleTemporaries(dir);
    removeStaleTemporaries(dir + "/config");
}

} // namespace md
