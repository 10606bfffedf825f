#pragma once

#include "platform/net/Http.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace md {

struct CurlApi;

// HTTP GET over libcurl's multi interface. poll() runs the transfers as far as
// they can go without waiting and returns the ones that ended, so answers reach
// the frame loop as events and a slow server never holds a frame back. A
// request that starts on https is only ever redirected to https.
class CurlHttp final : public Http {
public:
    struct Limits {
        long connectTimeoutMs = 5000;
        long totalTimeoutMs = 15000;
        int64_t maxBody = 64 * 1024; // bytes; a longer body fails the request
        // For a game that is not paced (headless): poll() first waits for every
        // transfer in flight to end, so each answer arrives on the frame after
        // its request, run after run.
        bool waitForAnswers = false;
        // Certificates to trust instead of the system's (a server with its own
        // authority); empty for the system's.
        std::string caFile{};
    };

    // nullptr when libcurl cannot be loaded (see curlApi) or set up.
    static std::unique_ptr<CurlHttp> create(Limits limits);
    static std::unique_ptr<CurlHttp> create() { return create(Limits{}); }
    ~CurlHttp() override;
    CurlHttp(const CurlHttp&) = delete;
    CurlHttp& operator=(const CurlHttp&) = delete;

    int get(const std::string& url) override;
    std::vector<HttpAnswer> poll() override;

    size_t inFlight() const { return transfers_.size(); }

private:
    struct Transfer {
        int id = 0;
        void* easy = nullptr;
        std::string body;
        int64_t cap = 0;
    };
    CurlHttp(const CurlApi& api, void* multi, Limits limits)
        : api_(&api), multi_(multi), limits_(std::move(limits)) {}
    static size_t write(char* data, size_t size, size_t count, void* transfer);
    void finish(void* easy, int result, std::vector<HttpAnswer>& out);

    const CurlApi* api_;
    void* multi_;
    Limits limits_;
    std::vector<std::unique_ptr<Transfer>> transfers_;
    std::vector<HttpAnswer> failedAtStart_;
    int next_ = 0;
};

} // namespace md
