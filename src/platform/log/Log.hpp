#pragma once

#include <string>
#include <string_view>

namespace md {

// Where a message comes from; shown in front of it ("moondash: warning: audio: ...").
enum class LogCategory { Game, Assets, Audio, Video, Input, Files, Net };

// By default only warnings and errors reach stderr, one line each; verbose adds
// info and debug. The messages go through SDL_Log, so SDL's own end up the same way.
void setLogVerbose(bool on);
bool logVerbose();

void logDebug(LogCategory c, std::string_view text);
void logInfo(LogCategory c, std::string_view text);
void logWarning(LogCategory c, std::string_view text);
void logError(LogCategory c, std::string_view text);

// The line a message becomes on stderr: newlines folded so that one message is
// one line. Exposed for tests.
std::string logLine(std::string_view category, std::string_view level, std::string_view text);

// The sound libraries print every device they fail to open while probing (ALSA
// and OpenAL on a machine without a sound card). Routes that to debug messages;
// call before the first audio device is opened.
void quietAudioProbing();

} // namespace md
