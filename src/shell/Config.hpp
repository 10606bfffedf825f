#pragma once

namespace md {

struct PlatformClass;

// Reads config/screen.ini, controls.ini, sound.ini, language.ini and effects.ini
// from the save folder, in that order, into the globals; a missing file, section
// or key gives its default and nothing is written.
void readConfiguration(const PlatformClass& platform, int displayW, int displayH);

// Writes config/sound.ini, language.ini and effects.ini from the globals.
void writeSettings();

} // namespace md
