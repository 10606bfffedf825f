#include "platform/net/OpenHttp.hpp"

#include "platform/log/Log.hpp"
#include "platform/net/CurlApi.hpp"
#include "platform/net/CurlHttp.hpp"

#include <chrono>
#include <future>
#include <map>

namespace md {

namespace {

// Real HTTP, set up by the first request on a worker thread: loading libcurl
// takes longer than a frame, and most starts ask the network nothing. Requests
// made meanwhile wait and go out once it is there; without it they fail, as
// offline ones do.
class DeferredHttp final : public Http {
public:
    explicit DeferredHttp(bool waitForAnswers) : wait_(waitForAnswers) {}

    int get(const std::string& url) override {
        if (!http_ && !loading_.valid())
            loading_ = std::async(std::launch::async, [wait = wait_] { return open(wait); });
        const int id = ++next_;
        if (ready())
            ids_[http_->get(url)] = id;
        else
            waiting_.push_back({id, url});
        return id;
    }

    std::vector<HttpAnswer> poll() override {
        if (!ready())
            return {};
        std::vector<HttpAnswer> out = http_->poll();
        for (HttpAnswer& a : out)
            if (auto it = ids_.find(a.id); it != ids_.end()) {
                a.id = it->second;
                ids_.erase(it);
            }
        return out;
    }

private:
    struct Opened {
        std::unique_ptr<Http> http;
        std::string warning;
    };

    static Opened open(bool wait) {
        if (auto http = CurlHttp::create({.waitForAnswers = wait}))
            return {std::move(http), {}};
        std::string why;
        why = curlApi(&why) ? "libcurl would not start" : "cannot load libcurl: " + why;
        return {std::make_unique<OfflineHttp>(),
                "no network requests, update checks among them: " + why};
    }

    // Whether the real one is there, sending what waited for it.
    bool ready() {
        if (http_)
            return true;
        if (!loading_.valid())
            return false;
        // Unpaced, an answer must come on the frame after its request, as it
        // does once the library is loaded: wait for the library too.
        if (!wait_ && loading_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            return false;
        Opened o = loading_.get();
        if (!o.warning.empty())
            logWarning(LogCategory::Net, o.warning);
        http_ = std::move(o.http);
        for (const auto& [id, url] : waiting_)
            ids_[http_->get(url)] = id;
        waiting_.clear();
        return true;
    }

    bool wait_;
    std::future<Opened> loading_;
    std::unique_ptr<Http> http_;
    std::vector<std::pair<int, std::string>> waiting_;
    std::map<int, int> ids_; // the real one's id -> the one handed out
    int next_ = 0;
};

} // namespace

std::unique_ptr<Http> openHttp(bool waitForAnswers) {
    return std::make_unique<DeferredHttp>(waitForAnswers);
}

} // namespace md
