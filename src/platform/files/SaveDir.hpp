#pragma once

#include <string>

namespace md {

// The per-user folder for settings and records (created when missing), or "."
// when the system has none.
std::string defaultSaveDir();

} // namespace md
