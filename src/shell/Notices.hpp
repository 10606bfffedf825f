#pragma once

#include <string>
#include <string_view>

namespace md {

// What the player must hear of that belongs to no screen: records that could
// not be read or saved. Each kind is told once a session, over whatever room is
// showing, for a few seconds; the log has it as well.
enum class Notice { RecordsReset, RecordsNotSaved, SettingsNotSaved };

// `detail` is the path kept aside, or why a save failed.
void tellPlayer(Notice n, const std::string& detail);

// The line to show this frame in the player's language ("en", "es", "ca"; any
// other reads English), empty when there is none. Each call is one frame of it.
std::string noticeLine(std::string_view lang);

// A new session: nothing told, nothing pending (tests start many).
void resetNotices();

} // namespace md
