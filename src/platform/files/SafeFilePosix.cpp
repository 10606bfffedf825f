#include "platform/files/SafeFile.hpp"
#include "platform/files/SafeFileParts.hpp"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace md {

namespace fs = std::filesystem;

namespace {

std::string reason(const std::string& step, int err) {
    return step + ": " + std::strerror(err);
}

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t n = ::write(fd, content.data(), content.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        content.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

void syncFolder(const fs::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A second name for the old file, so that it stays whole whatever happens next.
bool keepAside(const std::string& path, std::string* why) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return errno == ENOENT || fail(why, reason("cannot look at the old file", errno));
    for (;;) {
        const std::string aside = keptAsideName(path);
        if (::link(path.c_str(), aside.c_str()) == 0)
            return true;
        if (errno == EEXIST)
            continue; // taken since keptAsideName looked
        // No hard links here: a rename that cannot overwrite (the name was free a moment ago).
        if (::access(aside.c_str(), F_OK) != 0 && ::rename(path.c_str(), aside.c_str()) == 0)
            return true;
        return fail(why, reason("cannot keep the damaged file aside", errno));
    }
}

} // namespace

void utcTime(std::time_t when, std::tm& out) {
    gmtime_r(&when, &out);
}

// A device or a pipe (/dev/null, /dev/stdout) is written into: renaming a file
// over it would replace the device itself. Never waiting on it: a pipe that no
// one reads, or whose reader has stopped, would freeze the game for good.
bool writeIntoSpecialFile(const std::string& path, std::string_view content, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 && errno == ENXIO)
        return fail(why, "cannot write " + path + ": it is a pipe that nothing reads");
    if (fd < 0)
        return fail(why, reason("cannot open " + path, errno));
    const bool ok = writeAll(fd, content);
    const int err = errno;
    ::close(fd);
    return ok || fail(why, reason("cannot write " + path, err));
}

bool writeFileAtomic(const std::string& path, std::string_view content, std::string* why,
                     bool keepOld) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) {
        if (S_ISDIR(st.st_mode))
            return fail(why, "cannot replace " + path + ": it is a folder");
        if (S_ISLNK(st.st_mode)) {
            // The player linked the file elsewhere: the file it names is saved,
            // and the link stays.
            std::error_code ec;
            const fs::path target = fs::canonical(path, ec);
            if (ec)
                return fail(why, "cannot save " + path + ": it links to nothing that exists");
            return writeFileAtomic(target.string(), content, why, keepOld);
        }
        if (!S_ISREG(st.st_mode))
            return writeIntoSpecialFile(path, content, why);
    }
    std::error_code ec;
    const fs::path target(path);
    const fs::path dir = target.parent_path();
    if (!dir.empty())
        fs::create_directories(dir, ec);
    // mkstemp opens with O_CREAT | O_EXCL: never an existing file, never through a link.
    std::string tmp = path + std::string(kTempMark) + "XXXXXX";
    const int fd = ::mkstemp(tmp.data());
    if (fd < 0)
        return fail(why, reason("cannot create a temporary file beside " + path, errno));
    ::fchmod(fd, 0644);
    std::string failed;
    int err = 0;
    if (!writeAll(fd, content))
        failed = "cannot write " + path, err = errno;
    else if (::fsync(fd) != 0)
        failed = "cannot sync " + path, err = errno;
    if (::close(fd) != 0 && failed.empty())
        failed = "cannot write " + path, err = errno;
    if (failed.empty() && keepOld && !keepAside(path, why))
        failed = "-";
    if (failed.empty() && ::rename(tmp.c_str(), path.c_str()) != 0)
        failed = "cannot replace " + path, err = errno;
    if (!failed.empty()) {
        ::unlink(tmp.c_str());
        return failed == "-" ? false : fail(why, reason(failed, err));
    }
    syncFolder(dir);
    countSave();
    return true;
}

} // namespace md
