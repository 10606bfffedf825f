#pragma once

#include <curl/curl.h>
#include <string>

namespace md {

// The part of libcurl the game uses. On Linux it is loaded when the first
// request is made: linked at start-up, curl and its TLS stack cost every start
// time and memory, and most starts never ask the network anything. Windows
// builds link a static curl.
struct CurlApi {
    CURLcode (*globalInit)(long flags);
    void (*globalCleanup)();
    CURLM* (*multiInit)();
    CURLMcode (*multiCleanup)(CURLM*);
    CURLMcode (*multiAdd)(CURLM*, CURL*);
    CURLMcode (*multiRemove)(CURLM*, CURL*);
    CURLMcode (*multiPerform)(CURLM*, int* running);
    CURLMcode (*multiPoll)(CURLM*, curl_waitfd*, unsigned int, int timeoutMs, int* numfds);
    CURLMsg* (*multiInfoRead)(CURLM*, int* left);
    CURL* (*easyInit)();
    void (*easyCleanup)(CURL*);
    CURLcode (*easySetopt)(CURL*, CURLoption, ...);
    CURLcode (*easyGetinfo)(CURL*, CURLINFO, ...);
};

// The library's functions, loaded once; nullptr when it cannot be, with the
// reason in why (the same every call).
const CurlApi* curlApi(std::string* why = nullptr);

} // namespace md
