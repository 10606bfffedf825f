/*
 * Tells which system the build is for, settled by the preprocessor, and which languages the user
 * prefers. The languages come from environment variables on Unix-like desktops and from SDL
 * elsewhere, and both routes cut each locale down to its bare language code.
 */
#include "platform/window/Window.hpp"

#include <SDL.h>
#include <algorithm>
#include <cctype>
#include <cstdlib>
#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace md {

// Android is tested before Linux because its compilers define __linux__ too.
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

namespace {

// "pt_BR.UTF-8", "ca_ES@valencia", "en-GB" and "C" read as "pt", "ca", "en" and "c".
std::string languageOf(const std::string& locale) {
    // With no separator find_first_of gives npos, and substr then keeps the whole string.
    std::string code = locale.substr(0, locale.find_first_of("_.@-"));
    for (auto& c : code)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return code;
}

[[maybe_unused]] std::vector<std::string> fromEnvironment() {
    const auto var = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::string(v) : std::string();
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = var(name); !locale.empty())
            break;
    // The "C" locale means untranslated, and then LANGUAGE is not looked at.
    if (locale.empty() || locale == "C" || locale == "POSIX" || locale.starts_with("C."))
        return {};
    std::vector<std::string> out;
    // LANGUAGE "pt_BR:en" with LANG "es_ES.UTF-8" gives pt, en, es. Repeats are kept.
    const std::string list = var("LANGUAGE");
    // An empty list makes one pass that adds nothing. The last entry has no colon, so its end is
    // the list's size and the next start lies past it, ending the loop.
    for (size_t at = 0; at <= list.size();) {
        const size_t colon = std::min(list.find(':', at), list.size());
        if (std::string code = languageOf(list.substr(at, colon - at)); !code.empty())
            out.push_back(code);
        at = colon + 1;
    }
    out.push_back(languageOf(locale));
    return out;
}

[[maybe_unused]] std::vector<std::string> fromSdl() {
    std::vector<std::string> out;
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // The array ends at an entry whose language is null, and one SDL_free releases it whole.
        for (const SDL_Locale* l = locales; l->language; ++l)
            out.push_back(languageOf(l->language));
        SDL_free(locales);
    }
    return out;
}

} // namespace

std::vector<std::string> preferredLanguages() {
#if defined(__unix__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
    return fromEnvironment();
#else
    return fromSdl();
#endif
}

std::string preferredLanguage() {
    const std::vector<std::string> all = preferredLanguages();
    return all.empty() ? "" : all.front();
}

} // namespace md
