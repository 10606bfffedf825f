#pragma once

#include "platform/net/Http.hpp"

#include <memory>

namespace md {

// HTTP over the network, or offline HTTP when it cannot be set up. A game that
// is not paced waits in each poll for the answers in flight (see CurlHttp).
std::unique_ptr<Http> openHttp(bool waitForAnswers = false);

} // namespace md
