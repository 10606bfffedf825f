#pragma once

#include "platform/net/Http.hpp"

#include <memory>

namespace md {

// HTTP over the network, libcurl loaded by the first request (on a worker, so
// no frame waits for it); when it cannot be loaded, a warning says why and every
// request fails as offline ones do. A game that is not paced waits in each poll
// for the answers in flight (see CurlHttp).
std::unique_ptr<Http> openHttp(bool waitForAnswers = false);

} // namespace md
