/*
 * Holds an exclusive flock on the save folder for as long as the object lives. The constructor
 * makes the folder, opens it and tries for the lock until the wait runs out. If that fails it
 * returns with handle_ untouched, which is how the destructor knows whether there is a lock to
 * give up.
 */
#include "platform/files/SaveLock.hpp"
#include "platform/files/SaveLockWait.hpp"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace md {

SaveLock::SaveLock(const std::string& dir, double waitSeconds) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The folder itself is locked: no lock file to leave behind or to lose.
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(waitSeconds));
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // An interrupted call is tried again like a held lock. The test comes after the attempt,
        // so a wait of 0 still tries once.
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            // Read before close, which may change errno.
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            warnLockHeld(dir, held);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    handle_ = fd;
}

SaveLock::~SaveLock() {
    if (handle_ >= 0)
        ::close(static_cast<int>(handle_)); // closing releases the lock
}

} // namespace md
