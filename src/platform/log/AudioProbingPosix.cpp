#include "platform/log/Log.hpp"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace md {

namespace {

#if defined(__linux__)
// ALSA's error handler: same shape as snd_lib_error_handler_t.
extern "C" void alsaSays(const char* file, int line, const char* function, int err, const char* fmt,
                         ...) {
    (void)file, (void)line, (void)err;
    if (!logVerbose())
        return;
    char text[512];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    logDebug(LogCategory::Audio, std::string("ALSA ") + (function ? function : "") + ": " + text);
}

// OpenAL loads ALSA itself; loading the same library first and keeping it loaded
// lets us set its handler without linking against it.
void quietAlsa() {
    using SetHandler = int (*)(void (*)(const char*, int, const char*, int, const char*, ...));
    void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (!alsa)
        return;
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(alsaSays);
}
#endif

} // namespace

void quietAudioProbing() {
    // A level the user set is theirs; OpenAL reads it when first used.
    if (!logVerbose())
        setenv("ALSOFT_LOGLEVEL", "0", 0);
#if defined(__linux__)
    quietAlsa();
#endif
}

} // namespace md
