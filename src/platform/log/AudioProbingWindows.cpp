#include "platform/log/Log.hpp"

namespace md {

// SDL's Windows audio drivers print nothing of their own while they probe.
void quietAudioProbing() {}

} // namespace md
