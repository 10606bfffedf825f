#include "platform/net/CurlApi.hpp"

namespace md {

// Windows has no libcurl to load: the build links its own static copy, which
// talks TLS through the system's Schannel and trusts the system's certificates.
const CurlApi* curlApi(std::string* why) {
    static const CurlApi api{
        curl_global_init,      curl_global_cleanup,      curl_multi_init,    curl_multi_cleanup,
        curl_multi_add_handle, curl_multi_remove_handle, curl_multi_perform, curl_multi_poll,
        curl_multi_info_read,  curl_easy_init,           curl_easy_cleanup,  curl_easy_setopt,
        curl_easy_getinfo,
    };
    if (why)
        why->clear();
    return &api;
}

} // namespace md
