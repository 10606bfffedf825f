#include "platform/files/SaveLock.hpp"

#include "platform/files/SafeFile.hpp"
#include "platform/files/SaveLockWait.hpp"
#include "platform/log/Log.hpp"

#include <filesystem>
#include <utility>

namespace md {

void warnLockHeld(const std::string& dir, bool heldByAnother) {
    static bool said = false;
    if (heldByAnother && !std::exchange(said, true))
        logWarning(LogCategory::Files,
                   "another copy of the game holds " + dir + "; saving without waiting");
}

void tidySaveFolder(const std::string& dir) {
    // A folder not made yet has nothing to tidy, and is made only by a save.
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec))
        return;
    const SaveLock lock(dir);
    removeStaleTemporaries(dir);
    removeStaleTemporaries(dir + "/config");
}

} // namespace md
