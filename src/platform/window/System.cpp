/*
 * Picks the platform at compile time and asks SDL for the user's language.
 */
#include "platform/window/Window.hpp"

#include <SDL.h>
#include <cctype>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace md {

// Android also defines __linux__, and WinRT _WIN32, so the narrower macros are tested first.
OsKind currentOs() {
#if defined(__ANDROID__)
    return OsKind::Android;
#elif defined(__APPLE__)
#if TARGET_OS_IPHONE
    return OsKind::IOS;
#else
    return OsKind::MacOS;
#endif
#elif defined(__WINRT__)
    return OsKind::WindowsStore;
#elif defined(_WIN32)
    return OsKind::WindowsDesktop;
#elif defined(__linux__)
    return OsKind::Linux;
#else
    return OsKind::Other;
#endif
}

std::string preferredLanguage() {
    std::string code;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language)
            code = locales[0].language;
        // One free releases the whole list, strings included, so the code is copied out before it.
        SDL_free(locales);
    }
    for (auto& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code.substr(0, 2);
}

} // namespace md
