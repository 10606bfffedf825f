#include "platform/files/SaveLock.hpp"

#include "platform/files/SafeFile.hpp"
#include "platform/log/Log.hpp"

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>
#if !defined(_WIN32)
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace md {

SaveLock::SaveLock(const std::string& dir, double waitSeconds) {
#if !defined(_WIN32)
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
        if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= end) {
            const bool held = errno == EWOULDBLOCK;
            ::close(fd);
            static bool said = false;
            if (held && !std::exchange(said, true))
                logWarning(LogCategory::Files,
                           "another copy of the game holds " + dir + "; saving without waiting");
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    fd_ = fd;
#else
    (void)dir, (void)waitSeconds;
#endif
}

SaveLock::~SaveLock() {
#if !defined(_WIN32)
    if (fd_ >= 0)
        ::close(fd_); // closing releases the lock
#endif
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
