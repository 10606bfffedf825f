#include "platform/files/SafeFile.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace md {

namespace {
// Whole files written by writeFileAtomic, for those who copy the save folder on.
uint64_t savedFiles = 0;
} // namespace

uint64_t filesSaved() {
    return savedFiles;
}

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp-";

bool fail(std::string* why, const std::string& what) {
    if (why)
        *why = what;
    return false;
}

std::string reason(const std::string& step, int err) {
    return step + ": " + std::strerror(err);
}

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
#if defined(_WIN32)
    gmtime_s(&t, &now);
#else
    gmtime_r(&now, &t);
#endif
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H-%M-%S", &t);
    return buf;
}

#if !defined(_WIN32)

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

#endif

} // namespace

ReadResult readFileCapped(const std::string& path, std::string& out, size_t maxBytes) {
    out.clear();
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return ReadResult::Missing;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return ReadResult::Failed;
    // Read to the cap and one byte more: the size on disk may change meanwhile.
    out.resize(maxBytes + 1);
    in.read(out.data(), static_cast<std::streamsize>(out.size()));
    if (in.bad()) {
        out.clear();
        return ReadResult::Failed;
    }
    out.resize(static_cast<size_t>(in.gcount()));
    if (out.size() > maxBytes) {
        out.resize(maxBytes);
        return ReadResult::Truncated;
    }
    return ReadResult::Whole;
}

bool readFile(const std::string& path, std::string& out, size_t maxBytes) {
    return readFileCapped(path, out, maxBytes) == ReadResult::Whole;
}

std::string keptAsideName(const std::string& path) {
    const std::string base = path + ".bad-" + utcStamp();
    std::string name = base;
    std::error_code ec;
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

#if !defined(_WIN32)

// A device or a pipe (/dev/null, /dev/stdout) is written into: renaming a file
// over it would replace the device itself.
bool writeIntoSpecialFile(const std::string& path, std::string_view content, std::string* why) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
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
        if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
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
    ++savedFiles;
    return true;
}

#else

bool writeFileAtomic(const std::string& path, std::string_view content, std::string* why,
                     bool keepOld) {
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path())
        fs::create_directories(target.parent_path(), ec);
    std::string tmp;
    std::FILE* f = nullptr;
    for (unsigned n = 0; !f && n < 1000; ++n) {
        tmp = path + std::string(kTempMark) + std::to_string(std::rand() % 900000 + 100000);
        f = std::fopen(tmp.c_str(), "wbx");
    }
    if (!f)
        return fail(why, "cannot create a temporary file beside " + path);
    const bool written =
        std::fwrite(content.data(), 1, content.size(), f) == content.size() && std::fflush(f) == 0;
    if (std::fclose(f) != 0 || !written) {
        fs::remove(tmp, ec);
        return fail(why, "cannot write " + path);
    }
    if (keepOld && fs::exists(target, ec))
        fs::copy_file(target, keptAsideName(path), ec);
    fs::rename(tmp, target, ec);
    if (ec) {
        fs::remove(tmp, ec);
        return fail(why, "cannot replace " + path + ": " + ec.message());
    }
    ++savedFiles;
    return true;
}

#endif

void removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t mark = name.rfind(kTempMark);
        if (mark == std::string::npos || mark == 0 || name.size() != mark + kTempMark.size() + 6)
            continue;
        std::error_code rc;
        if (it->symlink_status(rc).type() == fs::file_type::regular)
            fs::remove(it->path(), rc);
    }
}

} // namespace md
