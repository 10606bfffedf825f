#pragma once

#include "platform/net/Http.hpp"

#include <memory>

namespace md {

// HTTP over the network, or offline HTTP when it cannot be set up.
std::unique_ptr<Http> openHttp();

} // namespace md
