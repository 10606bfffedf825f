#pragma once

#include <string>

namespace md {

// A lock another copy held past the wait: said once a session, for every system.
void warnLockHeld(const std::string& dir, bool heldByAnother);

} // namespace md
