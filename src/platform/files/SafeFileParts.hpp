#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

// What the system's halves of SafeFile share.
namespace md {

constexpr std::string_view kTempMark = ".tmp-";

inline bool fail(std::string* why, const std::string& what) {
    if (why)
        *why = what;
    return false;
}

// Each whole file writeFileAtomic wrote counts once (filesSaved).
void countSave();

// gmtime, thread-safe, as the system spells it.
void utcTime(std::time_t when, std::tm& out);

} // namespace md
