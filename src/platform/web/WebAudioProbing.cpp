#include "platform/log/Log.hpp"

namespace md {

// The browser's audio says nothing on the terminal.
void quietAudioProbing() {}

} // namespace md
