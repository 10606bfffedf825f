#include "platform/files/SaveLock.hpp"
#include "platform/files/SaveLockWait.hpp"
#include "platform/win/WinText.hpp"

#include <chrono>
#include <filesystem>
#include <thread>
#include <windows.h>

namespace md {

// Windows cannot lock a folder's bytes (LockFileEx wants a file), and a lock
// file would be one more file in the save folder. The folder is opened for
// adding files without sharing that right instead: a second holder's open fails
// with a sharing violation, while reading, writing, listing and renaming the
// files inside it stay free (they never ask the folder itself for that right).
// Closing the handle releases it, also when the process dies.
SaveLock::SaveLock(const std::string& dir, double waitSeconds) {
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(widen(dir)), ec);
    const std::wstring path = widen(dir);
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                         std::chrono::duration<double>(waitSeconds));
    for (;;) {
        HANDLE h = CreateFileW(path.c_str(), FILE_ADD_FILE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (h != INVALID_HANDLE_VALUE) {
            handle_ = reinterpret_cast<std::intptr_t>(h);
            return;
        }
        // Wine says access denied where Windows says sharing violation.
        const DWORD err = GetLastError();
        if ((err != ERROR_SHARING_VIOLATION && err != ERROR_ACCESS_DENIED) ||
            std::chrono::steady_clock::now() >= end) {
            warnLockHeld(dir, err == ERROR_SHARING_VIOLATION || err == ERROR_ACCESS_DENIED);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

SaveLock::~SaveLock() {
    if (handle_ != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle_));
}

} // namespace md
