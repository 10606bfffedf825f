/*
 * Puts a failed save into the log as one warning under Files.
 */
#include "platform/files/SaveWarning.hpp"

#include "platform/log/Log.hpp"

namespace md {

void warnSaveFailed(const std::string& file, const std::string& why) {
    logWarning(LogCategory::Files, file + " was not saved (" + why + ")");
}

} // namespace md
