#pragma once

#include <string>
#include <utility>
#include <vector>

namespace md {

struct HttpAnswer {
    int id = 0;
    bool ok = false; // the transfer completed (any HTTP status)
    long status = 0; // HTTP status, 0 when no answer came
    std::string body;
};

// Asynchronous GET; answers are collected once per frame on the frame loop.
class Http {
public:
    virtual ~Http() = default;
    // Returns the request's identifier at once.
    virtual int get(const std::string& url) = 0;
    // Answers that arrived since the last poll.
    virtual std::vector<HttpAnswer> poll() = 0;
};

// No network: every request fails in the next poll.
class OfflineHttp : public Http {
public:
    int get(const std::string& url) override {
        requested.push_back(url);
        pending_.push_back({++next_, false, 0, {}});
        return next_;
    }
    std::vector<HttpAnswer> poll() override { return std::exchange(pending_, {}); }
    std::vector<std::string> requested;

private:
    int next_ = 0;
    std::vector<HttpAnswer> pending_;
};

} // namespace md
