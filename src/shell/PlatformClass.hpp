#pragma once

#include "platform/window/Window.hpp"

namespace md {

// What kind of system the game runs on, as its rules tell systems apart.
struct PlatformClass {
    int os = 0; // 0 Windows desktop and unlisted, 1 touch builds, 2 Linux, 3 macOS, 4 iOS, 5
                // Windows Phone
    bool effects = true; // visual effects on by default
};

PlatformClass classify(OsKind kind);
// The class a forced number stands for (--platform-class); Android for 1.
PlatformClass classForced(int os);

// "en", "es" or "ca" as given; any other system language gives "en".
std::string gameLanguage(const std::string& systemCode);
// The first of the system's languages, best first, that the game speaks; "en"
// when it speaks none of them.
std::string gameLanguage(const std::vector<std::string>& systemCodes);

// Display diagonal in inches; assumes 96 dots per inch where the display does not say.
double displayDiagonalInches(const DisplayInfo& d);

} // namespace md
