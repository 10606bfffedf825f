/*
 * Maps the system, its languages and its display to the values the game's rules use. classForced()
 * goes through classify(), so a forced number gets the effects default of the system picked for
 * it.
 */
#include "shell/PlatformClass.hpp"

#include <cmath>

namespace md {

PlatformClass classify(OsKind kind) {
    switch (kind) {
    case OsKind::WindowsDesktop:
        return {0, true};
    case OsKind::WindowsStore:
        return {1, true};
    case OsKind::Android:
        return {1, false};
    case OsKind::Linux:
        return {2, true};
    case OsKind::MacOS:
        return {3, true};
    case OsKind::IOS:
        return {4, false};
    case OsKind::WindowsPhone:
        return {5, false};
    case OsKind::Other:
        break;
    }
    return {0, true};
}

PlatformClass classForced(int os) {
    switch (os) {
    case 0:
        return classify(OsKind::WindowsDesktop);
    // WindowsStore shares class 1 but has effects on; forcing 1 gives Android's, with effects off.
    case 1:
        return classify(OsKind::Android);
    case 2:
        return classify(OsKind::Linux);
    case 3:
        return classify(OsKind::MacOS);
    case 4:
        return classify(OsKind::IOS);
    case 5:
        return classify(OsKind::WindowsPhone);
    default:
        return classify(OsKind::Other);
    }
}

std::string gameLanguage(const std::string& code) {
    return code == "en" || code == "es" || code == "ca" ? code : "en";
}

std::string gameLanguage(const std::vector<std::string>& codes) {
    // A code is spoken when gameLanguage() returns it unchanged: "fr", "es" gives "es".
    for (const std::string& c : codes)
        if (gameLanguage(c) == c)
            return c;
    return "en";
}

double displayDiagonalInches(const DisplayInfo& d) {
    const double h = d.hdpi > 0 ? d.hdpi : 96.0;
    const double v = d.vdpi > 0 ? d.vdpi : 96.0;
    // 1920 by 1080 at 96 dots per inch is 20 by 11.25 inches, about 22.9 on the diagonal.
    const double across = d.width / h, down = d.height / v;
    return std::sqrt(across * across + down * down);
}

} // namespace md
