#pragma once

#include <cstdint>
#include <string>

namespace md {

// An advisory lock on a save folder, held while it lives, so that two copies
// of the game never interleave the read and the write of one file. Waits up to
// a few seconds for another holder; after that, or where folders cannot be
// locked, it goes on without (held() false) rather than stop the game.
class SaveLock {
public:
    explicit SaveLock(const std::string& dir, double waitSeconds = 5);
    ~SaveLock();
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;
    bool held() const { return handle_ != -1; }

private:
    // The system's handle on the folder: a descriptor, or a Windows HANDLE.
    std::intptr_t handle_ = -1;
};

// Start-up: under the folder's lock, removes the temporary files a killed game
// left in the save folder and its config folder.
void tidySaveFolder(const std::string& dir);

} // namespace md
