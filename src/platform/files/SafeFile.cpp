/*
 * Does the part of file handling that needs no system calls of its own: capped reads, names for
 * kept copies, moving a file aside, clearing leftover temporaries and counting saves. The platform
 * writers call countSave after their final rename, and filesSaved reads that total back. setAside
 * gets its candidate names from keptAsideName, which builds them from the current UTC second.
 */
#include "platform/files/SafeFile.hpp"

#include "platform/files/SafeFileParts.hpp"

#include <ctime>
#include <filesystem>
#include <fstream>

namespace md {

namespace {
// Whole files written by writeFileAtomic, for those who copy the save folder on.
uint64_t savedFiles = 0;
} // namespace

uint64_t filesSaved() {
    return savedFiles;
}

void countSave() {
    ++savedFiles;
}

namespace fs = std::filesystem;

namespace {

std::string utcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    utcTime(now, t);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H-%M-%S", &t);
    return buf;
}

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
    // Reaching the end of a short file sets eof and fail but not bad, so only a real read error
    // counts as Failed.
    if (in.bad()) {
        out.clear();
        return ReadResult::Failed;
    }
    out.resize(static_cast<size_t>(in.gcount()));
    // With a cap of 10, a 10-byte file is Whole; an 11th byte read means Truncated.
    if (out.size() > maxBytes) {
        out.resize(maxBytes);
        return ReadResult::Truncated;
    }
    return ReadResult::Whole;
}

bool readFile(const std::string& path, std::string& out, size_t maxBytes) {
    // A false result can still leave the first maxBytes of a bigger file in out.
    return readFileCapped(path, out, maxBytes) == ReadResult::Whole;
}

std::string keptAsideName(const std::string& path) {
    const std::string base = path + ".bad-" + utcStamp();
    std::string name = base;
    std::error_code ec;
    // symlink_status does not follow links, so a dangling link also counts as a taken name.
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = base + "-" + std::to_string(n);
    return name;
}

std::string setAside(const std::string& path, std::string* why) {
    for (int tries = 0; tries < 100; ++tries) {
        std::string aside = keptAsideName(path);
        std::error_code ec;
        // A hard link cannot land on a name taken in the meantime; the rename
        // is the fall-back where links are not to be had.
        fs::create_hard_link(path, aside, ec);
        if (!ec) {
            fs::remove(path, ec);
            return aside;
        }
        // The name was taken after keptAsideName looked; the next try picks another.
        if (ec == std::errc::file_exists)
            continue;
        if (!fs::exists(fs::symlink_status(aside, ec))) {
            fs::rename(path, aside, ec);
            if (!ec)
                return aside;
        }
        fail(why, "cannot set " + path + " aside: " + ec.message());
        return {};
    }
    fail(why, "cannot set " + path + " aside: no free name");
    return {};
}

void removeStaleTemporaries(const std::string& dir) {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const size_t mark = name.rfind(kTempMark);
        // For a.ini.tmp-Ab12Cd the mark is at 5, and 5 + 5 + 6 gives the full length of 16.
        if (mark == std::string::npos || mark == 0 || name.size() != mark + kTempMark.size() + 6)
            continue;
        // A separate code, since an error left in ec would end the loop.
        std::error_code rc;
        if (it->symlink_status(rc).type() == fs::file_type::regular)
            fs::remove(it->path(), rc);
    }
}

} // namespace md
