#include "platform/net/OpenHttp.hpp"

#include "platform/net/CurlHttp.hpp"

namespace md {

std::unique_ptr<Http> openHttp(bool waitForAnswers) {
    if (auto http = CurlHttp::create({.waitForAnswers = waitForAnswers}))
        return http;
    return std::make_unique<OfflineHttp>();
}

} // namespace md
