#include "platform/files/SafeFile.hpp"
#include "platform/files/SafeFileParts.hpp"
#include "platform/win/WinText.hpp"

#include <atomic>
#include <filesystem>
#include <windows.h>

namespace md {

namespace fs = std::filesystem;

namespace {

std::string reason(const std::string& step, DWORD err) {
    return step + ": " + systemMessage(err);
}

// Six letters nobody else is likely to pick at the same moment; not the game's
// random source, which replays must not see move.
std::string uniqueTail() {
    static std::atomic<unsigned long long> calls{0};
    unsigned long long x = GetTickCount64() ^
                           (static_cast<unsigned long long>(GetCurrentProcessId()) << 32) ^
                           (++calls * 0x9E3779B97F4A7C15ull);
    std::string tail;
    for (int i = 0; i < 6; ++i) {
        x ^= x >> 29, x *= 0xBF58476D1CE4E5B9ull, x ^= x >> 32;
        tail += "abcdefghijklmnopqrstuvwxyz0123456789"[x % 36];
    }
    return tail;
}

bool writeAll(HANDLE h, std::string_view content) {
    while (!content.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(content.size(), 1u << 30));
        DWORD n = 0;
        if (!WriteFile(h, content.data(), chunk, &n, nullptr) || n == 0)
            return false;
        content.remove_prefix(n);
    }
    return true;
}

// A second name for the old file, so that it stays whole whatever happens next;
// `aside` is that name, empty when there was no old file.
bool keepAside(const std::wstring& path, const std::string& shown, std::wstring& aside,
               std::string* why) {
    aside.clear();
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD err = GetLastError();
        return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND ||
               fail(why, reason("cannot look at the old file", err));
    }
    // A copy, not a hard link: a link shares the old file's locks and its
    // read-only mark, so it could not be removed again when the replace fails.
    aside = widen(keptAsideName(shown));
    if (CopyFileW(path.c_str(), aside.c_str(), TRUE))
        return true;
    aside.clear();
    return fail(why, reason("cannot keep the damaged file aside", GetLastError()));
}

bool replaceWaiting(const std::wstring& from, const std::wstring& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD err = GetLastError();
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) || attempt == 50)
            return false;
        Sleep(10);
    }
}

} // namespace

void utcTime(std::time_t when, std::tm& out) {
    gmtime_s(&out, &when);
}

bool writeFileAtomic(const std::string& path, std::string_view content, std::string* why,
                     bool keepOld) {
    const std::wstring target = widen(path);
    const DWORD attributes = GetFileAttributesW(target.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return fail(why, "cannot replace " + path + ": it is a folder");
    // The player's way of keeping a file as it is; Windows refuses to replace
    // one anyway, wine would not.
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return fail(why, "cannot replace " + path + ": it is read-only");
    std::error_code ec;
    const fs::path parent = fs::path(target).parent_path();
    if (!parent.empty())
        fs::create_directories(parent, ec);
    // CREATE_NEW: never an existing file; no one else may open it while it fills.
    std::wstring tmp;
    HANDLE h = INVALID_HANDLE_VALUE;
    DWORD err = ERROR_FILE_EXISTS;
    for (int n = 0; h == INVALID_HANDLE_VALUE && err == ERROR_FILE_EXISTS && n < 100; ++n) {
        tmp = widen(path + std::string(kTempMark) + uniqueTail());
        h = CreateFileW(tmp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                        nullptr);
        if (h == INVALID_HANDLE_VALUE)
            err = GetLastError();
    }
    if (h == INVALID_HANDLE_VALUE)
        return fail(why, reason("cannot create a temporary file beside " + path, err));
    std::string failed;
    if (!writeAll(h, content))
        failed = "cannot write " + path, err = GetLastError();
    else if (!FlushFileBuffers(h))
        failed = "cannot flush " + path, err = GetLastError();
    if (!CloseHandle(h) && failed.empty())
        failed = "cannot write " + path, err = GetLastError();
    std::wstring aside;
    if (failed.empty() && keepOld && !keepAside(target, path, aside, why))
        failed = "-";
    // A file another program holds open without sharing (an editor, a virus
    // scanner, another copy of the game reading its records) refuses the move
    // for as long as it is open: a short while is waited out; after that the
    // old file stays as it was, and so the copy kept of it is not needed.
    if (failed.empty() && !replaceWaiting(tmp, target))
        failed = "cannot replace " + path, err = GetLastError();
    if (!failed.empty() && !aside.empty())
        DeleteFileW(aside.c_str());
    if (!failed.empty()) {
        DeleteFileW(tmp.c_str());
        return failed == "-" ? false : fail(why, reason(failed, err));
    }
    countSave();
    return true;
}

} // namespace md
