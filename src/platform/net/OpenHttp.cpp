#include "platform/net/OpenHttp.hpp"

namespace md {

std::unique_ptr<Http> openHttp() {
    return std::make_unique<OfflineHttp>();
}

} // namespace md
