#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace md {

enum class ReadResult {
    Whole,     // all of it
    Missing,   // no such file, or not a regular file
    Truncated, // bigger than the cap: `out` holds the first maxBytes
    Failed,    // there, but it could not be read
};
ReadResult readFileCapped(const std::string& path, std::string& out, size_t maxBytes);

// False when the file is missing, not a regular file, unreadable or bigger than maxBytes.
bool readFile(const std::string& path, std::string& out, size_t maxBytes = 1 << 20);

// Replaces a file so that a crash at any moment leaves either the old file or
// the new one: the text goes to a temporary file of a name no one else has in
// the same folder (never through a link), is synced, and only then renamed over
// the file; the folder is synced after the rename. Missing folders are created.
// With keepOld the file it replaces is first kept under keptAsideName. False,
// with the reason in `why` and nothing changed, when a step fails. A device or
// pipe in the file's place (/dev/null, /dev/stdout) is written into without
// waiting (a pipe no one reads fails), never replaced; a folder is left alone.
// A link in the file's place is kept and the file it leads to is saved; a link
// to nothing fails.
bool writeFileAtomic(const std::string& path, std::string_view content, std::string* why = nullptr,
                     bool keepOld = false);

// How many files writeFileAtomic has written so far: the browser copies the
// save folder to its storage when this changes.
uint64_t filesSaved();

// "PATH.bad-2026-12-23T10-00-00" in UTC, with "-2", "-3"... after it when that
// name is taken: a kept copy is never overwritten.
std::string keptAsideName(const std::string& path);

// Moves the file out of the way under keptAsideName (never over another
// file), for a file that cannot be read at all: the name it now has, or empty
// with the reason in `why`.
std::string setAside(const std::string& path, std::string* why = nullptr);

// Temporary files are named PATH.tmp-XXXXXX. Removes those in `dir` (not in
// its subfolders) that a killed game left behind; the caller holds the
// folder's SaveLock so no live save loses its file.
void removeStaleTemporaries(const std::string& dir);

} // namespace md
