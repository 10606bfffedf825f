#pragma once

#include <cstdint>
#include <string>

namespace md {

// An advisory lock on a save folder, held while it lives, so that two copies
// of the game never interleave the read and the write of one file. A holder
// keeps it for the milliseconds a save takes, so the wait is short: past it
// the holder is stuck (stopped, or worse), and the save goes on without the
// lock (held() false, said once) rather than hold the frame loop. Where
// folders cannot be locked it goes on without too.
class SaveLock {
public:
    explicit SaveLock(const std::string& dir, double waitSeconds = 0.5);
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
