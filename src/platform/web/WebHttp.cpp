#include "platform/net/OpenHttp.hpp"

namespace md {

// The page is always the latest version and asks no server anything: every
// request fails as an offline one does.
std::unique_ptr<Http> openHttp(bool) {
    return std::make_unique<OfflineHttp>();
}

} // namespace md
