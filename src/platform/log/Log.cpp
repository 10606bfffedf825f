/*
 * Sends the game's messages through SDL's log and writes what passes the priority filter to
 * stderr. Each log function calls emit, SDL filters by priority, and toStderr formats the survivor
 * with logLine. Because the output function is installed in SDL itself, messages from SDL's own
 * code take the same path.
 */
#include "platform/log/Log.hpp"

#include <SDL_log.h>
#include <cstdio>
#include <string>

namespace md {

namespace {

constexpr int kFirst = SDL_LOG_CATEGORY_CUSTOM;
// Indexed by the value of LogCategory, so the order here must match that enum; a new category
// needs its name in the same place.
constexpr const char* kNames[] = {"game", "assets", "audio", "video", "input", "files", "net"};

bool verbose = false;

std::string_view categoryName(int category) {
    // Custom categories start at kFirst: emit sends Audio, value 2, as kFirst + 2, and this maps
    // it back to "audio".
    if (category >= kFirst && category < kFirst + int(std::size(kNames)))
        return kNames[category - kFirst];
    // SDL's own messages.
    return "sdl";
}

std::string_view levelName(SDL_LogPriority p) {
    switch (p) {
    case SDL_LOG_PRIORITY_VERBOSE:
    case SDL_LOG_PRIORITY_DEBUG:
        return "debug";
    case SDL_LOG_PRIORITY_INFO:
        return "info";
    case SDL_LOG_PRIORITY_WARN:
        return "warning";
    default:
        return "error";
    }
}

void toStderr(void*, int category, SDL_LogPriority priority, const char* message) {
    const std::string line = logLine(categoryName(category), levelName(priority), message);
    std::fputs(line.c_str(), stderr);
    std::fflush(stderr);
}

void applyPriorities() {
    SDL_LogSetOutputFunction(toStderr, nullptr);
    // SDL drops anything below this priority before toStderr is called.
    SDL_LogSetAllPriority(verbose ? SDL_LOG_PRIORITY_DEBUG : SDL_LOG_PRIORITY_WARN);
}

// SDL starts with its own output and priorities; ours are set before the first message.
const bool kReady = (applyPriorities(), true);

void emit(LogCategory c, SDL_LogPriority p, std::string_view text) {
    (void)kReady;
    // The length is passed along because a string_view need not end in a null, and the fixed
    // format keeps a "%" in the text from being read as a directive.
    SDL_LogMessage(kFirst + static_cast<int>(c), p, "%.*s", static_cast<int>(text.size()),
                   text.data());
}

} // namespace

void setLogVerbose(bool on) {
    verbose = on;
    applyPriorities();
}

bool logVerbose() {
    return verbose;
}

std::string logLine(std::string_view category, std::string_view level, std::string_view text) {
    std::string line = "moondash: ";
    line.append(level).append(": ").append(category).append(": ");
    // Trailing newlines go first so they do not turn into spaces: "a\nb\n" becomes "a b" and then
    // gets its single line end.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    for (char ch : text)
        line += ch == '\n' || ch == '\r' ? ' ' : ch;
    line += '\n';
    return line;
}

void logDebug(LogCategory c, std::string_view text) {
    emit(c, SDL_LOG_PRIORITY_DEBUG, text);
}
void logInfo(LogCategory c, std::string_view text) {
    emit(c, SDL_LOG_PRIORITY_INFO, text);
}
void logWarning(LogCategory c, std::string_view text) {
    emit(c, SDL_LOG_PRIORITY_WARN, text);
}
void logError(LogCategory c, std::string_view text) {
    emit(c, SDL_LOG_PRIORITY_ERROR, text);
}

} // namespace md
